// Laying prepared records out in column slots and pages, with record areas of fixed heights, and
// the drawing state that page rendering leaves for the renderers.
#include "FixedHeightArea.h"
#include "platform/ui/PageCanvas.h"
#include "report/Pagination.h"
#include "report/ReportRunState.h"
#include "report/ReportState.h"
#include "support/DatabaseFixture.h"

#include <QImage>

#include <gtest/gtest.h>

namespace korva {
namespace {

constexpr int32_t paginationTestPage = 10000; // twips; no margins, so the band is the page

// Runs the page layout on a run state built by hand instead of one read from a database. A test
// calls prepare, then paginate, and then compares the slot lists and page figures left in
// gReportState. The helpers are static where they touch only that global state.
class Pagination : public ::testing::Test {
protected:
    void SetUp() override
    {
        repResetRunState();
        m_image.setDotsPerMeterX(3780); // 96 dpi
        m_image.setDotsPerMeterY(3780);
    }

    // A prepared run of records of the heights, with the style options and the page-level areas
    // (slot, height) given.
    static void prepare(const std::vector<int32_t>& heights, const QString& options,
        std::initializer_list<std::pair<int, int32_t>> pageAreas = {}, std::vector<int32_t> marks = {})
    {
        gRepStyle = ReportStyle{};
        // -1 stands for a slot without an area, so a test gets only the areas it names.
        gRepStyle.AreaIds = {-1, -1, -1, -1, -1, -1};
        gRepStyle.Options = options;
        gRepRecCount = int32_t(heights.size());
        // These lists have one entry more than there are records, so they are not empty even for a
        // run without records.
        gRepRecIds.assign(heights.size() + 1, 0);
        gReportState.repRecHeights.assign(heights.size() + 1, 0);
        gReportState.repRecTops.assign(heights.size() + 1, 0);
        gReportState.repValues = {};
        gReportState.repValues[RepSlot::Record].assign(heights.size(), QStringList{});
        // Every record measures the first record's height: the record area holds one figure
        // of that height.
        gRepStyle.AreaIds[RepSlot::Record] = heights.empty() ? -1 : 1;
        gReportState.repAreas[RepSlot::Record] = ReportArea{};
        testing::setAreaHeight(gReportState.repAreas[RepSlot::Record], heights.empty() ? 0 : heights.front());
        // Each page-level area gets a fresh ReportArea, so nothing from an earlier prepare in the
        // same test stays behind. Its id only has to differ from -1 and from the ids of the other
        // slots.
        for (const auto& [slot, height] : pageAreas) {
            gRepStyle.AreaIds[size_t(slot)] = slot + 1;
            gReportState.repAreas[size_t(slot)] = ReportArea{};
            testing::setAreaHeight(gReportState.repAreas[size_t(slot)], height);
        }
        // Missing marks become 0, so tests without groups can leave them out.
        marks.resize(heights.size(), 0);
        gReportState.repGroupMarks = marks;
    }

    void paginate(int32_t pageHeight = paginationTestPage)
    {
        ui::PageCanvas canvas(m_image);
        repPaginate(canvas, pageHeight);
    }

    static std::vector<int32_t> slotFirsts()
    {
        // The slot arrays can be longer than the part in use, so only the first repColumnCount
        // entries are taken. The count is held at 0 or more, because a negative one would give an
        // end before the beginning.
        return { gReportState.repColFirst.begin(),
            gReportState.repColFirst.begin() + std::max(gReportState.repColumnCount, 0) };
    }
    static std::vector<int32_t> slotCounts()
    {
        return { gReportState.repColRecCount.begin(),
            gReportState.repColRecCount.begin() + std::max(gReportState.repColumnCount, 0) };
    }

    QImage m_image{200, 200, QImage::Format_RGB32};
};

TEST_F(Pagination, RecordsFillSlotsAndPages)
{
    using testing::params;
    // "col_n" holds one less than the number of columns, so "1" means two. With records of 4,000
    // twips two fit in the band of 10,000, as a third would end at 12,000; five records therefore
    // need three slots, which is three pages in one column and two pages in two. A front title
    // page adds a slot with no records at the start and takes a page of its own.
    const struct {
        const char* name;
        int32_t count;
        int32_t height;
        QString options;
        std::vector<int32_t> firsts;
        std::vector<int32_t> counts;
        int32_t pages;
    } cases[] = {
        {"one column, 40 % records", 5, 4000, {}, {0, 2, 4}, {2, 2, 1}, 3},
        {"a record that ends at the band's bottom stays", 4, 5000, {}, {0, 2}, {2, 2}, 2},
        {"two columns", 5, 4000, params({{"col_n", "1"}}), {0, 2, 4}, {2, 2, 1}, 2},
        {"front title page, two columns, three slots", 5, 4000, params({{"col_n", "1"}, {"title_as_front", "1"}}),
            {0, 0, 2, 4}, {0, 2, 2, 1}, 3},
        {"one record per page, two columns", 4, 1000, params({{"one_rec_per_page", "1"}, {"col_n", "1"}}),
            {0, 1, 2, 3}, {1, 1, 1, 1}, 2},
        {"a negative column count is one column", 3, 4000, params({{"col_n", "-3"}}), {0, 2}, {2, 1}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prepare(std::vector<int32_t>(size_t(c.count), c.height), c.options);
        paginate();
        EXPECT_EQ(slotFirsts(), c.firsts);
        EXPECT_EQ(slotCounts(), c.counts);
        EXPECT_EQ(gReportState.repPageCount, c.pages);
        EXPECT_TRUE(gReportState.repEqualHeights);
    }
}

TEST_F(Pagination, AStoredColumnCountIsTakenToTheNearestWholeNumberWithinTheLimits)
{
    const struct {
        const char* stored;
        // The stored number is rounded and then one is added. "2.5" gives 3 because a half goes to
        // the even number 2, where rounding up would give 4. The last case does not fit in 32 bits
        // and must end at the limit instead of wrapping round.
        int32_t columns;
    } cases[] = {{"", 1}, {"1", 2}, {"2.5", 3}, {"-3", 1}, {"9999", repMaxColumns}, {"1000000000000", repMaxColumns}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        prepare({1000, 1000}, testing::params({{"col_n", c.stored}}));
        EXPECT_EQ(repColumnsPerPage(), c.columns);
        paginate();
        // Both records fit in the first slot, so there is one page however many columns it has.
        EXPECT_EQ(gReportState.repPageCount, 1);
    }
}

TEST_F(Pagination, NoRecordsGiveNoPage)
{
    prepare({}, {});
    paginate();
    // An empty run has two results, -1 as a rule and 0 when the title has a page in front. Code
    // that reads the count must take both as nothing to show.
    EXPECT_EQ(gReportState.repPageCount, -1);
    prepare({}, testing::params({{"title_as_front", "1"}}));
    paginate();
    EXPECT_EQ(gReportState.repPageCount, 0);
}

TEST_F(Pagination, BandsAndTitleNarrowTheRecordBand)
{
    prepare(std::vector<int32_t>(3, 3000), testing::params({{"margin2", "500"}, {"margin3", "700.4"}}),
        {{RepSlot::PageTop, 400}, {RepSlot::PageBottom, 300}, {RepSlot::SecondTop, 100}, {RepSlot::Title, 2000}});
    paginate();
    EXPECT_EQ(gReportState.repBandHeights, (std::array<int32_t, 3>{400, 300, 100}));
    // The margin of 700.4 counts as 700, which leaves 8,000 twips. The title takes 2,000 and two
    // records of 3,000 end exactly at 8,000, so the third starts at the top of the next slot.
    EXPECT_EQ(gReportState.repAvailHeight, paginationTestPage - 500 - 700 - 400 - 300 - 100);
    // 8000 twips: the title and two records on page 0, the third record below nothing.
    EXPECT_EQ(slotFirsts(), (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(gReportState.repRecTops[0], 2000);
    EXPECT_EQ(gReportState.repRecTops[1], 5000);
    EXPECT_EQ(gReportState.repRecTops[2], 0);
}

TEST_F(Pagination, ARecordTallerThanTheBandIsSplitInSlices)
{
    prepare({25000, 25000}, {});
    // A slice is 300 twips shorter than the band. Two slices cover 19,400 of the 25,000 twips, so
    // each record needs a third slot, and the slots of one record repeat its index.
    paginate();
    // Slice heights 9,700: the first slot shows 9,700 new twips, two more slots the rest; the
    // last slice counts as full, so the next record opens a slot of its own.
    EXPECT_EQ(slotFirsts(), (std::vector<int32_t>{0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(slotCounts(), (std::vector<int32_t>{1, 1, 1, 1, 1, 1}));
    // Splitting switches equal heights off, although both records measure the same.
    EXPECT_FALSE(gReportState.repEqualHeights);
    EXPECT_EQ(gReportState.repPageCount, 6);

    prepare({3000000}, {}); // 310 slots: far more than the slot arrays first hold
    paginate();
    // 3,000,000 / 9,700 is 309.3, so 310 slots, the last of them at index 309.
    EXPECT_EQ(gReportState.repColumnCount, 310);
    EXPECT_EQ(gReportState.repColFirst[309], 0);

    prepare({5000}, {}); // a band of 1,000 twips or less splits nothing
    paginate(1000);
    EXPECT_EQ(gReportState.repColumnCount, 1);
}

TEST_F(Pagination, EachGroupOnANewSlot)
{
    // All five records would fit in one slot, so every break comes from the marks. New slots start
    // at records 2 and 3, whose marks 6 and 2 both contain 2, as the mark of record 0 does.
    prepare(std::vector<int32_t>(5, 1000), testing::params({{"each_group_on_new_page", "1"}, {"col_n", "1"}}), {},
        {2, 4, 6, 2, 4});
    paginate();
    EXPECT_EQ(slotFirsts(), (std::vector<int32_t>{0, 2, 3}));
    EXPECT_EQ(gReportState.repPageCount, 2);
}

TEST_F(Pagination, TheSummaryGoesBelowTheLastRecordOrOnAPageOfItsOwn)
{
    // The records end at 9,000, so a summary of 1,000 just fits in the band of 10,000. One of
    // 1,500 does not, and gets a slot without records where it starts at 0.
    prepare(std::vector<int32_t>(3, 3000), {}, {{RepSlot::Summary, 1000}});
    paginate();
    EXPECT_EQ(gReportState.repPageCount, 1);
    EXPECT_EQ(gReportState.repSummaryTop, 9000);

    prepare(std::vector<int32_t>(3, 3000), {}, {{RepSlot::Summary, 1500}});
    paginate();
    EXPECT_EQ(gReportState.repPageCount, 2);
    EXPECT_EQ(gReportState.repColumnCount, 2);
    EXPECT_EQ(gReportState.repColRecCount[1], 0);
    EXPECT_EQ(gReportState.repSummaryTop, 0);
}

TEST_F(Pagination, RenderingAPageSetsTheDrawingState)
{
    prepare(std::vector<int32_t>(7, 4000), testing::params({{"col_n", "1"}, {"margin2", "500"}, {"margin3", "300"}}),
        {{RepSlot::PageTop, 400}, {RepSlot::PageBottom, 200}, {RepSlot::SecondTop, 100}});
    // The page is as tall as both margins and the three bands together plus 10,000, so the record
    // band is again 10,000 and a slot holds two records.
    const int32_t pageHeight = 10000 + 500 + 300 + 400 + 200 + 100;
    paginate(pageHeight);
    ASSERT_EQ(gReportState.repPageCount, 2);
    ui::PageCanvas canvas(m_image);
    EXPECT_EQ(repRenderPage(canvas, 0, true, pageHeight), 0);
    EXPECT_EQ(gReportState.repBodyTop, 500 + 400 + 100);
    EXPECT_EQ(gReportState.repBodyBottom, pageHeight - 300 - 200);
    EXPECT_EQ(gReportState.repBodyHeight, 10000);
    EXPECT_EQ(gReportState.repCurColumn, 1); // column order: the second column drawn last
    // Record numbers count from 1 here: page 0 has two columns of two records and ends with the
    // fourth.
    EXPECT_EQ(gReportState.repCurRecordNo, 4);
    EXPECT_FALSE(gReportState.repDrawingRecords);
    EXPECT_FALSE(gReportState.repDrawingPageTop);
    EXPECT_EQ(gReportState.repSliceIndex, 0);

    repRenderPage(canvas, 1, true, pageHeight);
    // The column number runs on over the pages: page 1 has slots 2 and 3.
    EXPECT_EQ(gReportState.repCurColumn, 3);
    EXPECT_EQ(gReportState.repCurRecordNo, 7);
}

TEST_F(Pagination, RowOrderNeedsEqualHeights)
{
    prepare(std::vector<int32_t>(7, 2000), testing::params({{"col_n", "2"}, {"col_order", "1"}}));
    paginate();
    ASSERT_TRUE(gReportState.repEqualHeights);
    // A value no slot has, so that any write by the page rendering would show.
    gReportState.repCurColumn = -1;
    ui::PageCanvas canvas(m_image);
    repRenderPage(canvas, 0, false, paginationTestPage);
    EXPECT_EQ(gReportState.repCurRecordNo, 7);
    EXPECT_EQ(gReportState.repCurColumn, -1); // row order leaves the column alone
}

} // namespace
} // namespace korva
