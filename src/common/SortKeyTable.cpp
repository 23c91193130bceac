#include "common/SortKeyTable.h"

#include <QtEndian>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

namespace korva {

namespace {

constexpr size_t blockBytes = size_t(1) << 20;
constexpr size_t longestKey = (size_t(1) << 22) - 1;
constexpr size_t rowBytes = 4;        // the row, first in its header
constexpr size_t wordBytes = 8;       // the bytes of a row's string that its entry holds
constexpr uint8_t longLength = 255;   // the length byte of a string whose length follows in 4 bytes
// The byte that stands for the zeros after a number key's first character: z zeros before a
// byte below "0" or the key's end are 2 + z, z zeros before a byte above "0" are 254 - z, and
// 100 zeros that more zeros follow are 128 (then the rest of the run gets its own byte). So
// fewer zeros before a low byte order first and fewer zeros before a high byte last, as the
// zeros themselves would.
constexpr size_t longestZeroRun = 100;
constexpr uint8_t zerosBeforeLow = 2;
constexpr uint8_t zerosContinued = 128;
constexpr uint8_t zerosBeforeHigh = 254;
// Rows that still agree after their first bytes are sorted eight bytes further at a time; a
// group this small is finished by comparing the rest of the strings.
constexpr size_t smallGroup = 16;

std::string_view idText(int32_t id, char (&buffer)[16])
{
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, id);
    return {buffer, size_t(r.ptr - buffer)};
}

// A key's bytes 0 and 1 become 1 1 and 1 2, so that the closing 0 sorts below whatever follows
// in a longer key, and a string of whole rows never holds one row's string as its start.
void appendEscaped(std::string& out, const char* bytes, size_t length)
{
    const auto low = [](char b) { return uint8_t(b) <= 1; };
    if (std::none_of(bytes, bytes + length, low)) {
        out.append(bytes, length);
        return;
    }
    for (size_t i = 0; i < length; ++i) {
        if (low(bytes[i]))
            out.push_back('\x01');
        out.push_back(low(bytes[i]) ? char(bytes[i] + 1) : bytes[i]);
    }
}

// Appends the bytes that stand for the zeros of the key from at on; answers where they end.
size_t appendZeros(std::string& out, const char* bytes, size_t length, size_t at)
{
    for (;;) {
        size_t zeros = 0;
        while (at + zeros < length && bytes[at + zeros] == '0' && zeros <= longestZeroRun)
            ++zeros;
        if (zeros <= longestZeroRun) {
            const bool beforeHigh = at + zeros < length && uint8_t(bytes[at + zeros]) > uint8_t('0');
            out.push_back(char(beforeHigh ? zerosBeforeHigh - zeros : zerosBeforeLow + zeros));
            return at + zeros;
        }
        out.push_back(char(zerosContinued));
        at += longestZeroRun;
    }
}

// The first eight of count bytes as a number that orders as they do; past the end the bytes
// count as 0.
uint64_t wordOf(const char* bytes, size_t count)
{
    if (count >= wordBytes)
        return qFromBigEndian<uint64_t>(bytes);
    uint64_t word = 0;
    for (size_t i = 0; i < count; ++i)
        word |= uint64_t(uint8_t(bytes[i])) << (56 - 8 * i);
    return word;
}

} // namespace

SortKeyTable::SortKeyTable(int32_t rows, std::vector<bool> descending, std::vector<bool> zeroPadded)
    : m_rows(std::max(rows, 0)), m_descending(std::move(descending)), m_zeroPadded(std::move(zeroPadded)),
      m_entries(size_t(m_rows))
{
    m_zeroPadded.resize(m_descending.size(), false);
}

void SortKeyTable::encode(std::span<const QString> keys)
{
    m_encoded.clear();
    for (size_t k = 0; k < m_descending.size(); ++k) {
        const QByteArray utf8 = k < keys.size() ? keys[k].toUtf8() : QByteArray();
        const size_t length = std::min(size_t(utf8.size()), longestKey);
        const size_t from = m_encoded.size();
        const char* bytes = utf8.constData();
        size_t at = 0;
        if (m_zeroPadded[k] && length > 0) {
            appendEscaped(m_encoded, bytes, 1);
            at = appendZeros(m_encoded, bytes, length, 1);
        }
        appendEscaped(m_encoded, bytes + at, length - at);
        m_encoded.push_back('\0');
        if (m_descending[k])
            for (size_t i = from; i < m_encoded.size(); ++i)
                m_encoded[i] = char(~uint8_t(m_encoded[i]));
    }
}

void SortKeyTable::store(int32_t row)
{
    const uint32_t length = uint32_t(m_encoded.size());
    const size_t lengthBytes = length < longLength ? 1 : 5;
    const size_t kept = length > wordBytes ? length - wordBytes : 0;
    const size_t size = rowBytes + lengthBytes + kept;
    // A row longer than a block has a block of its own.
    if (m_blocks.empty() || m_blocks.back().size() + size > m_blocks.back().capacity()) {
        m_blocks.emplace_back();
        m_blocks.back().reserve(std::max(blockBytes, size));
    }
    std::string& block = m_blocks.back();
    Entry& e = m_entries[size_t(row)];
    e.block = uint32_t(m_blocks.size() - 1);
    e.start = uint32_t(block.size());
    char header[rowBytes + 5];
    std::memcpy(header, &row, rowBytes);
    header[rowBytes] = char(std::min<uint32_t>(length, longLength));
    if (lengthBytes > 1)
        std::memcpy(header + rowBytes + 1, &length, 4);
    block.append(header, rowBytes + lengthBytes);
    block.append(m_encoded, m_encoded.size() - kept);
    e.word = wordOf(m_encoded.data(), m_encoded.size());
}

void SortKeyTable::add(std::span<const QString> keys)
{
    if (m_added >= m_rows)
        return;
    encode(keys);
    store(m_added++);
}

void SortKeyTable::set(int32_t row, std::span<const QString> keys)
{
    if (row < 0 || row >= m_rows)
        return;
    encode(keys);
    store(row);
}

SortKeyTable::RowString SortKeyTable::stringOf(const Entry& e) const
{
    const char* header = m_blocks[e.block].data() + e.start + rowBytes;
    if (uint8_t(header[0]) != longLength)
        return {header + 1, uint8_t(header[0])};
    uint32_t length = 0;
    std::memcpy(&length, header + 1, 4);
    return {header + 5, length};
}

int32_t SortKeyTable::rowOf(const Entry& e) const
{
    int32_t row = 0;
    std::memcpy(&row, m_blocks[e.block].data() + e.start, 4);
    return row;
}

// Eight bytes of the row's string from depth (eight or more) on, as a number that orders as
// they do; past the end the bytes count as 0.
uint64_t SortKeyTable::wordAt(const Entry& e, size_t depth) const
{
    const auto [rest, length] = stringOf(e);
    return depth >= length ? 0 : wordOf(rest + (depth - wordBytes), length - depth);
}

void SortKeyTable::sort(const int32_t* ids, int32_t* order)
{
    Q_ASSERT(m_added == 0 || m_added == m_rows);
    if (m_entries.empty())
        return;
    const auto byWord = [](const Entry& a, const Entry& b) { return a.word < b.word; };
    // Equal strings: the ids as text, then the list order.
    const auto tie = [&](const Entry& a, const Entry& b) {
        const int32_t rowA = rowOf(a), rowB = rowOf(b);
        char bufferA[16], bufferB[16];
        const std::string_view idA = idText(ids[rowA], bufferA), idB = idText(ids[rowB], bufferB);
        return idA != idB ? idA < idB : rowA < rowB;
    };
    struct Group {
        size_t first, end, depth; // entries [first, end) whose strings agree before depth
    };
    std::vector<Group> groups{{0, m_entries.size(), 0}};
    while (!groups.empty()) {
        const Group g = groups.back();
        groups.pop_back();
        const auto begin = m_entries.begin();
        // Long shared stems make groups whose next eight bytes agree throughout: no sort then.
        const uint64_t word = m_entries[g.first].word;
        if (std::any_of(begin + std::ptrdiff_t(g.first), begin + std::ptrdiff_t(g.end),
                        [word](const Entry& e) { return e.word != word; }))
            std::sort(begin + std::ptrdiff_t(g.first), begin + std::ptrdiff_t(g.end), byWord);
        for (size_t first = g.first; first < g.end;) {
            size_t end = first + 1;
            while (end < g.end && m_entries[end].word == m_entries[first].word)
                ++end;
            const size_t depth = g.depth + wordBytes;
            const size_t size = end - first;
            // Rows agree on whole rows or not at all: one string that ends here ends them all.
            if (size > 1 && stringOf(m_entries[first]).length <= depth) {
                std::sort(begin + std::ptrdiff_t(first), begin + std::ptrdiff_t(end), tie);
            } else if (size > 1 && size <= smallGroup) {
                std::sort(begin + std::ptrdiff_t(first), begin + std::ptrdiff_t(end), [&](const Entry& a, const Entry& b) {
                    const RowString stringA = stringOf(a), stringB = stringOf(b);
                    const std::string_view restA(stringA.rest + (depth - wordBytes), stringA.length - depth);
                    const std::string_view restB(stringB.rest + (depth - wordBytes), stringB.length - depth);
                    const int c = restA.compare(restB);
                    return c != 0 ? c < 0 : tie(a, b);
                });
            } else if (size > 1) {
                // The rows' strings lie anywhere in the blocks: their headers are asked for
                // well before they are read.
                constexpr size_t ahead = 16;
                for (size_t i = first; i < end; ++i) {
                    if (i + ahead < end) {
                        const Entry& later = m_entries[i + ahead];
                        __builtin_prefetch(m_blocks[later.block].data() + later.start);
                    }
                    m_entries[i].word = wordAt(m_entries[i], depth);
                }
                groups.push_back({first, end, depth});
            }
            first = end;
        }
    }
    for (size_t i = 0; i < m_entries.size(); ++i)
        order[i] = rowOf(m_entries[i]);
}

} // namespace korva
