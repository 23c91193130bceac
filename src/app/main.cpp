// The korva program: the start-up sequence, then the main window's events until it closes.
#include "base/Log.h"
#include "base/OptionsFile.h"
#include "base/Product.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "dialogs/Fonts.h"
#include "dialogs/ProgramEnd.h"
#include "mainwindow/MainWindowClose.h"
#include "options/OptionsWindow.h"
#include "shell/RunningCopy.h"
#include "shell/StartUp.h"
#include "store/DatabaseClose.h"
#include "tableview/TableStyleWindow.h"
#include "textout/TextOutForm.h"
#include "wizard/WizardWindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    using namespace korva;
    // The web views' engine shares the window system's graphics contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    installFontSubstitutes();
    installWizardWindow();
    installOptionsDialogWindow();
    installTableStyleWindow();
    installTextOutputEditorWindow();
    QApplication::setApplicationName(productShortName());
    if (!suMain()) {
        txCloseLogFile();
        return 0;
    }
    // An end asked for during start-up (a signal, "-close ") was already taken.
    const int result = programEnding() ? 0 : QApplication::exec();

    // The main window's close runs the shutdown; a loop that ended another way (its last window
    // closed) still closes the database, saves the settings and tidies up here.
    releaseRunningCopy();
    if (!mainWindowShutdownRan()) {
        if (gDbClosed == 0)
            (void)neCloseDb(); // the program ends: a refused save was told, there is nothing left to keep open
        suSaveOptions();
        removeTempFolder();
        txCloseLogFile();
    }
    return result;
}
