// The references a collection takes on its elements in the reference
// history, one case per process (ZEVOROREZA_HISTORY is read when it starts):
//
//   collection_probe handed  a message pushed, copied and moved, into a list
//                            and a vector; the collections copied, assigned,
//                            trimmed and released; one extra reference kept
//                            by leakOneReference. The message's report names
//                            that function alone among the sites that took
//                            more than they gave back, and every collection
//                            is a site of its own, balanced.
//   collection_probe held    the message's list is leaked by keepTheList:
//                            the message's report names the list as the site
//                            that holds it, and the list's report names
//                            keepTheList.
//   collection_probe over_release
//                            releaseOnceTooOften gives back a reference it
//                            never took on a message held by a vector, and
//                            the vector's release of it traps: the balance of
//                            the trap names that function alone among the
//                            sites that gave back more than they took (the
//                            test reads the trap's output).
//
// Each mode checks the report (written to a file through writeReport) and
// exits non-zero on a mismatch, naming it; the report at exit follows.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <zevororeza/core/diagnostics.h>
#include <zevororeza/zevororeza.h>

#include "support/probe_program.h"
#include "support/text.h"

namespace diag = zevororeza::diagnostics;
using ztest::contains;

namespace {

ztest::Checks check("collection_probe", stderr);

std::string report() { return ztest::written(diag::writeReport); }

// One line of a history by site: "+<took> -<gave> at <label>".
struct Site {
    unsigned took = 0;
    unsigned gave = 0;
    std::string label;
};

struct Sites {
    std::vector<Site> tookMore;  // "sites that took more references than they gave back"
    std::vector<Site> others;  // "the other sites"
};

// The sites of the history of the first object of class name in text.
Sites sitesOf(const std::string& text, const char* name) {
    Sites sites;
    const std::size_t start = text.find(std::string("history of ") + name + " at ");
    if (start == std::string::npos) {
        return sites;
    }
    const std::size_t end = text.find("history of ", start + 1);
    std::vector<Site>* section = nullptr;
    for (std::size_t at = start; at < end && at < text.size();) {
        const std::size_t eol = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, eol - at);
        at = eol + 1;
        if (line == "    sites that took more references than they gave back:") {
            section = &sites.tookMore;
        } else if (line == "    the other sites:") {
            section = &sites.others;
        } else if (section != nullptr && line.compare(0, 5, "    +") == 0) {
            Site s;
            char* rest = nullptr;
            s.took = static_cast<unsigned>(std::strtoul(line.c_str() + 5, &rest, 10));
            s.gave = static_cast<unsigned>(std::strtoul(rest + 2, &rest, 10));  // " -"
            s.label = rest + 4;  // " at "
            section->push_back(s);
        }
    }
    return sites;
}

bool isCollection(const Site& s, const char* name) {
    return s.label.compare(0, std::string(name).size() + 1, std::string(name) + "@") == 0;
}

// The sites of collections of class name: their number and the references
// they took, all of them balanced (false otherwise).
bool balancedCollections(const Sites& sites, const char* name, unsigned& count, unsigned& took) {
    count = took = 0;
    for (const Site& s : sites.tookMore) {
        if (isCollection(s, name)) {
            return false;
        }
    }
    for (const Site& s : sites.others) {
        if (isCollection(s, name)) {
            if (s.took != s.gave || !contains(s.label, "(its own references: taken by its push_back")) {
                return false;
            }
            ++count;
            took += s.took;
        }
    }
    return true;
}

CIMTextMessage* g_forgotten = nullptr;
CIMTextMessageList* g_keptList = nullptr;

}  // namespace

// Outside the anonymous namespace and not inlined: their names are in the
// stacks on Linux, where the program exports its symbols.
#if defined(__GNUC__)
#define PROBE_NOINLINE __attribute__((noinline))
#else
#define PROBE_NOINLINE
#endif

PROBE_NOINLINE void leakOneReference(const CIMTextMessagePtr& message) {
    g_forgotten = message;
    g_forgotten->AddRef();
}

PROBE_NOINLINE void keepTheList(const CIMTextMessageListPtr& list) {
    g_keptList = list;
    g_keptList->AddRef();
}

PROBE_NOINLINE void releaseOnceTooOften(CIMTextMessage* message) { message->Release(); }

PROBE_NOINLINE void dropTheVector(CIMTextMessageVectorPtr& vector) { vector = CIMTextMessageVectorPtr(false); }

// Every operation of both collections that takes or gives back an element's
// reference, the message handed in by copy and by move; all is released
// again at the end.
PROBE_NOINLINE void handIntoCollections(const CIMTextMessagePtr& message) {
    CIMTextMessageListPtr list;
    list->push_back(message);
    list->push_front(message);
    CIMTextMessagePtr moved = message;
    list->push_back(std::move(moved));  // 3 in the list
    {
        CIMTextMessageList copy(*list);  // 3 more, given back at the end of the block
        CIMTextMessageListPtr assigned;
        *assigned = *list;  // 3 more
        assigned->clear();
    }
    list->pop_front();
    list->erase(list->begin());

    CIMTextMessageVectorPtr vector;
    for (int i = 0; i < 4; ++i) {
        vector->push_back(message);  // the array grows 3 times, then the copy is made in place
    }
    vector->insert(vector->begin(), message);
    moved = message;
    vector->push_back(std::move(moved));
    moved = message;
    vector->insert(vector->begin() + 1, std::move(moved));  // 7 in the vector
    CIMTextMessageVectorPtr copy(CIMTextMessageVector::CreateCopy(*vector));  // 7 more
    CIMTextMessageVectorPtr assigned;
    *assigned = *vector;  // 7 more
    vector->erase(vector->begin());
    vector->erase(vector->begin(), vector->begin() + 2);
    vector->pop_back();
    copy->clear();
}

namespace {

int handed() {
    {
        CIMTextMessagePtr message;
        handIntoCollections(message);
        leakOneReference(message);
    }
    check(diag::statsOf<CIMTextMessage>().alive == 1, "the leaked message alone is alive");
    const std::string text = report();
    std::fputs(text.c_str(), stdout);
    const Sites sites = sitesOf(text, "CIMTextMessage");
    // (On Windows, where the program's frames have no names, the AddRef and
    // the Release of one handle may fall in sites of their own: the
    // collections are checked there, not the call sites.)
#if !defined(_WIN32)
    check(sites.tookMore.size() == 1, "one site took more than it gave back");
    check(sites.tookMore.size() == 1 && contains(sites.tookMore[0].label, "leakOneReference") &&
              sites.tookMore[0].took == 1 && sites.tookMore[0].gave == 0,
          "only leakOneReference took more than it gave back");
    bool pusherBalanced = false;
    for (const Site& s : sites.others) {
        pusherBalanced = pusherBalanced || (contains(s.label, "handIntoCollections") && s.took == s.gave);
    }
    check(pusherBalanced, "the function that handed the message to the collections is balanced");
#endif
    unsigned lists = 0;
    unsigned listRefs = 0;
    check(balancedCollections(sites, "CIMTextMessageList", lists, listRefs) && lists == 3 && listRefs == 9,
          "the three lists are sites of their own, each balanced, 9 references in all");
    unsigned vectors = 0;
    unsigned vectorRefs = 0;
    check(balancedCollections(sites, "CIMTextMessageVector", vectors, vectorRefs) && vectors == 3 && vectorRefs == 21,
          "the three vectors are sites of their own, each balanced, 21 references in all");
    check(contains(text, "handed over to CIMTextMessageList@") &&
              contains(text, "handed over to CIMTextMessageVector@") &&
              contains(text, "took over its caller's reference"),
          "the moves into the collections are shown as hand-overs");
    return check.failures();
}

int held() {
    {
        CIMTextMessagePtr message;
        CIMTextMessageListPtr list;
        list->push_back(message);
        keepTheList(list);
    }
    const std::string text = report();
    std::fputs(text.c_str(), stdout);
    const Sites message = sitesOf(text, "CIMTextMessage");
    std::size_t holders = 0;
    for (const Site& s : message.tookMore) {
        if (isCollection(s, "CIMTextMessageList")) {
            ++holders;
            check(s.took == 1 && s.gave == 0 && contains(s.label, "it still holds the element, so it is alive itself"),
                  "the message's report names the list that holds it, alive");
        }
    }
    check(holders == 1, "the list is among the sites that took more references on the message than they gave back");
    const Sites list = sitesOf(text, "CIMTextMessageList");
#if defined(_WIN32)
    check(!list.tookMore.empty(), "a site took more references on the list than it gave back");
#else
    check(message.tookMore.size() == 1, "the list alone took more references on the message than it gave back");
    check(list.tookMore.size() == 1 && contains(list.tookMore[0].label, "keepTheList"),
          "the list's report names keepTheList");
#endif
    return check.failures();
}

}  // namespace

// The message in a vector four times, the last copy made in place by the
// vector's inline push_back; one Release too many before the vector goes.
PROBE_NOINLINE void overRelease() {
    CIMTextMessageVectorPtr vector;
    CIMTextMessagePtr message;
    for (int i = 0; i < 4; ++i) {
        vector->push_back(message);
    }
    releaseOnceTooOften(message);
    message = CIMTextMessagePtr(false);
    dropTheVector(vector);  // its last release of the message traps
}

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    int failures = 1;
    if (mode == "handed") {
        failures = handed();
    } else if (mode == "held") {
        failures = held();
    } else if (mode == "over_release") {
        overRelease();
        check(false, "the vector's release of the over-released message traps");
        failures = check.failures();
    } else {
        std::fprintf(stderr, "usage: collection_probe handed|held|over_release\n");
        return 2;
    }
    std::printf("collection_probe %s: %s\n", mode.c_str(), failures == 0 ? "ok" : "FAILED");
    return failures == 0 ? 0 : 1;
}
