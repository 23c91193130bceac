#include "base/CharCodes.h"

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
    if (codes.isEmpty())
        return text;
    for (const QString& part : codes.split(QLatin1Char(':'))) {
        // An empty part reads as 0; a code no character has becomes the replacement character.
        const double code = roundHalfEven(val(part));
        text += code >= 0 && code <= 0xFFFF ? QChar(static_cast<char16_t>(code)) : QChar(QChar::ReplacementCharacter);
    }
    return text;
}

} // namespace korva
