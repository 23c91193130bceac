#include "report/TextBlocks.h"

#include "platform/ui/DrawTarget.h"

#include <QStringList>

#include <algorithm>

namespace korva {

namespace {

// The lines of one paragraph broken at blanks so that each fits the width; a word wider than
// the width keeps a line of its own.
QStringList wrapParagraph(const ui::DrawTarget& target, const QString& paragraph, double width)
{
    QStringList lines;
    QString line;
    for (const QString& word : paragraph.split(QLatin1Char(' '))) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && target.TextWidth(longer) > width) {
            lines.append(line);
            line = word;
        } else {
            line = longer;
        }
    }
    lines.append(line);
    return lines;
}

} // namespace

QSizeF repDrawTextBlock(ui::DrawTarget& target, const QString&, double x, double y, double width, double height,
    const QString& text, int32_t color, int16_t alignment, bool measureOnly)
{
    if (width < target.TextWidth(QStringLiteral("aaa")))
        return {};
    const int32_t foreColor = target.ForeColor();
    if (color != -1)
        target.setForeColor(color);
    double used = 0;
    double widest = 0;
    bool full = false;
    for (const QString& paragraph : text.split(QStringLiteral("\r\n"))) {
        for (const QString& line : wrapParagraph(target, paragraph, width)) {
            const double lineHeight = target.TextHeight(line.isEmpty() ? QStringLiteral("X") : line);
            // The first line is always drawn; a further one only while it ends within the height.
            full = used > 0 && used + lineHeight > height;
            if (full)
                break;
            const double lineWidth = target.TextWidth(line);
            widest = std::max(widest, lineWidth);
            if (!measureOnly) {
                double left = x;
                if (alignment == 1)
                    left = x + width - lineWidth;
                else if (alignment == 2)
                    left = x + (width - lineWidth) / 2;
                target.setCurrentX(left);
                target.setCurrentY(y + used);
                target.Print(line, false);
            }
            used += lineHeight;
        }
        if (full)
            break;
    }
    target.setForeColor(foreColor);
    return {widest, used};
}

} // namespace korva
