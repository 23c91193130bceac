// Asking a user for a new password.
#pragma once

#include <QString>

namespace korva {

// Asks for a user's new password: the present one first when the user has one (unless
// skipOldCheck), then the new one and, when it is not empty, its repetition. Passwords compare
// without regard to letter case. Answers the verifier of the new password ("" when the new
// password is empty, which removes it), or currentVerifier unchanged when the user cancelled
// or a check failed (with its message). The password itself is never kept.
QString suAskNewPassword(const QString& currentVerifier, bool skipOldCheck);

} // namespace korva
