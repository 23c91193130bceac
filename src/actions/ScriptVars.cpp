#include "actions/ScriptVars.h"

namespace korva {

void pvSetVar(VarStore& vars, const QString& name, const QString& value, bool)
{
    const QString key = name.trimmed().toLower();
    if (key.isEmpty())
        return;
    const qsizetype at = vars.Names.indexOf(key);
    if (at >= 0) {
        vars.Values[at] = value;
        return;
    }
    vars.Names.append(key);
    vars.Values.append(value);
}

QString pvGetVarValue(const VarStore& vars, const QString& name)
{
    const qsizetype at = vars.Names.indexOf(name.trimmed().toLower());
    return at >= 0 ? vars.Values.at(at) : QString();
}

} // namespace korva
