/*
 * Checks how a report area is laid out: elements grow to their content, follow the elements they
 * are anchored to, and are dropped or shifted by group band. The tests build an area from short
 * specs and pass it to repRenderArea, whose last three arguments are design mode, measuring
 * without drawing, and the group mark. The returned extent gives the space used, and the placed
 * elements can be read from the working copy in gReportState.renderArea. That state is global, so
 * the fixture resets it around each test, and a test reads it before the next render replaces it.
 */
#include "report/AreaRender.h"

#include "common/ParamString.h"
#include "report/RecordingTarget.h"
#include "report/ReportState.h"
#include "support/DatabaseFixture.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

using testing::params;

// Kind comes last with a default of 0, so specs can leave it out; props holds the parameter text
// with keys such as alignx, the id of the element to follow sideways.
struct ElementSpec {
    int32_t id;
    int32_t left, top, width, height;
    QString props;
    int16_t kind = 0;
};

ReportArea areaOf(int32_t id, const std::vector<ElementSpec>& specs)
{
    ReportArea area;
    area.Id = id;
    for (const ElementSpec& s : specs) {
        ReportElement element;
        element.Id = s.id;
        element.Left = s.left;
        element.Top = s.top;
        element.Width = s.width;
        element.Height = s.height;
        element.Props = s.props;
        element.Kind = s.kind;
        area.Elements.push_back(element);
    }
    // The count is stored beside the vector and must match it: an area that counts more elements
    // than it holds renders as nothing.
    area.ElementCount = int16_t(area.Elements.size());
    return area;
}

class AreaRender : public ::testing::Test {
protected:
    void SetUp() override { repResetRunState(); }
    void TearDown() override { repResetRunState(); }
    testing::RecordingTarget target;
};

TEST_F(AreaRender, AnchoredElementsKeepTheirDesignedGapsAlongAChain)
{
    // A (a figure, whose content is its box) grows by 500 to its content plus margins; B follows
    // A, C follows B.
    ReportArea area = areaOf(1, {
        {1, 0, 0, 1000, 200, params({{"varx", "1"}, {"margin0", "250"}, {"margin1", "250"}}), 5},
        {2, 1100, 0, 500, 200, params({{"alignx", "1"}})},
        {3, 1700, 300, 300, 200, params({{"alignx", "2"}, {"aligny", "2"}})},
    });
    // Element 1 becomes 1000 + 250 + 250 = 1500 wide. Element 2 was designed 100 to its right and
    // moves to 1600; element 3 was 100 right of element 2 and moves to 1600 + 500 + 100 = 2200.
    // The area used is then 2200 + 300 = 2500 wide and 300 + 200 = 500 high.
    const RepExtent drawn = repRenderArea(target, area, 0, 0, {}, false, false, 0);
    EXPECT_EQ(gReportState.renderArea.Elements[0].Width, 1500);
    EXPECT_EQ(gReportState.renderArea.Elements[1].Left, 1600);
    EXPECT_EQ(gReportState.renderArea.Elements[2].Left, 2200);
    EXPECT_EQ(gReportState.renderArea.Elements[2].Top, 300) << "the designed gap below B is kept";
    // The key is cleared in the working copy once the element is placed.
    EXPECT_TRUE(ParGet(gReportState.renderArea.Elements[2].Props, QStringLiteral("alignx")).isEmpty());
    EXPECT_EQ(ParGet(area.Elements[2].Props, QStringLiteral("alignx")), QStringLiteral("2"))
        << "the caller's area keeps its keys";
    EXPECT_EQ(drawn.width, 2500);
    EXPECT_EQ(drawn.height, 500);

    const RepExtent measured = repRenderArea(target, area, 0, 0, {}, false, true, 0);
    EXPECT_EQ(measured.width, drawn.width) << "measuring gives what drawing gives";
    EXPECT_EQ(measured.height, drawn.height);

    const RepExtent designed = repRenderArea(target, area, 0, 0, {}, true, true, 0);
    // Element 1 keeps its 1000, so the right edge is the designed 1700 + 300.
    EXPECT_EQ(designed.width, 2000) << "no content sizing in design mode, anchors still followed";
}

TEST_F(AreaRender, MissingAnchorsAndCyclesKeepTheStoredPosition)
{
    // Elements 1 and 2 name each other, 3 names an id that is not there, and 4 names itself. All
    // keep their stored places, so the width is 1100 + 500 = 1600 and the height 1200 + 200 =
    // 1400.
    ReportArea area = areaOf(1, {
        {1, 0, 0, 1000, 200, params({{"alignx", "2"}})},
        {2, 1100, 0, 500, 200, params({{"alignx", "1"}})},
        {3, 700, 900, 300, 200, params({{"alignx", "99"}, {"aligny", "99"}})},
        {4, 400, 1200, 300, 200, params({{"alignx", "4"}})},
    });
    const RepExtent used = repRenderArea(target, area, 0, 0, {}, false, true, 0);
    EXPECT_EQ(gReportState.renderArea.Elements[0].Left, 0);
    EXPECT_EQ(gReportState.renderArea.Elements[1].Left, 1100);
    EXPECT_EQ(gReportState.renderArea.Elements[2].Left, 700)
        << "an anchor that names no element counts as none";
    EXPECT_EQ(gReportState.renderArea.Elements[2].Top, 900);
    EXPECT_EQ(gReportState.renderArea.Elements[3].Left, 400) << "an element anchored to itself stays";
    EXPECT_EQ(used.width, 1600);
    EXPECT_EQ(used.height, 1400);

    // The anchor grew after the design: the element keeps its designed gaps of 100 and 200.
    int32_t x = -1, y = -7;
    // The gaps are taken from the design copy and added to the anchor's present size: 1400 + 100 =
    // 1500 across and 600 + 200 = 800 down. The first argument is the element's index from 0, so 1
    // means the element with id 2. The odd start values show whether a coordinate was written.
    gReportState.renderAreaDesign = areaOf(1,
        { { 1, 0, 0, 900, 100, {} },
            { 2, 1000, 300, 100, 100, params({ { "alignx", "1" }, { "aligny", "1" } }) } });
    gReportState.renderArea = gReportState.renderAreaDesign;
    gReportState.renderArea.Elements[0].Width = 1400;
    gReportState.renderArea.Elements[0].Height = 600;
    repResolveAlignment(1, x, y, QStringLiteral("x"));
    EXPECT_EQ(x, 1500);
    EXPECT_EQ(y, -7) << "only the asked axis is resolved";
    repResolveAlignment(1, x, y, QStringLiteral("y"));
    EXPECT_EQ(y, 800);
}

TEST_F(AreaRender, GroupMarksChooseTheBandsAndShiftThem)
{
    // The two lines split the area by top position: above 450 is the header, from there to 2000
    // the body, and below that the footer. The elements at 100, 1000 and 2500 fall one in each.
    ParSet(gRepStyle.Options, QStringLiteral("group_line0"), QStringLiteral("450"));
    ParSet(gRepStyle.Options, QStringLiteral("group_line1"), QStringLiteral("2000"));
    // Makes area 5 the record area, the one these group rules are tested on; the cases build their
    // area with the same id.
    gRepStyle.AreaIds[RepSlot::Record] = 5;
    // Widths tell which elements were counted, heights where they went.
    const std::vector<ElementSpec> header{{1, 0, 100, 100, 100, {}}};
    const std::vector<ElementSpec> body{{2, 0, 1000, 200, 200, {}}};
    const std::vector<ElementSpec> footer{{3, 0, 2500, 300, 300, {}}};
    std::vector<ElementSpec> all = header;
    all.insert(all.end(), body.begin(), body.end());
    all.insert(all.end(), footer.begin(), footer.end());
    std::vector<ElementSpec> noHeader = body;
    noHeader.insert(noHeader.end(), footer.begin(), footer.end());

    const struct {
        const char* name;
        const std::vector<ElementSpec>& elements;
        // The mark is a sum of bits: 1 inside a group, 2 first, 4 last, so 6 is a group of one
        // record.
        int32_t mark;
        bool design, groupsOnly;
        int32_t width, height;
    } cases[] = {
        {"inside a group: the body alone, moved up", all, 1, false, false, 200, 750},
        {"a group of one: every band, in place", all, 6, false, false, 300, 2800},
        {"first of a group: header and body", all, 2, false, false, 200, 1200},
        {"last of a group: body and footer, moved up", all, 4, false, false, 300, 2350},
        {"marks that count the inside bit too", all, 3, false, false, 200, 1200},
        {"not grouped, with a header: in place", all, 0, false, false, 300, 2800},
        {"not grouped, no header: moved up", noHeader, 0, false, false, 300, 2350},
        {"design mode keeps every position", noHeader, 0, true, false, 300, 2800},
        {"groups only: the body left out, the footer moved up", all, 6, false, true, 300, 1250},
        {"groups only is ignored in design mode", all, 6, true, true, 300, 2800},
    };
    // Leaving out the header moves the rest up by 450, so the body alone ends at 1000 - 450 + 200
    // = 750. Leaving out the body moves the footer up by 2000 - 450 = 1550, so it ends at 2500 -
    // 1550 + 300 = 1250.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gReportState.repShowGroups = c.groupsOnly;
        ReportArea area = areaOf(5, c.elements);
        const RepExtent used = repRenderArea(target, area, 0, 0, {}, c.design, true, c.mark);
        EXPECT_EQ(used.width, c.width);
        EXPECT_EQ(used.height, c.height);
    }
}

TEST_F(AreaRender, DamagedAreasChangeNothingButNegativePositions)
{
    ReportArea area = areaOf(1, {{1, -200, -50, 300, 100, {}}, {2, 0, 0, 100, 100, {}}});
    // The area is drawn at 1000, 1000, yet the extent is 300 by 100: it measures the area's own
    // size without the offset. The correction to 0 is written into the caller's area, and the
    // element's size is not cut.
    const RepExtent used = repRenderArea(target, area, 1000, 1000, {}, false, false, 0);
    EXPECT_EQ(area.Elements[0].Left, 0) << "a negative left is stored as 0";
    EXPECT_EQ(area.Elements[0].Top, 0);
    EXPECT_EQ(used.width, 300);
    EXPECT_EQ(used.height, 100);

    area.ElementCount = 3; // counts more elements than it holds
    const RepExtent none = repRenderArea(target, area, 0, 0, {}, false, false, 0);
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.height, 0);
}

TEST_F(AreaRender, ValueTextsGoToTheValueElementsInOrder)
{
    const QStringList values{QStringLiteral("first"), QStringLiteral("second")};
    // One entry for each element: 0 for an element without a value, otherwise the value's number
    // counted from 1. Index 3 holds 2 and gets "second"; index 4 holds 3, past the two values, and
    // index 9 is past the list, so both get an empty text.
    const std::vector<int32_t> numbers{0, 1, 0, 2, 3};
    EXPECT_EQ(repElementValueText(values, numbers, 0), QString());
    EXPECT_EQ(repElementValueText(values, numbers, 1), QStringLiteral("first"));
    EXPECT_EQ(repElementValueText(values, numbers, 3), QStringLiteral("second"));
    EXPECT_EQ(repElementValueText(values, numbers, 4), QString()) << "a value the pipeline did not make";
    EXPECT_EQ(repElementValueText(values, numbers, 9), QString());
}

TEST_F(AreaRender, PagesDrawInTheirOwnPixelsAndScreensInTheScreens)
{
    ReportArea area = areaOf(1, {{1, 0, 0, 100, 100, {}}});
    repRenderArea(target, area, 0, 0, {}, true, true, 0);
    // There are 1440 twips to an inch, so 15 for each pixel is a screen of 96 pixels an inch.
    EXPECT_EQ(gReportState.repTwipsPerPixelX, 15);
    EXPECT_EQ(gReportState.repMeasureTwipsPerPixelX, 15) << "design mode measures on the screen";
}

} // namespace
} // namespace korva
