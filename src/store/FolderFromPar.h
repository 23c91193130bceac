// A folder named by a parameter value: an id, or "vari" followed by a script variable's name.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct VarStore;

// "vari" followed by a name gives that variable's value, any other value the value itself, read
// as a number. With folderRequired an id that names no folder gives the current folder's id.
int32_t pvFolderIDFromPar(const QString& value, const VarStore& vars, bool folderRequired);

} // namespace korva
