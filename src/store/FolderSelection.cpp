/*
 * Chooses what the main window shows: it asks recordViewLink() for the tree key or the grid rows
 * and tells it which record or folder to show.
 */
#include "store/FolderSelection.h"

#include "store/FolderInfo.h"
#include "store/RecordAccess.h"
#include "store/RecordViewLink.h"

namespace korva {

namespace {

// The record of the row when the user may read it; 0 otherwise.
int32_t readableRecordAt(int32_t row)
{
    const int32_t id = recordViewLink().recordIdAtRow(row);
    return id > 0 && qeRecordAccessById(id, false, -1) > 0 ? id : 0;
}

} // namespace

void qeShowTreeSelection()
{
    const QString key = recordViewLink().selectedFolderNodeKey();
    // The key root12 shows folder 12; a key that starts otherwise changes nothing.
    if (key.left(4) == QLatin1String("root"))
        recordViewLink().showFolder(key.mid(4).toInt(), 0, false);
}

void qeSelectNearestRecord(int32_t row)
{
    int32_t found = readableRecordAt(row);
    // From row 5 the search tries 5, then 4 down to 0, then 6 and onwards; the first hit ends both
    // loops.
    for (int32_t r = row - 1; found == 0 && r >= 0; --r)
        found = readableRecordAt(r);
    for (int32_t r = row + 1; found == 0 && r < recordViewLink().gridRowCount(); ++r)
        found = readableRecordAt(r);
    if (found > 0)
        recordViewLink().showRecord(found, true, false, true);
    else
        recordViewLink().showFolder(gCurFolder.Id, 0, true);
}

} // namespace korva
