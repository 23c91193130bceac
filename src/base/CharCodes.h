// A text as the decimal codes of its characters joined by ":" ("AB" is "65:66"), and back, so
// that texts with control characters survive in parameter strings.
#pragma once

#include <QString>

namespace korva {

QString suTextToCharCodes(const QString& text);
QString suCharCodesToText(const QString& codes);

} // namespace korva
