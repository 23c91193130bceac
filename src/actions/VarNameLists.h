// Lists of script-variable names: the database's global and static declarations and the names
// a script or a user function uses, for the variable menus of the script and formula editors.
#pragma once

#include <QStringList>

#include <cstdint>
#include <vector>

namespace korva {

struct ScriptLine;

// A list of names: the entries 0 to Count - 1 of Items count; Items may hold more slots.
struct StringList {
    QStringList Items;
    int32_t Count = 0;
};

// The four variable-name lists of the script editor.
struct VarNameLists {
    StringList Globals;
    StringList Statics;
    StringList Locals;
    StringList Defined;
};

// The declared names, in list order.
void pvGetGlobalVarNames(StringList& list);
void pvGetStaticVarNames(StringList& list);
// True when the declaration list holds the name as a whole line, letter case counting.
bool pvIsGlobalVar(const QString& name);
bool pvIsStaticVar(const QString& name);
// Takes the name out of the other list, then adds it (trimmed, lower case) unless it is "",
// "cancel" or already in the list; true when it was added.
bool pvMakeVarGlobal(const QString& name);
bool pvMakeVarStatic(const QString& name);
// Removes every whole-line occurrence of the name, ignoring letter case.
void pvRemoveGlobalVar(const QString& name);
void pvRemoveStaticVar(const QString& name);

// The local variables of a script: the first parameter of each "var_" action that is neither
// global nor static, and each action's result variable.
void pvCollectScriptLocalVars(const std::vector<ScriptLine>& lines, int32_t count, StringList& list);
// The variables of a user function: "result" when it returns a value, its parameter names,
// then the blank-separated extra names.
void pvCollectUserFunctionVars(StringList& list, int32_t id, const QString& extra);

} // namespace korva
