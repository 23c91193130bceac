#include "exchange/OutsideDb.h"

namespace korva {

QString outsideValueText(const QVariant& value)
{
    return value.isValid() && !value.isNull() ? value.toString() : QString();
}

QString outsideConnectForDisplay(const QString& text) { return text; }

// Stand-in: the backends are being built; until then no outside source opens.
std::unique_ptr<OutsideDb> openOutsideDb(const QString&, const QString&, OutsideDbErrors& errors)
{
    errors = {{1, QStringLiteral("Outside data sources are not available yet.")}};
    return nullptr;
}

} // namespace korva
