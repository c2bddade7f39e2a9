// The graph of live objects in the diagnostics build: the references each
// kind of field and collection holds, the cycles and the objects held from
// outside, and the references into a module. Other tests of the suite may
// leave objects alive, so the counts are compared with those before.
#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <zevororeza/core/diagnostics.h>
#include <zevororeza/zevororeza.h>

#include "support/probe.h"
#include "support/text.h"

namespace diag = zevororeza::diagnostics;
using ztest::format;

namespace {

int processId() {
#ifdef _WIN32
    return _getpid();
#else
    return static_cast<int>(getpid());
#endif
}

// The suite's tests run as parallel processes: each writes a file of its own.
std::string graphText() {
    const std::string path = ::testing::TempDir() + "zevororeza_graph_test." + std::to_string(processId()) + ".dot";
    EXPECT_TRUE(diag::writeGraph(path.c_str()));
    std::string text = ztest::readFile(path.c_str());
    EXPECT_FALSE(text.empty()) << path << " is missing or empty";
    std::remove(path.c_str());
    return text;
}

IUnknown* unknown(CZL_ParamImpl* p) { return p; }

ztest::Probe g_callerObject;  // an object of this program, outside the library

// -- one reference of each kind of holder -------------------------------------------------

struct Reference {
    const void* holder;
    const void* target;
    const char* label;  // as the dot file writes it
    std::vector<zevororeza::InterfaceRef> keep;  // the objects, alive until the check is done
};

struct HolderCase {
    const char* name;
    Reference (*make)();
};

const HolderCase kHolders[] = {
    {"interface reference to a counted object",
     [] {
         TradeOrderPtr order;
         CIMTextMessagePtr message;
         order->m_sp1 = unknown(message);
         return Reference{order, message, "m_sp1", {zevororeza::InterfaceRef(order)}};
     }},
    {"interface reference to an object of the caller",
     [] {
         IMSubGroupPtr group;
         group->m_sp1 = &g_callerObject;
         return Reference{group, &g_callerObject, "m_sp1", {zevororeza::InterfaceRef(group)}};
     }},
    {"list of handles in a record",
     [] {
         TradeItemListPtr items;
         TradeItemPtr first;
         TradeItemPtr second;
         items->m_list.push_back(first);
         items->m_list.push_back(second);
         return Reference{items, second, "m_list[1]", {zevororeza::InterfaceRef(items)}};
     }},
    {"map of handles, by a key that needs escaping",
     [] {
         BinMapPropertiesPtr properties;
         BinStringMapPtr inner;
         zevororeza::WString key;
         for (const char c : std::string("a\"b")) {
             key.push_back(static_cast<zevororeza::WChar>(c));
         }
         properties->m_map[key] = inner;
         return Reference{properties, inner, "m_map[\\\"a\\\\u0022b\\\"]", {zevororeza::InterfaceRef(properties)}};
     }},
    // a control in a key and the text of its escape are told apart: the
    // backslash of the text is escaped in the key, then again in the file
    {"map of handles, by a key with a control",
     [] {
         BinMapPropertiesPtr properties;
         BinStringMapPtr inner;
         zevororeza::WString key;
         key.push_back(static_cast<zevororeza::WChar>('x'));
         key.push_back(static_cast<zevororeza::WChar>(1));
         properties->m_map[key] = inner;
         return Reference{properties, inner, "m_map[\\\"x\\\\u0001\\\"]", {zevororeza::InterfaceRef(properties)}};
     }},
    {"map of handles, by a key that spells an escape",
     [] {
         BinMapPropertiesPtr properties;
         BinStringMapPtr inner;
         zevororeza::WString key;
         for (const char c : std::string("x\\u0001")) {
             key.push_back(static_cast<zevororeza::WChar>(c));
         }
         properties->m_map[key] = inner;
         return Reference{properties, inner, "m_map[\\\"x\\\\u005Cu0001\\\"]", {zevororeza::InterfaceRef(properties)}};
     }},
    {"list collection",
     [] {
         CGroupDataListPtr groups;
         CGroupDataPtr first;
         CGroupDataPtr second;
         groups->push_back(first);
         groups->push_back(second);
         return Reference{groups, second, "[1]", {zevororeza::InterfaceRef(groups)}};
     }},
    {"vector collection, past an empty element",
     [] {
         CIMTextMessageVectorPtr messages;
         CIMTextMessagePtr message;
         messages->push_back(CIMTextMessagePtr(nullptr));
         messages->push_back(message);
         return Reference{messages, message, "[1]", {zevororeza::InterfaceRef(messages)}};
     }},
};

void PrintTo(const HolderCase& c, std::ostream* os) { *os << c.name; }

class GraphHolders : public ::testing::TestWithParam<HolderCase> {};

TEST_P(GraphHolders, WritesTheReferenceAsALabelledEdge) {
    const Reference r = GetParam().make();
    const std::string dot = graphText();
    EXPECT_NE(dot.find(format("\"%p\" -> \"%p\" [label=\"", r.holder, r.target) + r.label + "\"];\n"),
              std::string::npos)
        << dot;
}

INSTANTIATE_TEST_SUITE_P(Kinds, GraphHolders, ::testing::ValuesIn(kHolders),
                         [](const ::testing::TestParamInfo<HolderCase>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.name)) {
                                 name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
                             }
                             return name;
                         });

TEST(GraphHolders, NamesAnObjectOfTheCallerOnceByItsClassAndModule) {
    IMSubUserPtr user;
    IMSubGroupPtr group;
    user->m_sp1 = &g_callerObject;
    group->m_sp1 = &g_callerObject;
    const std::string dot = graphText();
    const std::string node =
        format("\"%p\" [shape=ellipse, label=\"ztest::Probe@%p (", &g_callerObject, &g_callerObject);
    const std::size_t at = dot.find(node);
    EXPECT_NE(at, std::string::npos) << dot;
    EXPECT_EQ(dot.find(node, at + 1), std::string::npos) << "one node for two references: " << dot;
    EXPECT_NE(dot.find(format("\"%p\" -> \"%p\" [label=\"m_sp1\"]", static_cast<IMSubGroup*>(group), &g_callerObject)),
              std::string::npos)
        << dot;
}

// An object of the caller whose class name is longer than the graph shows.
template <class Inner>
class Nest final : public IUnknown {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
};
using LongNamed = Nest<Nest<Nest<Nest<Nest<Nest<Nest<Nest<Nest<Nest<Nest<Nest<int>>>>>>>>>>>>;

#if defined(__GXX_ABI_VERSION)  // where the graph names another module's classes
TEST(GraphHolders, AClassNameCutShortSaysSo) {
    LongNamed object;
    IMSubGroupPtr group;
    group->m_sp1 = &object;
    const std::string dot = graphText();
    EXPECT_TRUE(ztest::contains(dot, format("...@%p (", &object))) << dot;
    group->m_sp1 = nullptr;
}
#endif

// The label of the edge from holder to target in the dot text; empty if there is none.
std::string labelOf(const std::string& dot, const void* holder, const void* target) {
    const std::string start = format("\"%p\" -> \"%p\" [label=\"", holder, target);
    const std::size_t at = dot.find(start);
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t from = at + start.size();
    return dot.substr(from, dot.find("\"];\n", from) - from);
}

// Keys too long for their label are cut: the label says so, and two keys
// cut to the same units (ten e-acute, and ten with an X after them) still
// read apart, as do two keys that differ past the units shown.
TEST(GraphHolders, ACutMapKeySaysSoAndReadsApartFromItsTwin) {
    const auto key = [](std::size_t acutes, const char* tail) {
        zevororeza::WString k(acutes, static_cast<zevororeza::WChar>(0xE9));
        for (const char* c = tail; *c != '\0'; ++c) {
            k.push_back(static_cast<zevororeza::WChar>(*c));
        }
        return k;
    };
    BinMapPropertiesPtr properties;
    BinStringMapPtr targets[4];
    properties->m_map[key(10, "")] = targets[0];
    properties->m_map[key(10, "X")] = targets[1];
    properties->m_map[key(0, "abcdefghijklmnopqrstuvwxyz0")] = targets[2];
    properties->m_map[key(0, "abcdefghijklmnopqrstuvwxyz1")] = targets[3];
    const std::string dot = graphText();
    std::string labels[4];
    for (int i = 0; i < 4; ++i) {
        labels[i] = labelOf(dot, static_cast<BinMapProperties*>(properties), static_cast<BinStringMap*>(targets[i]));
        EXPECT_TRUE(ztest::contains(labels[i], "...(")) << "cut without a mark: " << labels[i];
    }
    EXPECT_EQ(labels[0].rfind("m_map[\\\"\\\\u00E9", 0), 0u) << labels[0];
    EXPECT_NE(labels[0], labels[1]);
    EXPECT_NE(labels[2], labels[3]);
    // A key that fits is shown whole, without the mark.
    properties->m_map.clear();
    properties->m_map[key(2, "")] = targets[0];
    EXPECT_EQ(labelOf(graphText(), static_cast<BinMapProperties*>(properties), static_cast<BinStringMap*>(targets[0])),
              "m_map[\\\"\\\\u00E9\\\\u00E9\\\"]");
}

// -- cycles and what holds them -----------------------------------------------------------

std::size_t cycles(std::string& text) {
    return ztest::written([](std::FILE* f) { return diag::reportCycles(f); }, text);
}

TEST(GraphCycles, FindsATwoObjectCycleAndASelfReferenceUntilBroken) {
    std::string text;
    const std::size_t before = cycles(text);

    IMSubUser* user = nullptr;
    IMSubUserVector* users = nullptr;
    IMSubGroup* self = nullptr;
    {
        IMSubUserVectorPtr v;
        IMSubUserPtr u;
        IMSubGroupPtr g;
        v->push_back(u);
        u->m_sp1 = unknown(v);
        g->m_sp1 = unknown(g);
        user = u;
        users = v;
        self = g;
    }  // the handles go: only the cycles hold the objects
    EXPECT_EQ(cycles(text), before + 3) << text;
    EXPECT_NE(text.find(format("cycle: IMSubUserVector@%p [0] -> IMSubUser@%p m_sp1 -> ", users, user) +
                        format("IMSubUserVector@%p\n", users)),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(format("cycle: IMSubGroup@%p m_sp1 -> IMSubGroup@%p\n", self, self)), std::string::npos)
        << text;

    user->m_sp1 = nullptr;  // the vector goes, and with it the user
    self->m_sp1 = nullptr;
    EXPECT_EQ(cycles(text), before) << text;
    EXPECT_EQ(text.find(format("@%p", user)), std::string::npos) << text;
}

std::size_t cycleLines(const std::string& text) {
    std::size_t n = 0;
    for (std::size_t at = text.find("cycle: "); at != std::string::npos; at = text.find("cycle: ", at + 1)) {
        n += at == 0 || text[at - 1] == ' ' ? 1 : 0;
    }
    return n;
}

// A leaked cycle that also holds a member of another cycle, one held from
// outside: one leaked cycle, and the held one is not among them.
TEST(GraphCycles, ACycleHeldFromOutsideIsNotLeakedThroughALeakedOne) {
    std::string text;
    const std::size_t before = cycles(text);
    const std::size_t linesBefore = cycleLines(text);

    IMSubUserVectorPtr heldVector;
    IMSubUserPtr heldUser;
    heldVector->push_back(heldUser);
    heldUser->m_sp1 = unknown(heldVector);
    IMSubUser* leakedUser = nullptr;
    {
        IMSubUserVectorPtr v;
        IMSubUserPtr u;
        v->push_back(u);
        v->push_back(heldUser);
        u->m_sp1 = unknown(v);
        leakedUser = u;
    }
    EXPECT_EQ(cycles(text), before + 2) << text;  // the leaked vector and its user
    EXPECT_EQ(cycleLines(text), linesBefore + 1) << text;
    EXPECT_EQ(text.find(format("cycle: IMSubUserVector@%p", static_cast<IMSubUserVector*>(heldVector))),
              std::string::npos)
        << text;

    leakedUser->m_sp1 = nullptr;
    heldUser->m_sp1 = nullptr;
    EXPECT_EQ(cycles(text), before) << text;
}

TEST(GraphCycles, CountsTheReferencesHeldFromOutside) {
    CIMTextMessageVectorPtr messages;
    CIMTextMessagePtr message;
    messages->push_back(message);
    CIMTextMessage* const raw = message;
    raw->AddRef();  // a reference nobody has given back yet
    std::string text;
    cycles(text);
    // the handle and the extra AddRef; the vector's element is found
    EXPECT_NE(text.find(format("CIMTextMessage@%p count 3, 1 from live objects: 2 from outside\n", raw)),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(format("CIMTextMessageVector@%p count 1, 0 from live objects: 1 from outside\n",
                               static_cast<CIMTextMessageVector*>(messages))),
              std::string::npos)
        << text;
    raw->Release();
}

TEST(GraphCycles, ReportsACountBelowTheReferencesFound) {
    CIMTextMessagePtr message;
    CIMTextMessage* const raw = message;
    IMSubUserPtr first;
    IMSubUserPtr second;
    first->m_sp1.Attach(raw);  // planted: two fields, neither with a reference of its own
    second->m_sp1.Attach(raw);
    std::string text;
    cycles(text);
    EXPECT_NE(text.find(format("CIMTextMessage@%p count 1, 2 references to it in live objects\n", raw)),
              std::string::npos)
        << text;
    first->m_sp1.Detach();
    second->m_sp1.Detach();
}

// -- references into a module -------------------------------------------------------------

void anchorOfThisProgram() {}

std::size_t into(const void* address, std::string& text) {
    return ztest::written([address](std::FILE* f) { return diag::reportReferencesInto(address, f); }, text);
}

TEST(GraphModules, ListsTheReferencesToObjectsOfTheModule) {
    const void* const program = reinterpret_cast<const void*>(&anchorOfThisProgram);
    IMSubUserPtr user;
    const void* const library = *reinterpret_cast<void* const*>(static_cast<IMSubUser*>(user));
    std::string text;
    const std::size_t before = into(program, text);
    const std::size_t libraryBefore = into(library, text);
    user->m_sp1 = &g_callerObject;
    EXPECT_EQ(into(library, text), libraryBefore) << "the caller's object is not the library's: " << text;
    EXPECT_EQ(into(program, text), before + 1) << text;
    EXPECT_NE(
        text.find(format("IMSubUser@%p m_sp1 -> ztest::Probe@%p\n", static_cast<IMSubUser*>(user), &g_callerObject)),
        std::string::npos)
        << text;
    user->m_sp1 = nullptr;
    EXPECT_EQ(into(program, text), before) << text;
}

TEST(GraphModules, CountsTheLibrarysOwnObjectsInTheLibraryOnly) {
    // An element's record is the library's object: into the library (where
    // its vtable is), not into the program.
    CGroupDataPtr group;
    // An address of the library's code: the record's first virtual function.
    // (Not its vtable: a program that builds a record itself, as a death test
    // here does, may hold the vtable's copy, moved there by a copy relocation.)
    const void* const library = (*reinterpret_cast<void* const* const*>(static_cast<CGroupData*>(group)))[0];
    const void* const program = reinterpret_cast<const void*>(&anchorOfThisProgram);
    std::string text;
    const std::size_t libraryBefore = into(library, text);
    const std::size_t programBefore = into(program, text);
    CGroupDataListPtr groups;
    groups->push_back(group);
    EXPECT_EQ(into(library, text), libraryBefore + 1) << text;
    EXPECT_EQ(into(program, text), programBefore) << text;
}

TEST(GraphModules, SaysWhenNoModuleIsLoadedAtTheAddress) {
    std::string text;
    EXPECT_EQ(into(reinterpret_cast<const void*>(16), text), 0u);
    EXPECT_NE(text.find("no module is loaded at"), std::string::npos) << text;
}

}  // namespace
