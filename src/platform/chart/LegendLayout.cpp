/*
 * Places the legend of an XY chart. A running offset walks over the data sets that have a name,
 * gives each a square swatch with its text beside it, and the box is then sized around them.
 * Nameless sets are passed over, so an entry carries its data set's index and must not be matched
 * by position.
 */
#include "platform/chart/ChartLayout.h"

#include "platform/chart/ChartText.h"

#include <QFontMetricsF>

#include <cmath>

namespace korva::chart {

namespace {

constexpr double swatchGap = 4; // between a swatch and its name
constexpr double entryGap = 8; // between entries side by side
constexpr double rowGap = 2; // between entries one below the other

} // namespace

LegendLayout layoutLegend(const XYChart& chart)
{
    LegendLayout legend;
    if (!chart.legend.shown)
        return legend;
    const Font& font = chart.legend.text.font;
    // The swatch follows the font: an ascent of 10 gives a square of 8 pixels.
    const double swatch = std::ceil(QFontMetricsF(toQFont(font)).ascent() * 0.8);
    const double inset = chart.legend.margin + 1; // the edge takes a pixel
    const QPointF origin = chart.legend.pos + QPointF(inset, inset);
    double x = 0, y = 0, width = 0, height = 0;
    for (int i = 0; i < int(chart.dataSets.size()); ++i) {
        const QString& name = chart.dataSets[size_t(i)].name;
        if (name.isEmpty())
            continue;
        const QSizeF text = measureText(font, name);
        const double rowHeight = qMax(text.height(), swatch);
        LegendEntry entry;
        entry.dataSet = i;
        entry.swatch = QRectF(origin.x() + x, origin.y() + y + (rowHeight - swatch) / 2, swatch, swatch);
        entry.text
            = placeText(font, name, QPointF(entry.swatch.right() + swatchGap, origin.y() + y + rowHeight / 2),
                0, Qt::AlignLeft | Qt::AlignVCenter);
        const double entryWidth = swatch + swatchGap + text.width();
        if (chart.legend.vertical) {
            width = qMax(width, entryWidth);
            // The height stops at this row, without the gap after it: two rows of 12 give 12 + 2 +
            // 12 = 26.
            height = y + rowHeight;
            y += rowHeight + rowGap;
        } else {
            width = x + entryWidth;
            height = qMax(height, rowHeight);
            x += entryWidth + entryGap;
        }
        legend.entries.push_back(entry);
    }
    // The inset counts on both sides, so a margin of 3 adds 2 * 4 = 8 to the width and to the
    // height.
    legend.box = QRectF(chart.legend.pos, QSizeF(width + 2 * inset, height + 2 * inset));
    return legend;
}

} // namespace korva::chart
