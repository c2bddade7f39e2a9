// A client module built against the installed package: the idioms a module
// writes with handles, collections and text, checked at run time. The
// matrix builds it with g++ and clang++, as C++17 and C++20, at -O0 and -O2,
// with every warning an error.
#include <zevororeza/zevororeza.h>

#include "../support/probe.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#if __cplusplus >= 202002L
#include <concepts>
#include <ranges>
#endif

namespace {

// Checks add to this count and carry on, so one run reports every failed idiom before main turns
// the total into an exit status.
int failures = 0;

void check(bool ok, const char* what, int line) {
    if (!ok) {
        std::fprintf(stderr, "idioms.cpp:%d: failed: %s\n", line, what);
        ++failures;
    }
}
#define CHECK(cond) check((cond), #cond, __LINE__)

using ztest::countOf;

void comparisons() {
    CGroupDataPtr a, b, empty(false);
    const CGroupDataPtr alias = a;
    CGroupData* const raw = a;
    CHECK(a == alias && alias == a && a != b && b != a);
    CHECK(empty == nullptr && nullptr == empty && a != nullptr && nullptr != a);
    CHECK(a == raw && raw == a && b != raw && raw != b);
    // Which of two records sorts first is not fixed, so only the exclusive order of a and b is
    // checked, not its direction.
    CHECK((a < b) != (b < a) && a <= alias && a >= alias);
}

void keys() {
    CGroupDataPtr a, b;
    // Keys compare by the record's identity, not its contents, so the second a is a duplicate and
    // the set keeps 2 entries.
    std::set<CGroupDataPtr> set{a, b, a};
    std::map<CGroupDataPtr, int> map{{a, 1}, {b, 2}};
    std::unordered_map<CGroupDataPtr, int> hashed{{a, 1}, {b, 2}};
    hashed[a] += 10;
    CHECK(set.size() == 2 && map.at(b) == 2 && hashed.at(a) == 11 && hashed.size() == 2);
    // One reference for a itself and one for each of the three containers; the temporaries of the
    // initializer lists are already gone.
    CHECK(countOf(a) == 4);
}

void movesIntoCollections() {
    CIMTextMessageVectorPtr vector;
    CIMTextMessagePtr m;
    // The raw pointer is taken before the move because m is null afterwards; the vector's
    // reference alone then keeps the record alive.
    CIMTextMessage* const record = m;
    vector->push_back(std::move(m));
    CHECK(m == nullptr && countOf(record) == 1 && (*vector)[0] == record);
    CIMTextMessagePtr first;
    vector->insert(vector->begin(), std::move(first));
    CHECK(first == nullptr && vector->size() == 2 && countOf(vector->front()) == 1);

    CGroupDataListPtr list;
    CGroupDataPtr g, h;
    list->push_back(std::move(g));
    list->push_front(std::move(h));
    // A count of 1 shows that the reference travelled with the move instead of being added and
    // dropped later.
    CHECK(g == nullptr && h == nullptr && list->size() == 2 && countOf(list->back()) == 1);
}

void sorting() {
    CIMTextMessageVectorPtr v;
    // All five records are alive together, so their addresses differ and the sorted order is
    // strict, which the swap checks below rely on.
    for (int i = 0; i < 5; ++i) {
        v->push_back(CIMTextMessagePtr());
    }
    std::sort(v->begin(), v->end());
    CHECK(std::is_sorted(v->begin(), v->end()));
    std::swap((*v)[0], (*v)[1]);
    CHECK((*v)[1] < (*v)[0]);
#if __cplusplus >= 202002L
    static_assert(std::movable<CIMTextMessagePtr>);
    // Sorting again repairs the swap above; exchanging the first and last elements must then put
    // the smaller one at index 4.
    std::ranges::sort(*v);
    CHECK(std::ranges::is_sorted(*v));
    std::ranges::swap((*v)[0], (*v)[4]);
    CHECK((*v)[4] < (*v)[0]);
    for (const auto& m : *v) {
        CHECK(countOf(m) == 1);
    }
#endif
}

void counting() {
    CIMTextMessagePtr a;
    CHECK(a->AddRef() == 2);
    CHECK(a->Release() == 1);
    // The null test before the direct read of m_refCount keeps GCC 12 from giving a false warning,
    // which this build would treat as an error.
    CHECK(a != nullptr && a->m_refCount == 1);
}

void text() {
    CIMTextMessagePtr m;
    // The text covers UTF-8 sequences of one to four bytes: plain letters, then U+00E9 with two,
    // U+65E5 with three and U+1F600 with four.
    m->m_str2 = ZTEXT("caf\u00E9 \u65E5\u672C \U0001F600");
    const auto utf8 = zevororeza::toUtf8(m->m_str2);
    CHECK(utf8 && utf8.text == "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80");
    CHECK(zevororeza::fromUtf8(utf8.text).value() == m->m_str2);
    // The bytes ED A0 80 would decode to U+D800, a surrogate, which UTF-8 forbids; position 2 is
    // the offset just after "ab".
    const auto bad = zevororeza::fromUtf8("ab\xED\xA0\x80");
    CHECK(!bad && bad.error == zevororeza::TextError::EncodedSurrogate && bad.position == 2);
}

}  // namespace

int main() {
    comparisons();
    keys();
    movesIntoCollections();
    sorting();
    counting();
    text();
    if (failures != 0) {
        std::fprintf(stderr, "%d idiom(s) failed\n", failures);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
