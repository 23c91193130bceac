// Notifications shown in the main window's notification panel.
#pragma once

#include <QList>
#include <QString>

namespace korva {

struct Notification {
    QString text;
    QString kind;
    QString topic;
    QString linkCaption;
};

extern QList<Notification> gNotifications;

// Appends a notification; logs it as "notify" unless silent.
void frAddNotification(const QString& text, const QString& kind, const QString& topic,
    const QString& linkCaption, bool silent);

} // namespace korva
