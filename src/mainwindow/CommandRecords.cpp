/*
 * Turns a command's choice between the current record and the selection into a checked list of
 * record ids. A selection passes whole or is refused whole, so count never covers just a part of
 * it.
 */
#include "mainwindow/CommandRecords.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "store/Database.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "tableview/SelectedRecords.h"

namespace korva {

void pvGetCommandRecords(bool onlyOne, int32_t& count, std::vector<int32_t>& ids)
{
    ids.clear();
    count = 0;
    if (onlyOne) {
        if (gDatabase.curRecord.Id > 0) {
            ids.push_back(gDatabase.curRecord.Id);
            count = 1;
        }
        return;
    }
    int32_t selected = 0;
    tsGetSelectedRecordIds(ids, selected, true);
    int32_t firstForm = 0;
    for (int32_t i = 0; i < selected; ++i) {
        const int32_t id = ids[size_t(i)];
        // count is still 0 here and is set only after the loop, while ids keeps the selected ids:
        // callers go by count, not by the size of ids.
        if (qeRecordAccessById(id, true, -1) < 2)
            return;
        RecordData record;
        (void)neLoadQeRec(id, record, false, true); // qeRecordAccessById checked it just before
        if (i == 0) {
            firstForm = record.FormId;
        } else if (record.FormId != firstForm) {
            suMsgBox(txGetText(1801, 0), MsgBoxExclamation);
            return;
        }
    }
    count = selected;
}

} // namespace korva
