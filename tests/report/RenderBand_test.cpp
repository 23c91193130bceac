/*
 * Checks how elements and lines of a report are fitted into the part of the page that holds
 * records, here from 1000 to 15000. The tests set the shared gReportState, then call
 * repClipToPageBody for elements and repClampLineY for lines. The slice index matters because a
 * continued slice keeps its first 300 units for a repeated top. The run state is reset around each
 * test so that nothing carries over.
 */
#include "report/ReportRunState.h"
#include "report/ReportState.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

class RenderBand : public ::testing::Test {
protected:
    void SetUp() override
    {
        repResetRunState();
        gReportState.repBodyTop = 1000;
        gReportState.repBodyBottom = 15000;
        gReportState.repBodyHeight = 14000;
    }
    void TearDown() override { repResetRunState(); }
};

TEST_F(RenderBand, ElementsAreCutToTheRecordBand)
{
    // Worked through: 800 + 500 ends at 1300, so 300 remain below the top at 1000. In slice 1 the
    // repeated top ends at 1300: an element ending at 1200 is dropped, while one ending at 1400 is
    // drawn whole, not cut.
    const struct {
        const char* name;
        int32_t slice;
        int32_t y, height;
        bool drawn;
        int32_t outY, outHeight;
    } cases[] = {
        {"above the top: cut at the top", 0, 800, 500, true, 1000, 300},
        {"over the bottom: shortened", 0, 14900, 500, true, 14900, 100},
        {"below the bottom: not drawn", 0, 15200, 500, false, 15200, 0},
        {"wholly inside: whole", 0, 2000, 500, true, 2000, 500},
        {"in the repeated top of a continued slot: not drawn", 1, 1000, 200, false, 1000, 200},
        {"reaching below the repeated top: drawn", 1, 1000, 400, true, 1000, 400},
        {"zero height inside: drawn", 0, 2000, 0, true, 2000, 0},
    };
    gReportState.repDrawingRecords = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gReportState.repSliceIndex = c.slice;
        // No case expects -1, so a call that fails to write its results is noticed.
        int32_t y = -1, height = -1;
        // With true as the last argument the element is handed back uncut; the same element is
        // then clipped with false.
        EXPECT_TRUE(repClipToPageBody(y, height, c.y, c.height, true));
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(repClipToPageBody(y, height, c.y, c.height, false), c.drawn);
        EXPECT_EQ(y, c.outY);
        EXPECT_EQ(height, c.outHeight);
    }
}

TEST_F(RenderBand, OutsideTheRecordsNothingIsCutOrMoved)
{
    gReportState.repDrawingRecords = false;
    gReportState.repRecordSplit = true;
    int32_t y = 0, height = 0;
    repClipToPageBody(y, height, 200, 90000, true);
    EXPECT_TRUE(repClipToPageBody(y, height, 200, 90000, false));
    EXPECT_EQ(y, 200);
    EXPECT_EQ(height, 90000);
    // These lie above, on, inside and below the band, and each must come back unchanged.
    for (const int32_t at : {-5, 0, 999, 1000, 20000})
        EXPECT_EQ(repClampLineY(at), at);
    gReportState.repDrawingRecords = true;
    gReportState.repRecordSplit = false;
    EXPECT_EQ(repClampLineY(20), 20) << "a record that is not split keeps its lines";
}

TEST_F(RenderBand, LinesOfASplitRecordStayInTheVisibleBand)
{
    gReportState.repDrawingRecords = true;
    gReportState.repRecordSplit = true;
    const struct {
        // Slice 0 clamps to 1000 through 15000, later slices to 1300 through 15000. The values one
        // beyond a limit, such as 1001, 1301 and 15001, pin down the exact edges.
        int32_t slice, y, out;
    } cases[] = {
        {0, 500, 1000}, {0, 1000, 1000}, {0, 1001, 1001}, {0, 15000, 15000}, {0, 15001, 15000},
        {1, 1000, 1300}, {1, 1300, 1300}, {1, 1301, 1301}, {2, 99999, 15000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "slice " << c.slice << " y " << c.y);
        gReportState.repSliceIndex = c.slice;
        EXPECT_EQ(repClampLineY(c.y), c.out);
    }
}

} // namespace
} // namespace korva
