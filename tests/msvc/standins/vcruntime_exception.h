// Test-only stand-in: std::exception and std::bad_exception with the
// compiler runtime's layout (a message pointer and an ownership flag).
#pragma once
#include <vcruntime.h>

extern "C" {
// The runtime functions below read and write this struct through pointers, so the order and types
// of the two fields must stay as they are.
struct __std_exception_data {
    char const* _What;
    bool _DoFree;
};
_VCRTIMP void __cdecl __std_exception_copy(__std_exception_data const*, __std_exception_data*);
_VCRTIMP void __cdecl __std_exception_destroy(__std_exception_data*);
}

namespace std {
class exception {
public:
    exception() noexcept : _Data() {}
    // The true flag in init asks the runtime to duplicate the text, so the caller's buffer may go
    // away afterwards. init itself is never destroyed, so that buffer is not freed here.
    explicit exception(char const* what) noexcept : _Data() {
        __std_exception_data init = {what, true};
        __std_exception_copy(&init, &_Data);
    }
    // The unnamed int only selects this overload, which stores the pointer without copying.
    // _DoFree stays false from _Data(), so the text must outlive the exception; the classes below
    // pass literals.
    exception(char const* what, int) noexcept : _Data() { _Data._What = what; }
    exception(exception const& other) noexcept : _Data() { __std_exception_copy(&other._Data, &_Data); }
    exception& operator=(exception const& other) noexcept {
        // Without this test, self-assignment would destroy the message before copying from it.
        if (this != &other) {
            __std_exception_destroy(&_Data);
            __std_exception_copy(&other._Data, &_Data);
        }
        return *this;
    }
    virtual ~exception() noexcept { __std_exception_destroy(&_Data); }
    virtual char const* what() const { return _Data._What ? _Data._What : "Unknown exception"; }

private:
    __std_exception_data _Data;
};

class bad_exception : public exception {
public:
    bad_exception() noexcept : exception("bad exception", 1) {}
};

class bad_alloc : public exception {
public:
    bad_alloc() noexcept : exception("bad allocation", 1) {}

private:
    // bad_array_new_length needs the private constructor below to pass its own message.
    friend class bad_array_new_length;
    explicit bad_alloc(char const* what) noexcept : exception(what, 1) {}
};

class bad_array_new_length : public bad_alloc {
public:
    bad_array_new_length() noexcept : bad_alloc("bad array new length") {}
};
}  // namespace std
