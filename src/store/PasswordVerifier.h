// Salted, slow verifiers of passwords: what the database keeps in place of a password.
//
// Text form: "pbkdf2-sha256$" iterations "$" salt (base64) "$" key (base64). The iterations
// travel with the verifier so that they can be raised without breaking stored ones.
#pragma once

#include <QString>

namespace korva {

struct DbHead;
struct UserDef;

QString makePasswordVerifier(const QString& password);
// Constant-time comparison of the derived key; false for a text that is no verifier.
bool verifyPassword(const QString& verifier, const QString& password);
bool isPasswordVerifier(const QString& text);

// User passwords compare without regard to case: the verifier is made of the lower-cased
// password. An empty password gives "" (a user without password).
QString userPasswordVerifier(const QString& password);
bool userPasswordMatches(const UserDef& user, const QString& typed);

// Sets the database password in force and its verifier; "" removes the password. The
// database password compares exactly (case counts).
void setDatabasePassword(DbHead& head, const QString& password);

} // namespace korva
