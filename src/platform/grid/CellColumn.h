// The values and per-cell looks of one grid column, addressed by data index.
#pragma once

#include "platform/grid/GridTypes.h"

#include <QHash>
#include <QVariant>

#include <vector>

namespace korva::grid {

// A column holds values for few rows (the rows seen so far) or for nearly all of them (the
// record ids a record grid is given). Values start in a hash; a whole-number column whose
// hash grows past an eighth of its index range moves to a packed array of 4 bytes a row,
// so 2,000,000 ids cost 8 MB rather than a hash node each.
class CellColumn {
public:
    explicit CellColumn(DataType type = DataType::Text) : m_type(type) {}

    DataType type() const { return m_type; }
    // Converts the stored values to the new type where they convert.
    void setType(DataType type);

    QVariant value(int dataIndex) const;
    QString text(int dataIndex) const;
    void setValue(int dataIndex, const QVariant& value);
    // The values of data indexes 0 on at once, stored as setValue stores each of them into a
    // cleared column; false, with nothing stored, unless the column holds whole numbers of the
    // Long type and they are enough to be packed (none of them INT32_MIN).
    bool setPackedValues(const std::vector<int32_t>& values);
    bool isEmpty(int dataIndex) const;
    void clear();
    // The number of data indexes the column will likely see, so a packed array is made once.
    void expectRows(int count) { m_expected = count; }
    // Calls f(dataIndex, value) for every non-empty value, in no particular order.
    template <typename F> void forEach(F f) const
    {
        for (int i = 0; i < static_cast<int>(m_packed.size()); ++i)
            if (m_packed[i] != emptyPacked && !m_loose.contains(i))
                f(i, QVariant(m_packed[i]));
        for (auto it = m_loose.cbegin(); it != m_loose.cend(); ++it)
            f(it.key(), it.value());
    }

    const CellStyle* look(int dataIndex) const;
    CellStyle& lookFor(int dataIndex);
    bool readOnly(int dataIndex) const { return m_readOnly.contains(dataIndex); }
    void setReadOnly(int dataIndex, bool on);

    size_t memoryBytes() const;

private:
    static constexpr int32_t emptyPacked = INT32_MIN;
    bool wholeNumbers() const { return m_type == DataType::Long || m_type == DataType::Integer; }
    QVariant converted(const QVariant& value) const;
    void packIfWorthwhile();

    DataType m_type;
    QHash<int, QVariant> m_loose; // values not in m_packed (all of them until packing)
    std::vector<int32_t> m_packed;
    int m_looseTop = -1; // highest data index in m_loose
    int m_expected = 0;
    QHash<int, CellStyle> m_looks;
    QHash<int, bool> m_readOnly;
};

// Orders two cell values: empty first, numbers by value, texts without regard to case.
int compareValues(const QVariant& a, const QVariant& b);

// A column's values for a list of rows, laid out for the many comparisons of a sort. A column of
// numbers (the usual grouping and sorting case) is held as plain doubles.
class ColumnKeys {
public:
    ColumnKeys(const CellColumn* column, const std::vector<int32_t>& dataIndexes);
    // Compares the values of list entries a and b as compareValues does.
    int compare(int a, int b) const;

private:
    enum Kind : uint8_t { Empty, Number };
    std::vector<double> m_numbers;
    std::vector<uint8_t> m_kinds;
    std::vector<QVariant> m_values; // used instead when a value is not a number
};

} // namespace korva::grid
