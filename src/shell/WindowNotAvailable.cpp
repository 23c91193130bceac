#include "shell/WindowNotAvailable.h"

#include "common/TextHelpers.h"
#include "shell/LanguageTexts.h"
#include "shell/Log.h"
#include "shell/MsgBox.h"

namespace korva {

void tellWindowNotAvailable(const QString& window)
{
    txLogEvent(QStringLiteral("Window not available: ") + window, QStringLiteral("warning"), true);
    suMsgBox(glFillPlaceholder(txGetText(2153, 0), window), MsgBoxInformation);
}

} // namespace korva
