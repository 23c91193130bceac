/*
 * Writes text as the decimal values of its UTF-16 units joined by colons, and reads it back: "Ab"
 * becomes "65:98".
 */
#include "shell/CharCodes.h"

#include "common/NumberText.h"

#include <QStringList>

namespace korva {

QString suTextToCharCodes(const QString& text)
{
    QStringList codes;
    codes.reserve(text.size());
    for (const QChar c : text)
        codes << QString::number(c.unicode());
    return codes.join(QLatin1Char(':'));
}

QString suCharCodesToText(const QString& codes)
{
    QString text;
    // Splitting an empty string gives one empty part, which would add a character.
    if (codes.isEmpty())
        return text;
    for (const QString& part : codes.split(QLatin1Char(':')))
        text += QChar(static_cast<char16_t>(roundHalfEven(val(part))));
    return text;
}

} // namespace korva
