#include "shell/StartUp.h"

#include "actions/ActionCatalogue.h"
#include "actions/DataFormats.h"
#include "actions/KeyNames.h"
#include "base/CurrentUser.h"
#include "base/EditionHooks.h"
#include "base/ErrorTrace.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "base/OptionsFile.h"
#include "base/Product.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "dialogs/CommandLine.h"
#include "dialogs/DebugFrame.h"
#include "dialogs/DialogsState.h"
#include "dialogs/HandlerErrorReport.h"
#include "dialogs/IntroForm.h"
#include "dialogs/MonitorNotify.h"
#include "dialogs/NoDatabaseState.h"
#include "dialogs/WizardLaunch.h"
#include "formula/MathCatalogue.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainWindowSettings.h"
#include "mainwindow/MainWindowSetup.h"
#include "mainwindow/TrayIcon.h"
#include "net/NetQueue.h"
#include "net/ShareServer.h"
#include "parser/ParserPresets.h"
#include "platform/ui/Label.h"
#include "report/Printers.h"
#include "shell/RunningCopy.h"
#include "shell/ShutdownSignals.h"
#include "shell/UnattendedMessages.h"
#include "shell/WindowLinks.h"
#include "store/DatabaseClose.h"
#include "store/DatabaseOpen.h"
#include "store/HeadLists.h"
#include "store/NetMode.h"
#include "textout/TextOutputPresets.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

namespace korva {

namespace {

// Monitor message codes.
constexpr int16_t monitorStarted = 2;
constexpr int16_t monitorDatabaseOpen = 3;
constexpr int16_t monitorServing = 4;

constexpr int16_t startPage = 0;

QString programFolder() { return QDir::cleanPath(gProgram.appPath); }

// The maker's own working copies log always and show the debug frame.
bool isMakersCopy() { return programFolder().contains(QLatin1String("KORVA Main")); }
bool isMakersMainFolder()
{
    const QDir folder(programFolder());
    QDir parent = folder;
    return folder.dirName() == QLatin1String("KORVA Main") && parent.cdUp() && parent.dirName() == QLatin1String("KORVA");
}

// A relative database path names a file in the folder the program was started in; a server
// address ("host::port") stays as it is.
QString absoluteDatabasePath(const QString& path, const QString& folder)
{
    if (path.isEmpty() || path.contains(QLatin1String("::")) || !QDir::isRelativePath(path))
        return path;
    return QDir::cleanPath(QDir(folder).absoluteFilePath(path));
}

// A run on no screen that ends by itself: nobody can answer a message. Each one is answered
// with its negative button and its text kept for the "-test " result.
void answerMessagesOfUnattendedRun()
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen") || !startUpCommandEndsRun())
        return;
    new UnattendedMessages(
        [](const QString& text) { gProgram.testErrors += QStringLiteral("Message: %1\n").arg(text); },
        QCoreApplication::instance());
}

// A later start handed its command line over: this copy opens the database it names.
void openHandedCommandLine(const HandedCommandLine& handed)
{
    const CommandLineValues values = readCommandLine(handed.line);
    addTraceSecret(values.password);
    txWriteLogLine(QStringLiteral("Command line of a later start: ") + values.line);
    bringMainWindowToFront();
    if (!values.dbPath.isEmpty())
        (void)neOpenDb(absoluteDatabasePath(values.dbPath, handed.workingFolder), false, values.user, values.password); // a file that does not open says why
}

void showBetaNotices()
{
    if (productName().contains(QLatin1String(" Beta")))
        suMsgBox(QStringLiteral("Please note, this is BETA version. It can be used only for testing or demo purposes."),
            MsgBoxInformation);
}

void showBuildNotice()
{
    const QString build = introForm().BuildLab->Caption();
    if (build.toUpper().contains(QLatin1Char('B')))
        suMsgBox(QStringLiteral("Please note, this is a beta version.\r\n\r\nVersion number: ") + build, MsgBoxInformation);
}

void startSubsystems()
{
    ieDataFormatsLoad();
    pvLoadKeyNames();
    pvLoadActionCommands();
    pvLoadParserPresets();
    neEmptyHook();
    if (!mathLoadFunctionTable())
        txWriteLogLine(QStringLiteral("The formula functions could not be loaded"), QStringLiteral("error"));
    netInit();
    ieLoadTextOutputPresets();
    frInitHeadLists();
    repPrinterAvailable();
    suShowNoDatabaseState();
}

} // namespace

void openCommandLineDatabase()
{
    if (gDialogsState.cmdDbPath.isEmpty())
        return;
    // A missing or unreadable file is not passed over in silence: the open says why.
    QString path = absoluteDatabasePath(gDialogsState.cmdDbPath, QDir::currentPath());
    // A sharing server's address ("host::port") connects to that server, as it does when a later
    // start hands it to a copy that runs; it names no file to open.
    if (path.contains(QLatin1String("::")))
        (void)neOpenDb(path, false, gDialogsState.cmdUser, gDialogsState.cmdPassword); // a server that cannot be reached says why
    else
        neLoadDB(path, false, gDialogsState.cmdUser, gDialogsState.cmdPassword);
    if (gDbClosed != 0)
        return;
    suNotifyMonitor(monitorDatabaseOpen, QString());
    // Only a database of this computer is served.
    if (gDialogsState.cmdShare != 0 && gNetMode == 0) {
        netShareStart(gDialogsState.cmdPort);
        if (gNetMode == 1)
            suNotifyMonitor(monitorServing, QString());
    }
}

QString suShowStartScreen(const QString& word)
{
    Q_UNUSED(word);
    QString params;
    QString tag;
    suOpenWizardPage(startPage, params, tag);
    return {};
}

bool suMain()
{
    // QRandomGenerator, the program's one random source, seeds itself from the system.
    gProgram.startTime = secondsSinceMidnight();
    gProgram.testErrors.clear();
    gDbClosed = -1;
    gCurUser = -1;
    ehInitTrace();
    installWindowLinks();
    installHandlerErrorReport();
    suInitGlobals();
    // The log lives in the per-user data folder, which needs the program folder to be known.
    if (commandLineHas(programCommandLine(), QStringLiteral("-log")) || isMakersCopy())
        txOpenLogFile();
    MainForm& mainForm = MainForm::load();
    suParseCommandLine();
    gDbClosed = -1;
    const QString userFolder = suGetUserDataFolder();

    // A start that runs commands keeps to itself; any other goes to the copy that already runs,
    // when there is one.
    if (!hasStartUpCommand() && !userFolder.isEmpty()
        && handOverToRunningCopy(userFolder, programCommandLine(), openHandedCommandLine))
        return false;
    suGetTempFolder();
    installShutdownSignals();
    answerMessagesOfUnattendedRun();

    akOnEvent(QStringLiteral("start"), QString());
    suLoadOptions();
    suLoadLanguage();
    showBetaNotices();
    suShowIntroForm(introModeSplash, true);
    showBuildNotice();
    txWriteLogLine(QStringLiteral("Misc settings"));
    suApplyMainWindowSettings(false);
    suInitMainWindow();
    suCheckCharsetMenu();
    suUpdateRecentMenu();
    startSubsystems();
    suNotifyMonitor(monitorStarted, QString());
    openCommandLineDatabase();
    introForm().Hide();
    suShowDebugFrame(isMakersMainFolder());
    suMinimizeDebugFrame(true);
    mainForm.Show();
    QCoreApplication::processEvents();
    ieInitTrayIcon();
    // A later start that came during all this opens its database only now, on a main window
    // that is up; the start page, which waits for the user, lets it in.
    takeHandedCommandLines();
    // A failed open may leave the path of the file it tried behind: the flag tells. A run that
    // ends with its start-up commands has nobody to choose on the start page.
    if (gDbClosed != 0 && gNetMode == 0 && !startUpCommandEndsRun()
        && akOnEvent(QStringLiteral("start_welcome"), QString()).isEmpty())
        suShowStartScreen(QStringLiteral("welcome"));
    akAfterStartup();
    suRunCommandLineActions();
    return true;
}

} // namespace korva
