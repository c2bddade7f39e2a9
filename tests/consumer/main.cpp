// A module of the client, built against the installed headers and library
// only (find_package or pkg-config; from this tree, only the tests' reader of
// a count), on Linux and on Windows alike: it
// creates records inside the library, gathers them in collections, keeps a
// counted class of its own in the library's handle template, passes records
// on as the platform's IUnknown*, asks them for IID_IUnknown, and releases
// everything from its own code.
#include <zevororeza/zevororeza.h>

#include "../support/probe.h"

#include <cstdio>

namespace {

int failures = 0;

void check(bool ok, const char* what) {
    if (!ok) {
        std::printf("consumer: FAILED: %s\n", what);
        ++failures;
    }
}

using ztest::countOf;

// A counted class of this module's own, held in the same handle template as
// the library's records: an ordinary local instantiation.
class Local : public CZL_ParamImpl {
public:
    static Local* CreateInstance() { return new Local; }
    static int destroyed;
    ~Local() override { ++destroyed; }
    int m_value = 7;
};
int Local::destroyed = 0;

// Another module's entry point: takes a record as the platform's IUnknown*.
ULONG holdAndDrop(IUnknown* unknown) {
    void* out = nullptr;
    if (unknown->QueryInterface(IID_IUnknown, &out) != S_OK || out != unknown) {
        return 0;
    }
    const ULONG during = unknown->AddRef() - 1;  // the count while held here
    unknown->Release();
    static_cast<IUnknown*>(out)->Release();
    return during;
}

}  // namespace

int main() {
    CGroupDataListPtr groups;
    CIMTextMessageVectorPtr messages;
    {
        CGroupDataPtr group;
        group->m_str1 = ZTEXT("installed");
        groups->push_back(group);
        check(countOf(group) == 2, "a list holds one reference on its record");

        CIMTextMessagePtr message;
        message->m_str2 = ZTEXT("across the boundary");
        messages->push_back(message);
        messages->push_back(CIMTextMessagePtr());
        check(messages->size() == 2 && countOf(message) == 2, "a vector holds one reference on each record");

        // As IUnknown*: QueryInterface answers IID_IUnknown with the same
        // address and one more reference, and refuses any other identifier.
        IUnknown* unknown = message;
        check(holdAndDrop(unknown) == 3, "QueryInterface(IID_IUnknown) adds one reference");
        IID other = IID_IUnknown;
        other.Data4[7] ^= 1;
        void* out = &out;
        check(unknown->QueryInterface(other, &out) == E_NOINTERFACE && out == nullptr,
              "any other identifier is refused");
        check(countOf(message) == 2, "the count is back where it was");
    }
    check(groups->size() == 1 && groups->front()->m_ll1 == -1 && countOf(groups->front()) == 1,
          "the record arrives intact with the list's reference only");
    check(countOf((*messages)[0]) == 1 && (*messages)[0]->m_by4 == 1, "the message keeps its fields");

    {
        zevororeza::Ptr<Local> local;
        zevororeza::Ptr<Local> alias = local;
        check(countOf(local) == 2 && alias->m_value == 7, "a module's own class counts in the handle template");
    }
    check(Local::destroyed == 1, "the module's own class is destroyed by its last handle");

    groups = CGroupDataListPtr(false);  // the last Release of each collection and record runs here
    messages = CIMTextMessageVectorPtr(false);
    check(groups == nullptr && messages == nullptr, "the handles are empty after their last release");

    if (failures != 0) {
        return 1;
    }
    std::puts("consumer: ok");
    return 0;
}
