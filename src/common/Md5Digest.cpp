/*
 * Hashes the text that cstr gives, so a number and its printed text have equal digests.
 */
#include "common/Md5Digest.h"

#include "common/NumberText.h"

#include <QCryptographicHash>

namespace korva {

QString winMD5(const QVariant& value)
{
    const QByteArray digest = QCryptographicHash::hash(cstr(value).toUtf8(), QCryptographicHash::Md5);
    return QString::fromLatin1(digest.toHex().toUpper());
}

} // namespace korva
