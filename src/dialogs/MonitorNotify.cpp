#include "dialogs/MonitorNotify.h"

#include "base/Log.h"
#include "base/MainWindowLink.h"
#include "dialogs/CommandLine.h"
#include "dialogs/DialogsState.h"
#include "platform/ui/Handle.h"
#include "platform/winapi/MessageChannel.h"

#include <QDir>
#include <QStandardPaths>

namespace korva {

namespace {

// The block is a zero-filled buffer of this size; the text's bytes and at least one zero.
constexpr qsizetype monitorBlockBytes = 255;
// A monitor that does not answer must not hold start-up up for long.
constexpr int monitorTimeoutMs = 2000;

} // namespace

QString monitorEndpoint(int32_t monitorHwnd)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("korva-monitor-%1").arg(monitorHwnd));
}

void suNotifyMonitor(int16_t code, const QString& text)
{
    if (gDialogsState.monitorHwnd == 0)
        return;
    const QByteArray bytes = text.toLatin1().left(monitorBlockBytes - 1);
    winapi::WindowMessage message;
    message.message = winapi::msg::copyData;
    message.wParam = ui::handleOf(mainWindowLink().window());
    // The block's own size is fixed; lParam carries the count of meaningful bytes (cbData).
    message.lParam = int32_t(bytes.size() + 1);
    message.dwData = code;
    message.data = bytes + QByteArray(monitorBlockBytes - bytes.size(), '\0');
    message.hasData = true;
    if (!winapi::sendWindowMessage(monitorEndpoint(gDialogsState.monitorHwnd), message, monitorTimeoutMs))
        txWriteLogLine(QStringLiteral("The monitor did not take message %1").arg(code));
}

} // namespace korva
