#include "shell/NoDatabaseState.h"

#include "mainwindow/DatabaseMenus.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/UserMenus.h"
#include "shell/Log.h"
#include "shell/ProgramGlobals.h"
#include "store/CurrentUser.h"

namespace korva {

namespace {

// The panes, bars and grids that show a database; the layout shows them again in work mode.
constexpr const char* databasePanes[] = {"ReportList", "ReportPic", "MainList", "TreeWB", "MainGrid",
    "MainGridNewButt", "MReportList", "ubPic(0)", "ubPic(1)", "ubPic(2)", "ccErrPic", "RootInfPic", "MReportPic",
    "HScroll1", "VScroll1", "RootsPic", "PleaseWaitText", "MainStatus", "BackPic", "FormTreePic", "DragPic(0)",
    "DragPic(1)", "DragPic(2)", "DragPic(3)"};

void hideDatabasePanes()
{
    MainForm* main = MainForm::loaded();
    if (!main)
        return;
    for (const char* name : databasePanes)
        if (auto* pane = main->findChild<QWidget*>(QLatin1String(name)))
            pane->setVisible(false);
}

} // namespace

// Stand-in: the no-database state clears who is logged in and what is open, disables the items
// that need a database, hides the database's own menus and its panes; the menu rules by rights
// and the window's workspace colour come with the rest of the work mode.
void suShowNoDatabaseState()
{
    txWriteLogLine(QStringLiteral("No database open"));
    gCurUser = -1;
    gDbClosed = -1;
    suEnableDatabaseMenus(false);
    hideUserMenus();
    hideDatabasePanes();
}

} // namespace korva
