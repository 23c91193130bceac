// A copy of the program without windows for the multi-process sharing tests: it reads one
// command a line on its standard input and answers one line on its standard output. Messages
// and dialogs that would wait for a user are answered at once (the negative button, Cancel)
// and their texts go to the standard error.
//
//   open <path> [user] [password]     opens a database file
//   share <port>                      serves the open database
//   connect <address> <port> <user> [password]
//   disconnect | stop                 leaves network mode
//   mode                              the network mode
//   add <folder id>                   a new record of the first form; its id
//   set <record id> <field id> <value...>   changes a field through the edit path
//   get <record id> <field id>        a field's value
//   ids <folder id>                   the folder's record ids, blank-separated
//   quit
#include "PeerCommands.h"

#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "net/NetQueue.h"
#include "net/NetStop.h"
#include "net/ShareClient.h"
#include "net/ShareServer.h"
#include "shell/ProgramReset.h"
#include "store/Database.h"
#include "store/DatabaseOpen.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/NetMode.h"
#include "store/NewRecord.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace korva::peer {

namespace {

QString open(const QStringList& args)
{
    if (args.isEmpty())
        return peerError(QStringLiteral("open <path> [user] [password]"));
    const bool opened = neOpenDb(args[0], true, args.value(1), args.value(2));
    return opened ? peerOk() : peerError(QStringLiteral("not opened"));
}

QString share(const QStringList& args)
{
    return netShareStart(peerNumber(args, 0)) && gNetMode == 1 ? peerOk() : peerError(QStringLiteral("not shared"));
}

QString connect(const QStringList& args)
{
    if (args.size() < 3)
        return peerError(QStringLiteral("connect <address> <port> <user> [password]"));
    const bool connected = netConnect(args[0], peerNumber(args, 1), args[2], args.value(3), true);
    return connected && gNetMode == 2 ? peerOk(QString::number(gCurUser)) : peerError(QStringLiteral("not connected"));
}

QString leave(const QStringList&) { return netStop() ? peerOk() : peerError(QStringLiteral("still shared")); }

QString mode(const QStringList&) { return peerOk(QString::number(gNetMode)); }

QString add(const QStringList& args)
{
    if (gDatabase.head.FormCount < 1)
        return peerError(QStringLiteral("no form"));
    const RecordData made = qeNewRecord(peerNumber(args, 0), formAt(0).Id, gCurUser, true, true, QString(), false);
    return made.Id > 0 ? peerOk(QString::number(made.Id)) : peerError(QStringLiteral("no record made"));
}

QString set(const QStringList& args)
{
    RecordData record;
    if (!neLoadQeRec(peerNumber(args, 0), record, true, true))
        return peerError(QStringLiteral("no such record"));
    if (!qeSetData(record, peerNumber(args, 1), peerRest(args, 2), true, QString()))
        return peerError(QStringLiteral("refused"));
    return neCommitRecord(record, false, true) ? peerOk() : peerError(QStringLiteral("not stored"));
}

QString get(const QStringList& args)
{
    RecordData record;
    if (!neLoadQeRec(peerNumber(args, 0), record, true, true))
        return peerError(QStringLiteral("no such record"));
    return peerOk(qeGetData(record, peerNumber(args, 1)));
}

QString ids(const QStringList& args)
{
    FolderInfo folder;
    neLoadRoot(peerNumber(args, 0), folder, true);
    QStringList list;
    for (int32_t i = 0; i < folder.RecordCount && size_t(i) < folder.RecordIds.size(); ++i)
        list << QString::number(folder.RecordIds[size_t(i)]);
    return peerOk(list.join(u' '));
}

QString quit(const QStringList&)
{
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return peerOk();
}

[[maybe_unused]] const bool added = addPeerCommands({
    { "open", &open, "<path> [user] [password]" },
    { "share", &share, "<port>" },
    { "connect", &connect, "<address> <port> <user> [password]" },
    { "disconnect", &leave, "" },
    { "stop", &leave, "" },
    { "mode", &mode, "" },
    { "add", &add, "<folder id>" },
    { "set", &set, "<record id> <field id> <value...>" },
    { "get", &get, "<record id> <field id>" },
    { "ids", &ids, "<folder id>" },
    { "quit", &quit, "" },
});

QString run(const QString& line)
{
    QStringList words = line.split(u' ');
    const PeerCommand* command = findPeerCommand(words.takeFirst());
    if (!command)
        return peerError(QStringLiteral("unknown command"));
    return command->run(words);
}

// Answers whatever waits for a user: a message box with its negative button, any other modal
// window with its Cancel button or by rejecting it.
void answerModalWindows()
{
    QWidget* modal = QApplication::activeModalWidget();
    // The window of a read that waits for a slow server asks nothing: the read goes on.
    if (!modal || !modal->isVisible() || modal->objectName() == QLatin1String("ServerWaitForm"))
        return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        std::fprintf(stderr, "message: %s\n", qPrintable(box->text()));
        QAbstractButton* button = box->escapeButton();
        if (!button)
            button = box->defaultButton();
        if (!button && !box->buttons().isEmpty())
            button = box->buttons().constLast();
        if (button)
            button->click();
        return;
    }
    std::fprintf(stderr, "window: %s\n", qPrintable(modal->objectName()));
    if (auto* cancel = modal->findChild<QAbstractButton*>(QStringLiteral("CancelButt")))
        cancel->click();
    else if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->hide();
}

// Splits what arrives on the standard input into lines and runs them one at a time.
class LineReader {
public:
    LineReader()
        : m_notifier(STDIN_FILENO, QSocketNotifier::Read)
    {
        QObject::connect(&m_notifier, &QSocketNotifier::activated, &m_notifier, [this] { readInput(); });
    }

private:
    void readInput()
    {
        char buffer[4096];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            m_notifier.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        m_pending.append(buffer, got);
        // A command may let events run; the next line waits until it has answered.
        if (m_running)
            return;
        m_running = true;
        qsizetype end = 0;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(m_pending.left(end)).trimmed();
            m_pending.remove(0, end + 1);
            if (line.isEmpty())
                continue;
            const QString answer = run(line);
            std::fprintf(stdout, "%s\n", answer.toUtf8().constData());
            std::fflush(stdout);
        }
        m_running = false;
    }

    QSocketNotifier m_notifier;
    QByteArray m_pending;
    bool m_running = false;
};

} // namespace

} // namespace korva::peer

int main(int argc, char* argv[])
{
    using namespace korva;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    // The copy ends on "quit" or the end of its input, not when the last message box it
    // answered closes.
    QApplication::setQuitOnLastWindowClosed(false);
    QTemporaryDir home;
    resetProgram();
    setUserDataHome(home.path());
    // The program folder, and the rights a user's group may grant.
    suInitGlobals();
    if (!txLoadTextFile(gProgram.appPath + QStringLiteral("Texts/main_eng.txt"), false))
        std::fprintf(stderr, "the language texts were not found under %s\n", qPrintable(gProgram.appPath));
    netInit();
    // The main window's 1 ms timer that works the sharing events off.
    QTimer drain;
    QObject::connect(&drain, &QTimer::timeout, &drain, [] { netDrainQueue(); });
    drain.start(1);
    QTimer modals;
    QObject::connect(&modals, &QTimer::timeout, &modals, [] { peer::answerModalWindows(); });
    modals.start(20);
    peer::LineReader reader;
    return app.exec();
}
