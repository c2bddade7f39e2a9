// The positions that the normal build leaves to its caller (an empty
// handle dereferenced, the first or last element of an empty collection, an
// index outside a vector, an erase at its end, an iterator of another
// collection): the diagnostics build traps each, naming the class, the
// position and the size, with the caller's stack.
#include <string>

#include <gtest/gtest.h>

#include <zevororeza/zevororeza.h>

namespace {

struct PositionCase {
    const char* name;
    void (*fault)();
    const char* message;
};

CIMTextMessageVectorPtr twoMessages() {
    CIMTextMessageVectorPtr v;
    v->push_back(CIMTextMessagePtr());
    v->push_back(CIMTextMessagePtr());
    return v;
}

const PositionCase kPositions[] = {
    {"EmptyHandleArrow",
     [] {
         CGroupDataPtr none(nullptr);
         none->m_n1 = 1;
     },
     "operator-> on CGroupDataPtr at \\w+: the handle is empty\\s*called from:\\s*#0 "},
    {"EmptyHandleStar",
     [] {
         const CIMTextMessageVectorPtr none(false);
         (*none).clear();
     },
     "operator\\* on CIMTextMessageVectorPtr at \\w+: the handle is empty\\s*called from:"},
    {"FrontOfEmptyList",
     [] {
         CGroupDataListPtr groups;
         groups->front()->m_n1 = 1;
     },
     "front on CGroupDataList at \\w+: position 0 of 0 elements: the list is empty\\s*called from:"},
    {"BackOfEmptyList",
     [] {
         const CGroupDataListPtr groups;
         const CGroupDataList& list = *groups;
         static_cast<void>(list.back());
     },
     "back on CGroupDataList at \\w+: position -1 of 0 elements: the list is empty"},
    {"FrontOfEmptyVector",
     [] {
         const CIMTextMessageVectorPtr messages;
         const CIMTextMessageVector& vector = *messages;
         static_cast<void>(vector.front());
     },
     "front on CIMTextMessageVector at \\w+: position 0 of 0 elements: the vector is empty"},
    {"BackOfEmptyVector",
     [] {
         CIMTextMessageVectorPtr messages;
         messages->back() = CIMTextMessagePtr();
     },
     "back on CIMTextMessageVector at \\w+: position -1 of 0 elements: the vector is empty"},
    {"IndexAtTheSize",
     [] {
         CIMTextMessageVectorPtr v = twoMessages();
         (*v)[2] = CIMTextMessagePtr();
     },
     "operator\\[\\] on CIMTextMessageVector at \\w+: position 2 of 2 elements: outside the vector's elements\\s*"
     "called from:"},
    {"NegativeIndex",
     [] {
         const CIMTextMessageVectorPtr v = twoMessages();
         const CIMTextMessageVector& vector = *v;
         static_cast<void>(vector[-1]);
     },
     "operator\\[\\] on CIMTextMessageVector at \\w+: position -1 of 2 elements: outside the vector's elements"},
    {"EraseAtTheEnd",
     [] {
         CIMTextMessageVectorPtr v = twoMessages();
         v->erase(v->end());
     },
     "erase on CIMTextMessageVector at \\w+: position 2 of 2 elements: the end of the vector: no element there"},
    {"EraseWithAnotherVectorsIterator",
     [] {
         CIMTextMessageVectorPtr v = twoMessages();
         CIMTextMessageVectorPtr other = twoMessages();
         v->erase(other->begin());
     },
     "erase on CIMTextMessageVector at \\w+: position -?\\w+ of 2 elements: not a position of this vector: an "
     "iterator of another collection"},
    {"InsertWithAnotherVectorsIterator",
     [] {
         CIMTextMessageVectorPtr v = twoMessages();
         CIMTextMessageVectorPtr other = twoMessages();
         v->insert(other->begin() + 1, CIMTextMessagePtr());
     },
     "insert on CIMTextMessageVector at \\w+: position -?\\w+ of 2 elements: not a position of this vector"},
    {"EraseRangeWithAnotherVectorsEnd",
     [] {
         CIMTextMessageVectorPtr v = twoMessages();
         CIMTextMessageVectorPtr other = twoMessages();
         v->erase(v->begin(), other->end());
     },
     "erase on CIMTextMessageVector at \\w+: position -?\\w+ of 2 elements: not a position of this vector"},
    {"EraseWithAnotherListsIterator",
     [] {
         CGroupDataListPtr groups;
         groups->push_back(CGroupDataPtr());
         CGroupDataListPtr other;
         other->push_back(CGroupDataPtr());
         groups->erase(other->begin());
     },
     "erase on CGroupDataList at \\w+: 1 element: not a position of this list: an iterator of another collection"},
};

class DiagnosticsPositionDeathTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(DiagnosticsPositionDeathTest, TrapsNamingClassPositionAndSize) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(GetParam().fault(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Positions, DiagnosticsPositionDeathTest, ::testing::ValuesIn(kPositions),
                         [](const ::testing::TestParamInfo<PositionCase>& info) {
                             return std::string(info.param.name);
                         });

// The positions just inside pass: the last element, the end for an insert
// and the erase of an empty range at the end, and a list's end (which
// erases nothing).
TEST(DiagnosticsPositions, TheBoundsThemselvesPass) {
    CIMTextMessageVectorPtr v = twoMessages();
    EXPECT_NE((*v)[1], nullptr);
    EXPECT_EQ(&v->back(), &(*v)[1]);
    v->insert(v->end(), CIMTextMessagePtr());
    EXPECT_EQ(v->erase(v->end(), v->end()), v->end());
    v->erase(v->begin() + 2);
    EXPECT_EQ(v->size(), 2);
    CGroupDataListPtr groups;
    groups->push_back(CGroupDataPtr());
    EXPECT_EQ(groups->erase(groups->end()), groups->begin());
    EXPECT_EQ(groups->erase(groups->begin()), groups->end());
}

}  // namespace
