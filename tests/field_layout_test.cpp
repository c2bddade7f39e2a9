// The check that a field table tiles its class refuses planted tables: a
// member left out (in the middle, before the first, after the last, in the
// tail padding), a member listed twice, members out of layout order.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>

#include "support/field_layout.h"

namespace ztest {
namespace {

using zevororeza::field;

class Planted : public CZL_ParamImpl {
public:
    std::int32_t m_n1 = 0;
    std::int64_t m_ll1 = 0;
    zevororeza::WString m_str1;
    std::int32_t m_n2 = 0;
};

// Small members at the end, after which an 8-byte-aligned class has padding.
class PlantedTail : public CZL_ParamImpl {
public:
    std::int64_t m_ll1 = 0;
    std::int32_t m_n1 = 0;
    std::uint8_t m_by1 = 0;
    std::uint8_t m_by2 = 7;  // lies in what m_by1 alone would leave as padding
};

TEST(FieldLayout, AFullTableInLayoutOrderTiles) {
    const Planted r;
    EXPECT_EQ(tilingFault("Planted", r,
                          std::make_tuple(field("m_n1", &Planted::m_n1), field("m_ll1", &Planted::m_ll1),
                                          field("m_str1", &Planted::m_str1), field("m_n2", &Planted::m_n2))),
              "");
    const PlantedTail t;
    const auto full = std::make_tuple(field("m_ll1", &PlantedTail::m_ll1), field("m_n1", &PlantedTail::m_n1),
                                      field("m_by1", &PlantedTail::m_by1), field("m_by2", &PlantedTail::m_by2));
    EXPECT_EQ(tilingFault("PlantedTail", t, full), "");
    EXPECT_EQ(tailWrittenByConstructor<PlantedTail>(endOfFields(t, full)), -1);
}

TEST(FieldLayout, AMemberLeftOutIsNamedByItsNeighbours) {
    const Planted r;
    EXPECT_NE(tilingFault("Planted", r,
                          std::make_tuple(field("m_n1", &Planted::m_n1), field("m_str1", &Planted::m_str1),
                                          field("m_n2", &Planted::m_n2)))
                  .find("Planted: the table leaves out a member between m_n1 and m_str1"),
              std::string::npos);
    const PlantedTail t;
    EXPECT_NE(tilingFault("PlantedTail", t,
                          std::make_tuple(field("m_n1", &PlantedTail::m_n1), field("m_by1", &PlantedTail::m_by1),
                                          field("m_by2", &PlantedTail::m_by2)))
                  .find("PlantedTail: the table leaves out a member before m_n1"),
              std::string::npos);
    EXPECT_NE(tilingFault("Planted", r,
                          std::make_tuple(field("m_n1", &Planted::m_n1), field("m_ll1", &Planted::m_ll1),
                                          field("m_str1", &Planted::m_str1)))
                  .find("Planted: the table leaves out a member after m_str1"),
              std::string::npos);
    EXPECT_NE(tilingFault("Planted", r, std::tuple<>()).find("Planted: the table leaves out a member of the record"),
              std::string::npos);
}

TEST(FieldLayout, AMemberListedTwiceOrOutOfOrderIsNamed) {
    const Planted r;
    EXPECT_EQ(tilingFault("Planted", r,
                          std::make_tuple(field("m_n1", &Planted::m_n1), field("m_ll1", &Planted::m_ll1),
                                          field("m_ll1", &Planted::m_ll1), field("m_str1", &Planted::m_str1),
                                          field("m_n2", &Planted::m_n2))),
              "Planted: m_ll1 is listed twice (as m_ll1 and m_ll1)");
    EXPECT_EQ(tilingFault("Planted", r,
                          std::make_tuple(field("m_n1", &Planted::m_n1), field("m_str1", &Planted::m_str1),
                                          field("m_ll1", &Planted::m_ll1), field("m_n2", &Planted::m_n2))),
              "Planted: m_ll1 is out of layout order (listed after m_str1)");
}

#if !defined(_MSC_VER)
// A member wholly inside what would be tail padding leaves every offset as
// it was: it is found by the constructor writing there.
TEST(FieldLayout, AMemberLeftOutInTheTailPaddingIsFound) {
    const PlantedTail t;
    const auto withoutLast = std::make_tuple(field("m_ll1", &PlantedTail::m_ll1), field("m_n1", &PlantedTail::m_n1),
                                             field("m_by1", &PlantedTail::m_by1));
    EXPECT_EQ(tilingFault("PlantedTail", t, withoutLast), "") << "the offsets cannot tell";
    EXPECT_EQ(tailWrittenByConstructor<PlantedTail>(endOfFields(t, withoutLast)),
              static_cast<long>(endOfFields(t, withoutLast)));
}
#endif

}  // namespace
}  // namespace ztest
