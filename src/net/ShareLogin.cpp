/*
 * Runs both halves of a password login by challenge and response. On the client, netLoginBegin,
 * netLoginAnswer and netLoginServerProved are called in that order and share one NetLoginClient.
 * On the server, netLoginChallenge stores what it sent under the client's id, and
 * netLoginCheckProof takes that entry out again to check the proof. The two sides agree only if
 * both build the same authentication message, character for character.
 */
#include "net/ShareLogin.h"
#include "net/ShareProtocol.h"

#include "base/CurrentUser.h"
#include "store/PasswordVerifier.h"
#include "store/UserLookup.h"
#include "store/UsersGroups.h"

#include <QRandomGenerator>

#include <map>

namespace korva {

namespace {

constexpr int nonceBytes = 18;
constexpr int saltBytes = 16;

// What the server keeps between its challenge and the proof. With userIndex -1 the keys are made
// from random bytes, so the check still runs but fails.
struct Challenge {
    int32_t userIndex = -1;
    QString login;
    QString nonce;
    QByteArray storedKey;
    QByteArray serverKey;
    QString authMessage;
};

// One entry per client id, shared by the server functions below. The map has no lock of its own,
// so they must all run on one thread.
std::map<int32_t, Challenge>& pendingChallenges()
{
    static std::map<int32_t, Challenge> pending;
    return pending;
}

QByteArray loginRandomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(QRandomGenerator::system()->bounded(256));
    return bytes;
}

// 18 bytes make exactly 24 base64 characters without padding, and none of them is a comma or
// Chr(8), so a nonce cannot split a message into extra fields.
QString loginNonce() { return QString::fromLatin1(loginRandomBytes(nonceBytes).toBase64()); }

// The secret of this run that salts the challenges of logins naming no usable user, so that the
// same name always gets the same salt and a missing user looks like any other.
const QByteArray& runSecret()
{
    static const QByteArray secret = loginRandomBytes(32);
    return secret;
}

// The result is as long as a; bytes beyond the end of b stay unchanged. A proof of the wrong
// length therefore gives a key of the wrong length, which netLoginCheckProof refuses.
QByteArray scramXor(const QByteArray& a, const QByteArray& b)
{
    QByteArray out(a);
    for (qsizetype i = 0; i < out.size() && i < b.size(); ++i)
        out[i] = char(out[i] ^ b[i]);
    return out;
}

QString scramAuthMessage(const QString& login, const QString& clientNonce, const QString& salt, int iterations,
    const QString& nonce)
{
    return login + u',' + clientNonce + u',' + salt + u',' + QString::number(iterations) + u',' + nonce;
}

// Lower-casing gives "Anna" and "anna" the same salt. The first 16 of the HMAC's 32 bytes are
// used.
QByteArray nameSalt(const QString& login) { return scramHmac(runSecret(), login.toLower().toUtf8()).left(saltBytes); }

// SaltedPassword of users without password, per name: computing it costs as much as a login.
QByteArray emptyPasswordKey(const QString& login, const QByteArray& salt)
{
    // The salt is not part of the cache key: callers must pass nameSalt(login), which stays the
    // same for a name throughout the run.
    static std::map<QString, QByteArray> keys;
    const QString name = login.toLower();
    auto it = keys.find(name);
    if (it == keys.end())
        it = keys.emplace(name, derivePasswordKey(QString(), salt, passwordIterations())).first;
    return it->second;
}

// Asked twice in a login, for the challenge and again for the proof, because the user's state can
// change in between.
bool userUsableNow(int32_t index)
{
    const UserDef* user = userAtIndex(index);
    if (!user || user->Active != 1 || user->LoggedIn || index == gCurUser)
        return false;
    const GroupDef* group = groupAtIndex(user->GroupIndex);
    return group && group->Level > 0;
}

} // namespace

void netLoginBegin(NetLoginClient& state, const QString& login, const QString& password)
{
    state.login = login;
    state.password = password;
    state.clientNonce = loginNonce();
    // Until netLoginAnswer sets a new signature, netLoginServerProved fails, so one left from an
    // earlier login cannot count for this one.
    state.serverSignature.clear();
}

QString netLoginAnswer(NetLoginClient& state, const QStringList& challenge)
{
    if (challenge.size() < 4 || challenge[0] != QLatin1String("challenge"))
        return {};
    const QString& salt = challenge[1];
    const QString& nonce = challenge[3];
    bool numeric = false;
    const int iterations = challenge[2].toInt(&numeric);
    const QByteArray saltBytesIn = QByteArray::fromBase64(salt.toLatin1());
    // Checked before the key derivation, whose cost grows with the iterations. The nonce must
    // extend ours: for "abc", "abcXYZ" passes, while "abc" or "xabc" does not.
    if (!numeric || iterations < 1 || iterations > maxPasswordIterations() || saltBytesIn.isEmpty()
        || !nonce.startsWith(state.clientNonce) || nonce.size() <= state.clientNonce.size()
        || nonce.contains(netFieldSeparator))
        return {};
    const QByteArray saltedPassword = derivePasswordKey(state.password.toLower(), saltBytesIn, iterations);
    // The salt goes in as the text received, not decoded and encoded again, since the server
    // hashed the text it sent.
    const QByteArray message = scramAuthMessage(state.login, state.clientNonce, salt, iterations, nonce).toUtf8();
    const QByteArray clientKey = scramClientKey(saltedPassword);
    const QByteArray proof = scramXor(clientKey, scramHmac(scramHash(clientKey), message));
    state.serverSignature = scramHmac(scramServerKey(saltedPassword), message);
    return QStringLiteral("proof") + netFieldSeparator + nonce + netFieldSeparator + QString::fromLatin1(proof.toBase64());
}

bool netLoginServerProved(const NetLoginClient& state, const QString& signature)
{
    // The empty test comes first: without it, an empty signature would equal the empty expected
    // one before any challenge was answered.
    return !state.serverSignature.isEmpty()
        && sameBytesConstantTime(QByteArray::fromBase64(signature.toLatin1()), state.serverSignature);
}

int32_t netLoginUsableUser(const QString& login)
{
    const int32_t index = neUserIndexByName(login);
    return userUsableNow(index) ? index : -1;
}

QString netLoginChallenge(int32_t clientId, const QString& login, const QString& clientNonce)
{
    Challenge challenge;
    challenge.userIndex = netLoginUsableUser(login);
    challenge.login = login;
    QByteArray salt = nameSalt(login);
    int iterations = passwordIterations();
    if (challenge.userIndex >= 0) {
        const UserDef& user = gUsers[size_t(challenge.userIndex)];
        VerifierParts parts;
        if (user.Password.isEmpty()) {
            const QByteArray saltedPassword = emptyPasswordKey(login, salt);
            challenge.storedKey = scramStoredKey(saltedPassword);
            challenge.serverKey = scramServerKey(saltedPassword);
        } else if (readPasswordVerifier(user.Password, parts)) {
            salt = parts.salt;
            // A stored verifier works only with the salt and iteration count it was made with, so
            // both replace the defaults.
            iterations = parts.iterations;
            challenge.storedKey = parts.storedKey;
            challenge.serverKey = parts.serverKey;
        } else
            challenge.userIndex = -1; // a damaged verifier logs nobody in
    }
    // Reached for unusable names and damaged verifiers alike; the payload keeps the same form as
    // for a real user.
    if (challenge.userIndex < 0) {
        const QByteArray unknown = loginRandomBytes(32); // no proof can match it
        challenge.storedKey = scramStoredKey(unknown);
        challenge.serverKey = scramServerKey(unknown);
    }
    const QString saltText = QString::fromLatin1(salt.toBase64());
    // The client's part must come first, as netLoginAnswer checks for it as a prefix.
    challenge.nonce = clientNonce + loginNonce();
    challenge.authMessage = scramAuthMessage(login, clientNonce, saltText, iterations, challenge.nonce);
    const QString payload = QStringLiteral("challenge") + netFieldSeparator + saltText + netFieldSeparator
        + QString::number(iterations) + netFieldSeparator + challenge.nonce;
    // Only after the payload is built, because the move empties the nonce it reads. An earlier
    // challenge of the same client is replaced.
    pendingChallenges()[clientId] = std::move(challenge);
    return payload;
}

int32_t netLoginCheckProof(int32_t clientId, const QString& nonce, const QString& proof, QString& signature)
{
    signature.clear();
    auto it = pendingChallenges().find(clientId);
    if (it == pendingChallenges().end())
        return -1;
    // Moved out before the erase destroys the entry, and before any check, so each challenge
    // allows one attempt.
    const Challenge challenge = std::move(it->second);
    pendingChallenges().erase(it);
    if (nonce != challenge.nonce)
        return -1;
    const QByteArray message = challenge.authMessage.toUtf8();
    // XOR with the same HMAC undoes the client's XOR and gives back ClientKey, whose hash must
    // equal the StoredKey.
    const QByteArray clientKey
        = scramXor(QByteArray::fromBase64(proof.toLatin1()), scramHmac(challenge.storedKey, message));
    const bool proved = clientKey.size() == challenge.storedKey.size()
        && sameBytesConstantTime(scramHash(clientKey), challenge.storedKey);
    // The user may have logged in elsewhere meanwhile.
    if (!proved || !userUsableNow(challenge.userIndex))
        return -1;
    signature = QString::fromLatin1(scramHmac(challenge.serverKey, message).toBase64());
    return challenge.userIndex;
}

QString netLoginPendingName(int32_t clientId)
{
    // Ask before netLoginCheckProof, which removes the entry and the name with it.
    const auto it = pendingChallenges().find(clientId);
    return it == pendingChallenges().end() ? QString() : it->second.login;
}

// An id without an entry is no error, so this also suits clients that never began a login or have
// already sent their proof.
void netLoginForget(int32_t clientId) { pendingChallenges().erase(clientId); }
void netLoginForgetAll() { pendingChallenges().clear(); }

} // namespace korva
