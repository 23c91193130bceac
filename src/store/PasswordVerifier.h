// Salted, slow verifiers of passwords: what the database keeps in place of a password.
//
// Text form: "pbkdf2-sha256$" iterations "$" salt (base64) "$" key (base64). The iterations
// travel with the verifier so that they can be raised without breaking stored ones.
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

// The pieces of a verifier: false for a text that is no verifier or whose iteration count or
// key length cannot be right.
struct VerifierParts {
    QByteArray salt;
    int iterations = 0;
    QByteArray key;
};
bool readPasswordVerifier(const QString& verifier, VerifierParts& parts);
// The key a verifier keeps for the password with that salt and iteration count.
QByteArray derivePasswordKey(const QString& password, const QByteArray& salt, int iterations);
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
