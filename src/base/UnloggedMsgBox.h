// The message box for a prompt that shows a secret, even masked: asked as suMsgBox asks, with the
// prompt kept out of the log and the recorded answers.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

int32_t suMsgBoxUnlogged(const QString& prompt, int32_t buttons);

} // namespace korva
