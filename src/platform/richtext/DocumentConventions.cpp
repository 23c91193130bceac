/*
 * Keeps a character offset in two forms within one format: the exact twips for reading back, and
 * the share of the font's height that Qt draws.
 */
#include "platform/richtext/DocumentConventions.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTextCharFormat>

namespace korva::richtext {

void setCharOffset(QTextCharFormat& format, int twips, const QFont& fallback)
{
    // Zero removes both properties, leaving the format as if no offset had been set.
    if (twips == 0) {
        format.clearProperty(CharOffsetTwips);
        format.clearProperty(QTextFormat::TextBaselineOffset);
        return;
    }
    QFont font = fallback;
    const QStringList families = format.property(QTextFormat::FontFamilies).toStringList();
    if (!families.isEmpty())
        font.setFamilies(families);
    if (format.fontPointSize() > 0)
        font.setPointSizeF(format.fontPointSize());
    // The height as the layout sees it at 96 dpi, in twips.
    const double height = QFontMetricsF(font).height() * twipsPerUnit;
    format.setProperty(CharOffsetTwips, twips);
    // For a font 300 twips high, 60 twips become 60 * 100 / 300 = 20 percent.
    format.setBaselineOffset(height > 0 ? twips * 100.0 / height : 0);
}

} // namespace korva::richtext
