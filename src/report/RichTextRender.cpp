/*
 * Finds how tall a rich text is at a given width and lays it out piece by piece into rectangles.
 * Measuring builds one layout on the picture's device and tries it with growing, then narrowing
 * heights; texts too short for that fall back on the picture's plain text height. Drawing and
 * fitting lay the text out for the target's own device, so the two agree on where it breaks.
 */
#include "report/RichTextRender.h"

#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/TextRange.h"
#include "platform/ui/PictureBox.h"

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

// The picture's text height of the whole plain text in each of the text's fonts, the
// largest of them: for texts too short for the probing to tell apart.
int32_t heightByFonts(const richtext::RichTextBox& box, ui::PictureBox& picture)
{
    const QTextDocument& doc = *box.document();
    const QString text = box.Text();
    double highest = 0;
    bool first = true;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QString name = f.property(QTextFormat::FontFamilies).toStringList().value(0);
            const QString family = name.isEmpty() ? doc.defaultFont().family() : name;
            const double size = f.fontPointSize() > 0 ? f.fontPointSize() : doc.defaultFont().pointSizeF();
            // The picture's font is the one last measured, so runs that repeat it are skipped. The
            // first run is measured even when its font is already set, or the result could stay 0.
            if (!first && family == picture.FontName() && size == picture.FontSize())
                continue;
            first = false;
            picture.setFontName(family);
            picture.setFontSize(size);
            highest = std::max(highest, picture.TextHeight(text));
        }
    }
    return static_cast<int32_t>(std::lround(highest));
}

} // namespace

int32_t probeRichTextHeight(const std::function<bool(int32_t bottom)>& fitsWhole)
{
    int32_t lo = 0;
    int32_t hi = firstProbe;
    while (!fitsWhole(hi) && hi < highestProbe) {
        lo = hi;
        hi *= 2;
    }
    int32_t mid = 0;
    bool fitted = false;
    // Each probe becomes the new upper or lower bound, and the search ends once the next midpoint
    // would move by less than 20 twips. A text that fits every probe is tried at 2000, 1000, 500,
    // 250, 125, 62 and 31 and answers 31, which is below shortTextHeight and sends
    // rtfMeasureHeight to the fonts.
    do {
        mid = roundHalfEven((lo + hi) / 2.0);
        fitted = fitsWhole(mid);
        (fitted ? hi : lo) = mid;
    } while (std::abs(mid - (lo + hi) / 2.0) >= bisectionStop);
    return fitted ? mid : mid + bisectionStop;
}

int32_t rtfMeasureHeight(const richtext::RichTextBox& box, int32_t width, ui::PictureBox& picture)
{
    const richtext::TextRange range(*box.document(), picture, width);
    const int32_t length = range.length();
    int32_t height = probeRichTextHeight([&](int32_t bottom) { return range.fit(0, bottom) >= length; });
    if (height < shortTextHeight && length > 0)
        height = std::max(height, heightByFonts(box, picture));
    return height;
}

int32_t rtfDrawRange(const richtext::RichTextBox& box, ui::DrawTarget& target, int32_t left, int32_t top,
                     int32_t width, int32_t height, int32_t first)
{
    // Stays at `first` when the painter has no device, so an unchanged answer means that no text
    // was placed.
    int32_t next = first;
    target.drawWith([&](QPainter& painter) {
        if (QPaintDevice* device = painter.device()) {
            const richtext::TextRange range(*box.document(), *device, width);
            next = range.draw(painter, QRect(left, top, width, height), first);
        }
    });
    return next;
}

int32_t rtfFitRange(const richtext::RichTextBox& box, ui::DrawTarget& target, int32_t width, int32_t height,
                    int32_t first)
{
    int32_t next = first;
    target.drawWith([&](QPainter& painter) {
        if (QPaintDevice* device = painter.device())
            next = richtext::TextRange(*box.document(), *device, width).fit(first, height);
    });
    return next;
}

} // namespace korva
