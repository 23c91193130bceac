// The script walk: the one routine that knows every place of the open database where an action
// list or a script is stored, names each place by a key and reads, writes or changes its value.
#pragma once

#include <QString>

namespace korva {

// The walk's text buffer: "generate_list" appends to it, "get_script" leaves the addressed
// value in it, "set_script" takes the value to store from it. The walk never clears it.
extern QString gScriptWalkText;

// Visits every place in its fixed order and applies the mode to each place whose key equals
// target, or to every place when target is "":
//   "generate_list"  appends the key and Chr(5) for each place holding a "script" action;
//   "get_script"     leaves the place's action text in gScriptWalkText, with the names the
//                    program hands to the notification and message scripts as its second
//                    parameter;
//   "set_script"     stores gScriptWalkText in the place;
//   "delete_script"  empties the place;
//   "vars_to_global" (not yet) makes the variable of every "var_" action global.
// A key is the group caption, "::", the place's caption, then pieces that make it unique.
// Folders whose values changed are saved; every other place changes in memory only.
void ieScriptWalk(const QString& mode, const QString& target = QString());

// The operation on one stored value; answers the value to store. names: the variables the
// place's script receives ("" for none).
QString ieApplyScriptOp(const QString& mode, const QString& value, const QString& key,
    const QString& target, const QString& names);

} // namespace korva
