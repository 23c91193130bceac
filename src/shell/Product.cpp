/*
 * Fixed name and build strings, with the build number cut from the label.
 */
#include "shell/Product.h"

namespace korva {

QString productName() { return QStringLiteral("Quorvane Inventory"); }
QString productShortName() { return QStringLiteral("KORVA"); }
QString productBuildLabel() { return QStringLiteral("#05693"); }
// Skips the leading "#": "#05693" gives "05693".
QString productBuildNumber() { return productBuildLabel().mid(1); }

} // namespace korva
