// The script walk: the one routine that knows every place of the open database where an action
// list or a script is stored, names each place by a key and applies one operation to it.
#pragma once

#include "exchange/ScriptOperation.h"

#include <QString>

namespace korva {

// Visits every place in its fixed order (saved queries, forms, the user toolbar, the head's
// scripts, parsers, timers, user functions, outside-database presets, the project's menu and
// first-load scripts, then the folders) and stores what ieApplyScriptOp answers for each; target
// "" addresses every place, any other text the place whose key equals it.
//
// A key is the group caption, "::", the place's caption, then pieces that make it unique: a key
// that an earlier place of the same walk already has gets "::#2", "::#3" ... appended.
//
// "restore_relations" visits only what the current import brought: the entries from the
// session's start marks on, the user toolbar when the import replaced it, and the folders the
// import created; the head's scripts and the project's scripts are not visited. Every other mode
// visits everything and leaves the marks alone. The folders visited are those the user may see
// below the main folder; "move_secrets" visits every folder of the file.
//
// Folders whose script values changed are saved; every other place changes in memory only.
// False when the file refused a folder's save: the walk stops there, and the places visited
// before keep their new values.
bool ieScriptWalk(const QString& mode, const QString& target = QString());

} // namespace korva
