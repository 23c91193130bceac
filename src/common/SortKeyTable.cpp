#include "common/SortKeyTable.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace korva {

namespace {

constexpr size_t typicalKeyBytes = 32; // a number key is 31

std::string_view idText(int32_t id, char (&buffer)[16])
{
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, id);
    return {buffer, size_t(r.ptr - buffer)};
}

// The leading bytes of a row's keys, column after column, packed into numbers that order as
// the bytes do. Each key ends with a terminator that sorts below any byte of a longer key
// (0x00), and a descending column has its bytes and terminator inverted, so two rows' prefixes
// order as their keys do until the prefix ends. Keys holding a zero byte would break this;
// with them the prefixes stay zero and every comparison reads the keys.
constexpr size_t prefixWords = 5; // 40 bytes: a short name and a number key fit

struct Prefix {
    std::array<uint64_t, prefixWords> words{};
    bool whole = false; // every key and terminator fit: equal prefixes mean equal keys
};

} // namespace

SortKeyTable::SortKeyTable(int32_t rows, std::vector<bool> descending)
    : m_rows(std::max(rows, 0)), m_descending(std::move(descending))
{
    const size_t cells = size_t(m_rows) * m_descending.size();
    m_spans.reserve(cells);
    m_text.reserve(cells * typicalKeyBytes);
}

void SortKeyTable::add(const QString& key)
{
    const QByteArray utf8 = key.toUtf8();
    m_spans.push_back({m_text.size(), size_t(utf8.size())});
    m_text.append(utf8.constData(), size_t(utf8.size()));
}

void SortKeyTable::set(int32_t row, int column, const QString& key)
{
    m_spans.resize(size_t(m_rows) * m_descending.size());
    const QByteArray utf8 = key.toUtf8();
    m_spans[size_t(row) * m_descending.size() + size_t(column)] = {m_text.size(), size_t(utf8.size())};
    m_text.append(utf8.constData(), size_t(utf8.size()));
}

std::string_view SortKeyTable::at(int32_t row, int column) const
{
    const Span& s = m_spans[size_t(row) * m_descending.size() + size_t(column)];
    return {m_text.data() + s.start, s.length};
}

void SortKeyTable::sort(const int32_t* ids, int32_t* order) const
{
    Q_ASSERT(m_spans.size() == size_t(m_rows) * m_descending.size());
    const int columns = int(m_descending.size());
    auto before = [&](int32_t a, int32_t b) {
        for (int k = 0; k < columns; ++k) {
            const int c = at(a, k).compare(at(b, k));
            if (c != 0)
                return m_descending[size_t(k)] ? c > 0 : c < 0;
        }
        char bufferA[16], bufferB[16];
        return idText(ids[a], bufferA) < idText(ids[b], bufferB);
    };
    if (columns == 0) {
        for (int32_t row = 0; row < m_rows; ++row)
            order[row] = row;
        std::stable_sort(order, order + m_rows, before);
        return;
    }
    // The prefixes sit beside the rows, so that the sort rarely reaches into the key text.
    struct Entry {
        Prefix prefix;
        int32_t row;
    };
    const bool usable = m_text.find('\0') == std::string::npos;
    std::vector<Entry> entries(static_cast<size_t>(m_rows));
    for (int32_t row = 0; row < m_rows; ++row) {
        Entry& e = entries[size_t(row)];
        e.row = row;
        if (!usable)
            continue;
        constexpr size_t room = prefixWords * 8;
        size_t length = 0; // of all keys with their terminators
        auto put = [&](uint8_t b) {
            if (length < room)
                e.prefix.words[length / 8] |= uint64_t(b) << (56 - 8 * (length % 8));
            ++length;
        };
        for (int k = 0; k < columns; ++k) {
            const std::string_view key = at(row, k);
            const uint8_t flip = m_descending[size_t(k)] ? 0xFF : 0x00;
            const size_t fits = length < room ? std::min(key.size(), room - length) : 0;
            for (size_t i = 0; i < fits; ++i)
                put(uint8_t(key[i]) ^ flip);
            length += key.size() - fits;
            put(flip);
        }
        e.prefix.whole = length <= room;
    }
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        if (a.prefix.words != b.prefix.words)
            return a.prefix.words < b.prefix.words;
        if (a.prefix.whole && b.prefix.whole) { // equal keys: the ids decide
            char bufferA[16], bufferB[16];
            return idText(ids[a.row], bufferA) < idText(ids[b.row], bufferB);
        }
        return before(a.row, b.row);
    });
    for (int32_t row = 0; row < m_rows; ++row)
        order[row] = entries[size_t(row)].row;
}

} // namespace korva
