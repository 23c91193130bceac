// The two lookup keys of a variable name.
#pragma once

#include <QString>

namespace korva {

QString mathTextHash(const QString& text);
QString mathTextDigest13(const QString& text);

} // namespace korva
