// Several threads each write to one shared object and drop their
// references at about the same time; whichever drops the last one destroys
// the object, and its destructor reads what every other thread wrote. Run
// under ThreadSanitizer: a last Release that does not synchronise with the
// other holders' decrements (its read of the count not an acquire) is a data
// race between a thread's write and the destructor.
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <zevororeza/zevororeza.h>

namespace {

constexpr int kThreads = 4;
constexpr int kObjects = 1000;

std::atomic<int> g_destroyed{0};

class Shared final : public CZL_ParamImpl {
public:
    static Shared* CreateInstance() { return new Shared; }
    ~Shared() override {
        std::size_t written = 0;
        for (const std::wstring& field : m_fields) {
            written += field.size();
        }
        if (written == 0) {
            std::fprintf(stderr, "last_release: an object destroyed before its holders wrote to it\n");
        }
        g_destroyed.fetch_add(1);
    }
    std::wstring m_fields[kThreads];
};

}  // namespace

int main() {
    // holders[o][t]: thread t's reference on object o, the only ones left.
    std::vector<std::vector<zevororeza::Ptr<Shared>>> holders;
    for (int o = 0; o < kObjects; ++o) {
        zevororeza::Ptr<Shared> object;
        holders.emplace_back(kThreads, object);
    }
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            while (!go.load()) {
                std::this_thread::yield();
            }
            for (auto& object : holders) {
                object[static_cast<std::size_t>(t)]->m_fields[t] = L"written by one holder before its Release";
                object[static_cast<std::size_t>(t)] = zevororeza::Ptr<Shared>(nullptr);
            }
        });
    }
    go.store(true);
    for (auto& thread : threads) {
        thread.join();
    }
    if (g_destroyed.load() != kObjects) {
        std::fprintf(stderr, "last_release: %d of %d objects destroyed\n", g_destroyed.load(), kObjects);
        return 1;
    }
    std::printf("last_release: %d objects, each destroyed once by the last of %d holders\n", kObjects, kThreads);
    return 0;
}
