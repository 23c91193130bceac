/*
 * Fits a cell's text to a width by measuring it with font metrics: plain text goes through
 * elidedToWidth at its own size, while anything numeric goes through numberFittedToWidth, which
 * may ask for a smaller scale.
 */
#include "platform/grid/CellLine.h"

#include "common/ElideText.h"
#include "common/NumberFit.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace korva::grid {

namespace {

QFont scaledFont(const QFont& font, double scale)
{
    QFont scaled = font;
    // pointSizeF() is -1 for a font set in pixels, which is then scaled by its pixel size;
    // setPixelSize needs at least 1.
    if (font.pointSizeF() > 0)
        scaled.setPointSizeF(font.pointSizeF() * scale);
    else
        scaled.setPixelSize(std::max(1, int(std::floor(font.pixelSize() * scale))));
    return scaled;
}

} // namespace

CellLine cellLine(const QString& text, bool numberColumn, const QFont& font, int width)
{
    if (!numberColumn && !readsAsNumber(text)) {
        const QFontMetricsF metrics(font);
        if (metrics.horizontalAdvance(text) <= width)
            return {text, font};
        return {elidedToWidth(text, width, [&metrics](const QString& shown) { return metrics.horizontalAdvance(shown); }),
            font};
    }
    const FittedNumber fitted = numberFittedToWidth(text, width, [&font](const QString& shown, double scale) {
        return QFontMetricsF(scale == 1 ? font : scaledFont(font, scale)).horizontalAdvance(shown);
    });
    return {fitted.text, fitted.scale == 1 ? font : scaledFont(font, fitted.scale)};
}

} // namespace korva::grid
