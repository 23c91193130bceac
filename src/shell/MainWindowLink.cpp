/*
 * Gives callers the installed main window link, or a default MainWindowLink when none is set, so
 * they need no null test.
 */
#include "shell/MainWindowLink.h"

namespace korva {

namespace {

MainWindowLink*& installed()
{
    static MainWindowLink* link = nullptr;
    return link;
}

} // namespace

MainWindowLink& suMainWindow()
{
    static MainWindowLink none;
    MainWindowLink* link = installed();
    return link ? *link : none;
}

// Null brings the default back; the pointer is stored, not owned.
void suSetMainWindowLink(MainWindowLink* link) { installed() = link; }

} // namespace korva
