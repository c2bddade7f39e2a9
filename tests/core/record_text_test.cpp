// Records as text and field by field: the escapes of wide text, the exact
// form of each field kind, the field tables of the string containers and
// collections, and compareFields' report. The record suite checks every
// record's printing and comparison against its own table.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <zevororeza/zevororeza.h>

#include "support/all_classes.h"
#include "support/probe.h"

namespace ztest {
namespace {

using zevororeza::WString;

// Values are written through their operator<< and compared as whole strings, so a change in
// separators, field order or escapes is caught. Objects print with their address and count, so
// those expected strings are put together at run time with addressOf, and the counts in them
// depend on which handles are alive at that moment. A typed suite then checks the field table of
// each one-container class against OneFieldTable, and the last cases check compareFields by field
// names and by printed report.
template <class T>
std::string textOf(const T& value) {
    std::ostringstream os;
    os << value;
    return os.str();
}

// The form must match the library's own: a 0x prefix, lower-case digits and no padding, so 255
// gives 0xff. The integer cast is needed because the standard leaves the format of a streamed
// pointer to the implementation.
std::string addressOf(const void* p) {
    std::ostringstream os;
    os << "0x" << std::hex << reinterpret_cast<std::uintptr_t>(p);
    return os.str();
}

// -- wide text ------------------------------------------------------------------

struct QuoteCase {
    const char* name;
    WString text;
    std::string printed;  // between the quotes
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter; without
// it, it would fall back to dumping the bytes of the struct.
void PrintTo(const QuoteCase& k, std::ostream* os) { *os << k.name; }

class QuotedTextTest : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuotedTextTest, WritesUtf8WithEscapes) {
    EXPECT_EQ(zevororeza::quoted(GetParam().text), "\"" + GetParam().printed + "\"");
}

// Builds text from single code units, which allows a zero in the middle and unpaired surrogates
// that a literal cannot carry reliably.
WString units(std::initializer_list<unsigned> list) {
    WString s;
    for (unsigned u : list) {
        s += static_cast<zevororeza::WChar>(u);
    }
    return s;
}

const QuoteCase kQuoteCases[] = {
    {"Empty", WString(), ""},
    {"Plain", ZTEXT("alice 42"), "alice 42"},
    {"QuoteAndBackslash", ZTEXT("say \"hi\" \\ bye"), "say \\\"hi\\\" \\\\ bye"},
    {"Nul", units({'a', 0, 'b'}), "a\\u0000b"},
    {"ControlCharacters", units({'\n', '\t', '\r', 0x1F}), "\\u000A\\u0009\\u000D\\u001F"},
    {"DeleteAndC1Controls", units({0x7F, 0x80, 0x9F}), "\\u007F\\u0080\\u009F"},
    {"FirstPrintableAfterC1", units({0xA0, 0xE9}), "\xC2\xA0\xC3\xA9"},
    {"ThreeByteForm", units({0x4E2D, 0xFFFD}), "\xE4\xB8\xAD\xEF\xBF\xBD"},
    {"SurrogatePairIsOneCodePoint", units({0xD83D, 0xDE00}), "\xF0\x9F\x98\x80"},
    {"LoneHighAtTheEnd", units({'x', 0xD83D}), "x\\uD83D"},
    {"HighBeforeANonSurrogate", units({0xD800, 'y'}), "\\uD800y"},
    {"LoneLow", units({0xDC00}), "\\uDC00"},
    {"LowThenHigh", units({0xDE00, 0xD83D}), "\\uDE00\\uD83D"},
    {"TwoHighsThenLow", units({0xDBFF, 0xDBFF, 0xDFFF}), "\\uDBFF\xF4\x8F\xBF\xBF"},
    // a unit past the low surrogates is no partner: the high one stays lone
    {"HighBeforePrivateUse", units({0xD800, 0xE000}), "\\uD800\xEE\x80\x80"},
    {"HighBeforeLastUnit", units({0xDBFF, 0xFFFF}), "\\uDBFF\xEF\xBF\xBF"},
    // what could reorder or split a log line: the bidirectional embeddings,
    // overrides and isolates, and the line and paragraph separators
    {"BidiEmbeddingsAndOverrides", units({0x202A, 0x202B, 0x202C, 0x202D, 0x202E}),
     "\\u202A\\u202B\\u202C\\u202D\\u202E"},
    {"BidiIsolates", units({0x2066, 0x2067, 0x2068, 0x2069}), "\\u2066\\u2067\\u2068\\u2069"},
    {"LineAndParagraphSeparators", units({'a', 0x2028, 'b', 0x2029}), "a\\u2028b\\u2029"},
    {"NeighboursOfTheBidiControls", units({0x2027, 0x202F, 0x2065, 0x206A}),
     "\xE2\x80\xA7\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA"},
};
// The name becomes part of the test's name, so entries must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Text, QuotedTextTest, ::testing::ValuesIn(kQuoteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// -- each field kind, in one record ---------------------------------------------------

TEST(RecordText, NumbersTextAndEightBitValuesInDecimal) {
    CContactDataPtr c;
    c->m_str1 = ZTEXT("bob");
    // Too large for 32 bits, so a narrowing on the way to the text would show.
    c->m_ll1 = -9000000000LL;
    c->m_str3 = ZTEXT("line\n");
    c->m_n1 = 7;
    c->m_by1 = 200;  // a number, not a character
    c->m_by2 = 'A';
    // Fields that were not assigned are printed too, as the empty m_str2 shows.
    EXPECT_EQ(textOf(*c),
              "CContactData{m_str1=\"bob\", m_ll1=-9000000000, m_str2=\"\", m_str3=\"line\\u000A\", "
              "m_n1=7, m_by1=200, m_by2=65}");
    CGroupDataPtr g;
    // A new record is not all zeros: m_ll1 starts at -1.
    EXPECT_EQ(textOf(*g), "CGroupData{m_n1=0, m_n2=0, m_str1=\"\", m_ll1=-1}");
}

TEST(RecordText, InterfaceReferencesNameTheObjectAndItsCount) {
    TradeOrderPtr order;
    EXPECT_EQ(textOf(*order), "TradeOrder{m_sp1=null}");

    CContactDataPtr contact;
    order->m_sp1 = static_cast<IUnknown*>(contact);  // count 2
    EXPECT_EQ(textOf(*order), "TradeOrder{m_sp1=<CContactData@" + addressOf(contact) + " count 2>}");

    // An object outside the library: its class, and no count to read.
    Probe probe;
    order->m_sp1 = &probe;
    EXPECT_EQ(textOf(*order), "TradeOrder{m_sp1=<ztest::Probe@" + addressOf(&probe) + ">}");
    // probe is declared after order and so is destroyed first; the reference has to be dropped
    // while the object still exists.
    order->m_sp1 = nullptr;
}

TEST(RecordText, HandlesAndCollectionsByTheirElements) {
    CGroupDataPtr g;
    // Streaming the handle gives the object's identity and count; streaming *g would give its
    // fields.
    EXPECT_EQ(textOf(g), "<CGroupData@" + addressOf(g) + " count 1>");
    EXPECT_EQ(textOf(CGroupDataPtr(false)), "null");

    CGroupDataListPtr list;
    EXPECT_EQ(textOf(*list), "CGroupDataList{m_list=[]}");
    list->push_back(g);
    // An empty handle takes up a place of its own and is printed as null rather than skipped.
    list->push_back(CGroupDataPtr(false));
    EXPECT_EQ(textOf(*list), "CGroupDataList{m_list=[<CGroupData@" + addressOf(g) + " count 2>, null]}");

    PaStringVectorPtr vec;
    PaStringPtr s;
    vec->push_back(s);
    EXPECT_EQ(textOf(*vec), "PaStringVector{m_vec1=[<PaString@" + addressOf(s) + " count 2>]}");

    // A collection behind an interface reference keeps its library name.
    TradeItemPtr item;
    item->m_sp1 = static_cast<IUnknown*>(list);
    EXPECT_EQ(textOf(*item), "TradeItem{m_sp1=<CGroupDataList@" + addressOf(list) + " count 2>}");
}

TEST(RecordText, StringContainersByTheirEntries) {
    BinStringListPtr list;
    list->m_list = {ZTEXT("b"), ZTEXT("a"), ZTEXT("b")};
    // The list keeps insertion order and the repeated entry; the set below comes out sorted,
    // whatever order it was given.
    EXPECT_EQ(textOf(*list), "BinStringList{m_list=[\"b\", \"a\", \"b\"]}");

    BinStringSetPtr set;
    set->m_set = {ZTEXT("b"), ZTEXT("a")};
    EXPECT_EQ(textOf(*set), "BinStringSet{m_set=[\"a\", \"b\"]}");

    BinStringMapPtr map;
    // Keys go through the same escaping as values, so the quote in k" is printed with a backslash.
    map->m_map[ZTEXT("k\"")] = ZTEXT("v");
    EXPECT_EQ(textOf(*map), "BinStringMap{m_map={\"k\\\"\": \"v\"}}");

    BinMapPropertiesPtr props;
    props->m_map[ZTEXT("style")] = map;
    props->m_map[ZTEXT("none")] = BinStringMapPtr(false);
    // Entries follow key order, so none comes before style although it was added second. The inner
    // map counts 2, for the local handle and the entry's value.
    EXPECT_EQ(textOf(*props),
              "BinMapProperties{m_map={\"none\": null, \"style\": <BinStringMap@" + addressOf(map) + " count 2>}}");
}

// -- field tables of the classes the record suite does not run ---------------------------

template <class C>
struct OneFieldTable;
// The primary template has no body, so a class added to OneFieldClasses without a specialization
// stops the build instead of going unchecked.
template <>
struct OneFieldTable<BinStringList> {
    static constexpr auto member = &BinStringList::m_list;
    static constexpr const char* name = "m_list";
};
template <>
struct OneFieldTable<BinStringSet> {
    static constexpr auto member = &BinStringSet::m_set;
    static constexpr const char* name = "m_set";
};
template <>
struct OneFieldTable<BinStringMap> {
    static constexpr auto member = &BinStringMap::m_map;
    static constexpr const char* name = "m_map";
};
template <>
struct OneFieldTable<BinMapProperties> {
    static constexpr auto member = &BinMapProperties::m_map;
    static constexpr const char* name = "m_map";
};
// One partial specialization serves the lists of every record type, and the next one does the same
// for vectors.
template <class R>
struct OneFieldTable<zevororeza::ListCollection<R>> {
    static constexpr auto member = &zevororeza::ListCollection<R>::m_list;
    static constexpr const char* name = "m_list";
};
template <class R>
struct OneFieldTable<zevororeza::VectorCollection<R>> {
    static constexpr auto member = &zevororeza::VectorCollection<R>::m_vec1;
    static constexpr const char* name = "m_vec1";
};

template <class C>
class OneFieldClassTest : public ::testing::Test {};
using OneFieldClasses = Concat<StringContainers, ListCollections, VectorCollections>::type;
TYPED_TEST_SUITE(OneFieldClassTest, OneFieldClasses);

TYPED_TEST(OneFieldClassTest, TableHoldsItsOneContainer) {
    using C = TypeParam;
    static_assert(zevororeza::fieldCount<C>() == 1, "string containers and collections have one field");
    const auto f = std::get<0>(zevororeza::RecordFields<C>::fields());
    EXPECT_STREQ(f.name, OneFieldTable<C>::name);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument. remove_const_t is needed because a constexpr member is const, while the
    // table's member type is not.
    EXPECT_TRUE((std::is_same<decltype(f.member), std::remove_const_t<decltype(OneFieldTable<C>::member)>>::value));
    // Pointers to members of unrelated types cannot be compared, so without this branch a wrong
    // type would break the build rather than fail the check above.
    if constexpr (std::is_same<decltype(f.member), std::remove_const_t<decltype(OneFieldTable<C>::member)>>::value) {
        EXPECT_TRUE(f.member == OneFieldTable<C>::member);
    }
    zevororeza::Ptr<C> a, b;
    // Maps print in braces, the other containers in brackets; the field name m_map tells them
    // apart here.
    EXPECT_EQ(textOf(*a), zevororeza::className(typeid(C)) + "{" + OneFieldTable<C>::name + "=" +
                              (std::string(OneFieldTable<C>::name) == "m_map" ? "{}" : "[]") + "}");
    EXPECT_TRUE(zevororeza::compareFields(*a, *b).empty());
}

TEST(ClassName, CollectionsGoByTheirAliases) {
    EXPECT_EQ(zevororeza::className(typeid(CGroupData)), "CGroupData");
    EXPECT_EQ(zevororeza::className(typeid(CIMTextMessageList)), "CIMTextMessageList");
    EXPECT_EQ(zevororeza::className(typeid(DB_MSGVector)), "DB_MSGVector");
    // Handles are the contrast: they are named by their template form, not by the alias
    // CGroupDataPtr.
    EXPECT_EQ(zevororeza::className(typeid(CGroupDataPtr)), "zevororeza::Ptr<CGroupData>");
}

// -- compareFields ------------------------------------------------------------------

TEST(CompareFields, ReportsEachDifferenceWithBothValues) {
    CGroupDataPtr a, b;
    EXPECT_EQ(textOf(zevororeza::compareFields(*a, *b)), "no field differs");
    a->m_str1 = ZTEXT("friends");
    b->m_str1 = ZTEXT("fam\"ily");
    b->m_n2 = 3;
    const zevororeza::FieldDifferences d = zevororeza::compareFields(*a, *b);
    // Differences come in the order of the field table, not of the assignments above, so m_n2
    // precedes m_str1.
    EXPECT_EQ(d.names(), (std::vector<std::string>{"m_n2", "m_str1"}));
    // The value from the first argument stands on the left, and text is quoted and escaped as in a
    // printed record.
    EXPECT_EQ(textOf(d), "m_n2: 0 != 3; m_str1: \"friends\" != \"fam\\\"ily\"");
}

TEST(CompareFields, ReferencesCompareByTheObjectNotItsContents) {
    // Two inner maps with equal entries are still two objects: a copy of the
    // record would share one of them, so the records differ.
    BinStringMapPtr m1, m2;
    m1->m_map[ZTEXT("k")] = ZTEXT("v");
    m2->m_map[ZTEXT("k")] = ZTEXT("v");
    BinMapPropertiesPtr a, b;
    a->m_map[ZTEXT("s")] = m1;
    b->m_map[ZTEXT("s")] = m1;
    EXPECT_TRUE(zevororeza::compareFields(*a, *b).empty());
    b->m_map[ZTEXT("s")] = m2;
    EXPECT_EQ(zevororeza::compareFields(*a, *b).names(), std::vector<std::string>{"m_map"});

    TradeOrderPtr o1, o2;
    Probe probe;
    o1->m_sp1 = &probe;
    EXPECT_EQ(textOf(zevororeza::compareFields(*o1, *o2)), "m_sp1: <ztest::Probe@" + addressOf(&probe) + "> != null");
    o2->m_sp1 = &probe;
    EXPECT_TRUE(zevororeza::compareFields(*o1, *o2).empty());
    // Both records outlive probe, which was declared after them, so they must let go of it before
    // the scope ends.
    o1->m_sp1 = nullptr;
    o2->m_sp1 = nullptr;
}

TEST(CompareFields, CollectionsCompareElementByElement) {
    CGroupDataPtr g1, g2;
    CGroupDataListPtr a, b;
    a->push_back(g1);
    b->push_back(g1);
    EXPECT_TRUE(zevororeza::compareFields(*a, *b).empty());
    b->push_back(g2);
    // The report shows both collections whole, not just the extra element. g1 counts 3, for its
    // local handle and a place in each list, and g2 counts 2.
    EXPECT_EQ(textOf(zevororeza::compareFields(*a, *b)), "m_list: [<CGroupData@" + addressOf(g1) +
                                                             " count 3>] != [<CGroupData@" + addressOf(g1) +
                                                             " count 3>, <CGroupData@" + addressOf(g2) + " count 2>]");
}

}  // namespace
}  // namespace ztest
