#include "platform/grid/CellColumn.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using korva::grid::CellColumn;
using korva::grid::DataType;

TEST(CellColumn, WholeNumbersPackWhenTheyFillTheColumn)
{
    CellColumn ids(DataType::Long);
    for (int i = 0; i < 100'000; ++i)
        ids.setValue(i, 1000 + i);
    EXPECT_EQ(ids.value(0).toInt(), 1000);
    EXPECT_EQ(ids.value(99'999).toInt(), 100'999);
    EXPECT_FALSE(ids.value(100'000).isValid());
    EXPECT_LE(ids.memoryBytes(), 100'000u * 4 * 2); // packed: about 4 bytes a value

    // A few values scattered over a large range stay in the hash.
    CellColumn flags(DataType::Integer);
    for (int i = 0; i < 100; ++i)
        flags.setValue(i * 10'000, 1);
    EXPECT_LT(flags.memoryBytes(), 100'000u);

    // A value that is not a whole number is kept, not lost, after packing.
    ids.setValue(5, QStringLiteral("x7"));
    EXPECT_EQ(ids.value(5).toString(), QStringLiteral("x7"));
    ids.setValue(5, {});
    EXPECT_TRUE(ids.isEmpty(5));
}

// Values given at once are stored as the same values given one by one; a column they do not
// suit takes none of them, so that they are given one by one.
TEST(CellColumn, ValuesGivenAtOnceAreStoredAsOneByOne)
{
    std::vector<int32_t> values(100'000);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = int32_t(i % 7 == 0 ? 0 : 1000 + i);
    CellColumn atOnce(DataType::Long);
    CellColumn oneByOne(DataType::Long);
    ASSERT_TRUE(atOnce.setPackedValues(values));
    for (size_t i = 0; i < values.size(); ++i)
        oneByOne.setValue(int(i), values[i]);
    for (const int at : {0, 1, 7, 4095, 4096, 99'999, 100'000})
        EXPECT_EQ(atOnce.value(at), oneByOne.value(at)) << at;
    EXPECT_LE(atOnce.memoryBytes(), oneByOne.memoryBytes());

    CellColumn text(DataType::Text);
    EXPECT_FALSE(text.setPackedValues(values));
    EXPECT_FALSE(text.value(1).isValid());
    CellColumn few(DataType::Long);
    EXPECT_FALSE(few.setPackedValues({1, 2, 3}));
    values[5] = INT32_MIN; // no packed value: kept as given one by one
    CellColumn ids(DataType::Long);
    EXPECT_FALSE(ids.setPackedValues(values));
}

TEST(CellColumn, ValuesTakeTheColumnType)
{
    const struct {
        const char* name;
        DataType type;
        QVariant in;
        QString text;
    } cases[] = {
        {"long from text", DataType::Long, QStringLiteral(" 42"), QStringLiteral("42")},
        {"integer", DataType::Integer, 7, QStringLiteral("7")},
        {"integer out of range kept", DataType::Integer, 70000, QStringLiteral("70000")},
        {"double", DataType::Double, QStringLiteral("2.5"), QStringLiteral("2.5")},
        {"double shortest form", DataType::Double, 0.1 + 0.2, QStringLiteral("0.3")},
        {"text from double", DataType::Text, 1.5, QStringLiteral("1.5")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CellColumn column(c.type);
        column.setValue(3, c.in);
        EXPECT_EQ(column.text(3), c.text);
    }
}

TEST(CellColumn, CompareValuesOrdersEmptyNumbersAndTexts)
{
    const struct {
        QVariant a, b;
        int sign;
    } cases[] = {
        {QVariant(), 1, -1},
        {QString(), QStringLiteral("a"), -1},
        {2, 10, -1},
        {2.5, 2, 1},
        {QStringLiteral("apple"), QStringLiteral("Banana"), -1},
        {QStringLiteral("a"), QStringLiteral("A"), 1},
        {3, 3.0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString(c.a.toString() + u" vs " + c.b.toString()).toStdString());
        const int r = korva::grid::compareValues(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
    }
}

// Sort keys must order exactly as compareValues does, for columns of numbers and mixed ones.
TEST(CellColumn, SortKeysAgreeWithCompareValues)
{
    const std::vector<QVariantList> columns = {
        {3, QVariant(), 2.5, -1, 3, QString()},
        {QStringLiteral("b"), 2, QVariant(), QStringLiteral("A"), QStringLiteral("a"), 10},
    };
    for (const QVariantList& values : columns) {
        CellColumn column(DataType::Text);
        column.setType(DataType::Long); // whole numbers packed, the rest kept as given
        std::vector<int32_t> indexes;
        for (int i = 0; i < values.size(); ++i) {
            column.setValue(i, values[i]);
            indexes.push_back(i);
        }
        const korva::grid::ColumnKeys keys(&column, indexes);
        for (int a = 0; a < values.size(); ++a)
            for (int b = 0; b < values.size(); ++b) {
                SCOPED_TRACE(testing::Message() << a << " vs " << b);
                const int want = korva::grid::compareValues(column.value(a), column.value(b));
                const int got = keys.compare(a, b);
                EXPECT_EQ((got > 0) - (got < 0), (want > 0) - (want < 0));
            }
    }
}
