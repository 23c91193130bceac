/*
 * Measures and prints texts on a drawing target in twips. repDrawText takes its sizes from
 * repTextExtent, which asks a page target directly and goes through font metrics for other
 * targets, so alignment, marker box and line advance follow the same measurement. A text with line
 * breaks is split, and its parts go through repDrawText again, one below the other. The remaining
 * functions turn the cursor position into twips, set a flag in gReportState and expand the text
 * formula held in a parameter.
 */
#include "report/TextDrawing.h"

#include "actions/TextFormulaVars.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "platform/ui/Color.h"
#include "platform/ui/DrawTarget.h"
#include "report/ReportState.h"

#include <QCursor>
#include <QFontMetricsF>

namespace korva {

void repTextExtent(const ui::DrawTarget& target, const QString& text, double& width, double& height)
{
    if (target.isPage()) {
        // A page's scale is twips, measured with the fonts at the device's resolution.
        width = target.TextWidth(text);
        height = target.TextHeight();
        return;
    }
    // QFontMetricsF measures in pixels, so both results are turned into twips: 40 pixels at 15
    // twips per pixel make 600.
    const QFontMetricsF metrics(target.drawFont());
    width = metrics.horizontalAdvance(text) * target.twipsPerPixelX();
    height = metrics.height() * target.twipsPerPixelY();
}

void repDrawText(ui::DrawTarget& target, double x, double y, const QString& text, const QString& style,
    int32_t color, int16_t alignment)
{
    static const QString lineBreak = QStringLiteral("\r\n");
    if (text.contains(lineBreak)) {
        double lineTop = y;
        for (const QString& part : text.split(lineBreak)) {
            const QString line = part.isEmpty() ? QStringLiteral(" ") : part;
            double width = 0;
            double height = 0;
            repTextExtent(target, line, width, height);
            repDrawText(target, x, lineTop, line, style, color, alignment);
            lineTop += height;
        }
        return;
    }
    double width = 0;
    double height = 0;
    repTextExtent(target, text, width, height);
    double left = x;
    // Centring adds half the free width to x: a text 1000 wide on a target 5000 wide, with x 200,
    // starts at 2200.
    if (alignment == repAlignCentre || alignment == repAlignCentre2)
        left = x + (target.ScaleWidth() - width) / 2;
    else if (alignment == repAlignRight)
        left = x + target.ScaleWidth() - width - 5.0 * gProgram.twipsPerPixelX;
    if (style == QLatin1String("comm")) {
        target.setForeColor(gReportState.repGreyMode ? ui::rgb(150, 150, 150) : ui::rgb(0, 0, 0));
        const int32_t box = gReportState.repGreyMode ? ui::rgb(230, 230, 230) : ui::rgb(255, 200, 200);
        target.Line(left, y, left + width, y + height, box, ui::LineKind::FilledBox);
    }
    // Read after the marker box is drawn, so what is restored below is the black or grey set
    // there.
    const int32_t foreColor = target.ForeColor();
    if (color != -1)
        target.setForeColor(color);
    target.setCurrentX(left);
    target.setCurrentY(y);
    target.Print(text, false);
    if (color != -1)
        target.setForeColor(foreColor);
}

void repCursorPosTwips(double& x, double& y)
{
    const QPoint position = QCursor::pos();
    x = double(position.x()) * gProgram.twipsPerPixelX;
    y = double(position.y()) * gProgram.twipsPerPixelY;
}

void repSetRenderFlags(bool usePrinterMetrics)
{
    gReportState.repUsePrinterMetrics = usePrinterMetrics;
}

QString repParGetExpanded(const QString& par, const QString& key, const RecordData& record, const VarStore& vars)
{
    return ieExpandTextFormula(ParGet(par, key), record, vars);
}

} // namespace korva
