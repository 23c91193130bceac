/*
 * Draws the designer's marks around one element's box, reading the area without changing it. The
 * box arrives in target coordinates with the view offset already applied, while anchors are looked
 * up in the area at their stored coordinates, so their vertical positions have VIEW_DY subtracted
 * before the two are compared or joined. Size markers and connectors come first and the selection
 * frame last, over the other marks. Grey mode turns the connectors grey and leaves out the corner
 * marks.
 */
#include "report/DesignMarks.h"

#include "base/FontText.h"
#include "base/MeasureUnits.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/Fonts.h"
#include "platform/ui/Color.h"
#include "platform/ui/DrawTarget.h"
#include "report/AreaRender.h"
#include "report/Figures.h"
#include "report/ReportState.h"
#include "report/TextDrawing.h"

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

constexpr int32_t designMarkColor = ui::rgb(200, 0, 0);
constexpr int32_t designMarkGrey = ui::rgb(150, 150, 150);
constexpr int32_t designSelectionColor = ui::rgb(255, 0, 0);
// How far left of (above) the element a connector bends when the edges do not line up (twips).
constexpr double designConnectorBend = 150;
// Slightly shorter than the 150 twips of a bent connector's last leg.
constexpr double designArrowLength = 140;

// The kinds are those repElementCaption names: text is grey, field data and formulas are blue,
// special values are red, and images, figures and unknown kinds are black.
int32_t cornerMarkColor(int16_t kind)
{
    switch (kind) {
    case 0:
        return ui::rgb(150, 150, 150);
    case 1:
    case 2:
        return ui::rgb(0, 0, 255);
    case 3:
        return ui::rgb(255, 0, 0);
    default:
        return ui::rgb(0, 0, 0);
    }
}

void drawHorizontalAnchor(ui::DrawTarget& target, const ReportElement& anchor, double x, double y, double h,
    int32_t color)
{
    const double sy = gProgram.twipsPerPixelY;
    // Only vertical coordinates carry the view offset, so the anchor's right edge is used as
    // stored.
    const double edge = double(anchor.Left) + anchor.Width;
    // The centre is rounded down to a whole pixel: at 15 twips per pixel, 1000 becomes 990. The
    // short bar drawn there marks the anchored edge, reaching two pixels up and down.
    const double centreY = std::floor((anchor.Top + anchor.Height / 2.0 - gReportState.VIEW_DY) / sy) * sy;
    target.Line(edge, centreY + 2 * sy, edge, centreY - 2 * sy, color);
    // When both bottoms line up, one level line at the element's middle is enough. Otherwise the
    // connector slants from the anchor to a point left of the element and runs level from there,
    // so the arrow head meets the element straight on.
    if (anchor.Top + anchor.Height - gReportState.VIEW_DY != y + h) {
        target.Line(x - designConnectorBend, y + h / 2, edge, centreY, color);
        target.Line(x - designConnectorBend, y + h / 2, x, y + h / 2, color);
    } else {
        target.Line(edge, y + h / 2, x, y + h / 2, color);
    }
    repDrawArrowHead(target, x, y + h / 2, designArrowLength, 180, color);
}

void drawVerticalAnchor(ui::DrawTarget& target, const ReportElement& anchor, double x, double y, double w,
    int32_t color)
{
    const double sx = gProgram.twipsPerPixelX;
    // The vertical case mirrors the horizontal one: it starts at the anchor's bottom edge, shifted
    // by the view offset, and ends at the middle of the element's top.
    const double edge = anchor.Top + anchor.Height - gReportState.VIEW_DY;
    const double centreX = std::floor((anchor.Left + anchor.Width / 2.0) / sx) * sx;
    target.Line(centreX + 2 * sx, edge, centreX - 2 * sx, edge, color);
    // Here the right edges are compared. When they match, the line goes directly between the two
    // middles, and slants if the widths differ.
    if (x + w == double(anchor.Left) + anchor.Width) {
        target.Line(centreX, edge, x + w / 2, y, color);
    } else {
        target.Line(x + w / 2, y - designConnectorBend, centreX, edge, color);
        target.Line(x + w / 2, y - designConnectorBend, x + w / 2, y, color);
    }
    repDrawArrowHead(target, x + w / 2, y, designArrowLength, 270, color);
}

void drawCornerMarks(ui::DrawTarget& target, double x, double y, double w, double h, int32_t color)
{
    // Arms are five pixels long but shrink on small boxes: at 15 twips per pixel a width of 600
    // gives 75, a width of 150 only 50. At a third of the width and a fifth of the height, arms
    // from opposite corners cannot meet.
    const double a = std::min(w / 3, 5.0 * gProgram.twipsPerPixelX);
    const double b = std::min(h / 5, 5.0 * gProgram.twipsPerPixelY);
    target.Line(x, y, x + a, y, color);
    target.Line(x, y, x, y + b, color);
    target.Line(x + w, y, x + w - a, y, color);
    target.Line(x + w, y, x + w, y + b, color);
    target.Line(x, y + h, x + a, y + h, color);
    target.Line(x, y + h, x, y + h - b, color);
    target.Line(x + w, y + h, x + w - a, y + h, color);
    target.Line(x + w, y + h, x + w, y + h - b, color);
}

} // namespace

void repDrawDesignMarks(ui::DrawTarget& target, ReportArea& area, int32_t elementIndex, int32_t x, int32_t y,
    int32_t width, int32_t height)
{
    if (elementIndex < 0 || size_t(elementIndex) >= area.Elements.size())
        return;
    const ReportElement& element = area.Elements[size_t(elementIndex)];
    const QString& props = element.Props;
    const double w = width;
    const double h = height;
    // The fill style is put back after the frame is drawn, but the font and draw width set here
    // stay on the target after the call.
    target.setDrawFont(fontOver(suTextToFont(gProgram.defaultFont), target.drawFont()));
    // The width marker sits at the right edge and the height marker at the bottom edge, each on
    // the side that moves with the content.
    if (ParGet(props, QStringLiteral("varx")) == QLatin1String("1"))
        repDrawText(target, x + w, y, QStringLiteral("*w*"), QStringLiteral("comm"), -1, 0);
    if (ParGet(props, QStringLiteral("vary")) == QLatin1String("1"))
        repDrawText(target, x, y + h, QStringLiteral("*h*"), QStringLiteral("comm"), -1, 0);

    const int32_t color = gReportState.repGreyMode ? designMarkGrey : designMarkColor;
    target.setDrawWidth(1);
    // An anchor that names no other element of the area is no anchor: the element stays where it
    // was designed, and no connector is drawn.
    if (const int32_t anchor = repAnchorIndex(area, elementIndex, QStringLiteral("alignx")); anchor >= 0)
        drawHorizontalAnchor(target, area.Elements[size_t(anchor)], x, y, h, color);
    if (const int32_t anchor = repAnchorIndex(area, elementIndex, QStringLiteral("aligny")); anchor >= 0)
        drawVerticalAnchor(target, area.Elements[size_t(anchor)], x, y, w, color);

    // The label shows the stored page coordinates in measuring units, whereas the marks themselves
    // stay at the element's place in the area.
    if (ParGet(props, QStringLiteral("absolutepos")) == QLatin1String("1")) {
        const QString position = QStringLiteral("ABS POS: ")
            + glTwipsToUnitText(mathSafeVal(ParGet(props, QStringLiteral("absoluteposx")), false), false)
            + QStringLiteral(", ")
            + glTwipsToUnitText(mathSafeVal(ParGet(props, QStringLiteral("absoluteposy")), false), true);
        repDrawText(target, x, y + h, position, QStringLiteral("comm"), -1, 0);
    }

    if (!gReportState.repGreyMode)
        drawCornerMarks(target, x, y, w, h, cornerMarkColor(element.Kind));

    // The area is compared as well as the element id, so an element with the same id in another
    // area gets no frame.
    if (gReportState.repDesignSelection.areaId == area.Id
        && gReportState.repDesignSelection.elementIds.contains(element.Id)) {
        const int16_t fillStyle = target.FillStyle();
        target.setFillStyle(1);
        target.Line(x, y, x + w, y + h, designSelectionColor, ui::LineKind::Box);
        target.setFillStyle(fillStyle);
    }
}

} // namespace korva
