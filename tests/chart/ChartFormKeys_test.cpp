// The chart keys the settings window writes as a whole: which charts count as new, the settings
// a new chart starts with, and adding and deleting data sets.
#include "base/FontText.h"
#include "base/LanguageTexts.h"
#include "chart/ChartFormKeys.h"
#include "common/ParamString.h"
#include "support/DatabaseFixture.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

using testing::params;

// Checks the functions that read and edit a chart's parameter string as a whole, with no window
// involved. Each test starts from an empty string or one built by params(), hands it to a cd
// function that judges it or changes it in place, and reads single keys back through key(). The
// index at the end of a data-set key counts from 0, so with cd_ds_n at 1 only the keys ending in 0
// belong to a data set. Colours are stored as the decimal text of red + 256 * green + 65536 *
// blue, so colour(240, 240, 0) is 61680.
constexpr int32_t colour(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

QString key(const QString& chart, const QString& name) { return ParGet(chart, name); }

class ChartFormKeys : public testing::DatabaseFixture {
protected:
    // No test here touches a record type or a folder, so the fixture does without the new database
    // that the window tests start with.
    ChartFormKeys()
        : DatabaseFixture(Start::Program)
    {
    }
};

TEST_F(ChartFormKeys, AChartIsNewWhileNeitherItsThreeDLevelNorItsDataSetCountIsStored)
{
    // A stored count settles the question even when it is 0. Without a count, a 3D level of 0
    // reads like no level at all, while 10 marks the chart as saved.
    const struct {
        const char* name;
        QString chart;
        bool isNew;
    } cases[] = {
        { "empty", QString(), true },
        { "3D level 10 without a data-set count", params({ { "cd_3dval", "10" }, { "cd_type", "2" } }), false },
        { "3D level 0 without a data-set count", params({ { "cd_3dval", "0" } }), true },
        { "saved with 3D level 0", params({ { "cd_3dval", "0" }, { "cd_ds_n", "1" } }), false },
        { "saved without data sets", params({ { "cd_ds_n", "0" } }), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cdIsNewChart(c.chart), c.isNew);
    }
}

TEST_F(ChartFormKeys, NewChartDefaultsGiveOneDataSetAndASecondSlot)
{
    QString chart;
    cdWriteNewChartDefaults(chart);
    EXPECT_FALSE(cdIsNewChart(chart));
    // cd_ds_n is 1, yet index 1 already has a name and a colour: the slot is prepared but not
    // counted.
    const std::pair<const char*, QString> expected[] = {
        { "cd_3d", QStringLiteral("1") },
        { "cd_3dval", QStringLiteral("10") },
        { "cd_ds_n", QStringLiteral("1") },
        { "cd_ds_name0", QStringLiteral("Dataset 1") },
        { "cd_ds_name1", QStringLiteral("Dataset 2") },
        { "cd_ds_col0", QString::number(colour(50, 50, 255)) },
        { "cd_ds_col1", QString::number(colour(240, 240, 0)) },
        { "cd_order", QStringLiteral("-1") },
        { "cd_other", txGetText(3385, 1) },
        { "cd_pie_format", QStringLiteral("{label}, {value}") },
        { "cd_plot_backc", QString::number(colour(220, 220, 220)) },
        { "cd_date_intervaln", QStringLiteral("10") },
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(key(chart, QLatin1String(name)), value) << name;
    // Fonts are stored as text, so they are parsed before the comparison and the test does not
    // depend on how that text is written.
    EXPECT_EQ(suTextToFont(key(chart, QStringLiteral("cd_legend_font"))),
        (FontSpec { QStringLiteral("arial"), 10, false, false }));
    EXPECT_EQ(suTextToFont(key(chart, QStringLiteral("cd_axis_fonty"))),
        (FontSpec { QStringLiteral("arial"), 8, false, false }));
}

TEST_F(ChartFormKeys, NewDataSetsTakeTheColoursOfTheirIndex)
{
    // Index 0 is covered by the defaults test. From 6 on the colour is black, with 22 as a sample
    // far past the last distinct one.
    const struct {
        int32_t index;
        int32_t colour;
    } cases[] = { { 1, colour(240, 240, 0) }, { 2, colour(255, 0, 0) }, { 3, colour(255, 0, 255) },
        { 4, colour(255, 255, 0) }, { 5, colour(255, 255, 255) }, { 6, colour(0, 0, 0) },
        { 22, colour(0, 0, 0) } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(cdNewDataSetColor(c.index), c.colour);
    }
}

TEST_F(ChartFormKeys, ANewDataSetCopiesItsSourceButNoLeftOverFilterOrLooks)
{
    // Index 1 still holds the keys of a data set deleted before.
    QString chart = params({ { "cd_ds_n", "1" }, { "cd_ds_src0", "9 F 12" }, { "cd_ds_form0", "7" },
        { "cd_ds_arg0", "3" }, { "cd_ds_val0", "4" }, { "cd_ds_op0", "2" }, { "cd_ds_filter0", "own filter" },
        { "cd_ds_shape0", "3" }, { "cd_ds_filter1", "stale filter" }, { "cd_ds_transp1", "9" } });
    // The second argument is the data set to copy from. The result is the index of the new one,
    // which equals the count before the call: 1 here, with cd_ds_n rising to 2.
    EXPECT_EQ(cdAddDataSet(chart, 0), 1);
    EXPECT_EQ(key(chart, QStringLiteral("cd_ds_n")), QStringLiteral("2"));
    EXPECT_EQ(key(chart, QStringLiteral("cd_ds_name1")), QStringLiteral("Dataset 2"));
    EXPECT_EQ(key(chart, QStringLiteral("cd_ds_col1")), QString::number(colour(240, 240, 0)));
    // The last three entries expect empty text for two reasons: filter and shape exist on the
    // source but are not copied, and the old filter and transparency at index 1 must not show up
    // in the new data set.
    const std::pair<const char*, const char*> copied[] = { { "cd_ds_src1", "9 F 12" }, { "cd_ds_form1", "7" },
        { "cd_ds_arg1", "3" }, { "cd_ds_val1", "4" }, { "cd_ds_op1", "2" }, { "cd_ds_filter1", "" },
        { "cd_ds_shape1", "" }, { "cd_ds_transp1", "" } };
    for (const auto& [name, value] : copied)
        EXPECT_EQ(key(chart, QLatin1String(name)), QLatin1String(value)) << name;

    EXPECT_EQ(cdAddDataSet(chart, 0), 2);
    EXPECT_EQ(cdAddDataSet(chart, 0), 3);
    EXPECT_EQ(key(chart, QStringLiteral("cd_ds_col3")), QString::number(colour(255, 0, 255)));
}

TEST_F(ChartFormKeys, DeletingADataSetMovesEveryKeyOfTheLaterOnesDown)
{
    // B has a shape but no line, C a line but no shape. After the move, B's shape must be gone
    // too, which a plain copy of C's existing keys would miss.
    QString chart = params({ { "cd_ds_n", "3" }, { "cd_ds_name0", "A" }, { "cd_ds_name1", "B" },
        { "cd_ds_filter1", "filter B" }, { "cd_ds_shape1", "2" }, { "cd_ds_name2", "C" }, { "cd_ds_src2", "9 F 5" },
        { "cd_ds_filter2", "filter C" }, { "cd_ds_line2", "3" } });
    ASSERT_TRUE(cdDeleteDataSet(chart, 1));
    EXPECT_EQ(key(chart, QStringLiteral("cd_ds_n")), QStringLiteral("2"));
    const std::pair<const char*, const char*> moved[] = { { "cd_ds_name0", "A" }, { "cd_ds_name1", "C" },
        { "cd_ds_src1", "9 F 5" }, { "cd_ds_filter1", "filter C" }, { "cd_ds_shape1", "" }, { "cd_ds_line1", "3" } };
    for (const auto& [name, value] : moved)
        EXPECT_EQ(key(chart, QLatin1String(name)), QLatin1String(value)) << name;

    ASSERT_TRUE(cdDeleteDataSet(chart, 1));
    const QString one = chart;
    // A refused deletion returns false and leaves the whole string as it was, not just the count.
    EXPECT_FALSE(cdDeleteDataSet(chart, 0)) << "the only data set stays";
    EXPECT_EQ(chart, one);
}

} // namespace
} // namespace korva
