/*
 * Draws or measures one report area, working in twips. repRenderArea puts two copies of the area
 * into gReportState: renderArea, which is changed as sizes and positions are settled, and
 * renderAreaDesign, which keeps the designed boxes. Content sizes are settled first, because an
 * anchored element is placed from its anchor's final size; then each element is aligned, tested
 * against the group bands, shifted and drawn. The copies are shared state, so another
 * repRenderArea call before the first one ends would replace them.
 */
#include "report/AreaRender.h"

#include "actions/commands/WholeNumber.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "platform/ui/DrawTarget.h"
#include "platform/ui/Scale.h"
#include "report/ElementRender.h"
#include "report/Printers.h"
#include "report/ReportState.h"
#include "report/TextDrawing.h"
#include "store/ReportModel.h"

#include <QPrinter>
#include <QVarLengthArray>

#include <algorithm>
#include <limits>

namespace korva {

namespace {

int32_t areaElementsInUse(const ReportArea& area)
{
    // The stored count is not relied on alone: a negative count reads as 0, and one above the
    // vector's size is cut to that size.
    return std::clamp<int32_t>(area.ElementCount, 0, int32_t(area.Elements.size()));
}

// Sums are made in 64 bits and pinned to the 32-bit limits here, so an extreme coordinate ends at
// the limit instead of wrapping to the other sign.
int32_t areaTwips(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

double areaKeyNumber(const QString& props, const QString& key)
{
    return mathSafeVal(ParGet(props, key), false);
}

// Marks of the elements of an area, on the stack for any usual area.
using AnchorVisits = QVarLengthArray<char, 64>;

// Resolves one axis of element i, following its anchor first; visiting marks the elements whose
// resolution is under way on this axis, so a chain that comes back to one of them ends there.
int32_t resolveAnchoredAxis(int32_t i, bool horizontal, AnchorVisits& visiting)
{
    ReportElement& element = gReportState.renderArea.Elements[size_t(i)];
    const QString key = horizontal ? QStringLiteral("alignx") : QStringLiteral("aligny");
    const int32_t stored = horizontal ? element.Left : element.Top;
    if (ParGet(element.Props, key).isEmpty())
        return stored; // no anchor, the usual case: nothing to resolve or to clear
    // The key holds an element id, not an index, so it is looked up in the working copy.
    const int32_t anchor = repAnchorIndex(gReportState.renderArea, i, key);
    // Example of a loop: A is anchored to B and B to A. Resolving A marks A and goes on to B; B
    // finds A marked, drops its own anchor and keeps its stored coordinate, and A is then placed
    // from B. The marks also limit the recursion to the number of elements.
    if (anchor < 0 || visiting[size_t(anchor)]) {
        ParSet(element.Props, key, QString());
        return stored;
    }
    visiting[size_t(i)] = 1;
    const int32_t anchorPos = resolveAnchoredAxis(anchor, horizontal, visiting);
    visiting[size_t(i)] = 0;
    // The gap comes from the designed boxes, but the anchor's size comes from the working copy,
    // where it may have grown.
    const ReportElement& anchorNow = gReportState.renderArea.Elements[size_t(anchor)];
    const ReportElement& designed = gReportState.renderAreaDesign.Elements[size_t(i)];
    const ReportElement& anchorDesigned = gReportState.renderAreaDesign.Elements[size_t(anchor)];
    // The element keeps the designed gap between the anchor's far edge and its own near edge.
    const int64_t gap = horizontal
        ? int64_t(designed.Left) - anchorDesigned.Left - anchorDesigned.Width
        : int64_t(designed.Top) - anchorDesigned.Top - anchorDesigned.Height;
    // Example: the anchor was designed at 100 with width 400 and the element at 600, so the gap is
    // 100. If the anchor still starts at 100 but its content made it 700 wide, the element moves
    // to 100 + 700 + 100 = 900. Overlapping boxes give a negative gap, which is kept too.
    const int32_t pos = areaTwips(int64_t(anchorPos) + (horizontal ? anchorNow.Width : anchorNow.Height) + gap);
    ReportElement& settled = gReportState.renderArea.Elements[size_t(i)];
    // An empty key marks the axis as settled, so elements anchored to this one take the stored
    // position without walking the chain again.
    ParSet(settled.Props, key, QString());
    (horizontal ? settled.Left : settled.Top) = pos;
    return pos;
}

// Twips per pixel of the printer the print dialog measures on.
double printerTwipsPerPixel(bool horizontal)
{
    QPrinter& printer = currentPrinter();
    // An inch has 1440 twips, so 600 dots per inch give 2.4 twips per pixel. The lower limit of 1
    // prevents a division by zero.
    return 1440.0 / std::max(1, horizontal ? printer.logicalDpiX() : printer.logicalDpiY());
}

void setRenderTwipsPerPixel(ui::DrawTarget& target, bool design)
{
    // Two resolutions are kept: the repTwipsPerPixel pair belongs to the surface drawn on, the
    // repMeasureTwipsPerPixel pair to measuring.
    if (target.isPage()) {
        gReportState.repTwipsPerPixelX = target.twipsPerPixelX();
        gReportState.repTwipsPerPixelY = target.twipsPerPixelY();
        target.setFontTransparent(true);
    } else {
        gReportState.repTwipsPerPixelX = gProgram.twipsPerPixelX;
        gReportState.repTwipsPerPixelY = gProgram.twipsPerPixelY;
    }
    // The designer measures by the screen and a page by itself. A preview on screen measures by
    // the printer although it draws by the screen, so its measured sizes follow the printer's
    // resolution.
    if (design) {
        gReportState.repMeasureTwipsPerPixelX = gProgram.twipsPerPixelX;
        gReportState.repMeasureTwipsPerPixelY = gProgram.twipsPerPixelY;
    } else if (target.isPage()) {
        gReportState.repMeasureTwipsPerPixelX = gReportState.repTwipsPerPixelX;
        gReportState.repMeasureTwipsPerPixelY = gReportState.repTwipsPerPixelY;
    } else {
        gReportState.repMeasureTwipsPerPixelX = printerTwipsPerPixel(true);
        gReportState.repMeasureTwipsPerPixelY = printerTwipsPerPixel(false);
    }
}

// Content sizes: elements whose width or height follows their content are measured and take
// that size plus their inner margins. Measuring is never cut to a page slot.
void sizeElementsToContent(ui::DrawTarget& target, const QStringList& values, const std::vector<int32_t>& numbers,
    int32_t count)
{
    // The flag is off only while measuring and is put back at the end, since repRenderArea reads
    // it later to shift slices.
    const bool drawingRecords = gReportState.repDrawingRecords;
    gReportState.repDrawingRecords = false;
    for (int32_t i = 0; i < count; ++i) {
        // The flags and margins are read from the design copy, because the loop clears varx and
        // vary in the working copy as it settles each size.
        const QString& designProps = gReportState.renderAreaDesign.Elements[size_t(i)].Props;
        const bool widthFollows = ParGet(designProps, QStringLiteral("varx")) == QLatin1String("1");
        const bool heightFollows = ParGet(designProps, QStringLiteral("vary")) == QLatin1String("1");
        if (!widthFollows && !heightFollows)
            continue;
        const ReportElement box = gReportState.renderArea.Elements[size_t(i)];
        const RepExtent content = repRenderElement(target, gReportState.renderArea, i, box.Left, box.Top,
            box.Width, box.Height, repElementValueText(values, numbers, i), false, true);
        ReportElement& element = gReportState.renderArea.Elements[size_t(i)];
        if (widthFollows) {
            // Content 1200 wide with margins of 50 and 60 gives a box 1310 wide. A height that
            // does not follow the content keeps its designed value.
            element.Width = wholeNumberOf(content.width
                + areaKeyNumber(designProps, QStringLiteral("margin0"))
                + areaKeyNumber(designProps, QStringLiteral("margin1")));
            ParSet(element.Props, QStringLiteral("varx"), QString());
        }
        if (heightFollows) {
            element.Height = wholeNumberOf(content.height
                + areaKeyNumber(designProps, QStringLiteral("margin2"))
                + areaKeyNumber(designProps, QStringLiteral("margin3")));
            ParSet(element.Props, QStringLiteral("vary"), QString());
        }
    }
    gReportState.repDrawingRecords = drawingRecords;
}

} // namespace

int32_t repAnchorIndex(const ReportArea& area, int32_t index, const QString& key)
{
    if (index < 0 || index >= areaElementsInUse(area))
        return -1;
    const int32_t anchorId
        = wholeNumberOf(mathSafeVal(ParGet(area.Elements[size_t(index)].Props, key), false));
    // Id 0 stands for no anchor. An element that names itself also gets -1, so callers never see
    // an element as its own anchor.
    if (anchorId == 0)
        return -1;
    const int32_t anchor = repElementIndex(area, anchorId);
    return anchor == index ? -1 : anchor;
}

QString repElementValueText(const QStringList& values, const std::vector<int32_t>& numbers, int32_t index)
{
    // Value numbers start at 1, and 0 marks an element without a value. A number beyond the end of
    // the list gives an empty text, because QStringList::value checks the range.
    if (index < 0 || size_t(index) >= numbers.size() || numbers[size_t(index)] <= 0)
        return {};
    return values.value(numbers[size_t(index)] - 1);
}

void repResolveAlignment(int32_t index, int32_t& x, int32_t& y, const QString& axis)
{
    // The designed boxes are read at the same indexes as the working ones, so a shorter design
    // copy ends the call with x and y untouched.
    if (index < 0 || index >= areaElementsInUse(gReportState.renderArea)
        || gReportState.renderAreaDesign.Elements.size() < gReportState.renderArea.Elements.size())
        return;
    AnchorVisits visiting(qsizetype(gReportState.renderArea.Elements.size()), 0);
    if (axis != QLatin1String("y"))
        x = resolveAnchoredAxis(index, true, visiting);
    if (axis == QLatin1String("x"))
        return;
    std::fill(visiting.begin(), visiting.end(), 0);
    y = resolveAnchoredAxis(index, false, visiting);
}

RepExtent repRenderArea(ui::DrawTarget& target, ReportArea& area, int32_t x, int32_t y, const QStringList& values,
    bool design, bool measureOnly, int32_t groupMark)
{
    const int32_t count = std::max<int32_t>(area.ElementCount, 0);
    if (int64_t(area.Elements.size()) < count)
        return {}; // a damaged area: fewer elements than it counts
    std::vector<int32_t> numbers(size_t(count), 0);
    // Numbers follow the order of the value elements: if only elements 1 and 3 take values, they
    // get numbers 1 and 2 and read values[0] and values[1]. In design all numbers stay 0, so no
    // value texts are passed on.
    if (!design) {
        int32_t number = 0;
        for (int32_t i = repNextValueElement(area, 0); i >= 0; i = repNextValueElement(area, i + 1))
            numbers[size_t(i)] = ++number;
    }
    // This has to come before the copies are made, so that the caller's area and both copies agree
    // on the corrected coordinates.
    for (int32_t i = 0; i < count; ++i) {
        ReportElement& element = area.Elements[size_t(i)];
        element.Left = std::max(element.Left, 0);
        element.Top = std::max(element.Top, 0);
    }
    gReportState.renderArea = area;
    gReportState.renderAreaDesign = area;
    if (auto* scaled = dynamic_cast<ui::Scaled*>(&target))
        scaled->setScaleMode(ui::Unit::Twips);
    setRenderTwipsPerPixel(target, design);
    if (!design)
        sizeElementsToContent(target, values, numbers, count);

    // The two lines split the area by element top: above line0 is the group header, below line1
    // the group footer, and from line0 to line1 inclusive the record itself.
    const int32_t line0 = wholeNumberOf(areaKeyNumber(gRepStyle.Options, QStringLiteral("group_line0")));
    const int32_t line1 = wholeNumberOf(areaKeyNumber(gRepStyle.Options, QStringLiteral("group_line1")));
    const bool headerIncluded = (groupMark & RepGroupMark::First) != 0;
    const bool footerIncluded = (groupMark & RepGroupMark::Last) != 0;
    bool hasHeader = false;
    for (int32_t i = 0; i < count; ++i)
        hasHeader = hasHeader || gReportState.renderArea.Elements[size_t(i)].Top < line0;
    const bool groupsOnly
        = !design && gReportState.repShowGroups && area.Id == gRepStyle.AreaIds[RepSlot::Record];

    RepExtent used;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t top = gReportState.renderArea.Elements[size_t(i)].Top;
        // A non-zero mark without the First and Last bits leaves just the record band. Elements
        // skipped here add nothing to the size returned.
        if (groupMark != 0 && ((top < line0 && !headerIncluded) || (top > line1 && !footerIncluded)))
            continue;
        // When only groups are shown, the record band is left out.
        if (groupsOnly && top >= line0 && top <= line1)
            continue;
        int32_t ex = 0;
        int32_t ey = 0;
        repResolveAlignment(i, ex, ey, QString());
        int64_t shiftedY = ey;
        // Without a header above it, the record band moves up to the area's top: with line0 at
        // 600, an element at 700 lands at 100.
        if ((!design && !hasHeader) || (groupMark != 0 && !headerIncluded))
            shiftedY -= line0;
        // The footer closes the space of the omitted record band: with lines at 600 and 1500 it
        // moves up by 900.
        if (groupsOnly && top > line1)
            shiftedY -= int64_t(line1) - line0;
        const ReportElement& box = gReportState.renderArea.Elements[size_t(i)];
        // The extent is taken relative to the area's origin, before the slice shift and fixed page
        // positions, so neither of them changes the size reported.
        used.width = std::max(used.width, areaTwips(int64_t(ex) + box.Width));
        used.height = std::max(used.height, areaTwips(shiftedY + box.Height));
        if (measureOnly)
            continue; // the place to draw at is not needed
        // Each later slice shows the record further up. With a body height of 10000 and an overlap
        // of 100, slice 2 is moved up by 9900 * 2 = 19800, so neighbouring slices share a strip of
        // 100.
        if (gReportState.repDrawingRecords)
            shiftedY
                -= (int64_t(gReportState.repBodyHeight) - reportSliceOverlap) * gReportState.repSliceIndex;
        int32_t drawX = areaTwips(int64_t(ex) + x);
        int32_t drawY = areaTwips(shiftedY + y);
        // A fixed position replaces the area's origin, the band shifts and the slice shift alike;
        // the designer still draws the element at its place in the area.
        if (!design && wholeNumberOf(areaKeyNumber(box.Props, QStringLiteral("absolutepos"))) == 1) {
            drawX = wholeNumberOf(areaKeyNumber(box.Props, QStringLiteral("absoluteposx")));
            drawY = wholeNumberOf(areaKeyNumber(box.Props, QStringLiteral("absoluteposy")));
        }
        // The size the area takes comes from the boxes: no drawn width is wanted.
        repRenderElement(target, area, i, drawX, drawY, box.Width, box.Height,
            repElementValueText(values, numbers, i), design, false, false);
    }
    return used;
}

} // namespace korva
