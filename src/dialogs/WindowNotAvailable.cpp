/*
 * Writes a warning with the window's name to the log before the message box opens, then tells the
 * user with the same name filled in.
 */
#include "dialogs/WindowNotAvailable.h"

#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "common/TextHelpers.h"

namespace korva {

void tellWindowNotAvailable(const QString& window)
{
    txLogEvent(QStringLiteral("Window not available: ") + window, QStringLiteral("warning"), true);
    suMsgBox(glFillPlaceholder(txGetText(2153, 0), window), MsgBoxInformation);
}

} // namespace korva
