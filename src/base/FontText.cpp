/*
 * Converts a font to and from its stored text and builds the caption shown for it. Writing and
 * reading must keep the same order of parts, because the parts are found by position alone.
 */
#include "base/FontText.h"

#include "base/LanguageTexts.h"
#include "common/WinServices.h"

#include <QStringList>

#include <cmath>

namespace korva {

namespace {

constexpr QChar partSeparator(13);

// CInt of a text: a number rounded half to even; nothing when unreadable or out of range.
int16_t readSize(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        return 0;
    // With the default rounding mode 12.5 becomes 12 and 13.5 becomes 14.
    const double rounded = std::nearbyint(value);
    // Checked before the cast, as converting an out-of-range double to int16_t is undefined.
    if (rounded < INT16_MIN || rounded > INT16_MAX)
        return 0;
    return int16_t(rounded);
}

} // namespace

FontSpec defaultFont() { return FontSpec{QStringLiteral("Arial"), 12, false, false}; }

QString suFontToText(const FontSpec& font)
{
    return winBoolToText(font.Bold) + partSeparator + winBoolToText(font.Italic) + partSeparator + font.Name
        + partSeparator + QString::number(font.Size);
}

FontSpec suTextToFont(const QString& text)
{
    if (text.isEmpty())
        return defaultFont();
    const QStringList parts = text.split(partSeparator);
    FontSpec font;
    font.Bold = winTextToBool(parts.value(0));
    // value() gives an empty text for a missing part, so a short list is not read past its end.
    font.Italic = winTextToBool(parts.value(1));
    font.Name = parts.value(2);
    font.Size = readSize(parts.value(3));
    return font;
}

QString suFontCaption(const FontSpec& font, bool shortForm)
{
    QString name = font.Name;
    // A 19-character name becomes 16 characters plus "... "; one of 18 stays whole.
    if (name.size() > 18)
        name = name.left(16) + QStringLiteral("... ");
    QString caption = name + QStringLiteral(", ") + QString::number(font.Size);
    if (!shortForm)
        caption = txGetText(210, 0) + QLatin1Char(' ') + caption;
    if (font.Bold)
        caption += QLatin1Char(' ') + txGetText(210, 1);
    if (font.Italic)
        caption += QLatin1Char(' ') + txGetText(210, 2);
    return caption;
}

} // namespace korva
