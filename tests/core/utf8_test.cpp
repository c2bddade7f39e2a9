// UTF-8 conversions of the wide text: tables of valid text that must survive
// the round trip, and of invalid input on either side, each with the error,
// the position and the text converted before it.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <zevororeza/core/utf8.h>

namespace ztest {
namespace {

using zevororeza::TextError;
using zevororeza::WString;

struct ValidCase {
    // Becomes the last part of the test's name, so it must be unique in its table and use only
    // characters GoogleTest accepts there.
    const char* name;
    WString wide;
    std::string utf8;
};

class Utf8ValidTest : public ::testing::TestWithParam<ValidCase> {};

// Both directions start from the table and not from each other's result, so two matching mistakes
// cannot cancel out.
TEST_P(Utf8ValidTest, ConvertsBothWays) {
    const ValidCase& k = GetParam();
    const auto utf8 = zevororeza::toUtf8(k.wide);
    ASSERT_TRUE(utf8.ok()) << zevororeza::describe(utf8.error) << " at " << utf8.position;
    EXPECT_EQ(utf8.text, k.utf8);
    const auto wide = zevororeza::fromUtf8(k.utf8);
    ASSERT_TRUE(wide.ok()) << zevororeza::describe(wide.error) << " at " << wide.position;
    EXPECT_TRUE(wide.text == k.wide);
}

// Most rows sit on either side of a change in encoded length: U+007F takes one byte and U+0080
// two, U+07FF two and U+0800 three, U+FFFF three and U+10000 four. The row with a NUL gives its
// lengths explicitly, because a plain literal would be cut at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8ValidTest,
    ::testing::Values(ValidCase{"Empty", ZTEXT(""), ""}, ValidCase{"Ascii", ZTEXT("alice"), "alice"},
                      ValidCase{"EmbeddedNul", WString(ZTEXT("a\0b"), 3), std::string("a\0b", 3)},
                      ValidCase{"Mixed", ZTEXT("caf\u00E9 \u65E5\u672C \U0001F600"),
                                "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80"},
                      ValidCase{"LastOneByte", ZTEXT("\u007F"), "\x7F"},
                      ValidCase{"FirstTwoByte", ZTEXT("\u0080"), "\xC2\x80"},
                      ValidCase{"LastTwoByte", ZTEXT("\u07FF"), "\xDF\xBF"},
                      ValidCase{"FirstThreeByte", ZTEXT("\u0800"), "\xE0\xA0\x80"},
                      ValidCase{"BeforeSurrogates", ZTEXT("\uD7FF"), "\xED\x9F\xBF"},
                      ValidCase{"AfterSurrogates", ZTEXT("\uE000"), "\xEE\x80\x80"},
                      ValidCase{"LastThreeByte", ZTEXT("\uFFFF"), "\xEF\xBF\xBF"},
                      ValidCase{"FirstPair", ZTEXT("\U00010000"), "\xF0\x90\x80\x80"},
                      ValidCase{"LastPair", ZTEXT("\U0010FFFF"), "\xF4\x8F\xBF\xBF"},
                      ValidCase{"TwoPairs", ZTEXT("\U0001F600\U0001F601"), "\xF0\x9F\x98\x80\xF0\x9F\x98\x81"}),
    [](const ::testing::TestParamInfo<ValidCase>& info) { return std::string(info.param.name); });

// U+1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, added to 0xD800 give 0xD83D, and its
// lower ten, 0x200, added to 0xDC00 give 0xDE00.
TEST(Utf8ValidTest, SurrogatePairIsTwoUnitsAndOneSequence) {
    const auto wide = zevororeza::fromUtf8("\xF0\x9F\x98\x80");
    ASSERT_EQ(wide.text.size(), 2u);
    EXPECT_EQ(static_cast<unsigned>(wide.text[0]), 0xD83Du);
    EXPECT_EQ(static_cast<unsigned>(wide.text[1]), 0xDE00u);
}

// -- invalid input ------------------------------------------------------------

struct WideInvalidCase {
    const char* name;
    // Kept as numbers because a lone surrogate cannot be written as a universal character name in
    // a literal.
    std::vector<unsigned> units;
    // Counted in 16-bit units of the input, not in bytes of the output: in "LowAlone" it is 1
    // although the text before it takes two bytes.
    std::size_t position;
    std::string before;
};

class Utf8InvalidWideTest : public ::testing::TestWithParam<WideInvalidCase> {};

TEST_P(Utf8InvalidWideTest, ReportsTheLoneSurrogate) {
    const WideInvalidCase& k = GetParam();
    WString wide;
    for (unsigned u : k.units) {
        wide += static_cast<zevororeza::WChar>(u);
    }
    const auto r = zevororeza::toUtf8(wide);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, TextError::LoneSurrogate);
    EXPECT_EQ(r.position, k.position);
    // The text converted before the error stays in the result, so a failure does not mean an empty
    // text.
    EXPECT_EQ(r.text, k.before);
}

// In "HighBeforeHigh" the first unit is at fault because no low surrogate follows it directly,
// even though the next two form a valid pair. In "LowAfterAPair" the good pair fills units 0 and
// 1, so the error is at 2.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8InvalidWideTest,
    ::testing::Values(WideInvalidCase{"HighAtTheEnd", {'a', 0xD83D}, 1, "a"},
                      WideInvalidCase{"HighAlone", {0xD800}, 0, ""},
                      WideInvalidCase{"HighBeforeAscii", {'x', 'y', 0xDBFF, 'z'}, 2, "xy"},
                      WideInvalidCase{"HighBeforeHigh", {0xD83D, 0xD83D, 0xDE00}, 0, ""},
                      WideInvalidCase{"LowAlone", {0xE9, 0xDC00}, 1, "\xC3\xA9"},
                      WideInvalidCase{"PairReversed", {0xDE00, 0xD83D}, 0, ""},
                      WideInvalidCase{"LowAfterAPair", {0xD83D, 0xDE00, 0xDFFF}, 2, "\xF0\x9F\x98\x80"}),
    [](const ::testing::TestParamInfo<WideInvalidCase>& info) { return std::string(info.param.name); });

struct Utf8InvalidCase {
    const char* name;
    std::string bytes;
    TextError error;
    // Counted in bytes, and it marks the start of the faulty sequence, not the byte that revealed
    // the fault: "LeadForContinuation" fails on its third byte but reports 0.
    std::size_t position;
    std::u16string before;
};

class Utf8InvalidBytesTest : public ::testing::TestWithParam<Utf8InvalidCase> {};

// The input sits in a buffer of exactly its size, so a read past its end is
// caught by the sanitizers and Valgrind runs.
TEST_P(Utf8InvalidBytesTest, ReportsTheErrorWhereItStarts) {
    const Utf8InvalidCase& k = GetParam();
    const std::unique_ptr<char[]> exact(new char[k.bytes.size()]);
    // Copies the bytes with no terminating NUL, so the converter has only the length of the view
    // to tell it where to stop.
    k.bytes.copy(exact.get(), k.bytes.size());
    const auto r = zevororeza::fromUtf8(std::string_view(exact.get(), k.bytes.size()));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, k.error) << zevororeza::describe(r.error);
    EXPECT_EQ(r.position, k.position);
    // Rebuilt as a u16string so that it can be compared with the u literals of the table.
    EXPECT_EQ(std::u16string(r.text.begin(), r.text.end()), k.before);
    EXPECT_THROW(r.value(), zevororeza::TextConversionError);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Utf8InvalidBytesTest,
    ::testing::Values(
        Utf8InvalidCase{"StrayContinuation", "a\x80", TextError::InvalidByte, 1, u"a"},
        Utf8InvalidCase{"OverlongLeadC0", "\xC0\xAF", TextError::InvalidByte, 0, u""},
        Utf8InvalidCase{"OverlongLeadC1", "\xC1\xBF", TextError::InvalidByte, 0, u""},
        Utf8InvalidCase{"LeadF5", "\xF5\x80\x80\x80", TextError::InvalidByte, 0, u""},
        Utf8InvalidCase{"ByteFF", "ok\xFF", TextError::InvalidByte, 2, u"ok"},
        Utf8InvalidCase{"TwoByteCutOff", "\xC3", TextError::TruncatedSequence, 0, u""},
        Utf8InvalidCase{"ThreeByteCutOff", "\xE6\x97", TextError::TruncatedSequence, 0, u""},
        Utf8InvalidCase{"FourByteCutOff", "\xC3\xA9\xF0\x9F\x98", TextError::TruncatedSequence, 2, u"\u00E9"},
        Utf8InvalidCase{"AsciiForContinuation",
                        "\xC3"
                        "A",
                        TextError::BadContinuation, 0, u""},
        Utf8InvalidCase{"LeadForContinuation", "\xE6\x97\xE6\x97\xA5", TextError::BadContinuation, 0, u""},
        Utf8InvalidCase{"OverlongThreeByte", "\xE0\x9F\xBF", TextError::OverlongSequence, 0, u""},
        Utf8InvalidCase{"OverlongFourByte", "\xF0\x8F\xBF\xBF", TextError::OverlongSequence, 0, u""},
        Utf8InvalidCase{"EncodedHighSurrogate", "x\xED\xA0\x80", TextError::EncodedSurrogate, 1, u"x"},
        Utf8InvalidCase{"EncodedLowSurrogate", "\xED\xBF\xBF", TextError::EncodedSurrogate, 0, u""},
        Utf8InvalidCase{"AboveMaximum", "\xF4\x90\x80\x80", TextError::OutOfRange, 0, u""},
        // A second byte outside its lead byte's range decides the error,
        // also when the sequence then breaks or is cut off.
        Utf8InvalidCase{"OverlongThreeByteCutOff", "a\xE0\x9F", TextError::OverlongSequence, 1, u"a"},
        Utf8InvalidCase{"OverlongThreeByteBroken", "\xE0\x80\x00", TextError::OverlongSequence, 0, u""},
        Utf8InvalidCase{"SurrogateCutOff", "\xED\xA0", TextError::EncodedSurrogate, 0, u""},
        Utf8InvalidCase{"SurrogateBroken",
                        "\xED\xBF"
                        "A",
                        TextError::EncodedSurrogate, 0, u""},
        Utf8InvalidCase{"OverlongFourByteCutOff", "\xF0\x8F\xBF", TextError::OverlongSequence, 0, u""},
        Utf8InvalidCase{"OverlongFourByteBroken", "\xF0\x80\xC3\xA9", TextError::OverlongSequence, 0, u""},
        Utf8InvalidCase{"AboveMaximumCutOff", "\xF4\x90", TextError::OutOfRange, 0, u""},
        Utf8InvalidCase{"AboveMaximumBroken", std::string("\xF4\x90\x00", 3), TextError::OutOfRange, 0, u""},
        // Inside the range the continuation bytes decide as before.
        Utf8InvalidCase{"InRangeThenCutOff", "\xF4\x8F\xBF", TextError::TruncatedSequence, 0, u""},
        Utf8InvalidCase{"InRangeThenBroken",
                        "\xE0\xA0"
                        "A",
                        TextError::BadContinuation, 0, u""}),
    [](const ::testing::TestParamInfo<Utf8InvalidCase>& info) { return std::string(info.param.name); });

TEST(Utf8InvalidBytesTest, ValueThrowsWithTheErrorAndPosition) {
    try {
        (void)zevororeza::toUtf8(WString(1, static_cast<zevororeza::WChar>(0xDC00))).value();
        // Reached only when nothing was thrown. FAIL leaves the test, so the check after the catch
        // block is then skipped.
        FAIL() << "value() should throw on a lone surrogate";
    } catch (const zevororeza::TextConversionError& e) {
        EXPECT_EQ(e.error(), TextError::LoneSurrogate);
        EXPECT_EQ(e.position(), 0u);
        EXPECT_NE(std::string(e.what()).find("lone surrogate"), std::string::npos) << e.what();
    }
    // On success value() returns the converted text and does not throw.
    EXPECT_EQ(zevororeza::fromUtf8("ok").value(), ZTEXT("ok"));
}

}  // namespace
}  // namespace ztest
