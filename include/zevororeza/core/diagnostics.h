//! \file
//! \brief Statistics and reports of the diagnostics build (ZEVOROREZA_DIAGNOSTICS).
//!
//! The diagnostics build: who holds the extra reference.
//!
//! Configured with -DZEVOROREZA_DIAGNOSTICS=ON, the library keeps its layout,
//! its exported classes and its counts, and adds, for the objects that
//! CreateInstance makes (all of them, unless a module builds one directly):
//!
//! - traps: Release on a count of 0 or below, and AddRef, Release or
//!   QueryInterface on an object already destroyed (its count holds the mark
//!   0xC0000001; freed objects wait in a bounded quarantine so the mark is
//!   still there), abort with a message naming the class, the address and
//!   the operation; so does the last Release of an object of one of the
//!   library's classes that CreateInstance did not make (a copy on the
//!   stack, in a member or from new, put into a handle);
//! - per-class statistics (created, destroyed, alive, peak alive) for every
//!   counted class, printed to stderr at exit when anything is still
//!   alive, and readable here at run time:
//!
//!    \code{.cpp}
//!    const auto before = zevororeza::diagnostics::statsOf<CIMTextMessage>();
//!    runTheCase();
//!    EXPECT_EQ(zevororeza::diagnostics::statsOf<CIMTextMessage>().alive, before.alive);
//!    \endcode
//!
//! - reference history on request: the environment variable
//!   ZEVOROREZA_HISTORY names classes (`ZEVOROREZA_HISTORY=CIMTextMessage,CGroupData`)
//!   or, as `*`, every object; each AddRef and Release of those objects is
//!   recorded with its new count and the caller's stack (its modules named
//!   then, so a plugin unloaded since still shows as plugin.so+offset), and
//!   the exit report prints the history of each object still alive, grouped
//!   by call site, the sites that took more references than they gave back
//!   first (a collection's own operations, push_back to its destructor, are
//!   a site of their own: the collection);
//! - the graph of live objects, what each references (interface references,
//!   handle fields, collection elements): the references into a module
//!   before it is unloaded, the objects held from outside and those leaked
//!   in cycles, and a Graphviz file; the exit reports references left to
//!   unloaded modules and the cycles when objects are alive.
//!
//! Further settings: ZEVOROREZA_HISTORY_LIMIT, the number of history entries
//! held at once (default 100000; entries beyond it are dropped and counted);
//! ZEVOROREZA_QUARANTINE, the number of destroyed objects whose memory is
//! kept (default 1024; 0 frees at once); ZEVOROREZA_GRAPH, a file that the
//! exit writes the graph of live objects to (writeGraph);
//! ZEVOROREZA_LEAK_EXITCODE, a status from 0 to 255 with which the process
//! exits, after the report, when counted objects are still alive at exit
//! (unset: the program's own status). Each value is read whole (decimal
//! digits within the range, or class names); any other is refused with a
//! line on stderr, and the default holds. ZEVOROREZA_QUARANTINE=0, the one
//! value that turns a trap off, says so. The diagnostics build also traps
//! the positions the normal build leaves unchecked: an empty handle's
//! `operator->` and `operator*`, front and back of an empty collection, a vector
//! index out of range, an erase at a vector's end, another collection's
//! iterator.
//!
//! A normal build has none of this: the header then declares nothing. The
//! reports, the mistakes each shows and a worked example are in
//! docs/diagnostics.md.
#pragma once

#include <zevororeza/core/config_check.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <typeinfo>

#include <zevororeza/export.h>

ZEVOROREZA_BEGIN_DECLARATIONS

#if ZEVOROREZA_DIAGNOSTICS || defined(ZEVOROREZA_DOXYGEN)

//! \brief Statistics and reports of the diagnostics build.
namespace zevororeza::diagnostics {

//! \brief Objects of one counted class made by CreateInstance.
//!
//! Each value is read on its own: under concurrent creation a snapshot may
//! mix moments, but every value is one that held.
struct ClassStats {
    const char* name = nullptr;  //!< the class ("CIMTextMessage"); null for a class that is not counted
    std::uint64_t created = 0;  //!< objects made by CreateInstance
    std::uint64_t destroyed = 0;  //!< of those, destroyed by their last Release
    std::uint64_t alive = 0;  //!< created - destroyed
    std::uint64_t peakAlive = 0;  //!< the most that were alive at once
};

//! \brief What the reference history holds and what it had to drop.
struct HistoryStats {
    bool enabled = false;  //!< ZEVOROREZA_HISTORY named a class, or *
    std::uint64_t held = 0;  //!< entries held now (of objects alive or in quarantine)
    std::uint64_t recorded = 0;  //!< entries recorded since the start
    std::uint64_t dropped = 0;  //!< entries dropped because the limit was reached
    std::uint64_t limit = 0;  //!< ZEVOROREZA_HISTORY_LIMIT
};

//! the number of counted classes: the records, the string containers and the
//! named list and vector collections
ZEVOROREZA_EXPORT std::size_t classCount() noexcept;
//! the statistics of the counted class at index (0 to classCount() - 1); a
//! default ClassStats beyond
ZEVOROREZA_EXPORT ClassStats classStats(std::size_t index) noexcept;
//! the statistics of the counted class of this name; name null if there is none
ZEVOROREZA_EXPORT ClassStats classStats(const char* name) noexcept;
//! the statistics of the counted class of this type; name null if it is not one
ZEVOROREZA_EXPORT ClassStats classStats(const std::type_info& type) noexcept;
//! the statistics of counted class T
template <class T>
ClassStats statsOf() {
    return classStats(typeid(T));
}

//! the state of the reference history
ZEVOROREZA_EXPORT HistoryStats historyStats() noexcept;

//! writes the report that exit writes (statistics of the classes with live
//! objects, then the history of each live object that has one); returns the
//! number of live objects
ZEVOROREZA_EXPORT std::size_t writeReport(std::FILE* out) noexcept;

//! \name The graph of live objects
//! Each live object references others through its interface references
//! (m_sp1), the handles of its fields and a collection's elements. These
//! calls walk those references without locking the objects: call them at a
//! quiescent moment (before an unload, at the end of a test), not while
//! another thread changes the records or collections involved.
//! @{

//! writes to out the references that live records and collections hold to
//! objects whose code (their vtable) is in the module loaded at
//! addressInModule: any address of its code or data, such as a function
//! dlsym or GetProcAddress found (on Windows the module's HMODULE is one).
//! Returns their number: a host unloads the module only at 0. The objects
//! held must be live; 0 too when no module is loaded there (said on out).
ZEVOROREZA_EXPORT std::size_t reportReferencesInto(const void* addressInModule, std::FILE* out) noexcept;

//! writes to out which live objects are held from outside the graph
//! (their count exceeds the references found in live objects: a handle, a
//! plain pointer, a missing Release) and which are held only from inside
//! it, with the path of each cycle; returns the number of the latter, the
//! objects leaked in cycles. The report at exit writes it too when objects
//! are alive.
ZEVOROREZA_EXPORT std::size_t reportCycles(std::FILE* out) noexcept;

//! writes the graph of live objects to the file at path in Graphviz's dot
//! format: a node per object (`class@address`, count), an edge per reference
//! (labelled m_sp1, [3], ...); false if it cannot be written. With
//! ZEVOROREZA_GRAPH=path the exit writes it there.
ZEVOROREZA_EXPORT bool writeGraph(const char* path) noexcept;

//! @}

//! frees the memory of every destroyed object held in quarantine; returns how
//! many there were. A trap on those objects is no longer possible afterwards.
ZEVOROREZA_EXPORT std::size_t flushQuarantine() noexcept;

}  // namespace zevororeza::diagnostics

#endif

ZEVOROREZA_END_DECLARATIONS
