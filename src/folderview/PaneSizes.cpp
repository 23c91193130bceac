/*
 * Zeroes the tree height and the used sizes; the asked-for form area sizes stay as they are.
 */
#include "folderview/PaneSizes.h"

#include "folderview/FolderViewState.h"

namespace korva {

void resetPaneSizes()
{
    gFolderViewState.folderTreeHeight = gFolderViewState.folderTreeHeightUsed = 0;
    gFolderViewState.formAreaHeightUsed = gFolderViewState.formAreaWidthUsed = 0;
    gFolderViewState.infoBarHeight = 0;
}

} // namespace korva
