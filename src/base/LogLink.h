// What the log tells the windows: the lines for the log window, the problems for the main
// window's notifications, and when the log window should show. The window layer installs its
// link at start-up; until then, and in programs without windows, the log file alone is written.
#pragma once

#include <QString>

namespace korva {

class LogLink {
public:
    virtual ~LogLink() = default;

    // An event for the log window, with its kind as the writer gave it.
    virtual void eventLogged(const QString& /*text*/, const QString& /*kind*/) { }
    // An error or warning for the main window's notifications.
    virtual void problemLogged(const QString& /*text*/) { }
    // Shows the log window.
    virtual void showLogWindow() { }
};

// The installed link, or the one without windows.
LogLink& logLink();
// The window layer installs its link; nullptr goes back to none.
void setLogLink(LogLink* link);

} // namespace korva
