#include "folderview/PaneSizes.h"

namespace korva {

int32_t gFolderTreeHeight = 0;
int32_t gFolderTreeHeightUsed = 0;
int32_t gFormAreaHeightUsed = 0;
int32_t gFormAreaWidthUsed = 0;
int16_t gInfoBarHeight = 0;

void resetPaneSizes()
{
    gFolderTreeHeight = gFolderTreeHeightUsed = 0;
    gFormAreaHeightUsed = gFormAreaWidthUsed = 0;
    gInfoBarHeight = 0;
}

} // namespace korva
