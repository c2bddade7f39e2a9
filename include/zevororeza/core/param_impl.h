//! \file
//! \brief CZL_ParamImpl, the counted base of every record and collection.
//!
//! How an object lives and dies, with an example, is told with the class.
#pragma once

#include <zevororeza/core/config_check.h>  // first: refuses a module that cannot work with the library

#include <atomic>
#include <cstdint>

#include <zevororeza/core/com.h>
#include <zevororeza/export.h>

ZEVOROREZA_BEGIN_DECLARATIONS

#if ZEVOROREZA_DIAGNOSTICS
class CZL_ParamImpl;
//! \brief The counting hooks of a library built with ZEVOROREZA_DIAGNOSTICS
//! (see core/diagnostics.h).
//!
//! The inline AddRef, Release and destructor below call them in that mode
//! only. The namespace is what a linker names when a module compiled for the
//! diagnostics build is linked with a normal library, which has none of them.
namespace zevororeza::library_built_with_ZEVOROREZA_DIAGNOSTICS {
//! AddRef, traps on a destroyed object, records the history
ZEVOROREZA_EXPORT ULONG addRef(CZL_ParamImpl* object) noexcept;
//! Release, traps on a count of 0 or below and on a destroyed object
ZEVOROREZA_EXPORT ULONG release(CZL_ParamImpl* object) noexcept;
//! the base destructor: refuses an object destroyed without its last Release
ZEVOROREZA_EXPORT void destroying(CZL_ParamImpl* object) noexcept;
}  // namespace zevororeza::library_built_with_ZEVOROREZA_DIAGNOSTICS
// After a hook's call: keeps the caller's frame, which a tail call would
// leave out of the stack the hook records.
#if defined(__GNUC__)
#define ZEVOROREZA_KEEP_FRAME_() __asm__ __volatile__("")
#else
#define ZEVOROREZA_KEEP_FRAME_() static_cast<void>(0)
#endif
#endif

// Whether the destructor writes the destroyed mark as one 8-byte store.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(_WIN32) && !ZEVOROREZA_DIAGNOSTICS
#define ZEVOROREZA_WIDE_DESTROYED_MARK_ 1
#else
#define ZEVOROREZA_WIDE_DESTROYED_MARK_ 0
#endif

//! \brief The counted base of every record and collection: IUnknown with a
//! reference count.
//!
//! An object lives as long as references are held on it. CreateInstance
//! allocates inside the library and returns count 0, owned by nobody; the
//! Release that brings the count to zero destroys the object through its
//! virtual destructor, whose code is in the library too, so memory goes back
//! to the allocator it came from whichever module calls it. The count is
//! never copied. Objects built directly (on the stack, inside another
//! object) are never handed to a handle.
//!
//! \code
//! CGroupData* raw = CGroupData::CreateInstance();  // count 0, nobody owns it
//! raw->AddRef();                                   // count 1
//! raw->Release();                                  // returns 0, destroyed
//! \endcode
class ZEVOROREZA_EXPORT CZL_ParamImpl : public IUnknown {
public:
    //! post: count 0
    CZL_ParamImpl() noexcept : m_refCount(0) {}
    //! post: count 0; nothing is taken from the source's count
    CZL_ParamImpl(const CZL_ParamImpl&) noexcept : m_refCount(0) {}
    //! the target's count is left unchanged
    CZL_ParamImpl& operator=(const CZL_ParamImpl&) noexcept { return *this; }
    //! stores 0xC0000001 into the count, a mark of a destroyed object.
    //! Inline, so every derived destructor ends in this one store instead of
    //! a call.
    virtual ~CZL_ParamImpl() {
#if ZEVOROREZA_DIAGNOSTICS
        zevororeza::library_built_with_ZEVOROREZA_DIAGNOSTICS::destroying(this);
#endif
        // Not a plain store: one in a destructor may be dropped as dead.
#if ZEVOROREZA_WIDE_DESTROYED_MARK_
        // One 8-byte store over the count and the 4 bytes after it (the
        // base's tail padding, where a record may keep its first field,
        // already destroyed here). The allocator reads that 8-byte word back
        // when the block is freed a few instructions later, and a load that
        // overlaps a narrower store still in the store buffer must wait for
        // the buffer to drain. The count reads 0xC0000001 either way.
        auto* const word = reinterpret_cast<std::uint64_t*>(&m_refCount);
        __asm__ __volatile__("movq %1, %0" : "=m"(*word) : "r"(std::uint64_t{0xC0000001u}));
#else
        m_refCount.store(static_cast<std::int32_t>(0xC0000001u), std::memory_order_relaxed);
#endif
    }

    //! answers IUnknown's identifier only: S_OK, *ppvObject = this, one more
    //! reference. Any other identifier: E_NOINTERFACE and null. A null
    //! out-location: E_POINTER.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) final;

// GCC 12 at -O1 and above warns, falsely, that the atomic operations on the
// count write into "a region of size 0" when the object comes from a handle
// built in the same function: it follows the handle's path for a null
// CreateInstance result into the count. The counting operations below are
// kept quiet; a module's own reads of m_refCount are its own (see README).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif

    //! returns the count after the increment
    ULONG STDMETHODCALLTYPE AddRef() final {
#if ZEVOROREZA_DIAGNOSTICS
        const ULONG n = zevororeza::library_built_with_ZEVOROREZA_DIAGNOSTICS::addRef(this);
        ZEVOROREZA_KEEP_FRAME_();
        return n;
#else
        return static_cast<ULONG>(m_refCount.fetch_add(1, std::memory_order_seq_cst)) + 1u;
#endif
    }

    //! returns the count after the decrement; the decrement that yields
    //! exactly 0 destroys the object (and returns 0)
    ULONG STDMETHODCALLTYPE Release() final {
#if ZEVOROREZA_DIAGNOSTICS
        const ULONG n = zevororeza::library_built_with_ZEVOROREZA_DIAGNOSTICS::release(this);
        ZEVOROREZA_KEEP_FRAME_();
        return n;
#else
        // The caller holds a reference, so a count of 1 is the caller's own
        // and nobody else may change it: no decrement needed (see m_refCount).
        if (m_refCount.load(std::memory_order_acquire) == 1) {
            m_refCount.store(0, std::memory_order_relaxed);
            delete this;
            return 0;
        }
        const ULONG n = static_cast<ULONG>(m_refCount.fetch_sub(1, std::memory_order_seq_cst)) - 1u;
        if (n == 0) {
            delete this;
        }
        return n;
#endif
    }

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

    //! changed only by AddRef and Release, and by a handle adopting a new
    //! object.
    //!
    //! Increments and decrements are sequentially consistent read-modify-writes.
    //! The least they need is a relaxed increment and an acquire-release
    //! decrement, since the decrement that may destroy the object must see
    //! every write made through the other references. On x86 every ordering
    //! compiles to the same locked instruction, so nothing is saved there by a
    //! weaker one; and with the strongest ordering kept, a client that reads
    //! the count, or relies on it across threads, never has to reason about
    //! orderings.
    //!
    //! Two steps need no read-modify-write, because nobody else can hold the
    //! object at that moment:
    //!  - **Adopting a new object.** CreateInstance returns an object that
    //!    nobody else has seen, at count 0, so the handle that takes it stores
    //!    1 instead of incrementing. Precondition: the pointer comes straight
    //!    from CreateInstance (a contract of the library: it never returns an
    //!    object it keeps or shares).
    //!  - **Releasing the only reference.** Release reads the count (acquire)
    //!    and, reading 1, stores 0 and destroys the object. Precondition: the
    //!    caller of Release holds a reference, as COM requires; AddRef and
    //!    QueryInterface need a reference of their own, so no other thread may
    //!    raise a count of 1, and every other reference was dropped by a
    //!    sequentially consistent decrement that this acquire load
    //!    synchronises with, so the destructor sees all that was written
    //!    through them. The count reads 0 while the destructors run, as after
    //!    a decrement. A count of 0 still goes through the decrement (to
    //!    0xFFFFFFFF, nothing destroyed).
    std::atomic<std::int32_t> m_refCount;
};

static_assert(sizeof(std::atomic<std::int32_t>) == 4 && std::atomic<std::int32_t>::is_always_lock_free,
              "the count must be a lock-free 32-bit integer");
#if ZEVOROREZA_WIDE_DESTROYED_MARK_
static_assert(sizeof(CZL_ParamImpl) == 16 && alignof(CZL_ParamImpl) == 8,
              "the 8-byte destroyed mark covers the count and the base's tail padding only");
#endif

ZEVOROREZA_END_DECLARATIONS
