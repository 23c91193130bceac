/*
 * Decides whether a folder can grow, judging by the counts in the FolderInfo passed in, which
 * stays unchanged; the first failed check ends the answer.
 */
#include "store/FolderLimits.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "store/FolderInfo.h"
#include "store/HeadLists.h"

namespace korva {

bool qeCanAddRecords(const FolderInfo& folder, int32_t count, bool quiet, bool diskCheckDone)
{
    if (!diskCheckDone && !frCheckDiskSpace(quiet))
        return false;
    if (folder.Id == mainFolderId) {
        suMsgBox(txGetText(557, 0), MsgBoxExclamation);
        return false;
    }
    if (mathSafeVal(ParGet(folder.Params, QStringLiteral("root_content_type")), true) != 0) {
        if (!quiet)
            suMsgBox(txGetText(2397, 0), MsgBoxExclamation);
        return false;
    }
    // Subtracting in 64 bits keeps a negative RecordCount from overflowing. With 1,999,990
    // records, a count of 10 passes and 11 is refused.
    if (int64_t(maxFolderRecords) - folder.RecordCount >= count)
        return true;
    if (!quiet)
        suMsgBox(glFillPlaceholder(txGetText(800, 0), maxFolderRecords), MsgBoxExclamation);
    return false;
}

bool qeCanAddSubFolders(const FolderInfo& folder, int16_t count, bool diskCheckDone)
{
    if (!diskCheckDone && !frCheckDiskSpace(false))
        return false;
    // With 510 sub-folders, a count of 2 passes and 3 is refused with the message.
    if (maxSubFolders - folder.SubFolderCount >= count)
        return true;
    suMsgBox(glFillPlaceholder(txGetText(800, 1), maxSubFolders), MsgBoxExclamation);
    return false;
}

} // namespace korva
