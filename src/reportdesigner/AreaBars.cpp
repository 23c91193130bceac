// The column of six area bars: each bar is a caption strip over a greyed drawing of its area,
// stacked in page order above and below the canvas, which covers the bar of the area shown.
#include "reportdesigner/AreaForm.h"

#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "platform/ui/Color.h"
#include "platform/ui/PictureBox.h"
#include "report/AreaRender.h"
#include "report/DesignMarks.h"
#include "report/ReportState.h"
#include "report/TextDrawing.h"
#include "store/Database.h"
#include "store/MenuImages.h"

#include <algorithm>

namespace korva {

namespace {

constexpr int32_t barCurrentStripColor = ui::rgb(230, 220, 255);
constexpr int32_t barBlueLine = ui::rgb(0, 0, 255);
constexpr int32_t barGreyCaption = ui::rgb(150, 150, 150);
constexpr int32_t barWhite = ui::rgb(255, 255, 255);

// The index in gReportAreas of the area in the slot of the style; an id that names no area is
// taken as the first area. -1 only when there is no area at all.
int32_t barSlotAreaIndex(const ReportStyle& style, int16_t slot)
{
    if (gDatabase.reportAreaCount <= 0)
        return -1;
    const int32_t index = repAreaIndex(style.AreaIds[size_t(slot)]);
    return index < 0 ? 0 : index;
}

} // namespace

void AreaForm::LayoutAreaBars(bool fullRedraw)
{
    if (CurStyle < 0 || CurStyle >= gDatabase.reportStyleCount)
        return;
    if (fullRedraw) {
        LastBarsStyleId = 0;
        LastBarsAreaIndex = 0;
    }
    const ReportStyle& style = gDatabase.reportStyles[size_t(CurStyle)];
    const double pageWidth = mathSafeVal(ParGet(style.Options, QStringLiteral("width")), true);
    gReportState.repGreyMode = true;
    OtherAreasWidth = -1;
    // The column's height: the caption strip of the area shown and the six bars, once each.
    BarsHeight = BarHeight;
    for (int16_t row = 0; row < reportStyleSlots; ++row) {
        const auto slot = int16_t(std::find(SlotRow.begin(), SlotRow.end(), row) - SlotRow.begin());
        const int32_t a = barSlotAreaIndex(style, slot);
        ui::PictureBox& bar = *ViewPicB(row);
        bar.ZOrder(1);
        if (style.Id != LastBarsStyleId || a == LastBarsAreaIndex || a == CurAreaIndex) {
            // Drawn twice as wide as the page, so that the renderer reports areas wider than it.
            bar.setWidth(2 * pageWidth);
            bar.setBackColor(barWhite);
            bar.Cls();
            DrawAreaBar(bar, slot);
            bar.setWidth(pageWidth);
        }
        BarsHeight += int32_t(bar.Height());
    }

    // Offsets for placing the bars around the canvas: above it, negative distances from the
    // canvas's top to each bar's top; below it, distances from the canvas's bottom.
    const int16_t c = SlotRow[size_t(CurSlot)];
    double above = -BarHeight;
    for (int16_t row = int16_t(c - 1); row >= 0; --row) {
        above -= ViewPicB(row)->Height();
        ViewPicB(row)->setTag(QString::number(above));
    }
    if (c == 0)
        ViewPicB(0)->setTag(QString::number(-BarHeight));
    double below = 0;
    for (int16_t row = int16_t(c + 1); row < reportStyleSlots; ++row) {
        ViewPicB(row)->setTag(QString::number(below));
        below += ViewPicB(row)->Height();
    }

    gReportState.repGreyMode = false;
    LastBarsAreaIndex = CurAreaIndex;
    LastBarsStyleId = style.Id;
}

int32_t AreaForm::DrawAreaBar(ui::PictureBox& bar, int16_t slot)
{
    const int32_t a = barSlotAreaIndex(gDatabase.reportStyles[size_t(CurStyle)], slot);
    const int32_t h = BarHeight + (a >= 0 ? gDatabase.reportAreas[size_t(a)].Height : 0);
    // The bar takes its final height before it is drawn, so that the drawing is kept whole.
    bar.setHeight(glClamp(h, 0, MaxViewHeight));
    const bool current = slot == CurSlot;
    if (!current && a >= 0) {
        // The elements leave their fonts on the bar; the caption keeps the bar's own.
        const QFont captionFont = bar.drawFont();
        const RepExtent drawn = repRenderArea(bar, gDatabase.reportAreas[size_t(a)], 0,
            int32_t(BarHeight - SlotViewOffsets[size_t(slot)]), {}, true, false, 0);
        OtherAreasWidth = std::max(OtherAreasWidth, drawn.width);
        bar.setDrawFont(captionFont);
    }

    const double px = gProgram.twipsPerPixelX;
    const double py = gProgram.twipsPerPixelY;
    bar.Line(0, 0, bar.ScaleWidth(), BarHeight + 2 * py, current ? barCurrentStripColor : barWhite,
        ui::LineKind::FilledBox);
    bar.Line(0, 0, bar.ScaleWidth(), 0, 0);
    bar.Line(0, 2 * py, bar.ScaleWidth(), 2 * py, 0);
    if (current)
        bar.Line(0, py, bar.ScaleWidth(), py, barBlueLine);
    bar.setFontBold(current);
    bar.setForeColor(current ? 0 : barGreyCaption);
    bar.PaintPicture(menuImage(current ? QStringLiteral("arsel") : QStringLiteral("arnosel")), 0, 3 * py);
    repDrawText(bar, 14 * px, 3 * py, txGetText(1555, slot), QString(), -1, repAlignLeft);
    return h;
}

void AreaForm::ViewPicB_MouseMove(int16_t, int16_t, int16_t, double x, double y)
{
    BarMouseX = float(x);
    BarMouseY = float(y);
}

void AreaForm::ViewPicB_Click(int16_t index)
{
    if (CurStyle < 0 || CurStyle >= gDatabase.reportStyleCount)
        return;
    const auto slot = int16_t(std::find(SlotRow.begin(), SlotRow.end(), index) - SlotRow.begin());
    if (slot >= reportStyleSlots)
        return;
    OpenArea(gDatabase.reportStyles[size_t(CurStyle)].AreaIds[size_t(slot)], false);
    const int16_t i = HitTest(BarMouseX, BarMouseY - BarHeight);
    if (i == -1)
        return;
    SelIndex = i;
    ShowElProps();
    PlaceHandles();
    suSafeSetFocus(ViewPic);
}

} // namespace korva
