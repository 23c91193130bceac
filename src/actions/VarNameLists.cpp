/*
 * Keeps the names of global and static variables as two texts in the database head, one name per
 * line, and collects the variable names that a script or user function uses. Lookup and removal
 * put a line break on both ends of the text, so that first, middle and last names all match as
 * whole lines. Making a variable global or static takes it out of the other text first.
 */
#include "actions/VarNameLists.h"

#include "actions/NameLists.h"
#include "actions/StoredScript.h"
#include "actions/UserFunctionIndex.h"
#include "actions/UserFunctionParams.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "store/ActionLine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/Timers.h"

#include <algorithm>

namespace korva {

namespace {

const QString crlf = QStringLiteral("\r\n");

void readNames(const QString& text, StringList& list)
{
    // Splitting an empty text would give one empty name, not none.
    list.Items = text.isEmpty() ? QStringList() : text.split(crlf);
    list.Count = int32_t(list.Items.size());
}

bool holds(const QString& text, const QString& name)
{
    // With the breaks around both, looking for "a" does not match a line "ab".
    const QString wrapped = crlf + text + crlf;
    return wrapped.contains(crlf + name + crlf);
}

void removeName(QString& text, const QString& name)
{
    QString wrapped = crlf + text + crlf;
    glReplaceNoCase(wrapped, crlf + name + crlf, crlf, false);
    // Cuts the two outer breaks off again. Removing "a" from "a" and "b" leaves break, "b", break:
    // 5 characters, of which 1 is kept from position 3. Four or fewer characters are breaks alone.
    text = wrapped.size() <= 4 ? QString() : mathSafeMid(wrapped, 3, int32_t(wrapped.size()) - 4);
}

bool addName(QString& text, const QString& name)
{
    if (name.isEmpty() || name == QLatin1String("cancel") || holds(text, name))
        return false;
    if (!text.isEmpty())
        text += crlf;
    text += name.trimmed().toLower();
    return true;
}

// Items keeps its old entries, so only Count tells how many are valid.
void clear(StringList& list) { list.Count = 0; }

} // namespace

void pvGetGlobalVarNames(StringList& list) { readNames(gDatabase.head.GlobalVarNames, list); }
void pvGetStaticVarNames(StringList& list) { readNames(gDatabase.head.StaticVarNames, list); }

bool pvIsGlobalVar(const QString& name) { return holds(gDatabase.head.GlobalVarNames, name); }
bool pvIsStaticVar(const QString& name) { return holds(gDatabase.head.StaticVarNames, name); }

void pvRemoveGlobalVar(const QString& name) { removeName(gDatabase.head.GlobalVarNames, name); }
void pvRemoveStaticVar(const QString& name) { removeName(gDatabase.head.StaticVarNames, name); }

bool pvMakeVarGlobal(const QString& name)
{
    // Runs before the add so that the name does not stay in both texts. The answer is false when
    // the name is already global.
    pvRemoveStaticVar(name);
    return addName(gDatabase.head.GlobalVarNames, name);
}

bool pvMakeVarStatic(const QString& name)
{
    pvRemoveGlobalVar(name);
    return addName(gDatabase.head.StaticVarNames, name);
}

void pvCollectScriptLocalVars(const std::vector<ScriptLine>& lines, int32_t count, StringList& list)
{
    clear(list);
    // A negative count reads no line, and one beyond the list stops at its end.
    const auto n = std::min<size_t>(size_t(std::max(count, 0)), lines.size());
    for (size_t i = 0; i < n; ++i) {
        if (lines[i].Tip != ScriptLineKind::Action)
            continue;
        const ActionLine action = pvParseActionLine(lines[i].Text);
        const QString& variable = action.P[0];
        if (action.Code.startsWith(QLatin1String("var_")) && !pvIsGlobalVar(variable) && !pvIsStaticVar(variable))
            pvAddUniqueName(list, variable);
        // The name that receives a result stands in the line's Params, not in the parsed action
        // text.
        const QString result = ParGet(lines[i].Params, QStringLiteral("varname"));
        if (!result.isEmpty())
            pvAddUniqueName(list, result);
    }
}

void pvCollectUserFunctionVars(StringList& list, int32_t id, const QString& extra)
{
    clear(list);
    const int32_t at = suUserFunctionIndex(id);
    // An unknown id adds no function names, but those in extra are still collected.
    if (at >= 0) {
        const QString& params = gDatabase.userFuncs[size_t(at)].Params;
        if (ParGetNum(params, QStringLiteral("retval")) == 1)
            pvAddUniqueName(list, QStringLiteral("result"));
        const int32_t count = pvUserFuncParamCount(params);
        // The keys are numbered from 0: with a count of 2, parname0 and parname1 are read.
        for (int32_t i = 0; i < count; ++i)
            pvAddUniqueName(list, ParGet(params, QStringLiteral("parname") + QString::number(i)));
    }
    if (!extra.isEmpty()) {
        for (const QString& name : extra.split(u' '))
            pvAddUniqueName(list, name);
    }
}

} // namespace korva
