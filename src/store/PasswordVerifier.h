// Salted, slow verifiers of passwords: what the database keeps in place of a password.
//
// Text form: "scram-sha256$" iterations "$" salt "$" StoredKey "$" ServerKey (base64 each), with
//   SaltedPassword = PBKDF2-SHA-256(password, salt, iterations)
//   ClientKey = HMAC(SaltedPassword, "Client Key")   StoredKey = SHA-256(ClientKey)
//   ServerKey = HMAC(SaltedPassword, "Server Key")
// Neither key proves a login (that takes ClientKey), so a copy of the file or of a head logs
// nobody in. Files of earlier versions keep "pbkdf2-sha256$" iterations "$" salt "$"
// SaltedPassword: still read and checked, and turned into the current form (which needs no
// password) as the head is read. The iterations travel with
// the verifier so that they can be raised without breaking stored ones.
#pragma once

#include <QByteArray>
#include <QString>

namespace korva {

struct DbHead;
struct UserDef;

QString makePasswordVerifier(const QString& password);
// Constant-time comparison of the derived key; false for a text that is no verifier.
bool verifyPassword(const QString& verifier, const QString& password);
bool isPasswordVerifier(const QString& text);

// The pieces of a verifier (of either form): false for a text that is no verifier or whose
// iteration count or key lengths cannot be right.
struct VerifierParts {
    QByteArray salt;
    int iterations = 0;
    QByteArray storedKey;
    QByteArray serverKey;
};
[[nodiscard]] bool readPasswordVerifier(const QString& verifier, VerifierParts& parts);
// The verifier in the current form: an earlier form converted, any other text unchanged.
QString upgradedPasswordVerifier(const QString& verifier);
// SaltedPassword: PBKDF2 of the password with that salt and iteration count.
QByteArray derivePasswordKey(const QString& password, const QByteArray& salt, int iterations);
// The keys made of a SaltedPassword, and the HMAC and hash they are made with.
QByteArray scramClientKey(const QByteArray& saltedPassword);
QByteArray scramStoredKey(const QByteArray& saltedPassword);
QByteArray scramServerKey(const QByteArray& saltedPassword);
QByteArray scramHmac(const QByteArray& key, const QByteArray& message);
QByteArray scramHash(const QByteArray& bytes);
// Compares two byte strings in a time that does not depend on where they differ.
bool sameBytesConstantTime(const QByteArray& a, const QByteArray& b);
// The iteration count of new verifiers, and the most a verifier may ask for: more would stall
// the program.
int passwordIterations();
int maxPasswordIterations();

// User passwords compare without regard to case: the verifier is made of the lower-cased
// password. An empty password gives "" (a user without password).
QString userPasswordVerifier(const QString& password);
bool userPasswordMatches(const UserDef& user, const QString& typed);

// Sets the database password in force and its verifier; "" removes the password. The
// database password compares exactly (case counts).
void setDatabasePassword(DbHead& head, const QString& password);

} // namespace korva
