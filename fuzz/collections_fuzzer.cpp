// Differential fuzzer for handles, collections and string containers: the
// entry point and the table of families. The model and the program's
// encoding are described in model.h; each family's operations are in its
// own file (handle_ops.cpp, list_ops.cpp, vector_ops.cpp, map_ops.cpp).
#include "model.h"

#include <cstdlib>

namespace zfuzz {
namespace {

void handleOfMapOrProps(State& s, Reader& in) {
    if (in.bit()) {
        handleStep<BinStringMap>(s, in);
    } else {
        handleStep<BinMapProperties>(s, in);
    }
}

// Lists appear twice: they have the most operations that change counts.
constexpr Op<State> kSteps[] = {
    {"handle of CGroupData", handleStep<CGroupData>},
    {"handle of LocalAddContact", handleStep<LocalAddContact>},
    {"handle of CGroupDataList", handleStep<CGroupDataList>},
    {"handle of LocalAddContactVector", handleStep<LocalAddContactVector>},
    {"handle of BinStringMap or BinMapProperties", handleOfMapOrProps},
    {"CGroupDataList", listStep},
    {"CGroupDataList", listStep},
    {"LocalAddContactVector", vectorStep},
    {"BinStringMap", mapStep},
    {"BinMapProperties", propsStep},
};

}  // namespace
}  // namespace zfuzz

// Run before the first input, by libFuzzer and by the replay program. With
// ZFUZZ_LIST_OPS set, prints every table of operations to the standard output
// and exits: fuzz/make_corpus.py writes the seeds from that listing.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using namespace zfuzz;
    if (std::getenv("ZFUZZ_LIST_OPS") != nullptr) {
        printTable(stdout, "kSteps", kSteps);
        printHandleOps(stdout);
        printListOps(stdout);
        printVectorOps(stdout);
        printMapOps(stdout);
        std::exit(std::fflush(stdout) == 0 ? 0 : 1);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zfuzz;
    static const bool trace = std::getenv("ZFUZZ_TRACE") != nullptr;
    Reader in(data, size, trace);
    State s;
    for (int step = 1; in.more(); ++step) {
        const Op<State>& family = kSteps[in.below(std::size(kSteps))];
        if (trace) {
            std::fprintf(stderr, "step %d: %s", step, family.name);
        }
        family.run(s, in);
        checkAll(s);
    }
    return 0;
}
