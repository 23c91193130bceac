// Stand-in: the main window's record grid holds one row per listed record, the record's id in its
// "id" column, and the list of those ids below is what the record commands read; sorting and
// in-grid editing come with the table view.
#include "tableview/RecordRows.h"

#include "mainwindow/MainForm.h"
#include "platform/grid/Grid.h"
#include "tableview/TableStyleApply.h"

#include <algorithm>

namespace korva {

std::vector<int32_t> gMainGridRows;

namespace {

grid::Grid* shownRecordGrid()
{
    MainForm* main = MainForm::loaded();
    return main ? main->MainGrid : nullptr;
}

} // namespace

int32_t mainGridRowCount() { return int32_t(gMainGridRows.size()); }

int32_t tsRecordIdAtRow(int32_t row)
{
    return row >= 0 && size_t(row) < gMainGridRows.size() ? gMainGridRows[size_t(row)] : 0;
}

int32_t rowShowingRecord(int32_t recordId)
{
    const auto at = std::find(gMainGridRows.begin(), gMainGridRows.end(), recordId);
    return at == gMainGridRows.end() ? -1 : int32_t(at - gMainGridRows.begin());
}

bool tsRemoveRecordRow(int32_t recordId)
{
    const int32_t row = rowShowingRecord(recordId);
    if (row < 0)
        return false;
    gMainGridRows.erase(gMainGridRows.begin() + row);
    if (grid::Grid* grid = shownRecordGrid()) {
        const int position = grid->findRow(QStringLiteral("-1"), recordId, grid::FindMode::Equals);
        if (position >= 0)
            grid->removeRow(grid->rowAtPosition(position));
    }
    return true;
}

void tsSetRecordRowsPlain(const std::vector<int32_t>& ids, int32_t count, bool)
{
    const size_t n = size_t(std::clamp<int32_t>(count, 0, int32_t(ids.size())));
    gMainGridRows.assign(ids.begin(), ids.begin() + std::ptrdiff_t(n));
    grid::Grid* grid = shownRecordGrid();
    if (!grid)
        return;
    if (n > 0 && grid->columnNumber(QStringLiteral("-1")) == 0)
        tsSet(nullptr, *grid, QString());
    grid->setRowCount(int(n));
    const int cell = grid->columnNumber(QStringLiteral("-1")) - 1;
    for (size_t i = 0; i < n; ++i)
        grid->setDataValue(int(i), cell, gMainGridRows[i]);
}

void tsAppendRecordRow(int32_t recordId)
{
    gMainGridRows.push_back(recordId);
    grid::Grid* grid = shownRecordGrid();
    if (!grid)
        return;
    if (grid->columnNumber(QStringLiteral("-1")) == 0)
        tsSet(nullptr, *grid, QString());
    grid->setCellValue(grid->appendRow(), grid->columnNumber(QStringLiteral("-1")), recordId);
}

} // namespace korva
