/*
 * Empties the root query map together with the folders' quick filters, keeping neither.
 */
#include "folderview/QuickFilters.h"

#include "folderview/FolderViewState.h"
#include "store/RuleSets.h"

namespace korva {

void clearQuickFilters()
{
    txIntMapClear(gFolderViewState.rootQueryMap);
    gFolderViewState.folderQuickFilters.clear();
}

} // namespace korva
