#include "base/Product.h"

#include "base/LanguageTexts.h"

namespace korva {

QString productName() { return QStringLiteral("Quorvane Inventory"); }
QString productShortName() { return QStringLiteral("KORVA"); }
QString productBuildLabel() { return QStringLiteral("#05693"); }
QString productBuildNumber() { return productBuildLabel().mid(1); }

QString productMakerPage()
{
    // Kept scrambled like the maker's other built-in texts.
    return txUnscramble(QStringLiteral("aHR0cHM6Ly9xdW9ydmFuZS5leGFtcGxlL2tvcnZh"));
}

} // namespace korva
