/*
 * Leads the user through up to three password prompts and turns the result into a verifier. Each
 * cancelled prompt or failed check returns the verifier that was passed in, so a caller can store
 * the answer without asking how it ended.
 */
#include "dialogs/NewPassword.h"

#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "store/PasswordVerifier.h"

#include <optional>

namespace korva {

namespace {

// The typed password, or nothing when the user cancelled.
std::optional<QString> askPassword(int16_t group)
{
    const QString typed = suInputBox(txGetText(group, 0), {}, true);
    // An empty entry is a valid answer that removes the password, so cancelling is read from the
    // program's flag and not from the text.
    if (gProgram.dialogCancelled == QLatin1String("1"))
        return std::nullopt;
    return typed;
}

void tellRefused(int16_t group) { suMsgBox(txGetText(group, 0), MsgBoxExclamation); }

} // namespace

QString suAskNewPassword(const QString& currentVerifier, bool skipOldCheck)
{
    if (!currentVerifier.isEmpty() && !skipOldCheck) {
        const std::optional<QString> old = askPassword(710);
        if (!old)
            return currentVerifier;
        // The present password is checked in lower case, whatever case was typed.
        if (!verifyPassword(currentVerifier, old->toLower())) {
            tellRefused(730);
            return currentVerifier;
        }
    }
    const std::optional<QString> fresh = askPassword(690);
    if (!fresh)
        return currentVerifier;
    // An empty new password needs no repetition and goes straight to userPasswordVerifier.
    if (!fresh->isEmpty()) {
        const std::optional<QString> again = askPassword(700);
        if (!again)
            return currentVerifier;
        if (again->compare(*fresh, Qt::CaseInsensitive) != 0) {
            tellRefused(720);
            return currentVerifier;
        }
    }
    return userPasswordVerifier(*fresh);
}

} // namespace korva
