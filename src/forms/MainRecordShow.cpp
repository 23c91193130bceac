#include "forms/MainRecordShow.h"

#include "common/ParamString.h"
#include "folderview/FolderShow.h"
#include "folderview/RecordCount.h"
#include "forms/RecordMenus.h"
#include "mainwindow/MainForm.h"
#include "shell/EditionHooks.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "tableview/MainGridRows.h"

namespace korva {

int16_t gCurFormIndex = -1;

// Stand-in: until the main window's record form exists, showing a record makes it the current
// record, selects its grid row, brings the (empty) canvas back and makes the record the one its
// folder shows next time.
bool frSetRecord(int32_t recordId, bool keepGridRow, bool, bool)
{
    if (recordId < 4)
        return false;
    if (akOnEvent(QStringLiteral("frSetRecord"), QString::number(recordId)) == QLatin1String("1"))
        return true;
    const bool shown = neLoadQeRec(recordId, gCurRecord, false, false);
    if (shown) {
        ParSet(gLastRecByRoot, QString::number(gCurRecord.FolderId), QString::number(recordId));
        if (!keepGridRow)
            tsSelectRecordRow(recordId);
        if (MainForm* main = MainForm::loaded())
            main->MainPic->show();
        frDrawRecordBar(gCurRecord);
    }
    frUpdateRecordCount();
    return shown;
}

} // namespace korva
