// A client module with one mistake of its own, chosen by the argument, for
// comparing what a sanitizer or Valgrind reports against a normal and an
// instrumented library. Without an argument it makes no mistake and must
// run clean under every tool.
//   over-release       one Release too many: the handle releases a destroyed record
//   over-release-held  one Release too many on a record a list holds: the
//                      list releases the destroyed record from the library's code
//   use-after-release  a field read through a pointer kept past the last release
//   leak               one AddRef too many: the record outlives the program
//   cycle              two records holding each other through m_sp1
//   wrong-class        a CFullUid held in m_sp1 read as the larger CDBContactInfoDetail
#include <zevororeza/zevororeza.h>

#include <cstdio>
#include <string>

namespace {

void overRelease() {
    CGroupDataPtr group;  // count 1
    group->Release();  // count 0: destroyed in the library
}  // the handle's destructor releases the destroyed record

void overReleaseHeld() {
    CGroupDataListPtr list;
    CGroupDataPtr group;  // count 1
    list->push_back(group);  // count 2
    group->Release();  // count 1: one reference too few
}  // the handle destroys the record, then the list releases it again

std::size_t useAfterRelease() {
    CGroupDataPtr group;
    group->m_str1 = ZTEXT("kept too long");
    CGroupData* const kept = group;  // borrows, takes no reference
    group = CGroupDataPtr(false);  // the last reference: destroyed
    return kept->m_str1.size();
}

void leak() {
    CGroupDataPtr group;
    group->AddRef();  // never released
}

void cycle() {
    IMSubUserPtr a;
    IMSubUserPtr b;
    a->m_sp1 = static_cast<IUnknown*>(b);
    b->m_sp1 = static_cast<IUnknown*>(a);
}  // each keeps the other alive

std::size_t wrongClass() {
    static_assert(sizeof(CDBContactInfoDetail) > sizeof(CFullUid),
                  "the mistake must read past the end of the record really held");
    IMSubUserPtr holder;
    CFullUidPtr uid;
    holder->m_sp1 = static_cast<IUnknown*>(uid);
    // The module that reads m_sp1 believes it holds a contact's details.
    auto* const detail = static_cast<CDBContactInfoDetail*>(holder->m_sp1.get());
    return detail->m_str19.size();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mistake = argc > 1 ? argv[1] : "";
    std::size_t seen = 0;
    if (mistake.empty()) {
        CGroupDataPtr group;
        group->m_str1 = ZTEXT("clean");
        CGroupDataPtr shared = group;
        seen = shared->m_str1.size();
    } else if (mistake == "over-release") {
        overRelease();
    } else if (mistake == "over-release-held") {
        overReleaseHeld();
    } else if (mistake == "use-after-release") {
        seen = useAfterRelease();
    } else if (mistake == "leak") {
        leak();
    } else if (mistake == "cycle") {
        cycle();
    } else if (mistake == "wrong-class") {
        seen = wrongClass();
    } else {
        std::fprintf(stderr, "mistakes: unknown mistake '%s'\n", mistake.c_str());
        return 2;
    }
    std::printf("mistakes: %s ran to the end (%zu)\n", mistake.empty() ? "no mistake" : mistake.c_str(), seen);
    return 0;
}
