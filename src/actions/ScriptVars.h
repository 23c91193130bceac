// Script variables: one store per running script, set and read by name.
#pragma once

#include <QString>
#include <QStringList>

namespace korva {

struct VarStore {
    QStringList Names;   // trimmed, lower case
    QStringList Values;
};

// Sets a variable (name trimmed and lower-cased; an empty name sets nothing). The direct flag
// writes into the given store even for names the database declares global or static.
void pvSetVar(VarStore& vars, const QString& name, const QString& value, bool direct);
// The value of a variable of the store; "" for an unknown name.
QString pvGetVarValue(const VarStore& vars, const QString& name);

} // namespace korva
