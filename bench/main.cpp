// Side-by-side benchmark of the library against its peers and limits.
//
// Every case pairs a library kernel with a peer kernel and runs them in
// alternating short slices (library first in even slices, peer first in odd
// ones), so that both sides see the same machine state. The reported ratio
// is the median of the per-slice ratios, library over peer: lower is better.
//
//   zevororeza_bench                                  # every case, console table
//   zevororeza_bench --zbench_csv=ratios.csv          # ... and one CSV row per case
//   zevororeza_bench --zbench_slices=3 --zbench_slice_us=50   # a quick pass (CI)
//   zevororeza_bench --zbench_fixed='create/CGroupData/make_shared:lib:100000'
//       runs one kernel a fixed number of times and nothing else, for
//       instruction counts under callgrind (see bench/callgrind.sh)
//
// Google Benchmark's own flags (--benchmark_filter=..., ...) apply as usual.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "kernels.h"

namespace zbench {
namespace {

struct Case {
    std::string name;  // group/subject/peer
    Kernel lib;
    Kernel peer;
    std::int64_t arg;  // elements of a collection, entries of a map
    int threads;  // threads running the kernel at once
    double elements;  // elements per operation, for per-element figures
};

struct Options {
    int slices = 31;
    double sliceSeconds = 500e-6;
    std::string csv;
    std::string fixed;
} options;

struct Result {
    std::string name;
    std::int64_t arg;
    int threads;
    double libNs, peerNs, ratio;
};
std::vector<Result> results;

using Clock = std::chrono::steady_clock;

// Runs k(arg, n) on `threads` threads at once and returns the seconds one
// thread takes for its n operations.
double timeSlice(Kernel k, std::int64_t arg, std::size_t n, int threads) {
    if (threads == 1) {
        const auto t0 = Clock::now();
        k(arg, n);
        return std::chrono::duration<double>(Clock::now() - t0).count();
    }
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<Clock::time_point> start(static_cast<std::size_t>(threads)), stop(start);
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&, t] {
            ready.fetch_add(1);
            while (!go.load(std::memory_order_acquire)) {
            }
            start[static_cast<std::size_t>(t)] = Clock::now();
            k(arg, n);
            stop[static_cast<std::size_t>(t)] = Clock::now();
        });
    }
    while (ready.load() != threads) {
    }
    go.store(true, std::memory_order_release);
    for (auto& th : pool) {
        th.join();
    }
    // The mean of the threads' own times: a thread the scheduler starts late
    // then adds its lateness to nobody's figure.
    double sum = 0;
    for (std::size_t t = 0; t < start.size(); ++t) {
        sum += std::chrono::duration<double>(stop[t] - start[t]).count();
    }
    return sum / static_cast<double>(threads);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

void runCase(benchmark::State& state, const Case& c) {
    c.lib(c.arg, 0);
    c.peer(c.arg, 0);
    // Operations per slice: enough for the slower side to fill a slice.
    std::size_t n = 1;
    while (n < (std::size_t{1} << 30)) {
        const double t = (std::max)(timeSlice(c.lib, c.arg, n, c.threads), timeSlice(c.peer, c.arg, n, c.threads));
        if (t >= options.sliceSeconds) {
            break;
        }
        n *= 2;
    }
    std::vector<double> lib, peer, ratio;
    bool libFirst = true;
    for (auto _ : state) {
        double tl, tp;
        if (libFirst) {
            tl = timeSlice(c.lib, c.arg, n, c.threads);
            tp = timeSlice(c.peer, c.arg, n, c.threads);
        } else {
            tp = timeSlice(c.peer, c.arg, n, c.threads);
            tl = timeSlice(c.lib, c.arg, n, c.threads);
        }
        libFirst = !libFirst;
        state.SetIterationTime(tl + tp);
        lib.push_back(tl / static_cast<double>(n) * 1e9);
        peer.push_back(tp / static_cast<double>(n) * 1e9);
        ratio.push_back(tl / tp);
    }
    const Result r{c.name, c.arg, c.threads, median(lib), median(peer), median(ratio)};
    state.counters["lib_ns"] = r.libNs;
    state.counters["peer_ns"] = r.peerNs;
    state.counters["ratio"] = r.ratio;
    if (c.elements > 1) {
        state.counters["lib_ns_per_elem"] = r.libNs / c.elements;
    }
    state.SetLabel("ops/slice=" + std::to_string(n));
    results.push_back(r);
}

std::vector<Case> allCases() {
    std::vector<Case> cases;
    auto add = [&](std::string name, Kernel lib, Kernel peer, std::int64_t arg = 0, int threads = 1,
                   double elements = 1) {
        cases.push_back({std::move(name), lib, peer, arg, threads, elements});
    };

    struct Family {
        const char* record;
        Kernel lib, shared, intrusive, plain, com;
    };
    const Family families[] = {
        {"CGroupData", lib::createGroupData, std_shared::createGroupData, intrusive::createGroupData,
         plain::createGroupData, com::createGroupData},
        {"CIMTextMessage", lib::createTextMessage, std_shared::createTextMessage, intrusive::createTextMessage,
         plain::createTextMessage, com::createTextMessage},
        {"CHttpDownloadReq", lib::createDownloadReq, std_shared::createDownloadReq, intrusive::createDownloadReq,
         plain::createDownloadReq, nullptr},
        {"TradeItem", lib::createTradeItem, std_shared::createTradeItem, intrusive::createTradeItem,
         plain::createTradeItem, nullptr},
        {"PaString", lib::createPaString, std_shared::createPaString, intrusive::createPaString, plain::createPaString,
         nullptr},
    };
    for (const Family& f : families) {
        const std::string base = std::string("create/") + f.record + "/";
        add(base + "make_shared", f.lib, f.shared);
        add(base + "intrusive_ptr", f.lib, f.intrusive);
        add(base + "new_delete", f.lib, f.plain);
        if (f.com != nullptr) {
            add(base + "com_object", f.lib, f.com);
        }
    }

    add("create/CIMTextMessageVector/make_shared", lib::createVector, std_shared::createVector);
    add("create/CIMTextMessageList/make_shared", lib::createList, std_shared::createList);

    add("handle_copy/CGroupData/atomic_pair", lib::handleCopy, atomic_pair::incrementDecrement);
    add("handle_copy/CGroupData/shared_ptr", lib::handleCopy, std_shared::handleCopy);
    add("handle_copy/CGroupData/intrusive_ptr", lib::handleCopy, intrusive::handleCopy);
    add("handle_copy/CGroupData/com_object", lib::handleCopy, com::handleCopy);
    for (int threads : {1, 2, 4, 8}) {
        add("contended_copy/" + std::to_string(threads) + "/shared_atomic", lib::handleCopyShared,
            atomic_pair::incrementDecrementShared, 0, threads);
        add("contended_copy/" + std::to_string(threads) + "/shared_ptr", lib::handleCopyShared,
            std_shared::handleCopyShared, 0, threads);
    }

    add("record_copy/CIMTextMessage/plain_struct", lib::copyFilledMessage, plain::copyFilledMessage);

    struct Sequence {
        const char* group;
        const char* peer;
        Kernel lib, shared;
    };
    const Sequence sequences[] = {
        {"vector_push", "vector_shared_ptr", lib::vectorPush, std_shared::vectorPush},
        {"vector_copy", "vector_shared_ptr", lib::vectorCopy, std_shared::vectorCopy},
        {"vector_iterate", "vector_shared_ptr", lib::vectorIterate, std_shared::vectorIterate},
        {"list_push", "list_shared_ptr", lib::listPush, std_shared::listPush},
        {"list_copy", "list_shared_ptr", lib::listCopy, std_shared::listCopy},
        {"list_iterate", "list_shared_ptr", lib::listIterate, std_shared::listIterate},
    };
    // The best counted array (intrusive pointers, 8-byte elements) and, for
    // copies, the bandwidth floor: the array's bytes copied, nothing counted.
    const Sequence best[] = {
        {"vector_push", "vector_intrusive_ptr", lib::vectorPush, intrusive::vectorPush},
        {"vector_copy", "vector_intrusive_ptr", lib::vectorCopy, intrusive::vectorCopy},
        {"vector_iterate", "vector_intrusive_ptr", lib::vectorIterate, intrusive::vectorIterate},
        {"vector_copy", "bytes_floor", lib::vectorCopy, bytes::vectorCopy},
    };
    for (std::int64_t n : {16, 1024, 65536, 1048576}) {
        for (const Sequence& s : sequences) {
            add(std::string(s.group) + "/" + std::to_string(n) + "/" + s.peer, s.lib, s.shared, n, 1,
                static_cast<double>(n));
        }
        for (const Sequence& s : best) {
            add(std::string(s.group) + "/" + std::to_string(n) + "/" + s.peer, s.lib, s.shared, n, 1,
                static_cast<double>(n));
        }
    }
    for (std::int64_t n : {16, 1024}) {
        add("string_map_copy/" + std::to_string(n) + "/std_map", lib::stringMapCopy, plain::stringMapCopy, n, 1,
            static_cast<double>(n));
    }
    return cases;
}

bool takeOption(const char* arg, const char* name, std::string& value) {
    const std::size_t len = std::strlen(name);
    if (std::strncmp(arg, name, len) == 0 && arg[len] == '=') {
        value = arg + len + 1;
        return true;
    }
    return false;
}

int runFixed(const std::vector<Case>& cases, const std::string& request) {
    // case:side:count
    const auto a = request.rfind(':');
    const auto b = request.rfind(':', a - 1);
    if (a == std::string::npos || b == std::string::npos) {
        std::fprintf(stderr, "--zbench_fixed=case:lib|peer:count\n");
        return 2;
    }
    const std::string name = request.substr(0, b), side = request.substr(b + 1, a - b - 1);
    const std::size_t count = std::strtoull(request.c_str() + a + 1, nullptr, 10);
    for (const Case& c : cases) {
        if (c.name == name) {
            const Kernel k = side == "lib" ? c.lib : c.peer;
            k(c.arg, 0);
            k(c.arg, count);
            return 0;
        }
    }
    std::fprintf(stderr, "no case %s\n", name.c_str());
    return 2;
}

}  // namespace
}  // namespace zbench

int main(int argc, char** argv) {
    using namespace zbench;
    // libstdc++'s shared_ptr counts without atomics while the process has
    // one thread only: a second thread, started and ended here, makes it
    // count as it would in the client.
    std::thread([] {}).join();

    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        std::string v;
        if (takeOption(argv[i], "--zbench_slices", v)) {
            options.slices = (std::max)(1, std::atoi(v.c_str()));
        } else if (takeOption(argv[i], "--zbench_slice_us", v)) {
            options.sliceSeconds = std::atof(v.c_str()) * 1e-6;
        } else if (takeOption(argv[i], "--zbench_csv", v)) {
            options.csv = v;
        } else if (takeOption(argv[i], "--zbench_fixed", v)) {
            options.fixed = v;
        } else {
            rest.push_back(argv[i]);
        }
    }
    const std::vector<Case> cases = allCases();
    if (!options.fixed.empty()) {
        return runFixed(cases, options.fixed);
    }
    // Every kernel's state first, on a fresh heap (see runCase).
    for (const Case& c : cases) {
        c.lib(c.arg, 0);
        c.peer(c.arg, 0);
    }
    for (const Case& c : cases) {
        benchmark::RegisterBenchmark(c.name.c_str(), [&c](benchmark::State& s) { runCase(s, c); })
            ->Iterations(options.slices)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    if (benchmark::ReportUnrecognizedArguments(n, rest.data())) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!options.csv.empty()) {
        FILE* f = std::fopen(options.csv.c_str(), "w");
        if (f == nullptr) {
            std::perror(options.csv.c_str());
            return 1;
        }
        std::fprintf(f, "case,arg,threads,lib_ns,peer_ns,ratio\n");
        for (const Result& r : results) {
            std::fprintf(f, "%s,%lld,%d,%.4f,%.4f,%.4f\n", r.name.c_str(), static_cast<long long>(r.arg), r.threads,
                         r.libNs, r.peerNs, r.ratio);
        }
        std::fclose(f);
    }
    return 0;
}
