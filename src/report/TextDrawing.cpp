#include "report/TextDrawing.h"

#include "platform/ui/DrawTarget.h"

namespace korva {

bool gRepUsePrinterMetrics = false;
bool gRepGreyMode = false;

namespace {
constexpr int32_t commentBoxColor = 0xCBC0FF; // pink
} // namespace

void repDrawText(ui::DrawTarget& target, double x, double y, const QString& text, const QString& style,
    int32_t color, int16_t alignment)
{
    const int32_t foreColor = target.ForeColor();
    if (color != -1)
        target.setForeColor(color);
    double lineTop = y;
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        const double width = target.TextWidth(line);
        const double height = target.TextHeight(line.isEmpty() ? QStringLiteral("X") : line);
        double left = x;
        if (alignment == 1)
            left = x - width;
        else if (alignment == 2)
            left = x - width / 2;
        if (style == QLatin1String("comm"))
            target.Line(left, lineTop, left + width, lineTop + height, commentBoxColor, ui::LineKind::FilledBox);
        target.setCurrentX(left);
        target.setCurrentY(lineTop);
        target.Print(line, false);
        lineTop += height;
    }
    target.setForeColor(foreColor);
}

} // namespace korva
