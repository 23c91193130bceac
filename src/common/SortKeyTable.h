// The sort keys of a list of records and the one comparison that orders them, shared by the
// storage engine's sort and the store's in-memory sort so both give the same order.
#pragma once

#include <QString>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace korva {

// A row's keys are held as one string of bytes that orders as the row does: each key in UTF-8,
// bytes 0 and 1 escaped, closed by a byte below any of its own, and inverted for a descending
// column. A column of number keys (glSortKey's digits padded with zeros) holds the zeros after
// a key's first character as one byte, which orders as those zeros and the byte after them do.
// Rows lie back to back in blocks of a fixed size (no block is ever copied to grow), each with
// 5 bytes of its own and 16 of the row's entry, which holds the first 8 bytes of its string: a
// million records with a name and a number key take about 33 MB. Keys are compared on their
// first 4 MiB.
class SortKeyTable {
public:
    // descending[k] reverses the order of column k; the number of columns is its size.
    // zeroPadded[k] (false where it is shorter) marks a column of number keys: it sorts as any
    // other and takes less memory.
    SortKeyTable(int32_t rows, std::vector<bool> descending, std::vector<bool> zeroPadded = {});

    // Appends the next row's keys, one for each column.
    void add(std::span<const QString> keys);
    // Or: the keys of a row, rows in any order (every row set once; not mixed with add).
    void set(int32_t row, std::span<const QString> keys);

    // Fills order[0..rows-1] with the rows in sorted order: column by column, the first column
    // that differs decides; rows equal in every column go by their id compared as text ("10"
    // before "100" before "9"), and equal ids keep their order in the list.
    void sort(const int32_t* ids, int32_t* order);

private:
    // A row's place: its block and where in it its header (row, then the length in one byte, or
    // 255 and four more) starts; beside it eight bytes of the row's string, the ones the sort
    // compares now.
    struct Entry {
        uint64_t word = 0;
        uint32_t block = 0;
        uint32_t start = 0;
    };
    // A row's string as its block holds it: from its ninth byte on (the entry's first word holds
    // the first eight, which the sort never reads again), and its whole length.
    struct RowString {
        const char* rest;
        uint32_t length;
    };
    void encode(std::span<const QString> keys);
    void store(int32_t row);
    RowString stringOf(const Entry& e) const;
    int32_t rowOf(const Entry& e) const;
    uint64_t wordAt(const Entry& e, size_t depth) const;

    int32_t m_rows;
    int32_t m_added = 0;
    std::vector<bool> m_descending;
    std::vector<bool> m_zeroPadded;
    std::vector<std::string> m_blocks;
    std::vector<Entry> m_entries;
    std::string m_encoded; // the row being stored
};

} // namespace korva
