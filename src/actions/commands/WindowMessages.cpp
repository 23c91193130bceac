#include "actions/commands/WindowMessages.h"

#include "actions/IpcHook.h"
#include "actions/commands/CommandWindowsLink.h"
#include "platform/winapi/MessageChannel.h"

namespace korva {

namespace {

void sendToWindow(const QString& window, const winapi::WindowMessage& message)
{
    if (window.isEmpty())
        return;
    // This program's own window handles the message at once: waiting for an answer that only
    // this thread can give would hang.
    if (window == ipcEndpoint())
        winIPCWndProc(message);
    else
        winapi::sendWindowMessage(window, message);
}

} // namespace

void winSendCopyData(const QString& window, int32_t number, const QString& text)
{
    winapi::WindowMessage message;
    message.message = winapi::msg::copyData;
    message.wParam = commandWindowsLink().mainWindowHandle();
    message.dwData = number;
    message.data = text.toLocal8Bit().left(text.size());
    message.data.append('\0');
    message.hasData = true;
    sendToWindow(window, message);
}

void winSendUserMessage(const QString& window, int32_t wParam, int32_t lParam)
{
    winapi::WindowMessage message;
    message.message = winapi::msg::user;
    message.wParam = wParam;
    message.lParam = lParam;
    sendToWindow(window, message);
}

} // namespace korva
