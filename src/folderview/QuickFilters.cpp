#include "folderview/QuickFilters.h"

#include "store/RuleSets.h"
#include "folderview/FolderViewState.h"

namespace korva {

void clearQuickFilters()
{
    txIntMapClear(gFolderViewState.rootQueryMap);
    gFolderViewState.folderQuickFilters.clear();
}

} // namespace korva
