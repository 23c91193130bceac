#include "common/SortKeyTable.h"

#include <algorithm>
#include <charconv>

namespace korva {

namespace {

constexpr size_t typicalKeyBytes = 32; // a number key is 31

std::string_view idText(int32_t id, char (&buffer)[16])
{
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, id);
    return {buffer, size_t(r.ptr - buffer)};
}

// The first eight bytes of a key as a number that orders as the bytes do; a shorter key is
// padded with zero bytes, so equal numbers leave the decision to the whole keys.
uint64_t keyPrefix(std::string_view key)
{
    uint64_t prefix = 0;
    for (size_t i = 0; i < 8; ++i)
        prefix = (prefix << 8) | (i < key.size() ? uint64_t(uint8_t(key[i])) : 0);
    return prefix;
}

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
    // Most comparisons are decided by the first bytes of the first key, kept beside the row so
    // that the sort rarely reaches into the key text.
    struct Entry {
        uint64_t prefix;
        int32_t row;
    };
    std::vector<Entry> entries(static_cast<size_t>(m_rows));
    for (int32_t row = 0; row < m_rows; ++row)
        entries[size_t(row)] = {keyPrefix(at(row, 0)), row};
    const bool firstDescending = m_descending[0];
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        if (a.prefix != b.prefix)
            return firstDescending ? a.prefix > b.prefix : a.prefix < b.prefix;
        return before(a.row, b.row);
    });
    for (int32_t row = 0; row < m_rows; ++row)
        order[row] = entries[size_t(row)].row;
}

} // namespace korva
