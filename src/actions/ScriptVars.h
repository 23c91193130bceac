// Script variables: named texts in three scopes (the running script's store, the database's
// globals and statics) and the built-in names that compute their values.
#pragma once

#include "store/VarStore.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

extern VarStore& gGlobalVars;
extern VarStore& gStaticVars;
extern std::vector<VarEntry> gBuiltinVars; // "_date", "_time" ... with their keys; values unused

// Fills gBuiltinVars from the program's list of built-in names (start-up, once).
void initBuiltinVars();

// The value of a variable: built-ins first, then the globals, the statics and the store.
// byKey: the name is a formula key (13 characters: the digest, else the hash). asNumber: dates
// become day numbers and other values number texts. An unknown name reads as "" and is logged
// unless quiet.
QString pvGetVarValue(const VarStore& store, const QString& name, bool byKey = false,
    bool asNumber = false, bool quiet = false);

// Sets a variable. Unless direct, a name the database declares global or static (in the head's
// gGlobalVarNames and gStaticVarNames) is set in that scope instead of the store. An empty name
// sets nothing.
void pvSetVar(VarStore& store, const QString& name, const QString& value, bool direct = false);

bool pvVarNameMatches(const VarEntry& entry, const QString& name, bool byKey);

void pvClearVarStore(VarStore& store);

} // namespace korva
