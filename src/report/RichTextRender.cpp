#include "report/RichTextRender.h"

#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/TextRange.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>

#include <cmath>

namespace korva {
namespace {

constexpr int32_t firstProbe = 4000;
// 4000 twips doubled 16 times is some 45 km of text: more than any report holds, and
// still within 32 bits when the bisection adds two bounds.
constexpr int32_t highestProbe = firstProbe << 16;
constexpr int32_t bisectionStop = 20;
constexpr int32_t shortTextHeight = 50;

int32_t roundHalfEven(double v)
{
    return static_cast<int32_t>(std::nearbyint(v)); // the default rounding mode: halves to even
}

// What a picture's text height of the whole plain text gives in the text's fonts, for
// texts too short for the probing to tell apart.
int32_t heightByFonts(const QTextDocument& doc, QPaintDevice& picture)
{
    int lines = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        lines += 1 + int(b.text().count(QChar::LineSeparator));
    const double dpi = picture.logicalDpiY() > 0 ? picture.logicalDpiY() : 96;
    double highest = 0;
    QString family;
    double size = -1;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            QFont font = doc.defaultFont();
            const QStringList families = f.property(QTextFormat::FontFamilies).toStringList();
            if (!families.isEmpty())
                font.setFamilies(families);
            if (f.fontPointSize() > 0)
                font.setPointSizeF(f.fontPointSize());
            if (font.family() == family && font.pointSizeF() == size)
                continue;
            family = font.family();
            size = font.pointSizeF();
            highest = std::max(highest, lines * QFontMetricsF(font, &picture).height() * 1440.0 / dpi);
        }
    }
    return static_cast<int32_t>(std::lround(highest));
}

} // namespace

int32_t rtfProbeHeight(const std::function<bool(int32_t bottom)>& fitsWhole)
{
    int32_t lo = 0;
    int32_t hi = firstProbe;
    while (!fitsWhole(hi) && hi < highestProbe) {
        lo = hi;
        hi *= 2;
    }
    int32_t mid = 0;
    bool fitted = false;
    do {
        mid = roundHalfEven((lo + hi) / 2.0);
        fitted = fitsWhole(mid);
        (fitted ? hi : lo) = mid;
    } while (std::abs(mid - (lo + hi) / 2.0) >= bisectionStop);
    return fitted ? mid : mid + bisectionStop;
}

int32_t rtfMeasureHeight(const richtext::RichTextBox& box, int32_t width, QPaintDevice& picture)
{
    const QTextDocument& doc = *box.document();
    const richtext::TextRange range(doc, picture, width);
    const int32_t length = range.length();
    int32_t height = rtfProbeHeight([&](int32_t bottom) { return range.fit(0, bottom) >= length; });
    if (height < shortTextHeight && length > 0)
        height = std::max(height, heightByFonts(doc, picture));
    return height;
}

int32_t rtfDrawRange(const richtext::RichTextBox& box, QPainter& dc, int32_t left, int32_t top,
                     int32_t width, int32_t height, int32_t first)
{
    QPaintDevice* device = dc.device();
    if (!device)
        return first;
    const richtext::TextRange range(*box.document(), *device, width);
    return range.draw(dc, QRect(left, top, width, height), first);
}

} // namespace korva
