// The edition's names as the program shows them.
#pragma once

#include <QString>

namespace korva {

QString productName();       // "Quorvane Inventory"
QString productShortName();  // "KORVA"

} // namespace korva
