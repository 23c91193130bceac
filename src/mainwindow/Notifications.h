// Notifications raised during the run (log errors, the action "notify", peers' messages) and the
// main window's notification panel that shows them one at a time.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace korva {

struct Notification {
    QString Text;
    QString Time;          // time of day when raised, in the system's time format
    int16_t Dismissed = 0; // -1 once the user hid it; never back
    QString Kind;          // "log", "script", "help", "netmsg", ...
    QString LinkCaption;   // empty: no link
    QString Pars;          // the help topic for "help", parameters for "script"
};

// In the order raised; entries outlive closing and opening databases. The list holds at most
// notificationLimit entries: scripts and peers can raise notifications without end.
inline constexpr int32_t notificationLimit = 10000;

int32_t notifyCount();
// Entries not dismissed.
int32_t waitingNotifications();

// Appends a notification, logs it as "notify" unless silent, and shows the panel. A full list
// first drops its oldest dismissed entry, or with none its oldest one the panel does not show.
void frAddNotification(const QString& text, const QString& kind, const QString& linkCaption,
    const QString& pars, bool silent);
// Shows the panel on the entry to be seen next and redraws it.
void frShowNotifications();
// Redraws the panel and the status bar's count label from the list.
void frDrawNotifications();

// What the panel's links do: 0 the entry's link, 1 hide all, 2 hide, 3 show next.
void notifyLinkClicked(int16_t index);

// Empties the list (program reset).
void resetNotifications();

} // namespace korva
