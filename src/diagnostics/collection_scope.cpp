// The collection whose own operation runs on each thread: the history
// attributes the references taken and given back meanwhile to it.
//
// Outside Windows in two thread-specific keys, made at the first use, not
// in a thread_local variable: with a thread-local segment in the library,
// LLDB 14 no longer finds the classes of the library's vtables, and its
// views of the collections and interface references go blank in this build
// (tests/debugger).
#include <zevororeza/core/handle.h>

#if !defined(_WIN32)
#include <pthread.h>
#endif

#include "internal.h"

namespace zevororeza::diagnostics::internal {
namespace {

using library_built_with_ZEVOROREZA_DIAGNOSTICS::CollectionScope;

#if defined(_WIN32)
thread_local CollectionScope t_collection{nullptr, nullptr};

CollectionScope current() noexcept { return t_collection; }
void makeCurrent(const CollectionScope& scope) noexcept { t_collection = scope; }
#else
pthread_once_t g_keysOnce = PTHREAD_ONCE_INIT;
pthread_key_t g_collectionKey;
pthread_key_t g_typeKey;
bool g_keysMade = false;  // written once, under g_keysOnce

void makeKeys() {
    if (pthread_key_create(&g_collectionKey, nullptr) != 0) {
        return;
    }
    if (pthread_key_create(&g_typeKey, nullptr) != 0) {
        pthread_key_delete(g_collectionKey);
        return;
    }
    g_keysMade = true;
}

bool keysMade() noexcept {
    pthread_once(&g_keysOnce, makeKeys);
    return g_keysMade;
}

CollectionScope current() noexcept {
    if (!keysMade()) {
        return CollectionScope{nullptr, nullptr};
    }
    return CollectionScope{static_cast<const CZL_ParamImpl*>(pthread_getspecific(g_collectionKey)),
                           static_cast<const std::type_info*>(pthread_getspecific(g_typeKey))};
}

// Without keys (or should a key refuse a value), nothing is marked: the
// events are then counted to their call sites, as they were before marks.
void makeCurrent(const CollectionScope& scope) noexcept {
    if (keysMade()) {
        pthread_setspecific(g_collectionKey, scope.collection);
        pthread_setspecific(g_typeKey, scope.type);
    }
}
#endif

}  // namespace

void noteCollection(Event& e) noexcept {
    const CollectionScope scope = current();
    e.collection = scope.collection;
    e.collectionClass =
        scope.collection != nullptr && scope.type != nullptr ? detail::classIndexOf(*scope.type) : kUnknownClass;
    if (e.collectionClass == kUnknownClass) {
        e.collection = nullptr;
    }
}

}  // namespace zevororeza::diagnostics::internal

namespace zevororeza::library_built_with_ZEVOROREZA_DIAGNOSTICS {

void swapCollectionScope(CollectionScope& scope) noexcept {
    if (!diagnostics::internal::settings().historyOn) {
        return;  // only the history reads the mark: nothing to keep
    }
    const CollectionScope before = diagnostics::internal::current();
    diagnostics::internal::makeCurrent(scope);
    scope = before;
}

}  // namespace zevororeza::library_built_with_ZEVOROREZA_DIAGNOSTICS
