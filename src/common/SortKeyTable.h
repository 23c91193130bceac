// The sort keys of a list of records and the one comparison that orders them, shared by the
// storage engine's sort and the store's in-memory sort so both give the same order.
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korva {

// Keys are held as UTF-8, back to back in blocks of a fixed size (no block is ever copied to
// grow), each cell taking 8 bytes beside its text: a million records with two keys take about
// 60 MB. They compare byte by byte, which is code point order; a key is compared on its first
// 4 MiB.
class SortKeyTable {
public:
    // descending[k] reverses the order of column k; the number of columns is its size.
    SortKeyTable(int32_t rows, std::vector<bool> descending);

    // Appends the next key, row by row, column by column.
    void add(const QString& key);
    // Or: the key of a row and column, in any order (every cell set once; not mixed with add).
    void set(int32_t row, int column, const QString& key);

    // Fills order[0..rows-1] with the rows in sorted order: column by column, the first column
    // that differs decides; rows equal in every column go by their id compared as text ("10"
    // before "100" before "9"), and equal ids keep their order in the list.
    void sort(const int32_t* ids, int32_t* order) const;

private:
    std::string_view at(int32_t row, int column) const;

    // A cell's key: its block, where in it, and its length.
    struct Span {
        uint64_t block : 22;
        uint64_t start : 20; // below blockBytes
        uint64_t length : 22;
    };
    Span store(const QString& key);

    int32_t m_rows;
    std::vector<bool> m_descending;
    std::vector<std::string> m_blocks;
    std::vector<Span> m_spans;
    bool m_zeroByte = false; // a key holds a zero byte
};

} // namespace korva
