// The start-up's own steps, in this process: the database of the command line, the "-test "
// result, the monitor messages, the splash, the wizard pages it opens, and the databases a new
// user's folder receives.
#include "shell/StartUp.h"

#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramFolders.h"
#include "base/ProgramGlobals.h"
#include "dialogs/CommandLine.h"
#include "dialogs/ConnectionFile.h"
#include "dialogs/DialogsState.h"
#include "dialogs/IntroForm.h"
#include "dialogs/MonitorNotify.h"
#include "dialogs/WizardLaunch.h"
#include "platform/winapi/MessageFrame.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DatabaseOpen.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "support/DatabaseFixture.h"
#include "support/MessageCatcher.h"
#include "support/Patience.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTcpServer>
#include <QThread>

#include <gtest/gtest.h>

#include <future>
#include <memory>

using namespace korva;
using namespace korva::testing;

namespace {

struct StartUpFixture : DatabaseFixture {
    StartUpFixture()
        : DatabaseFixture(Start::Program)
    {
    }

    // A database made by the program and closed again.
    QString closedDatabase(const QString& name)
    {
        const QString path = createDatabase(name);
        EXPECT_TRUE(neCloseDb());
        return path;
    }

    // Opens the path as the start-up does when the command line names it; the messages shown.
    static QStringList openFromCommandLine(const QString& path)
    {
        parseCommandLineText(QLatin1Char('"') + path + QLatin1Char('"'));
        MessageCatcher catcher;
        catcher.run([] { openCommandLineDatabase(); });
        return catcher.texts;
    }
};

} // namespace

// A database named on the command line was once passed over without a word when it could not
// be opened: now it opens, or its message says why and no database is open.
TEST_F(StartUpFixture, CommandLineDatabaseOpensOrSaysWhyNot)
{
    const QString good = closedDatabase(QStringLiteral("stock.korva"));
    QFile original(good);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    QByteArray damaged = original.readAll();
    original.close();
    // The file keeps its size, its middle is overwritten: the engine's own pages are broken.
    for (qsizetype i = damaged.size() / 4; i < damaged.size() * 3 / 4; ++i)
        damaged[i] = char(0xA5);
    ASSERT_TRUE(writeTestFile(tempPath(QStringLiteral("damaged.korva")), damaged));
    ASSERT_TRUE(writeTestFile(tempPath(QStringLiteral("letter.korva")), QByteArray("Dear reader,\n").repeated(100)));

    const struct {
        const char* name;
        QString path;
        bool opens;
        const char* message;  // a part of the one message shown
    } cases[] = {
        {"a database opens without a message", good, true, ""},
        {"a missing file", tempPath(QStringLiteral("missing.korva")), false, "does not exist"},
        {"a damaged database", tempPath(QStringLiteral("damaged.korva")), false, "damaged"},
        {"a file of another kind", tempPath(QStringLiteral("letter.korva")), false, "unknown format"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList messages = openFromCommandLine(c.path);
        EXPECT_EQ(gDbClosed == 0, c.opens);
        if (c.opens) {
            EXPECT_EQ(gDatabase.head.FilePath, c.path);
            EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(neCloseDb());
        } else {
            EXPECT_EQ(gCurUser, -1);
            ASSERT_FALSE(messages.isEmpty());
            EXPECT_TRUE(messages.join(QLatin1Char(' ')).contains(QLatin1String(c.message)))
                << messages.join(QLatin1Char('|')).toStdString();
        }
    }
}

// "host::port" names a sharing server, as when a later start hands it to a copy that runs: the
// start-up tries to connect (here to a port nobody listens on) instead of looking for a file.
TEST_F(StartUpFixture, ServerAddressOnTheCommandLineConnectsToTheServer)
{
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    const QStringList messages = openFromCommandLine(QStringLiteral("127.0.0.1::%1").arg(port));
    EXPECT_NE(gDbClosed, 0);
    const QString shown = messages.join(QLatin1Char('|'));
    EXPECT_FALSE(shown.contains(QLatin1String("does not exist"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(txGetText(1858, 2)) || shown.contains(txGetText(1858, 3))) << shown.toStdString();
}

TEST_F(StartUpFixture, RelativeCommandLinePathIsReadFromTheWorkingFolder)
{
    const QString path = closedDatabase(QStringLiteral("here.korva"));
    const QString before = QDir::currentPath();
    QDir::setCurrent(tempDir());
    EXPECT_TRUE(openFromCommandLine(QStringLiteral("here.korva")).isEmpty());
    QDir::setCurrent(before);
    EXPECT_EQ(gDbClosed, 0);
    EXPECT_EQ(QFileInfo(gDatabase.head.FilePath).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
    EXPECT_TRUE(neCloseDb());
}

// "-test " once wrote "OK" for a database it never opened.
TEST_F(StartUpFixture, TestCommandReportsADatabaseThatNeverOpened)
{
    const QString missing = tempPath(QStringLiteral("missing.korva"));
    // An earlier run's result must not stand for this one.
    const QString resultPath = suGetUserDataFolder() + QStringLiteral("korva_test_res.txt");
    QFile earlier(resultPath);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("old.korva\n1\n1\nTEST RESULT\nOK\n");
    earlier.close();
    openFromCommandLine(missing);
    parseCommandLineText(QLatin1Char('"') + missing + QStringLiteral("\" -test "));
    gProgram.startTime = 86399.5; // started just before midnight
    suRunCommandLineActions();

    QFile result(resultPath);
    EXPECT_EQ(result.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    EXPECT_EQ(QDir(suGetUserDataFolder()).entryList({QStringLiteral("korva_test_res*")}), QStringList{QStringLiteral("korva_test_res.txt")});
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(result.readAll()).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 5);
    EXPECT_GE(lines[1].toDouble(), 0) << "the load time across midnight";
    EXPECT_EQ(lines[3], QStringLiteral("TEST RESULT"));
    EXPECT_NE(lines[4], QStringLiteral("OK"));
    EXPECT_TRUE(lines[4].contains(missing));
}

TEST_F(StartUpFixture, MonitorHearsEachCodeWithItsTextInAZeroFilledBlock)
{
    gDialogsState.monitorHwnd = 4242;
    const QString endpoint = monitorEndpoint(gDialogsState.monitorHwnd);

    // The send waits for the monitor's answer, so the monitor runs on a thread of its own.
    std::vector<winapi::WindowMessage> received;
    const int expected = 3;
    std::promise<bool> listening;
    std::unique_ptr<QThread> monitor(QThread::create([&] {
        QLocalServer server;
        QLocalServer::removeServer(endpoint);
        listening.set_value(server.listen(endpoint));
        for (int n = 0; n < expected && server.waitForNewConnection(eventWaitMs); ++n) {
            std::unique_ptr<QLocalSocket> socket(server.nextPendingConnection());
            winapi::MessageReader reader;
            std::optional<winapi::WindowMessage> message;
            while (!message && socket->waitForReadyRead(eventWaitMs)) {
                reader.append(socket->readAll());
                message = reader.next();
            }
            if (message)
                received.push_back(*message);
            socket->write(winapi::encodeAnswer(0));
            socket->waitForBytesWritten(eventWaitMs);
        }
    }));
    monitor->start();
    if (!listening.get_future().get()) {
        monitor->wait();
        FAIL() << "the monitor cannot listen at " << endpoint.toStdString();
    }
    suNotifyMonitor(2, QString());
    suNotifyMonitor(77, QStringLiteral("Ok"));
    suNotifyMonitor(5, QString(300, QLatin1Char('x')));
    monitor->wait();

    ASSERT_EQ(received.size(), size_t(expected));
    const struct {
        int32_t code;
        QByteArray text;
    } sent[] = {{2, ""}, {77, "Ok"}, {5, QByteArray(254, 'x')}};
    for (size_t i = 0; i < received.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(received[i].message, winapi::msg::copyData);
        EXPECT_EQ(received[i].dwData, sent[i].code);
        ASSERT_EQ(received[i].data.size(), 255);
        EXPECT_EQ(received[i].data.left(sent[i].text.size()), sent[i].text);
        EXPECT_EQ(received[i].data.at(sent[i].text.size()), '\0');
        EXPECT_EQ(received[i].lParam, sent[i].text.size() + 1);
    }
}

// The splash was once hidden again before it had ever been drawn.
TEST_F(StartUpFixture, SplashIsDrawnBeforeTheCallReturns)
{
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter;
    introForm().installEventFilter(&counter);
    suShowIntroForm(introModeSplash, true);
    EXPECT_GT(counter.paints, 0);
    introForm().removeEventFilter(&counter);
    introForm().Hide();
}

TEST_F(StartUpFixture, NewUserFolderHoldsExampleDatabasesThatOpen)
{
    gProgram.appPath = QStringLiteral(KORVA_BUILD_PROGRAM_DIR "/");
    setUserDataHome(tempPath(QStringLiteral("newuser")));
    const QString folder = suGetUserDataFolder();

    const struct {
        const char* file;
        int32_t minForms;
        bool records;
    } cases[] = {{"example.korva", 3, true}, {"demo.korva", 3, true}, {"templates.dat", 5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = folder + QLatin1String(c.file);
        ASSERT_TRUE(QFile::exists(path));
        EXPECT_TRUE(QFileInfo(path).isWritable());
        ASSERT_TRUE(reopen(path));
        EXPECT_GE(gDatabase.head.FormCount, c.minForms);
        for (int32_t i = 0; i < gDatabase.head.FormCount; ++i) {
            EXPECT_FALSE(formAt(i).Name.isEmpty());
            EXPECT_GE(formAt(i).ElementCount, 4) << "a caption and a box for each of two fields at least";
        }
        // The folders below the main folder and their records.
        int32_t records = 0;
        std::vector<int32_t> pending{mainFolderId};
        FolderInfo f;
        while (!pending.empty()) {
            neLoadRoot(pending.back(), f, true);
            pending.pop_back();
            records += f.RecordCount;
            pending.insert(pending.end(), f.SubFolderIds.begin(), f.SubFolderIds.begin() + f.SubFolderCount);
        }
        EXPECT_EQ(records >= 24, c.records) << records << " records";
        EXPECT_TRUE(neCloseDb());
    }
}

TEST_F(StartUpFixture, StartScreenAndConnectionFilesOpenTheirWizardPages)
{
    std::vector<std::pair<int16_t, QString>> opened;
    setWizardWindow([&opened](int16_t page, QString& params, QString&) {
        opened.emplace_back(page, params);
        return false;
    });
    EXPECT_TRUE(suShowStartScreen(QStringLiteral("welcome")).isEmpty());

    const QString connection = tempPath(QStringLiteral("shop.korva"));
    ASSERT_TRUE(writeTestFile(connection, "network 192.0.2.7::6420\r\nsecond line\r\n"));
    EXPECT_TRUE(suOpenConnectionFile(connection));
    const QString other = tempPath(QStringLiteral("note.korva"));
    ASSERT_TRUE(writeTestFile(other, "a short note\n"));
    EXPECT_FALSE(suOpenConnectionFile(other));
    EXPECT_FALSE(suOpenConnectionFile(tempPath(QStringLiteral("missing.korva"))));
    setWizardWindow({});

    const std::vector<std::pair<int16_t, QString>> expected{{0, QString()}, {6, QStringLiteral("network 192.0.2.7::6420")}};
    EXPECT_EQ(opened, expected);
}
