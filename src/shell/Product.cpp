#include "shell/Product.h"

namespace korva {

QString productName() { return QStringLiteral("Quorvane Inventory"); }
QString productShortName() { return QStringLiteral("KORVA"); }

} // namespace korva
