// What the sharing protocol and the mail code tell the windows or ask of them: the monitor
// window's clients, the menus and caption after a change of mode, a message to the user, the
// rows that show a record whose lock changed, the main window's switch that holds mail and FTP
// back, and the windows' end when the connection to the server is lost. The window layer installs its link at
// start-up; until then, and in programs without windows, nothing is shown and nothing is held back.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

class NetWindowsLink {
public:
    virtual ~NetWindowsLink() = default;

    // The connected clients changed: the monitor window shows them again.
    virtual void clientsChanged() { }
    // A client was active: its row shows its last activity and message count.
    virtual void clientActivityChanged(int32_t /*clientId*/) { }
    // The network mode changed: the share item, the monitor window, the menus and the caption
    // follow it.
    virtual void modeChanged() { }
    // A message from the server or another user, for the main window's notifications.
    virtual void userMessage(const QString& /*text*/) { }
    // The record's lock or access changed: the rows of the record lists that show it are redrawn.
    virtual void recordRowsChanged(int32_t /*recordId*/) { }
    // True while the main window's debug switch holds mail and FTP transfers back.
    virtual bool mailFtpSwitchedOff() { return false; }
    // The connection to the server was lost: the main window is to offer connecting again.
    virtual void offerReconnect() { }
    // Unloads every window but the main window; an offer to connect again then shows.
    virtual void unloadWindows() { }
    // A read of the server has waited long (true): a window offers to give it up; false when
    // the wait ended.
    virtual void serverWaitShown(bool /*waiting*/) { }
};

// The installed link, or the one without windows.
NetWindowsLink& netWindowsLink();
// The window layer installs its link; nullptr goes back to none.
void setNetWindowsLink(NetWindowsLink* link);

} // namespace korva
