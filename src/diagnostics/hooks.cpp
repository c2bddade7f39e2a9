// The calls into the diagnostics build: CreateInstance and QueryInterface
// tell it of their objects (hooks_for_core.h), and the inline AddRef
// and Release of a module compiled for this build call its hooks, which
// count, record the history and trap.
#include <zevororeza/core/handle.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <typeinfo>

#include "internal.h"

namespace zevororeza::diagnostics::detail {

using namespace internal;

void created(CZL_ParamImpl* object, std::uint16_t cls) noexcept {
    if (object == nullptr) {
        return;
    }
    countCreated(cls);
    History* history = nullptr;
    if (isTraced(cls)) {
        history = static_cast<History*>(std::calloc(1, sizeof(History)));
        if (history != nullptr) {
            Event e;
            e.frameCount = static_cast<std::uint8_t>(captureStack(e.frames, 2));
            nameModules(e.frames, e.frameCount, e.modules);
            e.collection = nullptr;
            e.collectionClass = kUnknownClass;
            e.count = 0;
            e.op = Op::Create;
            append(*history, e);
        }
    }
    registerObject(object, cls, history);
}

void queryInterface(CZL_ParamImpl* object) noexcept {
    if (object->m_refCount.load() == kDestroyedMark) {
        trapDestroyed("QueryInterface", object);
    }
}

}  // namespace zevororeza::diagnostics::detail

// -- the hooks of the inline counting operations ------------------------------------------

namespace zevororeza::library_built_with_ZEVOROREZA_DIAGNOSTICS {

using namespace zevororeza::diagnostics::internal;

ULONG addRef(CZL_ParamImpl* object) noexcept {
    const std::int32_t before = object->m_refCount.fetch_add(1, std::memory_order_seq_cst);
    if (before == kDestroyedMark) {
        trapDestroyed("AddRef", object);
    }
    const std::int32_t after = static_cast<std::int32_t>(static_cast<std::uint32_t>(before) + 1u);
    if (settings().historyOn) {
        Event e;
        e.frameCount = static_cast<std::uint8_t>(captureStack(e.frames, 1));
        nameModules(e.frames, e.frameCount, e.modules);
        noteCollection(e);
        e.count = after;
        e.op = Op::AddRef;
        recordEvent(object, e);
    }
    return static_cast<ULONG>(after);
}

void handedOver(const CZL_ParamImpl* element) noexcept {
    if (!settings().historyOn) {
        return;
    }
    Event e;
    noteCollection(e);
    if (e.collection == nullptr) {
        return;  // a collection of a class the library does not know: its references stay its callers'
    }
    e.frameCount = static_cast<std::uint8_t>(captureStack(e.frames, 1));
    nameModules(e.frames, e.frameCount, e.modules);
    e.count = element->m_refCount.load();
    e.op = Op::HandOver;
    recordEvent(element, e);
}

ULONG release(CZL_ParamImpl* object) noexcept {
    Event e;
    const bool historyOn = settings().historyOn;
    if (historyOn) {
        // Taken before the decrement: after the last one the object is gone.
        e.frameCount = static_cast<std::uint8_t>(captureStack(e.frames, 1));
        nameModules(e.frames, e.frameCount, e.modules);
        noteCollection(e);
        e.op = Op::Release;
    }
    const std::int32_t before = object->m_refCount.fetch_sub(1, std::memory_order_seq_cst);
    if (before == kDestroyedMark) {
        trapDestroyed("Release", object);
    }
    if (before <= 0) {
        char name[256];
        liveClassName(object, name, sizeof name);
        char detail[160];
        std::snprintf(detail, sizeof detail, "its count was %" PRId32 ": one Release more than there were references",
                      before);
        // The history, if any, stays with the live object in the registry.
        trap("Release", name, object, detail, liveHistory(object));
    }
    const std::int32_t after = before - 1;
    if (after != 0) {
        if (historyOn) {
            e.count = after;
            recordEvent(object, e);
        }
        return static_cast<ULONG>(after);
    }
    // The last reference: destroyed here, its memory kept in quarantine.
    std::uint16_t cls = kUnknownClass;
    History* history = nullptr;
    if (!unregisterObject(object, cls, history)) {
        const std::uint16_t own = diagnostics::detail::classIndexOf(typeid(*object));
        if (own == kUnknownClass || untrackedCount() != 0) {
            // A module's own counted class, which it allocates with new, or
            // perhaps one of the objects the registry had no memory for:
            // destroyed as the normal build destroys it.
            delete object;
            return 0;
        }
        // One of the library's classes built directly (on the stack, in a
        // member, by new with its copy constructor) and handed to a handle:
        // its memory is not CreateInstance's to free.
        const char* const name = className(own);
        trap("the last Release", name, object,
             "not made by CreateInstance (a copy on the stack or in a member?): its last Release would free memory "
             "that CreateInstance did not allocate. An object built directly must never go into a handle, and no "
             "Release may bring its count to 0; copy it into a new object instead (CreateInstance, then assign)",
             nullptr, 0, false);
    }
    if (history != nullptr) {
        e.count = 0;
        append(*history, e);
    }
    countDestroyed(cls);
    {
        // The object's own releases while it is destroyed (its fields, a
        // collection's elements) are not those of a collection whose
        // operation dropped it.
        const CZL_ParamImpl* outside = nullptr;
        swapCollectionScope(outside);
        object->~CZL_ParamImpl();
        swapCollectionScope(outside);
    }
    putInQuarantine(Quarantined{object, history, cls});
    return 0;
}

void destroying(CZL_ParamImpl* object) noexcept {
    std::uint16_t cls = kUnknownClass;
    History* history = nullptr;
    if (!unregisterObject(object, cls, history)) {
        return;  // built directly, or destroyed by its last Release above
    }
    char detail[320];
    std::snprintf(detail, sizeof detail,
                  "destroyed with count %" PRId32
                  " without passing through the diagnostics Release: a module "
                  "compiled for the normal build (without ZEVOROREZA_DIAGNOSTICS) released its last reference, or "
                  "it was deleted directly; build every module against this library's headers",
                  object->m_refCount.load());
    trap("destruction", className(cls) != nullptr ? className(cls) : "a counted object", object, detail, history);
}

}  // namespace zevororeza::library_built_with_ZEVOROREZA_DIAGNOSTICS

// -- positions the normal build leaves to its caller ------------------------------------------

namespace zevororeza::library_built_with_ZEVOROREZA_DIAGNOSTICS {

using namespace zevororeza::diagnostics::internal;

void positionOutside(const char* operation, const std::type_info& type, const void* object, bool positioned,
                     long long position, std::size_t size, const char* why) noexcept {
    // The class as the library names it: CGroupDataVector, CGroupDataPtr,
    // CGroupDataVectorPtr.
    char name[256];
    readableTypeName(type, name, sizeof name);
    constexpr char kHandle[] = "zevororeza::Ptr<";
    std::size_t length = std::strlen(name);
    const bool handle = std::strncmp(name, kHandle, sizeof kHandle - 1) == 0 && name[length - 1] == '>';
    if (handle) {
        length -= 1;  // the closing '>', and the space before it of some demanglers
        while (length > 0 && name[length - 1] == ' ') {
            --length;
        }
        char held[sizeof name - 3];  // and "Ptr"
        std::snprintf(held, sizeof held, "%.*s", static_cast<int>(length - (sizeof kHandle - 1)),
                      name + sizeof kHandle - 1);
        counterpartName(held, sizeof held);
        std::snprintf(name, sizeof name, "%sPtr", held);
    } else {
        counterpartName(name, sizeof name);
    }
    char detail[256];
    if (handle) {
        std::snprintf(detail, sizeof detail, "%s", why);
    } else if (positioned) {
        std::snprintf(detail, sizeof detail, "position %lld of %zu element%s: %s", position, size, size == 1 ? "" : "s",
                      why);
    } else {
        std::snprintf(detail, sizeof detail, "%zu element%s: %s", size, size == 1 ? "" : "s", why);
    }
    trap(operation, name, object, detail, nullptr, 0, false);
}

}  // namespace zevororeza::library_built_with_ZEVOROREZA_DIAGNOSTICS
