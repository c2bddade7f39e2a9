// Handle operations, the same for the slots of every class: construction,
// emptying, copies and moves between slots (a slot to itself included),
// Detach and Attach, and QueryInterface.
#include "model.h"

#include <cstring>
#include <utility>

namespace zfuzz {
namespace {

// The two slots of one step: a is written, c is read; held is what c holds
// before the step.
template <class T>
struct HandleCtx {
    State& s;
    Bank<T>& b;
    std::size_t a;
    std::size_t c;
    T* held;
};

template <class T>
void newMovedIn(HandleCtx<T>& x, Reader&) {
    x.b.h[x.a] = Ptr<T>();
    x.b.id[x.a] = adopt(x.s, static_cast<T*>(x.b.h[x.a]));
}

template <class T>
void newThroughFlag(HandleCtx<T>& x, Reader&) {
    Ptr<T> fresh(true);
    FUZZ_CHECK(fresh->m_refCount.load() == 1);
    x.b.h[x.a] = fresh;
    x.b.id[x.a] = adopt(x.s, static_cast<T*>(fresh));
}

// The factory's object wrapped by the pointer constructor, then moved in.
template <class T>
void factoryWrapped(HandleCtx<T>& x, Reader&) {
    T* raw = T::CreateInstance();
    FUZZ_CHECK(raw->m_refCount.load() == 0);
    Ptr<T> wrapped(raw);
    FUZZ_CHECK(raw->m_refCount.load() == 1);
    x.b.h[x.a] = std::move(wrapped);
    FUZZ_CHECK(wrapped == nullptr);
    x.b.id[x.a] = adopt(x.s, raw);
}

template <class T>
void emptied(HandleCtx<T>& x, Reader& in) {
    if (in.bit()) {
        x.b.h[x.a] = Ptr<T>(false);
    } else {
        x.b.h[x.a] = Ptr<T>(nullptr);
    }
    x.b.id[x.a] = 0;
}

// Copy assignment returns what the target then holds.
template <class T>
void copyAssign(HandleCtx<T>& x, Reader&) {
    T* const result = (x.b.h[x.a] = x.b.h[x.c]);
    FUZZ_CHECK(result == x.held);
    x.b.id[x.a] = x.b.id[x.c];
}

template <class T>
void copyConstructThenMove(HandleCtx<T>& x, Reader&) {
    Ptr<T> copy(x.b.h[x.c]);
    FUZZ_CHECK(copy == x.held);
    T* const result = (x.b.h[x.a] = std::move(copy));
    FUZZ_CHECK(result == x.held);
    FUZZ_CHECK(copy == nullptr);
    x.b.id[x.a] = x.b.id[x.c];
}

// Between slots; a slot moved to itself keeps its object.
template <class T>
void moveAssign(HandleCtx<T>& x, Reader&) {
    T* const result = (x.b.h[x.a] = std::move(x.b.h[x.c]));
    FUZZ_CHECK(result == x.held);
    if (x.a != x.c) {
        FUZZ_CHECK(x.b.h[x.c] == nullptr);
        x.b.id[x.a] = x.b.id[x.c];
        x.b.id[x.c] = 0;
    }
}

template <class T>
void moveConstructThenCopy(HandleCtx<T>& x, Reader&) {
    Ptr<T> moved(std::move(x.b.h[x.c]));
    FUZZ_CHECK(moved == x.held);
    FUZZ_CHECK(x.b.h[x.c] == nullptr);
    x.b.h[x.a] = moved;
    const int id = x.b.id[x.c];
    x.b.id[x.c] = 0;
    x.b.id[x.a] = id;
}

// The reference changes hands uncounted.
template <class T>
void detachThenAttach(HandleCtx<T>& x, Reader&) {
    T* const p = x.b.h[x.c].Detach();
    FUZZ_CHECK(p == x.held);
    FUZZ_CHECK(x.b.h[x.c] == nullptr);
    const bool alreadyHeld = p != nullptr && x.b.h[x.a] == p;
    x.b.h[x.a].Attach(p);
    if (alreadyHeld) {
        p->Release();  // Attach of the held pointer keeps the caller's reference
    }
    const int id = x.b.id[x.c];
    x.b.id[x.c] = 0;
    x.b.id[x.a] = id;
}

// A reference taken by hand and attached as IUnknown.
template <class T>
void addRefThenAttach(HandleCtx<T>& x, Reader&) {
    T* const held = x.held;
    if (held != nullptr) {
        const ULONG n = held->AddRef();
        FUZZ_CHECK(n == static_cast<ULONG>(expectedCount(x.s, x.b.id[x.c]) + 1));
    }
    const bool alreadyHeld = held != nullptr && x.b.h[x.a] == held;
    x.b.h[x.a].Attach(static_cast<IUnknown*>(held));
    if (alreadyHeld) {
        const ULONG n = held->Release();
        FUZZ_CHECK(n == static_cast<ULONG>(expectedCount(x.s, x.b.id[x.c])));
    }
    x.b.id[x.a] = x.b.id[x.c];
}

template <class T>
void fromPlainPointer(HandleCtx<T>& x, Reader& in) {
    Ptr<T> wrapped = in.bit() ? Ptr<T>(x.held) : Ptr<T>(static_cast<IUnknown*>(x.held));
    FUZZ_CHECK(wrapped == x.held);
    FUZZ_CHECK(static_cast<IUnknown*>(wrapped) == static_cast<IUnknown*>(x.held));
    x.b.h[x.a] = wrapped;
    x.b.id[x.a] = x.b.id[x.c];
}

// IUnknown's identifier, one byte off it, or any 16 bytes.
GUID pickIid(Reader& in) {
    GUID g = IID_IUnknown;
    switch (in.below(3)) {
    case 0:
        break;
    case 1: {
        unsigned char* bytes = reinterpret_cast<unsigned char*>(&g);
        bytes[in.below(16)] ^= static_cast<unsigned char>(in.byte() | 1u);
        break;
    }
    default: {
        unsigned char bytes[16];
        for (unsigned char& b : bytes) {
            b = in.byte();
        }
        std::memcpy(&g, bytes, sizeof g);
        break;
    }
    }
    return g;
}

// An answered reference goes to slot a, or is released at once. On an empty
// slot c only the comparisons run: equal ids, equal pointers.
template <class T>
void queryInterface(HandleCtx<T>& x, Reader& in) {
    T* const held = x.held;
    Bank<T>& b = x.b;
    if (held == nullptr) {
        FUZZ_CHECK((b.h[x.a] == held) == (b.id[x.a] == 0));
        FUZZ_CHECK((b.h[x.a] != held) == (b.id[x.a] != 0));
        return;
    }
    FUZZ_CHECK((b.h[x.a] == held) == (b.id[x.a] == b.id[x.c]));
    FUZZ_CHECK(b.h[x.c].operator->() == held && &*b.h[x.c] == held);
    const GUID iid = pickIid(in);
    void* out = &out;  // anything but null, so a missing store shows
    const HRESULT hr = held->QueryInterface(iid, &out);
    if (std::memcmp(&iid, &IID_IUnknown, sizeof iid) != 0) {
        FUZZ_CHECK(hr == E_NOINTERFACE);
        FUZZ_CHECK(out == nullptr);
        return;
    }
    FUZZ_CHECK(hr == S_OK);
    FUZZ_CHECK(out == static_cast<IUnknown*>(held));
    FUZZ_CHECK(held->m_refCount.load() == expectedCount(x.s, b.id[x.c]) + 1);
    IUnknown* const unknown = static_cast<IUnknown*>(out);
    if (in.bit()) {
        FUZZ_CHECK(unknown->Release() == static_cast<ULONG>(expectedCount(x.s, b.id[x.c])));
    } else {
        const bool alreadyHeld = b.h[x.a] == held;
        b.h[x.a].Attach(unknown);
        if (alreadyHeld) {
            unknown->Release();
        }
        b.id[x.a] = b.id[x.c];
    }
}

template <class T>
constexpr Op<HandleCtx<T>> kHandleOps[] = {
    {"new object moved in", newMovedIn<T>},
    {"new object through the flag constructor, copied in", newThroughFlag<T>},
    {"CreateInstance wrapped", factoryWrapped<T>},
    {"emptied", emptied<T>},
    {"copy assignment", copyAssign<T>},
    {"copy construction, then a move in", copyConstructThenMove<T>},
    {"move assignment", moveAssign<T>},
    {"move construction, then a copy in", moveConstructThenCopy<T>},
    {"Detach, then Attach", detachThenAttach<T>},
    {"AddRef, then Attach as IUnknown", addRefThenAttach<T>},
    {"constructors from a plain pointer", fromPlainPointer<T>},
    {"QueryInterface", queryInterface<T>},
};

}  // namespace

template <class T>
void handleStep(State& s, Reader& in) {
    Bank<T>& b = s.bank<T>();
    const std::size_t a = in.below(b.used);
    const std::size_t c = in.below(b.used);
    HandleCtx<T> x{s, b, a, c, b.h[c]};
    runOp(x, in, kHandleOps<T>);
}

// The operations' names are the same for every class.
void printHandleOps(std::FILE* out) { printTable(out, "kHandleOps", kHandleOps<CGroupData>); }

template void handleStep<CGroupData>(State&, Reader&);
template void handleStep<LocalAddContact>(State&, Reader&);
template void handleStep<CGroupDataList>(State&, Reader&);
template void handleStep<LocalAddContactVector>(State&, Reader&);
template void handleStep<BinStringMap>(State&, Reader&);
template void handleStep<BinMapProperties>(State&, Reader&);

}  // namespace zfuzz
