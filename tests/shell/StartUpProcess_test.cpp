// The whole program started as users start it: a database on the command line, a second start
// while one runs, and a SIGTERM. Each run has its own data, runtime and temporary folders.
#include "base/Product.h"
#include "base/TextCodec.h"
#include "common/ParamString.h"
#include "support/Patience.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

using namespace korva;
using namespace korva::testing;

namespace {

constexpr int startMs = eventWaitMs;

struct ProgramRun : ::testing::Test {
    void SetUp() override
    {
        for (const char* name : {"data", "run", "tmp", "work"})
            ASSERT_TRUE(QDir().mkpath(tempPath(QLatin1String(name))));
        QFile::setPermissions(tempPath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), tempPath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), tempPath(QStringLiteral("run")));
        environment.insert(QStringLiteral("TMPDIR"), tempPath(QStringLiteral("tmp")));
        environment.insert(QStringLiteral("KORVA_HOME"), QStringLiteral(KORVA_BUILD_PROGRAM_DIR));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.remove(QStringLiteral("KORVA_PASSWORD"));
    }

    std::unique_ptr<QProcess> start(const QStringList& arguments)
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->setWorkingDirectory(tempPath(QStringLiteral("work")));
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral(KORVA_EXECUTABLE), arguments);
        EXPECT_TRUE(process->waitForStarted(startMs));
        return process;
    }

    static void finish(QProcess& process)
    {
        EXPECT_TRUE(process.waitForFinished(startMs)) << "the program did not end";
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
    }

    QString userFolder() const
    {
        return tempPath(QStringLiteral("data/")) + productName() + QLatin1Char(' ') + productBuildNumber() + QLatin1Char('/');
    }

    // A copy of the example database in the working folder.
    QString exampleCopy(const QString& name) const
    {
        const QString path = tempPath(QStringLiteral("work/")) + name;
        EXPECT_TRUE(QFile::copy(QStringLiteral(KORVA_BUILD_PROGRAM_DIR "/KORVA/example.korva"), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }

    // The lines of the "-test " result file; none when there is no file.
    QStringList testResult() const
    {
        QFile file(userFolder() + QStringLiteral("korva_test_res.txt"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')) : QStringList();
    }

    // True when the log file of the run holds the text.
    bool logHolds(const QString& text) const
    {
        const QDir folder(userFolder());
        for (const QString& name : folder.entryList({QStringLiteral("korva_log_*.txt")}, QDir::Files)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()).contains(text))
                return true;
        }
        return false;
    }

    QString settings() const
    {
        QFile file(userFolder() + QStringLiteral("options.ini"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QString line = QString::fromUtf8(file.readAll()).trimmed();
        line.remove(QLatin1Char('"'));
        return txDecodeString(line);
    }

    QProcessEnvironment environment;
};

} // namespace

TEST_F(ProgramRun, DatabaseOnTheCommandLineOpensAndTheTestCommandSaysOk)
{
    const QString path = exampleCopy(QStringLiteral("stock.korva"));
    auto run = start({QStringLiteral("stock.korva"), QStringLiteral("-test ")});
    finish(*run);

    const QStringList lines = testResult();
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(QFileInfo(lines[0]).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
    EXPECT_EQ(lines[4], QStringLiteral("OK"));
}

// A run on no screen that ends by itself once waited for ever on the message of a missing file
// (and "-test " then said "OK" for the database it never opened).
TEST_F(ProgramRun, RunsThatEndThemselvesEndWhateverTheyMeet)
{
    auto closing = start({QStringLiteral("-close ")});
    finish(*closing);

    auto testing = start({QStringLiteral("missing.korva"), QStringLiteral("-test ")});
    finish(*testing);
    const QString text = testResult().join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QLatin1String("does not exist"))) << text.toStdString();
    EXPECT_FALSE(testResult().contains(QStringLiteral("OK"))) << text.toStdString();
}

// A second start hands its command line over; a SIGTERM once skipped saving the settings and
// left the temporary folder behind.
TEST_F(ProgramRun, LaterStartHandsOverAndSigtermClosesThroughTheCloseRoute)
{
    // The first copy logs, so that the test sees when it has opened the database handed to it.
    auto first = start({QStringLiteral("-log")});
    const QString endpoint = userFolder() + QStringLiteral("running.endpoint");
    for (int waited = 0; !QFile::exists(endpoint) && waited < startMs; waited += 50)
        QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(endpoint)) << "the first copy never became the running one";
    ASSERT_EQ(QDir(tempPath(QStringLiteral("tmp"))).entryList({QStringLiteral("korva_temp-*")}, QDir::Dirs).size(), 1);

    const QString path = exampleCopy(QStringLiteral("handed.korva"));
    auto second = start({QStringLiteral("handed.korva")});
    finish(*second);
    EXPECT_TRUE(first->state() == QProcess::Running) << "the first copy ended";

    // The running copy opens the database it was handed: its recent list gets it when it
    // saves its settings, which the SIGTERM makes it do.
    for (int waited = 0; !logHolds(QStringLiteral("Backing up...")) && waited < startMs; waited += 50)
        QThread::msleep(50);
    EXPECT_TRUE(logHolds(QStringLiteral("Opening DB ") + path)) << "the handed database was not opened";
    first->terminate();
    finish(*first);
    const QString saved = settings();
    EXPECT_EQ(QFileInfo(ParGet(saved, QStringLiteral("file0"))).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
    EXPECT_EQ(ParGet(saved, QStringLiteral("runn")), QStringLiteral("1"));
    EXPECT_TRUE(QDir(tempPath(QStringLiteral("tmp"))).entryList({QStringLiteral("korva_temp-*")}, QDir::Dirs).isEmpty());
    EXPECT_FALSE(QFile::exists(endpoint));

    // The database was closed as it should be: the next run opens it without a word.
    auto next = start({QStringLiteral("handed.korva"), QStringLiteral("-test ")});
    finish(*next);
    EXPECT_EQ(testResult().value(4), QStringLiteral("OK")) << testResult().join(QLatin1Char('|')).toStdString();
}
