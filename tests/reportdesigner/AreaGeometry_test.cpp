// The designer canvas's geometry without widgets: hit tests, the band, snapping, handle
// changes, edge links and their cycles.
#include "common/ParamString.h"
#include "reportdesigner/AreaGeometry.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {

// Checks the designer's geometry functions on areas built in memory, with no window open. The
// helpers make elements, pack them into an area and write the property that ties one element to
// another. Each test hands such an area, an element or plain numbers to one function and compares
// exact results. Elements are addressed by list index while links name ids, so id 1 sits at index
// 0 and the two must not be mixed up. The tests of moves change one area step by step, so their
// later numbers depend on the earlier calls.
ReportElement element(
    int32_t id, int32_t left, int32_t top, int32_t width, int32_t height, const QString& props = {})
{
    ReportElement e;
    e.Id = id;
    e.Left = left;
    e.Top = top;
    e.Width = width;
    e.Height = height;
    e.Kind = RepFieldValue;
    e.Props = props;
    return e;
}

ReportArea areaOf(std::vector<ReportElement> elements)
{
    ReportArea area;
    area.Id = 1;
    area.Height = 3000;
    // The count has to be read before the vector is moved from on the next line.
    area.ElementCount = int16_t(elements.size());
    area.Elements = std::move(elements);
    return area;
}

// The id is stored as text under the key: alignx follows the other element's right edge, aligny
// its bottom edge.
QString link(const char* key, int32_t id)
{
    QString props;
    ParSet(props, QLatin1String(key), QString::number(id));
    return props;
}

} // namespace

TEST(AreaGeometry, HitTestPrefersTheLaterElementAndWidensThinOnes)
{
    // 0 and 1 overlap; 2 is 10 twips high at top 500, so it is hit from 450 to 550.
    const ReportArea area = areaOf(
        { element(1, 0, 0, 1000, 1000), element(2, 500, 0, 1000, 1000), element(3, 3000, 500, 1000, 10) });
    const struct {
        double x, y, viewDy;
        int16_t hit;
    } cases[] = {
        { 700, 500, 0, 1 }, // the overlap: the later element is drawn on top
        { 100, 100, 0, 0 },
        { 1000, 1000, 0, 1 }, // edges count
        { 3500, 450, 0, 2 },
        { 3500, 550, 0, 2 },
        { 3500, 449, 0, -1 },
        { 3500, 551, 0, -1 },
        { 3500, 0, 500, 2 }, // the view offset moves the drawn elements up
        { 5000, 5000, 0, -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " dy " << c.viewDy);
        // The answer is a list index, not an id, so the element with id 3 is reported as 2, and -1
        // means nothing was hit.
        EXPECT_EQ(designHitTest(area, c.x, c.y, c.viewDy), c.hit);
    }
}

TEST(AreaGeometry, BandTakesWhatItTouchesEdgesIncluded)
{
    const ReportArea area = areaOf(
        { element(1, 0, 0, 1000, 500), element(2, 2000, 0, 1000, 500), element(3, 0, 2000, 500, 500) });
    const auto ids = [&](DesignRect band, double viewDy = 0) {
        std::vector<int32_t> found;
        for (const ReportElement& e : designElementsInBand(area, band, viewDy))
            found.push_back(e.Id);
        return found;
    };
    EXPECT_EQ(ids({ 1000, 500, 1000, 10 }), (std::vector<int32_t> { 1, 2 })); // touches two edges
    // This band spans 1001 to 1999 across and starts at 501 down, one twip clear of both upper
    // elements on every near side.
    EXPECT_EQ(ids({ 1001, 501, 998, 10 }), std::vector<int32_t> {});
    // The view offset is added to the band: 1000 + 1000 = 2000, which is the top of element 3.
    EXPECT_EQ(ids({ 100, 1000, 10, 10 }, 1000), (std::vector<int32_t> { 3 }));
}

TEST(AreaGeometry, SnapGoesToTheNearestMultipleHalvesAwayFromZero)
{
    // A step of 0 means no grid and leaves the value alone. Otherwise 150 / 100 = 1.5 goes to 2
    // steps, and -150 goes to -2, not to -1.
    const struct {
        double value, step, snapped;
    } cases[] = { { 149, 100, 100 }, { 150, 100, 200 }, { -150, 100, -200 }, { -149, 100, -100 },
        { 0, 100, 0 }, { 149, 0, 149 }, { 37.5, 25, 50 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " step " << c.step);
        EXPECT_EQ(designSnap(c.value, c.step), c.snapped);
    }
}

TEST(AreaGeometry, HandlesChangeTheirSidesWithinLimits)
{
    const ReportElement plain = element(1, 1000, 1000, 400, 200);
    ReportElement autoWidth = element(1, 1000, 1000, 400, 200);
    ParSet(autoWidth.Props, QStringLiteral("varx"), QStringLiteral("1"));
    // The expected rectangle holds differences to add to the element's sides, not a new position.
    // A handle ignores the direction it does not control, and a side can shrink only to zero: with
    // a width of 400, a pull of -900 counts as -400. For the top left handle the same limit stops
    // the left edge at +400, so it never passes the right one.
    const struct {
        const char* name;
        int16_t handle;
        double dx, dy;
        const ReportElement& e;
        DesignRect change;
    } cases[] = {
        { "top centre", 0, 50, -30, plain, { 0, -30, 0, 30 } },
        { "bottom right", 3, 50, 30, plain, { 0, 0, 50, 30 } },
        { "left middle", 6, -70, 30, plain, { -70, 0, 70, 0 } },
        { "top left past the other edges", 7, 900, 900, plain, { 400, 200, -400, -200 } },
        { "right middle shrunk below zero", 2, -900, 0, plain, { 0, 0, -400, 0 } },
        { "right middle of an auto width", 2, 100, 0, autoWidth, { 0, 0, 0, 0 } },
        { "bottom right of an auto width", 3, 100, 60, autoWidth, { 0, 0, 0, 60 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DesignRect r = designHandleChange(c.handle, c.dx, c.dy, c.e);
        EXPECT_EQ(r.left, c.change.left);
        EXPECT_EQ(r.top, c.change.top);
        EXPECT_EQ(r.width, c.change.width);
        EXPECT_EQ(r.height, c.change.height);
    }
}

TEST(AreaGeometry, LinkedElementsFollowTheRightEdge)
{
    // B follows A's right edge; C follows B's.
    ReportArea area
        = areaOf({ element(1, 1000, 0, 2000, 300), element(2, 3500, 0, 1000, 300, link("alignx", 1)),
            element(3, 5000, 0, 500, 300, link("alignx", 2)) });
    // The arguments are the list index, the new near edge, the new size and true for horizontal.
    // A's right edge goes from 3000 to 3500, and the same 500 is passed on to B and through B to
    // C.
    EXPECT_EQ(designSetEdges(area, 0, 1000, 2500, true), -1); // A wider by 500
    EXPECT_EQ(area.Elements[1].Left, 4000);
    EXPECT_EQ(area.Elements[2].Left, 5500);
    EXPECT_EQ(designSetEdges(area, 0, 1300, 2500, true), -1); // A 300 to the right
    EXPECT_EQ(area.Elements[1].Left, 4300);
    EXPECT_EQ(area.Elements[2].Left, 5800);
    EXPECT_EQ(area.Elements[1].Width, 1000);
    // The right edge is 1500 + 2300 = 3800, just as 1300 + 2500 was, so there is no distance to
    // pass on.
    EXPECT_EQ(designSetEdges(area, 0, 1500, 2300, true), -1); // left edge moves, right edge stays
    EXPECT_EQ(area.Elements[1].Left, 4300);
    // B moved by itself: A stays, and from then on B keeps its new distance.
    EXPECT_EQ(designSetEdges(area, 1, 4400, 1000, true), -1);
    EXPECT_EQ(area.Elements[0].Left, 1500);
    // A's right edge moves from 3800 to 3900, and B adds that 100 to its own 4400. Followers shift
    // by the change and are not set to a fixed gap.
    EXPECT_EQ(designSetEdges(area, 0, 1500, 2400, true), -1);
    EXPECT_EQ(area.Elements[1].Left, 4500);
}

TEST(AreaGeometry, EdgesRoundToWholeTwipsAndIgnoreTinyMoves)
{
    ReportArea area
        = areaOf({ element(1, 1000, 0, 2000, 300), element(2, 3500, 0, 1000, 300, link("alignx", 1)) });
    // The result tells whether the edges changed: 0 for a move too small to count, -1 for one that
    // was carried out.
    EXPECT_EQ(designSetEdges(area, 0, 1000.4, 2000, true), 0);
    EXPECT_EQ(area.Elements[1].Left, 3500);
    EXPECT_EQ(designSetEdges(area, 0, 1000.5, 2000, true), 0);
    EXPECT_EQ(designSetEdges(area, 0, 1001.5, 2000, true), -1);
    EXPECT_EQ(area.Elements[0].Left, 1002);
}

TEST(AreaGeometry, VerticalLinksFollowTheBottomEdgeOnly)
{
    ReportArea area
        = areaOf({ element(1, 0, 100, 1000, 400), element(2, 0, 700, 1000, 300, link("aligny", 1)),
            element(3, 2000, 700, 1000, 300, link("alignx", 1)) });
    // The bottom edge goes from 100 + 400 = 500 to 100 + 600 = 700, so the aligny follower drops
    // by 200. The alignx follower must not react to a vertical change.
    EXPECT_EQ(designSetEdges(area, 0, 100, 600, false), -1);
    EXPECT_EQ(area.Elements[1].Top, 900);
    EXPECT_EQ(area.Elements[2].Top, 700);
    EXPECT_EQ(area.Elements[2].Left, 2000);
}

TEST(AreaGeometry, LinksToMissingOrCyclingElementsEndTheMoves)
{
    // A file may hold links in a circle (1 -> 2 -> 1) and a link to itself (3); 4 names a
    // deleted element.
    ReportArea area = areaOf({ element(1, 0, 0, 1000, 300, link("alignx", 2)),
        element(2, 2000, 0, 1000, 300, link("alignx", 1)), element(3, 4000, 0, 1000, 300, link("alignx", 3)),
        element(4, 6000, 0, 1000, 300, link("alignx", 99)) });
    // Element 2 moves by the 200 that element 1 grew. Its own right edge then moves too and its
    // link leads back to element 1, so the walk has to stop there instead of going round again.
    EXPECT_EQ(designSetEdges(area, 0, 0, 1200, true), -1);
    EXPECT_EQ(area.Elements[0].Width, 1200);
    EXPECT_EQ(area.Elements[1].Left, 2200);
    // Element 3 follows itself, yet it must end at the 4100 it was given and not be pushed a
    // further 100.
    EXPECT_EQ(designSetEdges(area, 2, 4100, 1000, true), -1);
    EXPECT_EQ(area.Elements[2].Left, 4100);
    EXPECT_EQ(area.Elements[3].Left, 6000);
}

TEST(AreaGeometry, CycleWalkFindsOnlyLoopsThroughTheElement)
{
    // Ids 1 and 2 form a loop, id 3 only points into it, id 4 names an element that is not in the
    // list and id 5 has no link. A walk from id 3 never returns to its start, so it needs another
    // way to end than meeting that element again.
    ReportArea area = areaOf({ element(1, 0, 0, 100, 100, link("alignx", 2)),
        element(2, 0, 0, 100, 100, link("alignx", 1)), element(3, 0, 0, 100, 100, link("alignx", 1)),
        element(4, 0, 0, 100, 100, link("alignx", 99)), element(5, 0, 0, 100, 100) });
    EXPECT_TRUE(designLinksCycle(area, 0, QStringLiteral("alignx")));
    EXPECT_FALSE(designLinksCycle(area, 2, QStringLiteral("alignx"))); // leads into a loop that skips it
    EXPECT_FALSE(designLinksCycle(area, 3, QStringLiteral("alignx")));
    EXPECT_FALSE(designLinksCycle(area, 4, QStringLiteral("alignx")));
    EXPECT_FALSE(designLinksCycle(area, 0, QStringLiteral("aligny")));
}

TEST(AreaGeometry, CtrlArrowsWalkRoundTheList)
{
    // With nothing selected (-1), a step forward starts at the first element and a step back at
    // the last. Plain wrapping would not do for the latter: (-1 - 1 + 3) % 3 is 1, not 2. An empty
    // list leaves nothing selected.
    const struct {
        int16_t selected;
        int step, count;
        int16_t next;
    } cases[] = { { 2, 1, 3, 0 }, { 0, -1, 3, 2 }, { -1, -1, 3, 2 }, { -1, 1, 3, 0 }, { 1, 1, 3, 2 },
        { -1, 1, 0, -1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.selected << " by " << c.step << " of " << c.count);
        EXPECT_EQ(designNeighbour(c.selected, c.step, c.count), c.next);
    }
}
