/*
 * Hands files and addresses to the desktop and reports failure in a message box; the callbacks
 * copy the path because they may run after the function has returned.
 */
#include "base/DesktopOpen.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/TextHelpers.h"
#include "platform/winapi/WinApi.h"

namespace korva {

void suOpenSavedFile(const QString& path)
{
    winapi::shellOpen(path, [path](int) {
        suMsgBox(glFillPlaceholder(txGetText(2002, 3), path), MsgBoxOkOnly | MsgBoxInformation);
    });
}

bool suOpenInDesktop(const QString& target)
{
    return winapi::openWithShell(
        target, [target](int) { suMsgBox(glFillPlaceholder(txGetText(524, 0), target), MsgBoxExclamation); });
}

} // namespace korva
