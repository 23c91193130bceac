/*
 * Passes the log's events on: a logged line goes to netAddLine, a problem becomes a notification
 * under the title from text 4920, and a request for the log opens the monitor window.
 */
#include "netwindows/LogWindows.h"

#include "base/LanguageTexts.h"
#include "mainwindow/Notifications.h"
#include "netwindows/MonitorWindow.h"

namespace korva {

namespace {

class LogWindows final : public LogLink {
public:
    void eventLogged(const QString& text, const QString& kind) override { netAddLine(text, kind); }

    void problemLogged(const QString& text) override
    {
        frAddNotification(text, QStringLiteral("log"), txGetText(4920, 0), QStringLiteral("log"), true);
    }

    void showLogWindow() override { netShowMonitor(); }
};

} // namespace

LogLink& logWindows()
{
    static LogWindows link;
    return link;
}

} // namespace korva
