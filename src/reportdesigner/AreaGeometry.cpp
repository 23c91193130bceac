/*
 * Computes where report elements lie on the canvas, which of them a point or a band meets, and how
 * boxes change under snapping, handle drags and alignment links. Nothing is kept between calls:
 * the area or the elements come in as arguments, and designSetEdges alone writes to them. It
 * checks the index and passes a list of cleared marks to geometrySetEdges, which calls itself for
 * each linked follower before it stores the element's own values. Stored and drawn boxes differ
 * just in the vertical view offset, so callers must be clear about which of the two they hold.
 */
#include "reportdesigner/AreaGeometry.h"

#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

// Elements thinner than this are hit as if this wide, centred on their edge, so a line stays
// easy to pick.
constexpr double geometryMinimumHitSize = 100;

// The element an element is linked to by key: its id read as a number.
double geometryLinkedId(const ReportElement& element, const QString& key)
{
    return mathSafeVal(ParGet(element.Props, key), false);
}

// Followers shift by the distance the far edge travels. An element at 1000 with size 500 set to
// position 1200 has its far edge go from 1500 to 1700, so each element linked to it moves by 200
// and keeps its size.
int16_t geometrySetEdges(
    ReportArea& area, int16_t index, double position, double size, bool horizontal, std::vector<bool>& moving)
{
    ReportElement& element = area.Elements[size_t(index)];
    int32_t& storedPosition = horizontal ? element.Left : element.Top;
    int32_t& storedSize = horizontal ? element.Width : element.Height;
    // Adding 0.4999 makes an exact half count as the lower number in this test: 100.5 still equals
    // a stored 100. When both values match, the followers are not visited either.
    if (std::floor(position + 0.4999) == storedPosition && std::floor(size + 0.4999) == storedSize)
        return 0;
    const QString key = horizontal ? QStringLiteral("alignx") : QStringLiteral("aligny");
    // Must be taken before the new values are stored, because storedPosition and storedSize refer
    // to the element itself. Moving just the near edge, with the far edge kept, gives 0.
    const double travel = (position + size) - (double(storedPosition) + storedSize);
    const int32_t id = element.Id;
    // The mark stands while the followers of this element are being moved. A link that leads back
    // here is then skipped, as is an element linked to itself.
    moving[size_t(index)] = true;
    const int32_t count = repElementsInUse(area);
    for (int32_t i = 0; i < count; ++i) {
        if (moving[size_t(i)] || geometryLinkedId(area.Elements[size_t(i)], key) != id)
            continue;
        const ReportElement& follower = area.Elements[size_t(i)];
        const double followerPosition = horizontal ? follower.Left : follower.Top;
        const double followerSize = horizontal ? follower.Width : follower.Height;
        // The size goes in unchanged, so the follower's far edge travels the same distance and the
        // elements linked to it shift by that distance too.
        geometrySetEdges(area, int16_t(i), followerPosition + travel, followerSize, horizontal, moving);
    }
    moving[size_t(index)] = false;
    ReportElement& moved = area.Elements[size_t(index)];
    (horizontal ? moved.Left : moved.Top) = int32_t(roundHalfEven(position));
    (horizontal ? moved.Width : moved.Height) = int32_t(roundHalfEven(size));
    return -1;
}

} // namespace

DesignRect designDrawnRect(const ReportElement& element, double viewDy)
{
    return { double(element.Left), element.Top - viewDy, double(element.Width), double(element.Height) };
}

int16_t designHitTest(const ReportArea& area, double x, double y, double viewDy)
{
    for (int32_t i = repElementsInUse(area) - 1; i >= 0; --i) {
        DesignRect r = designDrawnRect(area.Elements[size_t(i)], viewDy);
        // Width and height are widened independently, so a horizontal line keeps its full length
        // and gains height alone. A vertical line of width 0 at 500 is hit from 450 to 550.
        if (std::abs(r.width) < geometryMinimumHitSize) {
            r.width = geometryMinimumHitSize;
            r.left -= geometryMinimumHitSize / 2;
        }
        if (std::abs(r.height) < geometryMinimumHitSize) {
            r.height = geometryMinimumHitSize;
            r.top -= geometryMinimumHitSize / 2;
        }
        if (r.left <= x && x <= r.left + r.width && r.top <= y && y <= r.top + r.height)
            return int16_t(i);
    }
    return -1;
}

// Uses the true rectangles without the widening of the hit test, so the band has to reach a thin
// line itself. The result holds copies; a caller that wants the elements in the area finds them
// again by Id.
std::vector<ReportElement> designElementsInBand(const ReportArea& area, const DesignRect& band, double viewDy)
{
    std::vector<ReportElement> touched;
    const int32_t count = repElementsInUse(area);
    for (int32_t i = 0; i < count; ++i) {
        const DesignRect r = designDrawnRect(area.Elements[size_t(i)], viewDy);
        if (band.left <= r.left + r.width && band.left + band.width >= r.left && band.top <= r.top + r.height
            && band.top + band.height >= r.top)
            touched.push_back(area.Elements[size_t(i)]);
    }
    return touched;
}

double designSnap(double value, double step)
{
    if (step == 0 || value == 0)
        return value;
    const double sign = value < 0 ? -1 : 1;
    // Rounding the absolute value and restoring the sign treats both directions alike: with step
    // 100, 150 gives 200 and -150 gives -200.
    return sign * step * std::floor(std::abs(value) / step + 0.5);
}

DesignRect designBoundingBox(const std::vector<ReportElement>& list, int count)
{
    const size_t n = std::min(list.size(), size_t(std::max(count, 0)));
    // The start values are reversed so that the first element replaces them. For an empty list or
    // a count of 0 or less they are returned as they stand, with negative width and height.
    DesignRect box { 100000, 100000, -100000, -100000 };
    double right = -100000, bottom = -100000;
    for (size_t i = 0; i < n; ++i) {
        box.left = std::min(box.left, double(list[i].Left));
        box.top = std::min(box.top, double(list[i].Top));
        right = std::max(right, double(list[i].Left) + list[i].Width);
        bottom = std::max(bottom, double(list[i].Top) + list[i].Height);
    }
    if (n > 0) {
        box.width = right - box.left;
        box.height = bottom - box.top;
    }
    return box;
}

// Where left changes, width changes by the opposite amount, which holds the right edge still; top
// and height pair up likewise. Handle 7 dragged by (50, 30) gives left +50, top +30, width -50 and
// height -30.
DesignRect designHandleChange(int16_t handle, double dx, double dy, const ReportElement& element)
{
    // Per handle: which of dx / dy goes into left, top, width and height, with its sign.
    struct Rule {
        double left, top, width, height; // factors of dx, dy, dx, dy
    };
    static constexpr Rule rules[8] = {
        { 0, 1, 0, -1 }, // 0 top centre
        { 0, 1, 1, -1 }, // 1 top right
        { 0, 0, 1, 0 }, // 2 right middle
        { 0, 0, 1, 1 }, // 3 bottom right
        { 0, 0, 0, 1 }, // 4 bottom centre
        { 1, 0, -1, 1 }, // 5 bottom left
        { 1, 0, -1, 0 }, // 6 left middle
        { 1, 1, -1, -1 }, // 7 top left
    };
    if (handle < 0 || handle > 7)
        return {};
    const Rule& rule = rules[handle];
    DesignRect change { rule.left * dx, rule.top * dy, rule.width * dx, rule.height * dy };
    // Stops the dragged edge at the opposite one. For width 400 and handle 6 dragged by 600, left
    // becomes 400 and width -400, a box of width 0 at the old right edge.
    change.left = std::min(change.left, double(element.Width));
    change.top = std::min(change.top, double(element.Height));
    change.width = std::max(change.width, -double(element.Width));
    change.height = std::max(change.height, -double(element.Height));
    if (ParGet(element.Props, QStringLiteral("vary")) == QLatin1String("1"))
        change.top = change.height = 0;
    if (ParGet(element.Props, QStringLiteral("varx")) == QLatin1String("1"))
        change.left = change.width = 0;
    return change;
}

int16_t designSetEdges(ReportArea& area, int16_t index, double position, double size, bool horizontal)
{
    if (index < 0 || index >= repElementsInUse(area))
        return 0;
    std::vector<bool> moving(area.Elements.size(), false);
    return geometrySetEdges(area, index, position, size, horizontal, moving);
}

// Follows one link per step, since an element holds at most one target per key. With links 2 to 5
// and 5 to 2, a walk from 2 is back after two steps and gives true; a walk from 1 into that loop
// never meets 1 and gives false.
bool designLinksCycle(const ReportArea& area, int16_t index, const QString& key)
{
    const int32_t count = repElementsInUse(area);
    if (index < 0 || index >= count)
        return false;
    int32_t v = index;
    // Links written by the designer never cycle elsewhere, but a file may hold such a loop away
    // from the element: after count steps the walk has visited every element it can reach.
    for (int32_t steps = 0; steps <= count; ++steps) {
        const double target = geometryLinkedId(area.Elements[size_t(v)], key);
        if (target <= 0)
            return false;
        v = repElementIndex(area, int32_t(target));
        if (v < 0)
            return false;
        if (v == index)
            return true;
    }
    return false;
}

int16_t designNeighbour(int16_t selected, int step, int count)
{
    if (count <= 0)
        return -1;
    // With 5 elements, 4 and step 1 gives 5 and wraps to 0. From no selection, -1, a step right
    // gives 0 and a step left gives -2, which wraps to 4.
    const int next = selected + step;
    if (next >= count)
        return 0;
    if (next < 0)
        return int16_t(count - 1);
    return int16_t(next);
}

} // namespace korva
