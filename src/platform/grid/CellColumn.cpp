/*
 * Keeps a column's values by data index in two stores: a hash that takes a value of any type, and
 * a vector of 32-bit integers that whole-number columns move to once they are large and dense
 * enough. setValue converts a value to the column's type and picks the store; value() asks the
 * hash first, so a write to the vector must also clear the hash entry. ColumnKeys fetches the
 * values of a list of cells once, so that repeated comparisons need no lookups.
 */
#include "platform/grid/CellColumn.h"

#include <algorithm>
#include <iterator>

namespace korva::grid {

namespace {
// Below this many values a hash is small enough whatever the index range.
constexpr int packThreshold = 4096;
} // namespace

void CellColumn::setType(DataType type)
{
    if (type == m_type)
        return;
    // The values are copied out because clear() drops them. m_type must change before they are set
    // again, as setValue converts by it.
    QHash<int, QVariant> all;
    forEach([&](int i, const QVariant& v) { all.insert(i, v); });
    m_type = type;
    clear();
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        setValue(it.key(), it.value());
}

QVariant CellColumn::value(int dataIndex) const
{
    // The hash must win: a text set over a packed number goes into the hash while the old number
    // stays in the vector.
    if (const auto it = m_loose.constFind(dataIndex); it != m_loose.cend())
        return it.value();
    if (dataIndex >= 0 && dataIndex < static_cast<int>(m_packed.size()) && m_packed[dataIndex] != emptyPacked)
        return QVariant(m_packed[dataIndex]);
    return {};
}

QString CellColumn::text(int dataIndex) const
{
    const QVariant v = value(dataIndex);
    // Fifteen digits hide binary rounding: 0.1 + 0.2 shows as 0.3.
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    if (v.typeId() == QMetaType::QByteArray)
        return {};
    return v.toString();
}

bool CellColumn::isEmpty(int dataIndex) const
{
    const QVariant v = value(dataIndex);
    return !v.isValid() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

QVariant CellColumn::converted(const QVariant& value) const
{
    if (!value.isValid())
        return value;
    bool ok = false;
    switch (m_type) {
    case DataType::Long: {
        const qlonglong n = value.toLongLong(&ok);
        // The lowest 32-bit number is left out of the range, so it falls through and is returned
        // as given.
        if (ok && n >= INT32_MIN + 1 && n <= INT32_MAX)
            return QVariant(static_cast<int32_t>(n));
        break;
    }
    case DataType::Integer: {
        const qlonglong n = value.toLongLong(&ok);
        // The result is 32 bits wide here too, so that both whole-number types can be packed.
        // 70000 does not fit and stays as given.
        if (ok && n >= INT16_MIN && n <= INT16_MAX)
            return QVariant(static_cast<int32_t>(n));
        break;
    }
    case DataType::Double: {
        const double d = value.toDouble(&ok);
        if (ok)
            return QVariant(d);
        break;
    }
    case DataType::Text:
        if (value.typeId() == QMetaType::Double)
            return QString::number(value.toDouble(), 'g', 15);
        return value.toString();
    case DataType::Picture:
        return value.toByteArray();
    }
    // A value that does not fit the column's type is kept as given rather than lost.
    return value;
}

void CellColumn::setValue(int dataIndex, const QVariant& value)
{
    if (dataIndex < 0)
        return;
    const QVariant v = converted(value);
    const bool packable = wholeNumbers() && v.typeId() == QMetaType::Int && v.toInt() != emptyPacked;
    if (!m_packed.empty() && packable) {
        if (dataIndex >= static_cast<int>(m_packed.size())) {
            // Doubling keeps appends from reallocating each time: at capacity 5000 with 0
            // expected, index 5000 reserves 10000, not 5001.
            if (static_cast<size_t>(dataIndex) >= m_packed.capacity())
                m_packed.reserve(std::max<size_t>({static_cast<size_t>(dataIndex) + 1, m_packed.capacity() * 2,
                    static_cast<size_t>(m_expected)}));
            // Skipped cells are marked empty: with 5000 slots, a write to 5003 fills 5000 to 5002
            // first.
            while (static_cast<int>(m_packed.size()) < dataIndex)
                m_packed.push_back(emptyPacked);
            m_packed.push_back(emptyPacked);
        }
        m_packed[dataIndex] = v.toInt();
        // A value left in the hash would hide the new number.
        m_loose.remove(dataIndex);
        return;
    }
    // An invalid value empties the cell in both stores; otherwise an older packed number would
    // show again.
    if (!v.isValid()) {
        m_loose.remove(dataIndex);
        if (dataIndex < static_cast<int>(m_packed.size()))
            m_packed[dataIndex] = emptyPacked;
        return;
    }
    m_loose.insert(dataIndex, v);
    // Removals do not lower this, so it is an upper bound of the hash's indexes, not always the
    // highest one in use.
    m_looseTop = std::max(m_looseTop, dataIndex);
    if (packable && m_packed.empty())
        packIfWorthwhile();
}

// Sets cells 0 up to the number of values in one go. On false nothing has changed, and the caller
// must store the values another way.
bool CellColumn::setPackedValues(const std::vector<int32_t>& values)
{
    if (m_type != DataType::Long || values.size() < static_cast<size_t>(packThreshold)
        || std::find(values.begin(), values.end(), emptyPacked) != values.end())
        return false;
    // The vector only grows here: packed cells past the given values keep their numbers.
    if (m_packed.size() < values.size()) {
        m_packed.reserve(std::max(values.size(), static_cast<size_t>(std::max(m_expected, 0))));
        m_packed.resize(values.size(), emptyPacked);
    }
    std::copy(values.begin(), values.end(), m_packed.begin());
    // Hash entries in the range written would hide the new numbers; those above it stay.
    for (auto it = m_loose.begin(); it != m_loose.end();)
        it = it.key() < static_cast<int>(values.size()) ? m_loose.erase(it) : std::next(it);
    return true;
}

void CellColumn::packIfWorthwhile()
{
    const int n = static_cast<int>(m_loose.size());
    // At least one slot in eight must be filled. 5000 values with top index 39999 are packed
    // (40000 / 8 = 5000); with top index 40007 they stay in the hash (5001).
    if (n < packThreshold || n < (m_looseTop + 1) / 8)
        return;
    m_packed.reserve(std::max(m_looseTop + 1, m_expected));
    m_packed.assign(m_looseTop + 1, emptyPacked);
    for (auto it = m_loose.begin(); it != m_loose.end();) {
        // Values the vector cannot hold, such as text or emptyPacked itself, stay in the hash.
        if (it.value().typeId() == QMetaType::Int && it.value().toInt() != emptyPacked) {
            m_packed[it.key()] = it.value().toInt();
            it = m_loose.erase(it);
        } else {
            ++it;
        }
    }
    m_loose.squeeze();
}

// Looks and read-only marks go along with the values; the column's type and expected size stay.
void CellColumn::clear()
{
    m_loose.clear();
    m_packed.clear();
    m_packed.shrink_to_fit();
    m_looseTop = -1;
    m_looks.clear();
    m_readOnly.clear();
}

const CellStyle* CellColumn::look(int dataIndex) const
{
    const auto it = m_looks.constFind(dataIndex);
    return it == m_looks.cend() ? nullptr : &it.value();
}

// Creates a default look when the cell has none, so look() is the one to use for mere reading.
CellStyle& CellColumn::lookFor(int dataIndex)
{
    return m_looks[dataIndex];
}

void CellColumn::setReadOnly(int dataIndex, bool on)
{
    if (on)
        m_readOnly.insert(dataIndex, true);
    else
        m_readOnly.remove(dataIndex);
}

// An estimate: text and picture data that the values point to is not counted.
size_t CellColumn::memoryBytes() const
{
    // Hash nodes cost roughly key, value and bucket overhead.
    constexpr size_t perNode = sizeof(int) + sizeof(QVariant) + 16;
    return m_packed.capacity() * sizeof(int32_t) + static_cast<size_t>(m_loose.capacity()) * perNode
        + static_cast<size_t>(m_looks.size()) * (sizeof(CellStyle) + 16)
        + static_cast<size_t>(m_readOnly.size()) * 24;
}

int compareValues(const QVariant& a, const QVariant& b)
{
    const bool emptyA = !a.isValid() || (a.typeId() == QMetaType::QString && a.toString().isEmpty());
    const bool emptyB = !b.isValid() || (b.typeId() == QMetaType::QString && b.toString().isEmpty());
    // Empty values come first: a empty and b not gives 0 - 1 = -1, both empty gives 0.
    if (emptyA || emptyB)
        return int(emptyB) - int(emptyA);
    const auto numeric = [](const QVariant& v) {
        return v.typeId() == QMetaType::Int || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong;
    };
    if (numeric(a) && numeric(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const int c = QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
    // Texts that differ only in case still get a fixed order instead of counting as equal.
    return c != 0 ? c : QString::compare(a.toString(), b.toString(), Qt::CaseSensitive);
}

ColumnKeys::ColumnKeys(const CellColumn* column, const std::vector<int32_t>& dataIndexes)
{
    const size_t n = dataIndexes.size();
    m_numbers.resize(n);
    m_kinds.resize(n, Empty);
    if (!column)
        return;
    for (size_t i = 0; i < n; ++i) {
        const QVariant v = column->value(dataIndexes[i]);
        const int type = v.typeId();
        if (type == QMetaType::Int || type == QMetaType::Double || type == QMetaType::LongLong) {
            m_numbers[i] = v.toDouble();
            m_kinds[i] = Number;
        } else if (v.isValid() && !(type == QMetaType::QString && v.toString().isEmpty())) {
            // One value that is neither number nor empty makes the number keys useless, so all
            // values are fetched again and kept whole for compareValues.
            m_numbers.clear();
            m_kinds.clear();
            m_values.reserve(n);
            for (int32_t d : dataIndexes)
                m_values.push_back(column->value(d));
            return;
        }
    }
}

// Takes positions in the list given to the constructor, not data indexes. Without a column all
// keys are Empty and compare equal.
int ColumnKeys::compare(int a, int b) const
{
    if (!m_values.empty())
        return compareValues(m_values[a], m_values[b]);
    if (m_kinds[a] != m_kinds[b])
        return m_kinds[a] < m_kinds[b] ? -1 : 1;
    if (m_kinds[a] == Empty)
        return 0;
    return m_numbers[a] < m_numbers[b] ? -1 : (m_numbers[a] > m_numbers[b] ? 1 : 0);
}

} // namespace korva::grid
