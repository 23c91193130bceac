// Stand-in: the main grid's rows follow the list of ids beside it; its cells are filled as rows
// come into view, so there is nothing to fill here.
#include "tableview/GridRows.h"
#include "tableview/MainGridRows.h"

#include "mainwindow/MainForm.h"
#include "tableview/RecordRowRefresh.h"
#include "tableview/RecordRows.h"

namespace korva {

void tsAddRecordRow(int32_t recordId) { tsAppendRecordRow(recordId); }

int32_t tsFindRecordRow(int32_t recordId) { return rowShowingRecord(recordId) + 1; }

void tsSelectRecordRow(int32_t recordId)
{
    if (rowShowingRecord(recordId) < 0)
        return;
    if (MainForm* main = MainForm::loaded())
        tsSelectRecordRow(*main->MainGrid, recordId);
}

void tsRefreshRecordRow(const RecordData& record, int32_t fieldId)
{
    if (MainForm* main = MainForm::loaded(); main && main->MainGrid)
        tsRefreshRecordRow(*main->MainGrid, record, fieldId);
}

void selectRowRange(int32_t, int32_t) {}

void tsFillVisibleRows(bool) {}

void setGridRedraw(bool) {}

} // namespace korva
