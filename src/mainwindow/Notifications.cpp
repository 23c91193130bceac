#include "mainwindow/Notifications.h"

#include "shell/Log.h"

namespace korva {

QList<Notification> gNotifications;

void frAddNotification(const QString& text, const QString& kind, const QString& topic,
    const QString& linkCaption, bool silent)
{
    gNotifications.append({text, kind, topic, linkCaption});
    if (!silent)
        txWriteLogLine(text, QStringLiteral("notify"));
}

} // namespace korva
