// Messages from scripts to the windows of programs, through the programs' message endpoints
// (the script variable "hwnd" names this program's own).
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Hands a number and a text to the window as a copy-data message: the text's bytes in the
// system's code page (as many as it has characters) and a zero byte. Waits until the window
// has handled it; a window that cannot be reached gets nothing.
void winSendCopyData(const QString& window, int32_t number, const QString& text);

// Sends the first user message (1024) with its two numbers and waits for it to be handled.
void winSendUserMessage(const QString& window, int32_t wParam, int32_t lParam);

} // namespace korva
