// The edition's names as the program shows them.
#pragma once

#include <QString>

namespace korva {

QString productName();       // "Quorvane Inventory"
QString productShortName();  // "KORVA"

// The build label shown on the splash window; other parts read the program's build from it.
QString productBuildLabel();  // "#05693"

// The build number: the build label without its first character.
QString productBuildNumber();

// The maker's web page, which the program's pictures open when clicked.
QString productMakerPage();

} // namespace korva
