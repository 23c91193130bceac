// Names of the files that records hold.
#pragma once

#include <QString>

namespace korva {

// The text after the last "." of the name; "" when there is none or a "\" or "/" comes first
// searching from the end.
QString qeFileExt(const QString& name);

} // namespace korva
