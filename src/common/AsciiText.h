// Whether a text is plain ASCII, looked at a machine word at a time: stored values are mostly
// ASCII, and such a value's bytes are its characters, so it can be compared, read or copied
// without decoding.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <bit>
#include <cstdint>
#include <cstring>

namespace korva {

static_assert(std::endian::native == std::endian::little, "units and bytes are moved a word at a time");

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

// The text of Latin-1 bytes (ASCII among them), as QString::fromLatin1 gives it. A text of one
// character is shared from a table, without an allocation: flags, levels and small numbers are
// among the values records hold most.
QString latin1Text(QByteArrayView latin1);

// Writes a text's units as bytes (text.size() of them) at out, four at a time, and answers
// whether they were all ASCII: when not, what was written stands for nothing.
inline bool narrowIfAscii(char* out, QStringView text)
{
    const char16_t* units = text.utf16();
    const qsizetype count = text.size();
    uint64_t seen = 0;
    qsizetype i = 0;
    // The high byte of an ASCII unit is zero, so folding each word onto itself a byte down and
    // then two units down leaves the four bytes.
    for (; i + 4 <= count; i += 4) {
        uint64_t word = 0;
        std::memcpy(&word, units + i, 8);
        seen |= word;
        word |= word >> 8;
        const uint32_t bytes = uint32_t(word & 0xffff) | uint32_t((word >> 16) & 0xffff0000);
        std::memcpy(out + i, &bytes, 4);
    }
    for (; i < count; ++i) {
        seen |= units[i];
        out[i] = char(units[i]);
    }
    return (seen & 0xff80ff80ff80ff80ull) == 0;
}

// The text that UTF-8 bytes hold: ASCII is widened as it is, which costs far less than the UTF-8
// decoder does on the short texts a record holds.
inline QString textOfUtf8(QByteArrayView utf8)
{
    return isAscii(utf8) ? latin1Text(utf8) : QString::fromUtf8(utf8);
}

} // namespace korva
