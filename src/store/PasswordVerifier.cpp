/*
 * Turns passwords into verifier texts and checks typed passwords against them. A password and its
 * salt go through PBKDF2 to a salted password, from which the stored and server keys are made; a
 * check repeats this with the verifier's own salt and iteration count and compares the stored
 * keys. Reading accepts both text forms and gives the same pieces for either, so the check needs
 * no case for the earlier one. User passwords are lower-cased before both making and checking, the
 * database password in neither.
 */
#include "store/PasswordVerifier.h"

#include "store/DbHead.h"
#include "store/UsersGroups.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace korva {

namespace {

const QString scheme = QStringLiteral("scram-sha256");
const QString earlierScheme = QStringLiteral("pbkdf2-sha256");
constexpr int iterations = 60000;
// Must stay a multiple of 4, as the salt is filled in 32-bit words.
constexpr int saltBytes = 16;
constexpr int keyBytes = 32;

// Base64 has no '$', so splitting at that sign gives back exactly these five fields.
QString verifierText(int rounds, const QByteArray& salt, const QByteArray& saltedPassword)
{
    return scheme + u'$' + QString::number(rounds) + u'$' + QString::fromLatin1(salt.toBase64()) + u'$'
        + QString::fromLatin1(scramStoredKey(saltedPassword).toBase64()) + u'$'
        + QString::fromLatin1(scramServerKey(saltedPassword).toBase64());
}

} // namespace

QByteArray derivePasswordKey(const QString& password, const QByteArray& salt, int rounds)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, rounds, keyBytes);
}

QByteArray scramHmac(const QByteArray& key, const QByteArray& message)
{
    // Qt takes the message first and the key second, the reverse of this function's parameters.
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256);
}

QByteArray scramHash(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256); }

QByteArray scramClientKey(const QByteArray& saltedPassword)
{
    return scramHmac(saltedPassword, QByteArrayLiteral("Client Key"));
}

QByteArray scramStoredKey(const QByteArray& saltedPassword) { return scramHash(scramClientKey(saltedPassword)); }

QByteArray scramServerKey(const QByteArray& saltedPassword)
{
    return scramHmac(saltedPassword, QByteArrayLiteral("Server Key"));
}

bool sameBytesConstantTime(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // Differing bits are gathered and tested after the loop; returning at the first difference
    // would show by its timing how many leading bytes match.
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
    // Four 32-bit words from the operating system's generator fill the 16 bytes, which
    // Qt::Uninitialized left unset.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), saltBytes / 4);
    return verifierText(iterations, salt, derivePasswordKey(password, salt, iterations));
}

// Tests the form only: scheme, number of fields and a positive count, where text that is no number
// reads as 0. Key lengths are checked in readPasswordVerifier.
bool isPasswordVerifier(const QString& text)
{
    const QStringList parts = text.split(u'$');
    return ((parts.size() == 5 && parts[0] == scheme) || (parts.size() == 4 && parts[0] == earlierScheme))
        && parts[1].toInt() > 0;
}

// On false the parts may be partly filled, so use them only after true.
bool readPasswordVerifier(const QString& verifier, VerifierParts& parts)
{
    if (!isPasswordVerifier(verifier))
        return false;
    const QStringList fields = verifier.split(u'$');
    parts.salt = QByteArray::fromBase64(fields[2].toLatin1());
    parts.iterations = fields[1].toInt();
    if (fields.size() == 4) {
        const QByteArray saltedPassword = QByteArray::fromBase64(fields[3].toLatin1());
        // The length has to be checked here: the keys made from it are 32 bytes whatever its own
        // length, so the final test would not notice a damaged one.
        if (saltedPassword.size() != keyBytes)
            return false;
        parts.storedKey = scramStoredKey(saltedPassword);
        parts.serverKey = scramServerKey(saltedPassword);
    } else {
        parts.storedKey = QByteArray::fromBase64(fields[3].toLatin1());
        parts.serverKey = QByteArray::fromBase64(fields[4].toLatin1());
    }
    // A damaged iteration count must not stall the program.
    return parts.iterations <= maxPasswordIterations() && parts.storedKey.size() == keyBytes
        && parts.serverKey.size() == keyBytes;
}

QString upgradedPasswordVerifier(const QString& verifier)
{
    const QStringList fields = verifier.split(u'$');
    VerifierParts parts;
    // Four fields mark the earlier form; a damaged text of that form also comes back unchanged.
    if (fields.size() != 4 || !readPasswordVerifier(verifier, parts))
        return verifier;
    // Salt and iteration count are carried over, because the salted password was made with them
    // and the same password must still match.
    return verifierText(parts.iterations, parts.salt, QByteArray::fromBase64(fields[3].toLatin1()));
}

bool verifyPassword(const QString& verifier, const QString& password)
{
    VerifierParts parts;
    if (!readPasswordVerifier(verifier, parts))
        return false;
    return sameBytesConstantTime(scramStoredKey(derivePasswordKey(password, parts.salt, parts.iterations)), parts.storedKey);
}

QString userPasswordVerifier(const QString& password)
{
    return password.isEmpty() ? QString() : makePasswordVerifier(password.toLower());
}

bool userPasswordMatches(const UserDef& user, const QString& typed)
{
    // A user without a password matches empty input only; an empty text would fail as a verifier.
    if (user.Password.isEmpty())
        return typed.isEmpty();
    return verifyPassword(user.Password, typed.toLower());
}

void setDatabasePassword(DbHead& head, const QString& password)
{
    // The three fields change together, so that the flag and the verifier always agree with the
    // password set here.
    head.Password = password;
    head.HasPassword = password.isEmpty() ? 0 : -1;
    head.PasswordVerifier = password.isEmpty() ? QString() : makePasswordVerifier(password);
}

} // namespace korva
