/*
 * Links action-language commands to the main window and the help, each handler answering "0"
 * whatever happened. The handlers take effect by name after installProgramWindowCommands has
 * registered them.
 */
#include "mainwindow/ProgramWindowCommands.h"

#include "actions/ActionExecutor.h"
#include "base/MainWindowLink.h"
#include "dialogs/Help.h"
#include "dialogs/WinWindows.h"
#include "mainwindow/MainForm.h"

namespace korva {

QString actExit(ActionContext&)
{
    // With no main window loaded there is nothing to close and the command does nothing.
    if (MainForm* main = MainForm::loaded())
        main->CloseSoftware();
    return QStringLiteral("0");
}

QString actHelp(ActionContext&)
{
    suShowHelp(QString());
    return QStringLiteral("0");
}

QString actTopmost(ActionContext& c)
{
    const QString mode = c.sub(0);
    QWidget* main = mainWindowLink().window();
    // Any mode other than these leaves the window's state untouched.
    if (mode.isEmpty() || mode == QLatin1String("ac1"))
        winSetTopmost(main, false, false);
    else if (mode == QLatin1String("ac2"))
        winSetTopmost(main, false, true);
    else if (mode == QLatin1String("ac3"))
        winSetTopmost(main, true, false);
    return QStringLiteral("0");
}

void installProgramWindowCommands()
{
    registerAction(QStringLiteral("exit"), actExit);
    registerAction(QStringLiteral("help"), actHelp);
    registerAction(QStringLiteral("topmost"), actTopmost);
}

} // namespace korva
