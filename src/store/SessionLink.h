// What opening, creating and closing a database asks of the layers above the store: the
// program's state without a database, the caption, the recent files, the work mode, the file
// pickers and the upgrades of files of older versions. The window layer installs its link at
// start-up; until then the link answers as a program without windows.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct ReportArea;

class SessionLink {
public:
    virtual ~SessionLink() = default;

    // The main window shows the program without an open database.
    virtual void showNoDatabaseState() { }
    // The main window's caption again for the open database.
    virtual void setCaption() { }
    // Adds a database file to the recent files.
    virtual void addRecentFile(const QString& /*path*/) { }
    // Prepares the work mode's windows for the database just opened; the database counts as
    // open from then on (without windows, that is all it does).
    virtual void prepareWorkMode();
    // The edition's handler of a named event.
    virtual void editionEvent(const QString& /*event*/) { }
    // Hands a connection file to the connection wizard; false when the file is no connection.
    virtual bool openConnectionFile(const QString& /*path*/) { return false; }
    // Asks for a database file to open; "cancel" when none was chosen.
    virtual QString chooseDatabaseFile(const QString& /*filter*/, const QString& /*title*/)
    {
        return QStringLiteral("cancel");
    }
    // Tells with a sound that the file asked for is open already.
    virtual void alreadyOpen() { }
    // Whether the command line holds a switch.
    virtual bool commandLineHas(const QString& /*switchText*/) { return false; }
    // Shows the folder tree as the HTML page the database gives.
    virtual void showTreeHtmlPage(const QString& /*pageText*/) { }
    // Imports the user toolbar of a database file; false when it was not imported.
    virtual bool importToolbar(const QString& /*path*/, bool /*quiet*/) { return false; }
    // Upgrades the rules of a file of an older version; false when it failed.
    virtual bool upgradeOldRules() { return true; }
    // Upgrades the record fields of a file of an older version; false when it failed.
    virtual bool upgradeRecordFields() { return true; }
    // The windows let go of the database that closed (the scanner, the main window's place on top).
    virtual void databaseClosed() { }
    // The monitor window shows the activity log again.
    virtual void refreshActivityLog() { }

    // Asks for the user name and password, starting from the given ones (silent: takes them
    // without asking); false when cancelled.
    virtual bool askLogin(QString& /*userName*/, QString& /*password*/, bool& /*silent*/) { return false; }
    // Shows or hides the main window's menus by the logged-in user's rights.
    virtual void applyMenuRights() { }
    // Hides the welcome window when it was made, so that it does not stand in front of a conversion.
    virtual void hideWelcomeWindow() { }
    // Shows the help page of the topic.
    virtual void showHelp(const QString& /*topic*/) { }
    // Makes global every variable that an action of a script assigns (heads without a list of
    // global variables).
    virtual void upgradeScriptVariables() { }
    // Lays the form out as the report area, its sheets one below the other (first-version
    // databases, whose forms laid out their reports).
    virtual void layOutFormAsReportArea(int32_t /*formIndex*/, ReportArea& /*area*/) { }
};

// The installed link, or the one without windows.
SessionLink& sessionLink();
// The window layer installs its link at start-up; nullptr goes back to none.
void setSessionLink(SessionLink* link);

} // namespace korva
