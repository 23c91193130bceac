#include "net/ShareProtocol.h"

namespace korva {

QString netShareName() { return QStringLiteral("korva_v6"); }

} // namespace korva
