// The sort keys of a list of records and the one comparison that orders them, shared by the
// storage engine's sort and the store's in-memory sort so both give the same order.
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korva {

// Keys are held as UTF-8, back to back in one buffer: a million records with three keys stay
// within a few hundred megabytes. They compare byte by byte, which is code point order.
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

    struct Span {
        size_t start;
        size_t length;
    };
    int32_t m_rows;
    std::vector<bool> m_descending;
    std::string m_text;
    std::vector<Span> m_spans;
};

} // namespace korva
