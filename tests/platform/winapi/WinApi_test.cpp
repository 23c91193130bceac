/*
 * Checks functions modelled on Windows calls against what Qt, temporary files and the running
 * system report. Most tests compare a direct call with a table or a file made on the spot. Opening
 * through the shell can fail twice over, at once in the return value or later when the launcher
 * ends, so those tests pass in the reporter of a Failures object and run events until a number
 * arrives. They choose the launcher's fate with a fake one of a given exit code or by changing
 * PATH.
 */
#include "platform/winapi/WinApi.h"

#include "support/FakeLauncher.h"
#include "support/Patience.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QStandardPaths>
#include <QWindow>

#include <gtest/gtest.h>

#include <cerrno>

using namespace korva;

TEST(SpecialFolders, MapShellNumbersToXdgFoldersEndingInSlash)
{
    const struct {
        int csidl;
        QStandardPaths::StandardLocation location;
    } cases[] = {
        {winapi::folder::documents, QStandardPaths::DocumentsLocation},
        {winapi::folder::appData, QStandardPaths::GenericDataLocation},
        {winapi::folder::desktop, QStandardPaths::DesktopLocation},
        {winapi::folder::profile, QStandardPaths::HomeLocation},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.csidl);
        // writableLocation gives the folder without a slash at its end, so the expected text adds
        // one.
        EXPECT_EQ(winapi::specialFolder(c.csidl), QStandardPaths::writableLocation(c.location) + "/");
    }
    // An unknown number gives an empty string and not a lone slash, which would name the root
    // folder.
    EXPECT_EQ(winapi::specialFolder(9999), QString());
    EXPECT_EQ(winapi::specialFolder(-1), QString());
    EXPECT_TRUE(winapi::tempPath().endsWith('/'));
}

TEST(UrlEscape, EscapesUnsafeBytesBeforeTheQueryOnly)
{
    // The flag decides whether a percent sign is itself escaped: "100%" becomes "100%25" with it
    // and stays as it is without. From the first "?" or "#" on, the text is left alone, so in "a
    // b?q=a b" only the first space turns into %20.
    const struct {
        const char* in;
        bool percent;
        const char* out;
    } cases[] = {
        {"http://x.org/a b.html", true, "http://x.org/a%20b.html"},
        {"http://x.org/100%", true, "http://x.org/100%25"},
        {"http://x.org/100%", false, "http://x.org/100%"},
        {"http://x.org/a b?q=a b&c=<d>", true, "http://x.org/a%20b?q=a b&c=<d>"},
        {"http://x.org/a{b}#frag ment", true, "http://x.org/a%7Bb%7D#frag ment"},
        {"a\"<>\\^`|[]~", true, "a%22%3C%3E%5C%5E%60%7C%5B%5D~"},
        {"tab\there", true, "tab%09here"},
        {"caf\xC3\xA9", true, "caf%C3%A9"},
        {"", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        // Escaping works on the UTF-8 bytes, so one accented letter becomes two escapes, %C3%A9.
        EXPECT_EQ(winapi::urlEscape(QString::fromUtf8(c.in), c.percent), QString::fromUtf8(c.out));
    }
}

TEST(FileTimes, ReportsSizeAndUtcTimesOfAFile)
{
    const QString path = korva::testing::tempPath("data.bin");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1234, 'x'));
    // Written out before the time is set; bytes still in the buffer would reach the file at close
    // and move its modification time to now.
    file.flush();
    const QDateTime written(QDate(2021, 3, 4), QTime(5, 6, 7), Qt::UTC);
    // Qt sets file times only on an open file, so this comes before close.
    ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    file.close();

    const winapi::FileTimes times = winapi::fileTimes(path);
    EXPECT_TRUE(times.found);
    EXPECT_EQ(times.size, 1234);
    EXPECT_EQ(times.written, written);
    // Two QDateTime values are equal when they mean the same instant, so a local time would pass
    // the check above; the time spec is checked apart.
    EXPECT_EQ(times.written.timeSpec(), Qt::UTC);

    // A folder and an empty path count as not found, just as a missing file does.
    for (const QString& missing : {korva::testing::tempPath("none.bin"), korva::testing::tempDir(), QString()}) {
        SCOPED_TRACE(missing.toStdString());
        const winapi::FileTimes none = winapi::fileTimes(missing);
        EXPECT_FALSE(none.found);
        EXPECT_EQ(none.size, 0);
        EXPECT_FALSE(none.written.isValid());
    }
}

TEST(FreeDiskSpace, JudgesAMissingFileByItsFolder)
{
    EXPECT_GT(winapi::freeDiskSpace(korva::testing::tempDir()), 0);
    // Nothing has been written at this path, so the space must be found from a folder above it.
    EXPECT_GT(winapi::freeDiskSpace(korva::testing::tempPath("not/yet/there.korva")), 0);
    // -1 keeps "cannot tell" apart from a full disk, which would be 0.
    EXPECT_EQ(winapi::freeDiskSpace(QString()), -1);
}

TEST(SystemErrors, TextForANumberAndNoneForZero)
{
    EXPECT_FALSE(winapi::errorText(ENOENT).isEmpty());
    EXPECT_EQ(winapi::errorText(0), QString());
    EXPECT_FALSE(winapi::localeCodeset().isEmpty());
}

TEST(WindowServices, TopmostFlagAndIconFromFile)
{
    QWindow window;
    winapi::setWindowTopmost(&window, true);
    EXPECT_TRUE(winapi::isWindowTopmost(&window));
    winapi::setWindowTopmost(&window, false);
    EXPECT_FALSE(winapi::isWindowTopmost(&window));
    // There is nothing to read back from a null window; the call only has to return.
    winapi::setWindowTopmost(nullptr, true);

    const QString png = korva::testing::tempPath("icon.png");
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(png));
    EXPECT_FALSE(winapi::windowIconFile(png).isNull());

    const QString text = korva::testing::tempPath("icon.txt");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    // A file that exists but holds no picture gives a null icon, the same as an empty path.
    EXPECT_TRUE(winapi::windowIconFile(text).isNull());
    EXPECT_TRUE(winapi::windowIconFile(QString()).isNull());
}

TEST(Sound, NothingPlaysHere) { EXPECT_FALSE(winapi::playSound(korva::testing::tempPath("ding.wav"))); }

// The failure an open reports, at once or once the launcher has ended; -1 while none came.
struct Failures {
    // -1 stands for no report, so a reported 0 still counts as an answer.
    int answer = -1;
    winapi::ShellOpenFailed reporter()
    {
        // The reporter keeps a pointer to this object, which must therefore stay in place until
        // the open has told its failure.
        return [this](int failure) {
            EXPECT_EQ(answer, -1) << "told once";
            answer = failure;
        };
    }
    bool awaited()
    {
        // An answer that came during the call itself ends the wait before it starts; otherwise
        // events run until a report or the deadline.
        const QDeadlineTimer deadline(korva::testing::eventWaitMs);
        while (answer < 0 && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return answer >= 0;
    }
};

TEST(ShellOpen, RefusesAnEmptyTarget)
{
    Failures failures;
    // Blanks alone count as empty. The failure is told before the call returns, so no wait is
    // needed.
    EXPECT_FALSE(winapi::openWithShell("  ", failures.reporter()));
    EXPECT_EQ(failures.answer, 2);
}

// Issue 80: the launcher started, found no program and ended with an error, and the open was
// taken for a success. Its end now reaches the caller with the shell's number.
TEST(ShellOpen, ALauncherThatGivesUpIsReportedToTheCaller)
{
    const QString page = korva::testing::tempPath("page.html");
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Exit code 2 is passed on as 2, while 3 and 4 both become 31.
    const struct {
        int exitCode;
        int answer;
    } cases[] = { { 3, 31 }, { 4, 31 }, { 2, 2 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exitCode);
        korva::testing::FakeLauncher launcher(c.exitCode);
        Failures failures;
        // By the shell's convention a result above 32 means the open was accepted; the failure can
        // only follow through the reporter.
        EXPECT_GT(winapi::shellOpen(page, failures.reporter()), 32) << "the launcher took it";
        ASSERT_TRUE(failures.awaited());
        EXPECT_EQ(failures.answer, c.answer);
        EXPECT_EQ(launcher.target(), QFileInfo(page).absoluteFilePath());

        // The second open needs an object of its own, because the first already holds an answer
        // and would object to another.
        Failures web;
        EXPECT_TRUE(winapi::openWithShell("https://example.com/a b", web.reporter()));
        // The launcher has to end before its target is read, or the path of the first open could
        // still be there.
        ASSERT_TRUE(web.awaited());
        EXPECT_EQ(launcher.target(), "https://example.com/a%20b") << "a URL, never read as an option";
    }
}

TEST(ShellOpen, WithoutALauncherOrFileTheOpenFailsAtOnce)
{
    const QByteArray path = qgetenv("PATH");
    const QString page = korva::testing::tempPath("page.html");
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    {
        Failures failures;
        // The missing file is found out before a launcher matters, and the same 2 is both returned
        // and reported.
        EXPECT_EQ(winapi::shellOpen(korva::testing::tempPath("missing.html"), failures.reporter()), 2);
        EXPECT_EQ(failures.answer, 2);
    }
    // With PATH on a folder that holds no launcher, a page that does exist fails with 31.
    qputenv("PATH", korva::testing::tempPath("empty").toUtf8());
    Failures failures;
    EXPECT_EQ(winapi::shellOpen(page, failures.reporter()), 31);
    EXPECT_EQ(failures.answer, 31);
    // The environment belongs to the whole process, so tests after this one need the old value
    // back.
    qputenv("PATH", path);
}
