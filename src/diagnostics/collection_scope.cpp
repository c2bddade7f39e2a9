// The collection whose own operation runs on each thread: the history
// attributes the references taken and given back meanwhile to it.
//
// Outside Windows in a thread-specific key, made at the first use, not
// in a thread_local variable: with a thread-local segment in the library,
// LLDB 14 no longer finds the classes of the library's vtables, and its
// views of the collections and interface references go blank in this build
// (tests/debugger).
#include <typeinfo>

#include <zevororeza/core/handle.h>

#if !defined(_WIN32)
#include <pthread.h>
#endif

#include "internal.h"

namespace zevororeza::diagnostics::internal {
namespace {

#if defined(_WIN32)
thread_local const CZL_ParamImpl* t_collection = nullptr;

const CZL_ParamImpl* current() noexcept { return t_collection; }
void makeCurrent(const CZL_ParamImpl* collection) noexcept { t_collection = collection; }
#else
pthread_once_t g_keyOnce = PTHREAD_ONCE_INIT;
pthread_key_t g_collectionKey;
bool g_keyMade = false;  // written once, under g_keyOnce

void makeKey() { g_keyMade = pthread_key_create(&g_collectionKey, nullptr) == 0; }

bool keyMade() noexcept {
    pthread_once(&g_keyOnce, makeKey);
    return g_keyMade;
}

const CZL_ParamImpl* current() noexcept {
    return keyMade() ? static_cast<const CZL_ParamImpl*>(pthread_getspecific(g_collectionKey)) : nullptr;
}

// Without the key (or should it refuse a value), nothing is marked: the
// events are then counted to their call sites, as they were before marks.
void makeCurrent(const CZL_ParamImpl* collection) noexcept {
    if (keyMade()) {
        pthread_setspecific(g_collectionKey, collection);
    }
}
#endif

}  // namespace

void noteCollection(Event& e) noexcept {
    // The collection is alive, in its own operation (constructor's member
    // initialisers to destructor's body): its dynamic class is its own.
    const CZL_ParamImpl* const collection = current();
    e.collectionClass = collection != nullptr ? detail::classIndexOf(typeid(*collection)) : kUnknownClass;
    e.collection = e.collectionClass != kUnknownClass ? collection : nullptr;
}

}  // namespace zevororeza::diagnostics::internal

namespace zevororeza::library_built_with_ZEVOROREZA_DIAGNOSTICS {

void swapCollectionScope(const CZL_ParamImpl*& collection) noexcept {
    if (!diagnostics::internal::settings().historyOn) {
        return;  // only the history reads the mark: nothing to keep
    }
    const CZL_ParamImpl* const before = diagnostics::internal::current();
    diagnostics::internal::makeCurrent(collection);
    collection = before;
}

}  // namespace zevororeza::library_built_with_ZEVOROREZA_DIAGNOSTICS
