/*
 * Checks how a log line is laid out, how the log file is created and closed, and where an event is
 * sent. The log is global state: writing does nothing until the file is opened, and a test that
 * opens it closes it again before reading or reopening. Events take another path, to the log
 * window and, for some kinds, to the notifications.
 */
#include "base/Log.h"

#include "base/ProgramFolders.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/Notifications.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace korva;

TEST(Log, LineHasTimeKindPaddedToTwelveAndText)
{
    // The kind is put in capitals and padded to twelve, then a space follows, so "msgbox" is
    // followed by seven spaces. A longer kind is kept whole and pushes the text to the right.
    const struct {
        const char* kind;
        const char* line;
    } cases[] = {
        {"msgbox", "12:00:01 MSGBOX       Saved."},
        {"", "12:00:01 INFO         Saved."}, // no line has an empty kind column
        {"averyverylongkind", "12:00:01 AVERYVERYLONGKIND Saved."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatLogLine(QStringLiteral("12:00:01"), QStringLiteral("Saved."), QString::fromUtf8(c.kind)),
            QString::fromUtf8(c.line));
}

TEST(Log, FileIsNewPrivateAndFramedByStartAndClose)
{
    txWriteLogLine(QStringLiteral("before logging"));  // logging is off: nothing happens
    EXPECT_FALSE(loggingOn());

    txOpenLogFile();
    ASSERT_TRUE(loggingOn());
    const QString path = logFilePath();
    EXPECT_TRUE(path.startsWith(suGetUserDataFolder()));
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("korva_log_")));
    // Masks out the owner's rights, so the check is that group and others can neither read nor
    // write the file.
    EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
        QFileDevice::Permissions());
    txWriteLogLine(QStringLiteral("hello\r\nworld"), QStringLiteral("msgbox"));
    txCloseLogFile();
    txCloseLogFile();  // a second close does nothing
    EXPECT_FALSE(loggingOn());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    // Start, "hello", "world" and close each end in CR LF, so the split gives four lines and an
    // empty last part.
    ASSERT_EQ(lines.size(), 5);
    const QRegularExpression line(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d (.{12}) (.*)$"));
    EXPECT_EQ(line.match(lines[0]).captured(2), QStringLiteral("***LOG START"));
    EXPECT_EQ(line.match(lines[1]).captured(1), QStringLiteral("MSGBOX      "));
    EXPECT_EQ(lines[2], QStringLiteral("world"));  // texts are written as they are
    EXPECT_EQ(line.match(lines[3]).captured(2), QStringLiteral("***LOG CLOSE"));
    EXPECT_EQ(lines[4], QString());
}

TEST(Log, NeverReplacesOrFollowsAnExistingFile)
{
    txOpenLogFile();
    const QString first = logFilePath();
    txCloseLogFile();
    // A second run in the same second, with the first file's name already taken by a link.
    QFile::remove(first);
    const QString victim = suGetUserDataFolder() + QStringLiteral("victim.txt");
    QFile(victim).open(QIODevice::WriteOnly);
    // Opening the link's name would write into the victim file, so its size of 0 at the end shows
    // that nothing went through the link.
    ASSERT_TRUE(QFile::link(victim, first));
    txOpenLogFile();
    EXPECT_NE(logFilePath(), first);
    txCloseLogFile();
    EXPECT_EQ(QFileInfo(victim).size(), 0);
}

TEST(Log, EventsGoToTheWindowAndErrorsToNotifications)
{
    gMainWindowState.notifications.clear();
    const struct {
        const char* kind;
        bool quiet;
        bool row;
        bool notified;
    } cases[] = {
        {"debug", false, false, false},
        {"info", false, true, false},
        {"error", false, true, true},
        {"warning", false, true, true},
        {"Error", false, true, false},  // kinds are compared exactly
        {"error", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Rows may remain from earlier events, so each case compares the growth and not the
        // totals.
        const qsizetype rows = logWindowRows().size();
        const qsizetype notes = gMainWindowState.notifications.size();
        txLogEvent(QStringLiteral("\r\nsomething happened\r\n"), QString::fromUtf8(c.kind), c.quiet);
        EXPECT_EQ(logWindowRows().size() - rows, c.row ? 1 : 0);
        EXPECT_EQ(gMainWindowState.notifications.size() - notes, c.notified ? 1 : 0);
        if (c.row) {
            // Line breaks at both ends of the text are removed before it becomes a row.
            EXPECT_EQ(logWindowRows().back().text, QStringLiteral("something happened"));
        }
    }
    EXPECT_EQ(gMainWindowState.notifications.back().Kind, QStringLiteral("log"));
}
