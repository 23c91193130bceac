/*
 * Translates numbered reads, writes and calls into Grid calls, keeping no state between them. Rows
 * are passed by position, so the current row goes through positionOfRow when read and
 * rowAtPosition when written.
 */
#include "platform/grid/GridAutomation.h"

#include "platform/grid/Grid.h"

namespace korva::grid {

QVariant getMember(const Grid& grid, int number)
{
    switch (number) {
    case member::rowCount:
        return grid.rowCount();
    case member::currentRow:
        return grid.positionOfRow(grid.currentRow());
    case member::rows: {
        QVariantList rows;
        // Data rows start after the header: with one header row and three rows, positions 1, 2 and
        // 3 are listed.
        for (int p = grid.headerRowCount(), last = grid.headerRowCount() + grid.rowCount(); p < last; ++p) {
            const int row = grid.rowAtPosition(p);
            rows << QVariantMap{{QStringLiteral("key"), grid.rowKey(row)}, {QStringLiteral("position"), p}};
        }
        return rows;
    }
    case member::showCurrent: {
        const int p = grid.positionOfRow(grid.currentRow());
        // With no current row the position is -1, which must read as not in view.
        return p >= 0 && p >= grid.firstVisiblePosition() && p <= grid.lastVisiblePosition();
    }
    default:
        return {};
    }
}

bool setMember(Grid& grid, int number, const QVariant& value)
{
    switch (number) {
    case member::currentRow: {
        const int row = grid.rowAtPosition(value.toInt());
        // Row 0 means nothing lies at that position.
        if (!row)
            return false;
        grid.setCurrentRow(row);
        return true;
    }
    case member::showCurrent:
        // False is accepted but changes nothing.
        if (value.toBool() && grid.currentRow())
            grid.ensureVisible(grid.currentRow());
        return true;
    default:
        return false;
    }
}

bool callMember(Grid& grid, int number)
{
    switch (number) {
    case member::moveFirst:
        grid.moveFirst();
        return true;
    case member::moveLast:
        grid.moveLast();
        return true;
    default:
        return false;
    }
}

} // namespace korva::grid
