// The korva program: starts the shell's services in their order and shows the main window.
#include "actions/ActionCatalogue.h"
#include "actions/KeyNames.h"
#include "mainwindow/MainForm.h"
#include "shell/CommandLine.h"
#include "shell/EditionHooks.h"
#include "shell/ErrorTrace.h"
#include "shell/Fonts.h"
#include "shell/IntroForm.h"
#include "shell/LanguageTexts.h"
#include "shell/Log.h"
#include "shell/OptionsFile.h"
#include "shell/ProgramFolders.h"
#include "shell/ProgramGlobals.h"
#include "shell/Product.h"
#include "store/CurrentUser.h"
#include "store/HeadLists.h"
#include "wizard/WizardWindow.h"

#include <QApplication>
#include <QTime>

int main(int argc, char* argv[])
{
    using namespace korva;
    QApplication app(argc, argv);
    installFontSubstitutes();
    installWizardWindow();
    QApplication::setApplicationName(productShortName());

    gStartTime = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    gTestErrors.clear();
    gDbClosed = -1;
    gCurUser = -1;
    ehInitTrace();
    suInitGlobals();
    // The log lives in the per-user data folder, which needs the program folder to be known.
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    if (commandLineHas(args.join(QLatin1Char(' ')), QStringLiteral("-log")))
        txOpenLogFile();
    MainForm& mainForm = MainForm::load();
    suParseCommandLine();
    suGetTempFolder();
    suGetUserDataFolder();
    akOnEvent(QStringLiteral("start"), QString());
    suLoadOptions();
    suLoadLanguage();
    suShowIntroForm(introModeSplash, true);
    QApplication::processEvents();
    txWriteLogLine(QStringLiteral("Misc settings"));
    pvLoadKeyNames();
    pvLoadActionCommands();
    frInitHeadLists();

    introForm().Hide();
    mainForm.Show();
    akAfterStartup();
    suRunCommandLineActions();

    const int result = QApplication::exec();
    suSaveOptions();
    removeTempFolder();
    txCloseLogFile();
    return result;
}
