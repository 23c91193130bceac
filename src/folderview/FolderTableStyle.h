// The table style a folder lists its records with.
#pragma once

#include "net/NetState.h" // gClientFolderViews, a client's own choices

#include <QString>

namespace korva {

struct FolderInfo;

// The style (a parameter string) the folder lists its records with. The folder's TableStyleId is
// made a style id of the database's list on the way: a form id (1..999) becomes the id of that
// form's first style, none (below 1) and an id no style has become 1001, and a client's own
// choice for the folder takes precedence.
QString frFolderTableStyle(FolderInfo& folder);

} // namespace korva
