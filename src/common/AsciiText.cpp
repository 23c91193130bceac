/*
 * Makes texts from Latin-1 bytes, taking single characters from a table built on first use.
 */
#include "common/AsciiText.h"

#include <array>

namespace korva {

namespace {

const std::array<QString, 256>& oneCharTexts()
{
    static const std::array<QString, 256> texts = [] {
        std::array<QString, 256> made;
        for (size_t c = 0; c < made.size(); ++c)
            made[c] = QString(QChar(char16_t(c)));
        return made;
    }();
    return texts;
}

} // namespace

QString latin1Text(QByteArrayView latin1)
{
    // Without the unsigned cast, byte 0xE9 could be a negative index.
    if (latin1.size() == 1)
        return oneCharTexts()[uint8_t(latin1[0])];
    return QString::fromLatin1(latin1);
}

} // namespace korva
