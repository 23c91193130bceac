// The MD5 message digest (RFC 1321) of a value's text.
#pragma once

#include <QString>
#include <QVariant>

namespace korva {

// The digest of the value's text taken as UTF-8 bytes, as 32 upper-case hexadecimal digits.
QString winMD5(const QVariant& value);

} // namespace korva
