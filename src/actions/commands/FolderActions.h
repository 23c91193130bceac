// The action commands on folders: show, make, delete, move and rename a folder.
#pragma once

#include <QString>

namespace korva {

struct ActionContext;

// "selroot": shows the folder P1 names (the shown one when it names no folder).
QString actSelectFolder(ActionContext& c);
// "addroot": makes a folder named P2 (asked when empty) under P1 (beside the shown folder when P1
// names no folder), with P3 as its template; answers its id, "0" when no name was given.
QString actAddFolder(ActionContext& c);
// "delroot": deletes the shown folder as the Folder menu does; "1" when done.
QString actDeleteFolder(ActionContext& c);
// "moveroot": moves the shown folder into P1 (picked by the user when P1 names no folder); "1"
// when moved.
QString actMoveFolder(ActionContext& c);
// "nameroot": renames the shown folder to P1 (asked when empty); "1" when renamed.
QString actRenameFolder(ActionContext& c);

} // namespace korva
