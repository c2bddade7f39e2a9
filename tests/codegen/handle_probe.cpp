// Compiled as a client module is, then disassembled by check_codegen.sh:
// what a handle copy and a push_back cost in the client's own code.
#include <zevororeza/zevororeza.h>

namespace {
template <class T>
inline void keep(const T& value) {
    asm volatile("" : : "r,m"(value) : "memory");
}
}  // namespace

// A copy taken and dropped: one locked increment, one locked decrement, and
// a call only where the count reaches zero.
extern "C" void zprobe_copy_drop(const CGroupDataPtr& h) {
    CGroupDataPtr copy(h);
    keep(copy.get());
}

// A new record made and dropped unshared: its first count set by a plain
// store, and no locked instruction before the destroy where the count reads 1.
extern "C" void zprobe_create_drop() {
    CGroupDataPtr h;
    keep(h.operator->());
}

// The embedded array grown in the client's code: relocating handles moves
// them, so neither a count operation nor a virtual call may appear there.
extern "C" void zprobe_push_back(CIMTextMessageVector& v, const CIMTextMessagePtr& h) {
    v.getCollection().push_back(h);
}

// push_back on the collection: the handle copied in place while there is
// room, and nothing of the array's growth in the client: a full array goes
// to the library's growPushBack, which allocates.
extern "C" void zprobe_collection_push_back(CIMTextMessageVector& v, const CIMTextMessagePtr& h) { v.push_back(h); }
