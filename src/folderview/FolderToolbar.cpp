#include "folderview/FolderToolbar.h"

#include "base/Log.h"
#include "common/ParamString.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FolderRecordList.h"
#include "store/ToolbarText.h"

#include <set>

namespace korva {

int32_t frFolderToolbar(FolderInfo& folder, ToolbarDef& bar)
{
    // Folders asked on the way up: parent ids that lead round in a circle (a damaged file) end
    // the climb instead of recursing without end.
    std::set<int32_t> asked;
    FolderInfo parent;
    FolderInfo* current = &folder;
    while (asked.insert(current->Id).second) {
        switch (ParGetNum(current->Params, QStringLiteral("root_toolbar_show"))) {
        case 1: {
            // A damaged toolbar text shows no toolbar rather than the previous folder's.
            ToolbarDef own;
            if (!glUnpackToolbar(ParGet(current->Params, QStringLiteral("root_toolbar")), own)) {
                txWriteLogLine(QStringLiteral("frFolderToolbar: the toolbar of folder ") + QString::number(current->Id)
                    + QStringLiteral(" cannot be read"));
                return 0;
            }
            own.Shown = bar.Shown;
            bar = own;
            return current->Id;
        }
        case 2: {
            const int32_t parentId = current->ParentId;
            if (parentId < mainFolderId || !neIsFolder(parentId))
                return 0;
            neLoadRoot(parentId, parent, false);
            current = &parent;
            break;
        }
        default:
            return 0;
        }
    }
    return 0;
}

} // namespace korva
