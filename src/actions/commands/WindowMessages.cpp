#include "actions/commands/WindowMessages.h"

#include "actions/IpcHook.h"
#include "platform/winapi/MessageChannel.h"
#include "base/MainWindowLink.h"

#include <QWidget>

namespace korva {

namespace {

// The main window's handle, as the messages name their sender.
qint32 mainWindowHandle()
{
    const QWidget* main = mainWindowLink().window();
    return main ? qint32(main->internalWinId()) : 0;
}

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
    message.wParam = mainWindowHandle();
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
