// What the layers below the windows (the store and the helpers it uses) ask of the main window
// or tell it, without naming its class. The main window installs its link when it loads; until
// then, and in programs that never load it, the link answers as a program without one.
#pragma once

#include <QString>

class QWidget;

namespace korva {

class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;

    // The main window, handed to the routines that run scripts or show a record on a window;
    // nullptr while none is loaded.
    virtual QWidget* window() const { return nullptr; }
    virtual void setTitle(const QString& /*title*/) { }
    // Shows or hides the sub-folder pane that stands in for the record list of a folder
    // without records.
    virtual void showSubFolderPane(bool /*visible*/) { }
    // The store emptied its caches: the calendar applies its folder's default view again.
    virtual void cachesCleared() { }
    // The web view that shows the folder tree as an HTML page; nullptr while none is loaded.
    virtual QWidget* treeHtmlView() const { return nullptr; }
};

// The installed link, or the one without a main window.
MainWindowLink& mainWindowLink();
// The main window installs its link when it loads; nullptr goes back to none.
void setMainWindowLink(MainWindowLink* link);

} // namespace korva
