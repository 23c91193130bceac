#include "common/SortKeyTable.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace korva {

namespace {

constexpr size_t blockBytes = size_t(1) << 20;
constexpr size_t longestKey = (size_t(1) << 22) - 1;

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
    m_spans.reserve(size_t(m_rows) * m_descending.size());
}

SortKeyTable::Span SortKeyTable::store(const QString& key)
{
    const QByteArray utf8 = key.toUtf8();
    const size_t length = std::min(size_t(utf8.size()), longestKey);
    // A key longer than a block has a block of its own.
    if (m_blocks.empty() || m_blocks.back().size() + length >= blockBytes) {
        m_blocks.emplace_back();
        m_blocks.back().reserve(std::max(blockBytes, length));
    }
    std::string& block = m_blocks.back();
    const Span span{uint64_t(m_blocks.size() - 1), uint64_t(block.size()), uint64_t(length)};
    block.append(utf8.constData(), length);
    m_zeroByte = m_zeroByte || std::memchr(utf8.constData(), 0, length) != nullptr;
    return span;
}

void SortKeyTable::add(const QString& key) { m_spans.push_back(store(key)); }

void SortKeyTable::set(int32_t row, int column, const QString& key)
{
    m_spans.resize(size_t(m_rows) * m_descending.size());
    m_spans[size_t(row) * m_descending.size() + size_t(column)] = store(key);
}

std::string_view SortKeyTable::at(int32_t row, int column) const
{
    const Span& s = m_spans[size_t(row) * m_descending.size() + size_t(column)];
    return {m_blocks[s.block].data() + s.start, s.length};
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
    const bool usable = !m_zeroByte;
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
    // Rows equal in keys and id keep their order: the row decides last, so the sort needs no
    // buffer of its own (a stable sort would take half the entries' size again).
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        if (a.prefix.words != b.prefix.words)
            return a.prefix.words < b.prefix.words;
        if (a.prefix.whole && b.prefix.whole) { // equal keys: the ids decide
            char bufferA[16], bufferB[16];
            const std::string_view idA = idText(ids[a.row], bufferA), idB = idText(ids[b.row], bufferB);
            if (idA != idB)
                return idA < idB;
        } else if (before(a.row, b.row)) {
            return true;
        } else if (before(b.row, a.row)) {
            return false;
        }
        return a.row < b.row;
    });
    for (int32_t row = 0; row < m_rows; ++row)
        order[row] = entries[size_t(row)].row;
}

} // namespace korva
