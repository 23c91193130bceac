// One operation of the script walk on one stored action list: listing, reading, writing or
// deleting a script place, making assigned variables global, converting rule sets to the current
// text form and fixing the ids of an import.
#pragma once

#include <QString>

namespace korva {

// Applies the mode to a place's stored value when target is "" or equals the place's key, and
// answers the value to store (the value itself for every other key):
//   "generate_list"      appends key and Chr(5) to gScriptWalkText when the value is a "script"
//                        action;
//   "get_script"         leaves the value in gScriptWalkText, a "script" action with names as
//                        its second parameter when names is not "";
//   "set_script"         answers gScriptWalkText;
//   "delete_script"      answers "";
//   "vars_to_global"     makes the variable of every "var_" action global, in nested scripts too;
//   "convert_rules_to_6" rewrites the rule sets of the script's conditions and of its actions'
//                        rule-set parameters in the current text form, showing the key as status;
//   "restore_relations"  answers the action list with the ids of the import fixed and its
//                        passwords in the keyring (as "move_secrets");
//   "move_secrets"       answers the action list with every password its lines hold in place
//                        moved to the keyring, counted in gExchangeState.scriptWalkSecretsMoved.
// Any other mode answers the value. names: the variables the place's script receives.
QString ieApplyScriptOp(const QString& mode, const QString& value, const QString& key,
    const QString& target, const QString& names);

} // namespace korva
