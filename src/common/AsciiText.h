// Whether a text is plain ASCII, looked at a machine word at a time: stored values are mostly
// ASCII, and such a value's bytes are its characters, so it can be compared, read or copied
// without decoding.
#pragma once

#include <QByteArrayView>
#include <QStringView>

#include <cstdint>
#include <cstring>

namespace korva {

// Every unit of units (bytes or UTF-16 units) is below 0x80.
template <class Unit> bool allAscii(const Unit* units, qsizetype count)
{
    static_assert(sizeof(Unit) == 1 || sizeof(Unit) == 2);
    constexpr uint64_t highBits = sizeof(Unit) == 1 ? 0x8080808080808080ull : 0xff80ff80ff80ff80ull;
    constexpr qsizetype perWord = qsizetype(8 / sizeof(Unit));
    uint64_t seen = 0;
    qsizetype i = 0;
    for (; i + perWord <= count; i += perWord) {
        uint64_t word = 0;
        std::memcpy(&word, units + i, 8);
        seen |= word;
    }
    for (; i < count; ++i)
        seen |= uint64_t(units[i]);
    return (seen & highBits) == 0;
}

inline bool isAscii(QByteArrayView bytes)
{
    return allAscii(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

inline bool isAscii(QStringView text) { return allAscii(text.utf16(), text.size()); }

} // namespace korva
