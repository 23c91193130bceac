// The grid's rows without any drawing: display order, row numbers, kinds, hidden and selected
// states, for millions of rows at a few bytes each.
#pragma once

#include "platform/grid/GridTypes.h"

#include <QString>

#include <utility>
#include <vector>

namespace korva::grid {

// Terms used throughout the grid:
// - row number: a row's stable handle, never reused while the row lives. Record rows are
//   numbered 1, 2, 3 ... as they are made; group rows from groupRowBase on.
// - data index: where a record row's cells live (row number - 1); -1 for group rows.
// - index: the 0-based place in the display order (the widget adds the header row to make
//   a position).
// - shown: neither hidden by the caller nor folded away inside a collapsed group.
//
// Until rows are reordered, removed or grouped, the order is implicit (index i holds row i + 1)
// and costs nothing; a row's state is one byte.
class RowStore {
public:
    static constexpr int groupRowBase = 1 << 30;

    void clear();
    void setRecordCount(int count);
    int appendRecord(); // returns the new row number, placed last
    bool remove(int row);
    void removeMany(const std::vector<int>& rows);

    int count() const { return m_identity ? m_slots : static_cast<int>(m_order.size()); }
    int recordCount() const { return m_live; }
    int dataSlots() const { return m_slots; }
    int rowAt(int index) const;
    int indexOf(int row) const; // -1 when the row does not exist
    bool exists(int row) const { return indexOf(row) >= 0; }
    RowKind kind(int row) const;
    int dataIndex(int row) const;
    int rowOfDataIndex(int dataIndex) const;

    // Live record rows in display order (group rows left out).
    std::vector<int32_t> recordOrder() const;
    // Replaces the display order; it must hold every live record row once, and any group rows.
    void setOrder(std::vector<int32_t> rows);
    // Group rows: made, then placed by setOrder; dropGroupRows removes them all.
    int makeGroupRow(RowKind kind, int level);
    void dropGroupRows();
    int groupLevel(int row) const;
    QString groupText(int row) const;
    void setGroupText(int row, const QString& text);
    bool collapsed(int row) const;
    void setCollapsed(int row, bool on);

    bool hidden(int row) const;
    void setHidden(int row, bool on);
    bool folded(int row) const;
    void setFolded(int row, bool on);
    bool shownAt(int index) const;
    int shownCount() const { return count() - m_notShown; }
    int indexOfShown(int ordinal) const;  // -1 when ordinal is out of range
    int shownOrdinalOf(int index) const;  // shown rows before index
    int nextShown(int index, int step) const; // first shown index from index in direction step, -1

    // Whether the row was already handed to the grid's fill request.
    bool asked(int row) const { return flags(row) & Asked; }
    void setAsked(int row);
    void forgetAsked();

    bool selected(int row) const;
    void setSelected(int row, bool on);
    void selectIndexes(int from, int to, bool on);
    void selectAll();
    void clearSelection();
    int selectedCount() const { return m_selected; }
    std::vector<std::pair<int, int>> selectedIndexRanges() const;

    size_t memoryBytes() const;

private:
    enum Flag : uint8_t { Hidden = 0x01, Folded = 0x02, Removed = 0x04, Asked = 0x08, Selected = rowStateSelected };
    static constexpr int blockSize = 1024;

    struct GroupSlot {
        RowKind kind;
        uint8_t flags = 0;
        bool collapsed = false;
        int level = 0;
        int index = -1;
        QString text;
    };

    bool isGroupRow(int row) const { return row >= groupRowBase; }
    uint8_t flags(int row) const;
    uint8_t* flagsPtr(int row);
    void setFlag(int row, uint8_t flag, bool on);
    void materialise();
    void reindex();
    void recountShown();

    int m_slots = 0; // data indexes handed out
    int m_live = 0;  // record rows alive
    std::vector<uint8_t> m_flags; // per data index
    std::vector<GroupSlot> m_groups;
    bool m_identity = true;
    std::vector<int32_t> m_order;   // row numbers by index, when not identity
    std::vector<int32_t> m_inverse; // index by data index, -1 when removed, when not identity
    int m_notShown = 0;
    std::vector<int32_t> m_notShownPerBlock; // kept while m_notShown > 0
    int m_selected = 0;
    // No selected row lies at an index below this one, so that clearing or listing a selection
    // starts where it begins rather than at the top of a long list; rows moving to other indexes
    // set it back to 0.
    static constexpr int noSelection = 1 << 30;
    int m_selectedFrom = noSelection;
};

} // namespace korva::grid
