/*
 * Maps row numbers to display positions and back, and keeps flag bits for each row. A record keeps
 * its number when rows are moved or removed, while group rows are numbered from groupRowBase up.
 * As long as m_identity holds, row number and position differ by one and the order vectors are not
 * consulted; a removal or setOrder switches to them. Changes to the selected, hidden and folded
 * bits run through setFlag, which updates the counts, whereas structural changes rebuild positions
 * with reindex and then the not-shown counts with recountShown.
 */
#include "platform/grid/RowStore.h"

#include <QtGlobal>

#include <algorithm>

namespace korva::grid {

void RowStore::clear()
{
    *this = RowStore();
}

void RowStore::setRecordCount(int count)
{
    clear();
    m_slots = m_live = std::max(0, count);
    m_flags.assign(m_slots, 0);
}

int RowStore::appendRecord()
{
    // Numbers come from m_slots, which removal does not lower, so a removed row's number is not
    // handed out again until the store is cleared.
    const int row = m_slots + 1;
    ++m_slots;
    ++m_live;
    m_flags.push_back(0);
    if (!m_identity) {
        m_order.push_back(row);
        m_inverse.push_back(static_cast<int32_t>(m_order.size()) - 1);
    }
    // setFlag indexes this vector by block, so a row landing in a new block needs its counter:
    // growing from blockSize to blockSize + 1 rows opens block 1.
    if (m_notShown > 0 && (count() - 1) / blockSize >= static_cast<int>(m_notShownPerBlock.size()))
        m_notShownPerBlock.push_back(0);
    return row;
}

bool RowStore::remove(int row)
{
    if (!exists(row))
        return false;
    removeMany({row});
    return true;
}

void RowStore::removeMany(const std::vector<int>& rows)
{
    materialise();
    bool any = false;
    for (int row : rows) {
        const int index = indexOf(row);
        if (index < 0)
            continue;
        any = true;
        if (selected(row))
            --m_selected;
        // Zero marks the place for now, which keeps the positions of the other rows right during
        // the loop. A duplicate in rows finds position -1 and is skipped.
        m_order[index] = 0;
        if (isGroupRow(row)) {
            m_groups[row - groupRowBase].flags |= Removed;
            m_groups[row - groupRowBase].index = -1;
        } else {
            m_flags[row - 1] = Removed;
            m_inverse[row - 1] = -1;
            --m_live;
        }
    }
    if (!any)
        return;
    std::erase(m_order, 0);
    reindex();
    recountShown();
}

int RowStore::rowAt(int index) const
{
    if (index < 0 || index >= count())
        return 0;
    return m_identity ? index + 1 : m_order[index];
}

int RowStore::indexOf(int row) const
{
    if (isGroupRow(row)) {
        const int g = row - groupRowBase;
        return g < static_cast<int>(m_groups.size()) ? m_groups[g].index : -1;
    }
    if (row < 1 || row > m_slots)
        return -1;
    return m_identity ? row - 1 : m_inverse[row - 1];
}

RowKind RowStore::kind(int row) const
{
    return isGroupRow(row) && exists(row) ? m_groups[row - groupRowBase].kind : RowKind::Record;
}

int RowStore::dataIndex(int row) const
{
    return !isGroupRow(row) && exists(row) ? row - 1 : -1;
}

int RowStore::rowOfDataIndex(int dataIndex) const
{
    return exists(dataIndex + 1) && !isGroupRow(dataIndex + 1) ? dataIndex + 1 : 0;
}

std::vector<int32_t> RowStore::recordOrder() const
{
    std::vector<int32_t> rows;
    rows.reserve(m_live);
    for (int i = 0, n = count(); i < n; ++i) {
        const int row = rowAt(i);
        if (!isGroupRow(row))
            rows.push_back(row);
    }
    return rows;
}

void RowStore::setOrder(std::vector<int32_t> rows)
{
    // reindex writes positions just for rows in the order, so group rows left out would keep a
    // stale one.
    for (auto& g : m_groups)
        g.index = -1;
    // rows must hold each live record once: m_live and m_selected are not adjusted.
    m_order = std::move(rows);
    m_identity = false;
    reindex();
    recountShown();
}

int RowStore::makeGroupRow(RowKind kind, int level)
{
    GroupSlot slot;
    slot.kind = kind;
    slot.level = level;
    m_groups.push_back(slot);
    return groupRowBase + static_cast<int>(m_groups.size()) - 1;
}

void RowStore::dropGroupRows()
{
    if (m_groups.empty())
        return;
    // A group row taken out by removeMany keeps its Selected bit but was already deducted, hence
    // the test of the index.
    for (const auto& g : m_groups)
        if (g.index >= 0 && (g.flags & Selected))
            --m_selected;
    std::erase_if(m_order, [](int32_t row) { return row >= groupRowBase; });
    m_groups.clear();
    reindex();
    recountShown();
}

int RowStore::groupLevel(int row) const
{
    return isGroupRow(row) && exists(row) ? m_groups[row - groupRowBase].level : -1;
}

QString RowStore::groupText(int row) const
{
    return isGroupRow(row) && exists(row) ? m_groups[row - groupRowBase].text : QString();
}

void RowStore::setGroupText(int row, const QString& text)
{
    if (isGroupRow(row) && row - groupRowBase < static_cast<int>(m_groups.size()))
        m_groups[row - groupRowBase].text = text;
}

bool RowStore::collapsed(int row) const
{
    return isGroupRow(row) && exists(row) && m_groups[row - groupRowBase].collapsed;
}

void RowStore::setCollapsed(int row, bool on)
{
    if (isGroupRow(row) && row - groupRowBase < static_cast<int>(m_groups.size()))
        m_groups[row - groupRowBase].collapsed = on;
}

uint8_t RowStore::flags(int row) const
{
    if (isGroupRow(row)) {
        const int g = row - groupRowBase;
        return g < static_cast<int>(m_groups.size()) ? m_groups[g].flags : uint8_t(Removed);
    }
    return row >= 1 && row <= m_slots ? m_flags[row - 1] : uint8_t(Removed);
}

uint8_t* RowStore::flagsPtr(int row)
{
    if (!exists(row))
        return nullptr;
    return isGroupRow(row) ? &m_groups[row - groupRowBase].flags : &m_flags[row - 1];
}

void RowStore::setFlag(int row, uint8_t flag, bool on)
{
    uint8_t* f = flagsPtr(row);
    if (!f || bool(*f & flag) == on)
        return;
    // A row both hidden and folded counts once as not shown: with Hidden set, turning Folded on or
    // off leaves the counts alone.
    const bool wasShown = !(*f & (Hidden | Folded));
    *f = on ? (*f | flag) : (*f & ~flag);
    // m_selectedFrom is a lower bound for the first selected position; deselecting does not raise
    // it until nothing is selected.
    if (flag == Selected) {
        m_selected += on ? 1 : -1;
        if (on)
            m_selectedFrom = std::min(m_selectedFrom, indexOf(row));
        else if (m_selected == 0)
            m_selectedFrom = noSelection;
    }
    const bool isShown = !(*f & (Hidden | Folded));
    if (wasShown == isShown)
        return;
    // The per-block counters are kept just while some row is not shown. The division rounds up, so
    // blockSize + 1 rows get two blocks.
    if (m_notShown == 0)
        m_notShownPerBlock.assign((count() + blockSize - 1) / blockSize, 0);
    const int delta = isShown ? -1 : 1;
    m_notShown += delta;
    m_notShownPerBlock[indexOf(row) / blockSize] += delta;
    // Assigning a new vector gives the memory back, which clear() would not do.
    if (m_notShown == 0)
        m_notShownPerBlock = std::vector<int32_t>();
}

bool RowStore::hidden(int row) const
{
    return flags(row) & Hidden;
}

void RowStore::setHidden(int row, bool on)
{
    setFlag(row, Hidden, on);
}

bool RowStore::folded(int row) const
{
    return flags(row) & Folded;
}

void RowStore::setFolded(int row, bool on)
{
    setFlag(row, Folded, on);
}

bool RowStore::shownAt(int index) const
{
    const int row = rowAt(index);
    return row != 0 && !(flags(row) & (Hidden | Folded));
}

int RowStore::indexOfShown(int ordinal) const
{
    if (ordinal < 0 || ordinal >= shownCount())
        return -1;
    if (m_notShown == 0)
        return ordinal;
    // Whole blocks are skipped by their shown count, then one block is scanned. If the first has 3
    // rows not shown, it takes blockSize - 3 off the ordinal.
    int block = 0;
    const int n = count();
    for (;; ++block) {
        const int size = std::min(blockSize, n - block * blockSize);
        const int shownHere = size - m_notShownPerBlock[block];
        if (ordinal < shownHere)
            break;
        ordinal -= shownHere;
    }
    // ordinal goes down at shown rows alone, so from 1 the first shown row is passed and the
    // second returned; the check at the top makes sure one is found.
    for (int i = block * blockSize;; ++i)
        if (shownAt(i) && ordinal-- == 0)
            return i;
}

int RowStore::shownOrdinalOf(int index) const
{
    // Shown rows before index are counted, so count() is allowed and gives the total. Blocks
    // before index's own are full, hence blockSize for each.
    index = std::clamp(index, 0, count());
    if (m_notShown == 0)
        return index;
    const int block = index / blockSize;
    int ordinal = 0;
    for (int b = 0; b < block; ++b)
        ordinal += blockSize - m_notShownPerBlock[b];
    for (int i = block * blockSize; i < index; ++i)
        ordinal += shownAt(i) ? 1 : 0;
    return ordinal;
}

int RowStore::nextShown(int index, int step) const
{
    // index itself is tested first, and a negative step searches backwards; step must not be 0.
    for (int i = index; i >= 0 && i < count(); i += step)
        if (shownAt(i))
            return i;
    return -1;
}

void RowStore::setAsked(int row)
{
    if (!isGroupRow(row) && row >= 1 && row <= m_slots)
        m_flags[row - 1] |= Asked;
}

void RowStore::forgetAsked()
{
    for (uint8_t& f : m_flags)
        f &= ~Asked;
}

bool RowStore::selected(int row) const
{
    return exists(row) && (flags(row) & Selected);
}

void RowStore::setSelected(int row, bool on)
{
    setFlag(row, Selected, on);
}

void RowStore::selectIndexes(int from, int to, bool on)
{
    if (from > to)
        std::swap(from, to);
    for (int i = std::max(0, from), last = std::min(to, count() - 1); i <= last; ++i)
        setSelected(rowAt(i), on);
}

void RowStore::selectAll()
{
    selectIndexes(0, count() - 1, true);
}

void RowStore::clearSelection()
{
    if (m_selected == 0)
        return;
    for (int i = m_selectedFrom, n = count(); i < n && m_selected > 0; ++i)
        setSelected(rowAt(i), false);
}

std::vector<std::pair<int, int>> RowStore::selectedIndexRanges() const
{
    std::vector<std::pair<int, int>> ranges;
    int left = m_selected;
    for (int i = m_selectedFrom, n = count(); i < n && left > 0; ++i) {
        if (!(flags(rowAt(i)) & Selected))
            continue;
        --left;
        // Positions 2, 3 and 5 give {2, 3} and {5, 5}.
        if (!ranges.empty() && ranges.back().second == i - 1)
            ranges.back().second = i;
        else
            ranges.emplace_back(i, i);
    }
    return ranges;
}

void RowStore::materialise()
{
    if (!m_identity)
        return;
    // Removal comes here first, so while m_identity holds no number is missing and position i
    // holds row i + 1.
    m_order.resize(m_slots);
    for (int i = 0; i < m_slots; ++i)
        m_order[i] = i + 1;
    m_identity = false;
    reindex();
}

void RowStore::reindex()
{
    // Positions may have moved, so the bound falls back to 0 when anything is selected.
    m_selectedFrom = m_selected > 0 ? 0 : noSelection;
    m_inverse.assign(m_slots, -1);
    for (int i = 0, n = static_cast<int>(m_order.size()); i < n; ++i) {
        const int row = m_order[i];
        if (isGroupRow(row))
            m_groups[row - groupRowBase].index = i;
        else
            m_inverse[row - 1] = i;
    }
}

void RowStore::recountShown()
{
    m_notShown = 0;
    m_notShownPerBlock.assign((count() + blockSize - 1) / blockSize, 0);
    for (int i = 0, n = count(); i < n; ++i)
        if (!shownAt(i)) {
            ++m_notShown;
            ++m_notShownPerBlock[i / blockSize];
        }
    if (m_notShown == 0)
        m_notShownPerBlock = std::vector<int32_t>();
}

size_t RowStore::memoryBytes() const
{
    // The characters of group texts live outside the slots and are not included.
    return m_flags.capacity() + m_order.capacity() * sizeof(int32_t) + m_inverse.capacity() * sizeof(int32_t)
        + m_notShownPerBlock.capacity() * sizeof(int32_t) + m_groups.capacity() * sizeof(GroupSlot);
}

} // namespace korva::grid
