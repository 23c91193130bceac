/*
 * Defines the single folder view state object, starting with the header's default values.
 */
#include "folderview/FolderViewState.h"

namespace korva {

FolderViewState gFolderViewState;

} // namespace korva
