// Uploading file sets to an FTP server and deleting files there by mask, against a real FTP
// server on the loopback address.
#include "net/FtpTransfer.h"

#include "LocalFtpServer.h"
#include "TestHelpers.h"
#include "base/Log.h"
#include "mainwindow/MainForm.h"
#include "net/CurlTransfer.h"
#include "platform/ui/CheckBox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korva;
using korva::testing::fileBytes;
using korva::testing::logHas;
using korva::testing::writeFile;

namespace {

// Uploads and deletes files on a local FTP server whose root is an ordinary directory, so the
// results are checked by looking into that directory and into the log. The calls return only when
// their work has ended or failed, but events are handled meanwhile, which lets a timer call in
// during a wait. Most tests use FtpFixture, which supplies the server with a folder "sub" and a
// local folder for the files to send. The tests without it split locations, meet a server that
// never greets, and meet one whose certificate is self-signed.
const QString user = QStringLiteral("user");
// The log is searched for this text after each fixture test, so it has to be something no ordinary
// log line contains.
const QString password = QStringLiteral("S3cr3t-pw");

// Sorted by name and without folders, so a result can be compared with a list written in that
// order. A folder that does not exist gives an empty list as well.
QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

struct FtpFixture : ::testing::Test {
    void SetUp() override
    {
        // If an assertion fails here, the test body is skipped, but TearDown still runs.
        ASSERT_TRUE(server.started());
        ASSERT_TRUE(QDir(server.root()).mkdir(QStringLiteral("sub")));
    }
    void TearDown() override
    {
        // No password in any line of the log, and no transfer left running.
        for (const LogRow& row : logWindowRows())
            EXPECT_FALSE(row.text.contains(password)) << row.text.toStdString();
        EXPECT_EQ(curlRunningTransfers(), 0);
    }
    // Writes a file to be uploaded and returns its full path. A failed write is reported but does
    // not end the test, because ASSERT cannot be used in a function that returns a value.
    QString local(const QString& name, const QByteArray& bytes)
    {
        const QString path = localDir.filePath(name);
        EXPECT_TRUE(writeFile(path, bytes));
        return path;
    }
    // location({}) ends in a slash, which is cut off to get a location with no folder part at all.
    // The two are split differently: without the slash the folder is "", with it "/".
    QString hostOnly() const { return server.location({}).chopped(1); } // "ftp://127.0.0.1:<port>"
    korva::testing::LocalFtpServer server;
    QTemporaryDir localDir;
};

} // namespace

TEST(FtpLocation, SplitsIntoHostAndAFolderEndingInSlash)
{
    const struct {
        const char* location;
        const char* host;
        const char* dir;
    } cases[] = {
        {"ftp://example.org", "example.org", ""},
        {"example.org/", "example.org", "/"},
        {"FTP://example.org\\folder\\sub", "example.org", "folder/sub/"},
        {"ftp://example.org:2121/a/b/", "example.org:2121", "a/b/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        QString host = QString::fromUtf8(c.location);
        EXPECT_EQ(ftpSeparateHostDir(host), QString::fromUtf8(c.dir));
        EXPECT_EQ(host, QString::fromUtf8(c.host));
    }
}

TEST(FtpWaits, AServerThatNeverAnswersTimesOutAndItsCommandIsDropped)
{
    QTcpServer silent; // takes the connection and never greets
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(writeFile(path, "a"));
    // Starts at -1, so that 0 afterwards shows that the call itself set the count, even on
    // failure.
    int32_t uploaded = -1;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(ftpUploadFiles(QStringLiteral("127.0.0.1:%1/sub").arg(silent.serverPort()), user, password, {path},
        uploaded));
    // The wait is 10 seconds; the bound is 500 ms lower, so a timer firing slightly early passes
    // while a wait that is cut short does not.
    EXPECT_GE(clock.elapsed(), 9500);
    EXPECT_EQ(uploaded, 0);
    EXPECT_TRUE(logHas(QStringLiteral("error"), QStringLiteral("FTP timeout: 10 sec")));
    EXPECT_TRUE(logHas(QStringLiteral("error"), QStringLiteral("FTP Connection Failed")));
    // Given up on, the transfer is ended rather than left to finish into a later command.
    EXPECT_EQ(curlRunningTransfers(), 0);
}

TEST(FtpTls, AServerOfferingTlsIsUsedOnlyWithACertificateThatChecks)
{
    // The server takes AUTH TLS, so the login is not sent in the clear; its certificate is its
    // own, so the transfer stops there instead of going on with a stranger.
    korva::testing::LocalFtpServer server(korva::testing::LocalFtpServer::Security::SelfSignedTls);
    ASSERT_TRUE(server.started());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(writeFile(path, "a"));
    int32_t uploaded = -1;
    EXPECT_FALSE(ftpUploadFiles(server.location({}), user, password, {path}, uploaded));
    EXPECT_EQ(uploaded, 0);
    // 234 is the server's yes to AUTH TLS and 230 would be a completed login, so the first without
    // the second places the stop between them.
    EXPECT_TRUE(logHas(QStringLiteral("FTP"), QStringLiteral("Response Received 234")));
    EXPECT_FALSE(logHas(QStringLiteral("FTP"), QStringLiteral("Response Received 230")));
    // This server is not the fixture's and has no "sub", so its root must be entirely empty.
    EXPECT_TRUE(QDir(server.root()).isEmpty());
}

TEST_F(FtpFixture, UploadsAFileSetIntoTheFolderUnderTheFilesOwnNames)
{
    // The second name has blanks, a letter outside ASCII and a #, which would begin the fragment
    // of a URL if it were not escaped.
    const QStringList files = {local(QStringLiteral("one.txt"), "first"), local(QStringLiteral("my file ä #2.txt"), "second")};
    // Capitals in the prefix and backslashes between host and folder, as users write them.
    QString location = server.location(QStringLiteral("sub"));
    location.replace(QStringLiteral("ftp://"), QStringLiteral("FTP://")).replace(u'/', u'\\');
    int32_t uploaded = -1;
    EXPECT_TRUE(ftpUploadFiles(location, user, password, files, uploaded));
    EXPECT_EQ(uploaded, 2);
    EXPECT_EQ(fileBytes(server.root() + QStringLiteral("/sub/one.txt")), "first");
    EXPECT_EQ(fileBytes(server.root() + QStringLiteral("/sub/my file ä #2.txt")), "second");
    EXPECT_TRUE(logHas(QStringLiteral("FTP"), QStringLiteral("Starting Upload: sub/one.txt")));
    EXPECT_TRUE(logHas(QStringLiteral("FTP"), QStringLiteral("Connected")));
    EXPECT_TRUE(logHas(QStringLiteral("FTP"), QStringLiteral("Complete: ")));

    // A location without a folder: the login folder, under the bare names.
    EXPECT_TRUE(ftpUploadFiles(hostOnly(), user, password, {files[0]}, uploaded));
    // The count is set anew by each call: 1 here, not 3 together with the upload before.
    EXPECT_EQ(uploaded, 1);
    EXPECT_EQ(fileBytes(server.root() + QStringLiteral("/one.txt")), "first");

    // An empty set is a success, and it still resets the count from 1 to 0.
    EXPECT_TRUE(ftpUploadFiles(hostOnly(), user, password, {}, uploaded));
    EXPECT_EQ(uploaded, 0);
}

TEST_F(FtpFixture, ASecondSequenceStartedDuringAWaitIsRefused)
{
    const QStringList files = {local(QStringLiteral("a.txt"), "a")};
    bool nested = true;
    int32_t nestedCount = -1;
    // The timer can fire only once events are handled, which first happens inside the wait of the
    // upload below. The start values true and -1 make sure that the checks fail if the nested call
    // never ran.
    QTimer::singleShot(0, [&] {
        nested = ftpUploadFiles(hostOnly(), user, password, {local(QStringLiteral("b.txt"), "b")}, nestedCount);
    });
    int32_t uploaded = -1;
    EXPECT_TRUE(ftpUploadFiles(server.location(QStringLiteral("sub")), user, password, files, uploaded));
    EXPECT_EQ(uploaded, 1);
    EXPECT_FALSE(nested);
    EXPECT_EQ(nestedCount, 0);
    EXPECT_TRUE(logHas(QStringLiteral("error"), QStringLiteral("FTP error: another transfer is running")));
    EXPECT_EQ(filesIn(server.root() + QStringLiteral("/sub")), QStringList{"a.txt"});
    // The nested call was aimed at the root, so an empty root shows that b.txt was not sent.
    EXPECT_TRUE(filesIn(server.root()).isEmpty());
}

TEST_F(FtpFixture, AnUploadStopsAtTheFirstFileThatFails)
{
    // This file is the target of the DELE hidden in the second name below; it would vanish if the
    // line break reached the server.
    ASSERT_TRUE(writeFile(server.root() + QStringLiteral("/sub/keep.txt"), "kept"));
    // A name with a line break would give the server a second command: it is refused.
    const QStringList files = {local(QStringLiteral("a.txt"), "a"),
        local(QStringLiteral("b\r\nDELE keep.txt"), "b"), local(QStringLiteral("c.txt"), "c")};
    int32_t uploaded = -1;
    EXPECT_FALSE(ftpUploadFiles(server.location(QStringLiteral("sub")), user, password, files, uploaded));
    // a.txt was sent before the refused name and counts; c.txt comes after it and is not tried.
    EXPECT_EQ(uploaded, 1);
    EXPECT_EQ(filesIn(server.root() + QStringLiteral("/sub")), (QStringList{"a.txt", "keep.txt"}));
    EXPECT_TRUE(logHas(QStringLiteral("error"), QStringLiteral("FTP Upload error: ")));
}

TEST_F(FtpFixture, AWrongPasswordFailsAtOnceWithTheConnectionError)
{
    const QStringList files = {local(QStringLiteral("a.txt"), "a")};
    int32_t uploaded = -1;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(ftpUploadFiles(server.location(QStringLiteral("sub")), user, QStringLiteral("wrong"), files, uploaded));
    EXPECT_LT(clock.elapsed(), 8000); // the error state ends the 10-second wait
    EXPECT_EQ(uploaded, 0);
    // 530 is FTP's reply for a login that failed. The server's reply and the summary line are
    // looked for under different kinds, "Error" and "error".
    EXPECT_TRUE(logHas(QStringLiteral("Error"), QStringLiteral("530    ")));
    EXPECT_TRUE(logHas(QStringLiteral("error"), QStringLiteral("FTP Connection Failed")));
    EXPECT_TRUE(filesIn(server.root() + QStringLiteral("/sub")).isEmpty());

    // Without a file that matches "*", the check after the delete would prove nothing.
    ASSERT_TRUE(writeFile(server.root() + QStringLiteral("/sub/a.txt"), "a"));
    EXPECT_FALSE(ftpDeleteFile(server.location(QStringLiteral("sub")), user, QStringLiteral("wrong"), QStringLiteral("*")));
    EXPECT_TRUE(logHas(QStringLiteral("error"), QStringLiteral("FTP error: ")));
    EXPECT_EQ(filesIn(server.root() + QStringLiteral("/sub")), QStringList{"a.txt"});
}

TEST_F(FtpFixture, DeletesTheFilesOfTheFolderThatMatchTheMask)
{
    for (const char* name : {"a1.txt", "a2.txt", "b.txt", "c.log", "d.log"})
        ASSERT_TRUE(writeFile(server.root() + QStringLiteral("/sub/") + QString::fromLatin1(name), "x"));
    ASSERT_TRUE(QDir(server.root()).mkdir(QStringLiteral("sub/a3.txt"))); // a folder: its deletion fails
    // This name matches a*.txt as well but lies outside "sub", so it shows that the delete stays
    // in the folder given.
    ASSERT_TRUE(writeFile(server.root() + QStringLiteral("/a9.txt"), "x"));

    // The bar separates two masks: a*.txt takes a1.txt and a2.txt, and c.log takes itself. The
    // folder a3.txt matches too, but its failed deletion neither makes the result false nor keeps
    // c.log from being deleted.
    EXPECT_TRUE(ftpDeleteFile(server.location(QStringLiteral("sub")), user, password, QStringLiteral("a*.txt|c.log")));
    EXPECT_EQ(filesIn(server.root() + QStringLiteral("/sub")), (QStringList{"b.txt", "d.log"}));
    EXPECT_TRUE(QDir(server.root() + QStringLiteral("/sub/a3.txt")).exists());
    EXPECT_EQ(filesIn(server.root()), QStringList{"a9.txt"});
    EXPECT_TRUE(logHas(QStringLiteral("FTP"), QStringLiteral("Starting deleting: a1.txt")));

    // No folder in the location: the root folder.
    EXPECT_TRUE(ftpDeleteFile(hostOnly(), user, password, QStringLiteral("*.txt")));
    EXPECT_TRUE(filesIn(server.root()).isEmpty());
    // b.txt in "sub" matches *.txt too and is still there, so folders below the one given are not
    // searched.
    EXPECT_EQ(filesIn(server.root() + QStringLiteral("/sub")), (QStringList{"b.txt", "d.log"}));

    // A folder that is not there: nothing is deleted, least of all in the login folder.
    ASSERT_TRUE(writeFile(server.root() + QStringLiteral("/e.txt"), "x"));
    EXPECT_FALSE(ftpDeleteFile(server.location(QStringLiteral("nosuch")), user, password, QStringLiteral("*")));
    EXPECT_EQ(filesIn(server.root()), QStringList{"e.txt"});
    EXPECT_TRUE(logHas(QStringLiteral("error"), QStringLiteral("FTP error: ")));

    // A blank mask matches nothing.
    EXPECT_TRUE(ftpDeleteFile(server.location(QStringLiteral("sub")), user, password, QStringLiteral(" ")));
    EXPECT_EQ(filesIn(server.root() + QStringLiteral("/sub")), (QStringList{"b.txt", "d.log"}));
}

TEST_F(FtpFixture, AListingLargerThanItsLimitDeletesNothing)
{
    // 17,000 names of 250 characters: a listing of more than 4 MiB.
    const QString sub = server.root() + QStringLiteral("/sub/");
    for (int i = 0; i < 17000; ++i) {
        // Padding on the left keeps the names distinct: 7 becomes 249 times n and then 7. The
        // names alone make 17,000 x 250 = 4,250,000 bytes, just above the 4,194,304 of 4 MiB.
        QFile file(sub + QString::number(i).rightJustified(250, u'n'));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(writeFile(sub + QStringLiteral("a.txt"), "x"));
    // The mask names a file that exists, so false here comes from the size of the listing. A
    // listing that is cut off must not be acted on in part.
    EXPECT_FALSE(ftpDeleteFile(server.location(QStringLiteral("sub")), user, password, QStringLiteral("a.txt")));
    EXPECT_TRUE(QFile::exists(sub + QStringLiteral("a.txt")));
    EXPECT_TRUE(logHas(QStringLiteral("error"), QStringLiteral("FTP error: ")));
}

TEST_F(FtpFixture, TheDeveloperSwitchStopsEveryTransfer)
{
    MainForm& main = MainForm::load();
    // The switch belongs to the main form and not to the fixture, so it has to be turned off again
    // at the end, or it could stop the transfers of later tests.
    main.DebugCheck(2)->setValue(1);
    ASSERT_TRUE(writeFile(server.root() + QStringLiteral("/sub/a.txt"), "a"));
    int32_t uploaded = -1;
    EXPECT_FALSE(ftpUploadFiles(server.location(QStringLiteral("sub")), user, password,
        {local(QStringLiteral("b.txt"), "b")}, uploaded));
    EXPECT_EQ(uploaded, 0);
    EXPECT_FALSE(ftpDeleteFile(server.location(QStringLiteral("sub")), user, password, QStringLiteral("*")));
    // a.txt still being there shows that the delete was stopped, and b.txt being absent that the
    // upload was.
    EXPECT_EQ(filesIn(server.root() + QStringLiteral("/sub")), QStringList{"a.txt"});
    EXPECT_TRUE(logHas(QStringLiteral("FTP"), QStringLiteral("FTP is off. Cancel")));
    main.DebugCheck(2)->setValue(0);
}
