#include "store/PasswordVerifier.h"

#include "store/DbHead.h"
#include "store/UsersGroups.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace korva {

namespace {

const QString scheme = QStringLiteral("pbkdf2-sha256");
constexpr int iterations = 60000;
constexpr int saltBytes = 16;
constexpr int keyBytes = 32;

} // namespace

QByteArray derivePasswordKey(const QString& password, const QByteArray& salt, int rounds)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, rounds, keyBytes);
}

bool sameBytesConstantTime(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

int passwordIterations() { return iterations; }
int maxPasswordIterations() { return 10 * iterations; }

QString makePasswordVerifier(const QString& password)
{
    QByteArray salt(saltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), saltBytes / 4);
    return scheme + u'$' + QString::number(iterations) + u'$' + QString::fromLatin1(salt.toBase64()) + u'$'
        + QString::fromLatin1(derivePasswordKey(password, salt, iterations).toBase64());
}

bool isPasswordVerifier(const QString& text)
{
    const QStringList parts = text.split(u'$');
    return parts.size() == 4 && parts[0] == scheme && parts[1].toInt() > 0;
}

bool readPasswordVerifier(const QString& verifier, VerifierParts& parts)
{
    if (!isPasswordVerifier(verifier))
        return false;
    const QStringList fields = verifier.split(u'$');
    parts.salt = QByteArray::fromBase64(fields[2].toLatin1());
    parts.key = QByteArray::fromBase64(fields[3].toLatin1());
    parts.iterations = fields[1].toInt();
    // A damaged iteration count must not stall the program.
    return parts.iterations <= maxPasswordIterations() && parts.key.size() == keyBytes;
}

bool verifyPassword(const QString& verifier, const QString& password)
{
    VerifierParts parts;
    if (!readPasswordVerifier(verifier, parts))
        return false;
    return sameBytesConstantTime(derivePasswordKey(password, parts.salt, parts.iterations), parts.key);
}

QString userPasswordVerifier(const QString& password)
{
    return password.isEmpty() ? QString() : makePasswordVerifier(password.toLower());
}

bool userPasswordMatches(const UserDef& user, const QString& typed)
{
    if (user.Password.isEmpty())
        return typed.isEmpty();
    return verifyPassword(user.Password, typed.toLower());
}

void setDatabasePassword(DbHead& head, const QString& password)
{
    head.Password = password;
    head.HasPassword = password.isEmpty() ? 0 : -1;
    head.PasswordVerifier = password.isEmpty() ? QString() : makePasswordVerifier(password);
}

} // namespace korva
