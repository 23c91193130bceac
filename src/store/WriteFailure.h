// Telling the user that a write to the open database was refused by the storage engine.
#pragma once

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/TextHelpers.h"
#include "platform/engine/Engine.h"

namespace korva {

// Shows the engine's last error in the message for a change that could not be stored.
inline void neTellFailedWrite()
{
    suMsgBox(glFillPlaceholder(txGetText(2903, 3), engine::lastError()), MsgBoxExclamation);
}

// The write's outcome, told to the user when it failed.
inline bool neStoredOrTold(bool stored)
{
    if (!stored)
        neTellFailedWrite();
    return stored;
}

} // namespace korva
