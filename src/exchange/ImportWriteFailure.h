// Telling the user that an import's writes could not be stored (the import step then leaves the
// open database as it was).
#pragma once

#include "common/TextHelpers.h"
#include "platform/engine/Engine.h"
#include "shell/LanguageTexts.h"
#include "shell/MsgBox.h"

namespace korva {

inline void ieReportFailedWrite()
{
    suMsgBox(glFillPlaceholder(txGetText(2903, 3), engine::lastError()), MsgBoxExclamation);
}

} // namespace korva
