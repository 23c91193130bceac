#include "store/FieldKinds.h"

#include "common/MinMax.h"

#include <QString>

#include <gtest/gtest.h>

using namespace korva;

TEST(FieldKinds, ValueTypesGiveCompareAndFormatKinds)
{
    const struct {
        int valueType;
        int compareKind;
        int formatKind;
    } cases[] = {
        {0, 0, 100},  // none
        {1, 0, 1},    // text
        {3, 2, 3},    // date
        {4, 0, 100},  // image
        {5, 0, 100},  // record link
        {6, 0, 5},    // check box: compared as text, formatted as a check box
        {7, 3, 4},    // time
        {8, 1, 2},    // number
        {9, 0, 100},  // relation list
        {109, 1, 2},  // formula: like a number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.valueType);
        EXPECT_EQ(compareKindOfValueType(c.valueType), c.compareKind);
        EXPECT_EQ(formatKindOfValueType(c.valueType), c.formatKind);
    }
    EXPECT_EQ(glFieldCompareKind(0, -101), 1);
    EXPECT_EQ(glFieldCompareKind(0, -102), 0);
    EXPECT_EQ(glFieldCompareKind(0, -7), 0);
}

TEST(FieldKinds, MinAndMaxPreferTheSecondOnTies)
{
    EXPECT_EQ(glMin(2, 3), 2);
    EXPECT_EQ(glMax(2, 3), 3);
    EXPECT_EQ(glMin(QStringLiteral("b"), QStringLiteral("B")), QStringLiteral("B"));  // by character code
    EXPECT_EQ(glMax(-0.5, -1.5), -0.5);
    const double zero = 0.0;
    const double negativeZero = -0.0;
    EXPECT_TRUE(std::signbit(glMin(zero, negativeZero)));   // equal: the second
    EXPECT_FALSE(std::signbit(glMax(negativeZero, zero)));
}
