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
    const qsizetype size = latin1.size();
    if (size == 1)
        return oneCharTexts()[uint8_t(latin1[0])];
    if (size == 0)
        return QString::fromLatin1(latin1); // null stays null, empty stays empty
    QString text(size, Qt::Uninitialized);
    char16_t* units = reinterpret_cast<char16_t*>(text.data());
    const char* bytes = latin1.data();
    qsizetype i = 0;
    // Four bytes at a time: each byte moves up to the low half of its own unit.
    for (; i + 4 <= size; i += 4) {
        uint32_t four = 0;
        std::memcpy(&four, bytes + i, 4);
        uint64_t word = four;
        word = (word | (word << 16)) & 0x0000ffff0000ffffull;
        word = (word | (word << 8)) & 0x00ff00ff00ff00ffull;
        std::memcpy(units + i, &word, 8);
    }
    for (; i < size; ++i)
        units[i] = char16_t(uint8_t(bytes[i]));
    return text;
}

} // namespace korva
