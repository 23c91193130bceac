// What the progress display and the other base services ask of the windows on screen: the main
// window's wait panel, its enabled state and menus, its status hint, and placing and focusing a
// window. The window layer installs its link at start-up; until then, and in programs without
// windows, nothing is drawn and nothing moves.
#pragma once

#include <QString>

class QWidget;

namespace korva {

class DisplayLink {
public:
    virtual ~DisplayLink() = default;

    // Shows the main window's wait panel: its picture, bar and text line, in front.
    virtual void showWaitPanel() { }
    // Hides the wait panel's picture and text line.
    virtual void hideWaitPanel() { }
    // Puts the percentage on the wait panel's bar and the line under it.
    virtual void setWaitProgress(int /*percent*/, const QString& /*line*/) { }
    // Enables or disables the main window with its bars, list and picture.
    virtual void enableMainWindow(bool /*enabled*/) { }
    // Enables or disables the main window's menus, as far as the state of the program allows.
    virtual void enableMainMenus(bool /*enabled*/) { }
    // Draws the hint text on the main window's status bar.
    virtual void showStatusHint(const QString& /*text*/) { }
    // Centres the window over the main window without changing its size.
    virtual void centerOnMainWindow(QWidget* /*window*/) { }
    // Gives the widget the focus when it is visible and enabled.
    virtual void giveFocus(QWidget* /*widget*/) { }
};

// The installed link, or the one without windows.
DisplayLink& displayLink();
// The window layer installs its link; nullptr goes back to none.
void setDisplayLink(DisplayLink* link);

} // namespace korva
