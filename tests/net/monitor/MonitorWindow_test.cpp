// The monitor window: the log lines as they are shown and copied, the tabs by sharing mode, the
// clients of a served database, the activity log, and the window's life between unloadings.
#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "mainwindow/UnloadAllForms.h"
#include "net/FailedMails.h"
#include "net/NetState.h"
#include "netwindows/FailedMailsPanel.h"
#include "netwindows/MonitorWindow.h"
#include "netwindows/NetForm.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/ListView.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Scale.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "store/ActivityLog.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/NetMode.h"
#include "store/UsersGroups.h"
#include "support/DialogAnswers.h"
#include "support/QStringPrinting.h"

#include <QDir>
#include <QFontMetrics>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

using namespace korva;
namespace driver = korva::ui::testing;

namespace {

// Gives each test a monitor window of its own. netMonitor() loads the window when it is first
// asked for and hands back the same one until netUnloadMonitor(), so the clients and the sharing
// mode must be set before that first call if the loading is to see them.
struct MonitorWindowTest : ::testing::Test {
    void SetUp() override
    {
        suInitGlobals();
        gProgram.langCode = QStringLiteral("eng");
        suLoadLanguage();
        gNetState.netClients.clear();
    }
    void TearDown() override
    {
        // The window goes first, while the clients and the mode are still as the test left them.
        // The driver's problems are taken last, so those raised by the unloading also fail the
        // test.
        netUnloadMonitor();
        gNetState.netClients.clear();
        gNetMode = 0;
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
    }

    static QStringList tabKeys(const NetForm& form)
    {
        QStringList keys;
        // Tabs are counted from 1, so the last index is TabCount itself.
        for (int i = 1; i <= form.TabStrip1->TabCount(); ++i)
            keys << form.TabStrip1->TabKey(i);
        return keys;
    }

    // The log grid's rows from the top: kind and text.
    static QStringList shownLines(const NetForm& form)
    {
        QStringList lines;
        // Positions count from 1 in the order shown on screen and are turned into row numbers,
        // since the two need not agree. A position without a row gives 0 and is skipped.
        for (int position = 1; position < form.logList->rowCount() + 1; ++position) {
            const int row = form.logList->rowAtPosition(position);
            if (row)
                lines << form.logList->cellText(row, 2) + u'|' + form.logList->cellText(row, 3);
        }
        return lines;
    }

    static void selectTab(NetForm& form, const QString& key)
    {
        // Tabs are chosen by key because their index depends on the sharing mode: "mails" is the
        // fourth tab in mode 0 and the second in mode 2.
        form.TabStrip1->setSelectedIndex(form.TabStrip1->TabIndex(key));
    }

    static void shoot(NetForm& form, const char* name)
    {
        QDir().mkpath(QStringLiteral(KORVA_SCREENSHOT_DIR));
        // An empty answer means that no picture was written, and it fails the test.
        EXPECT_FALSE(driver::screenshot(&form, QStringLiteral(KORVA_SCREENSHOT_DIR "/") + QLatin1String(name)).isEmpty());
    }
};

} // namespace

TEST(LogLines, BlanksAndLineBreaksAtTheEndsGo)
{
    // The optional result keeps two cases apart: no value means that no line is logged at all, an
    // empty text means that an empty line is. In "  \r\n x \n " blanks have to go both outside and
    // inside the breaks to leave "x". A tab does not count as a blank.
    const struct {
        const char* name;
        const char* in;
        std::optional<const char*> shown;
    } cases[] = {
        { "blanks around", "  x y  ", "x y" },
        { "breaks around", "\r\nx\r\n", "x" },
        { "blanks outside the breaks", "  \r\n x \n ", "x" },
        { "only breaks give an empty line", "\r\n", "" },
        { "only blanks give none", "   ", std::nullopt },
        { "empty gives none", "", std::nullopt },
        { "tabs and inner breaks stay", "\ta\r\nb", "\ta\r\nb" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QString> shown = logLineText(QString::fromUtf8(c.in));
        // Both must have a value or both must lack one. The assertion stops a mismatch here, so
        // the check below can read both.
        ASSERT_EQ(shown.has_value(), c.shown.has_value());
        if (shown) {
            EXPECT_EQ(*shown, QString::fromUtf8(*c.shown));
        }
    }
}

TEST_F(MonitorWindowTest, NewestLineFirstKindsInLowerCaseAndErrorsRed)
{
    // Logged before the window is loaded; the line must still turn up in the grid, as the rows are
    // kept apart from the window.
    netAddLine(QStringLiteral("  before the window  "), QStringLiteral("NET"));
    NetForm& form = netMonitor();
    netAddLine(QStringLiteral("disk full"), QStringLiteral("Error"));
    // Nothing but blanks adds no row, while the lone line break further down adds an empty one.
    // Six calls therefore make five rows.
    netAddLine(QStringLiteral("   "), QStringLiteral("info"));
    netAddLine(QStringLiteral("mail refused"), QStringLiteral("smtp_error_5"));
    netAddLine(QStringLiteral("slow"), QStringLiteral("warning"));
    netAddLine(QStringLiteral("\r\n"), QStringLiteral("debug"));

    EXPECT_EQ(shownLines(form),
        QStringList({ "debug|", "warning|slow", "smtp_error_5|mail refused", "error|disk full", "net|before the window" }));
    const QColor red(255, 0, 0);
    for (int position = 1; position <= 5; ++position) {
        const int row = form.logList->rowAtPosition(position);
        SCOPED_TRACE(form.logList->cellText(row, 2).toStdString());
        // Compared as two truth values, so the check works both ways: rows whose kind contains
        // "error" must be red, smtp_error_5 included, and the others must not be.
        EXPECT_EQ(form.logList->rowStyle(row).foreColor == red, form.logList->cellText(row, 2).contains(QLatin1String("error")));
    }
    EXPECT_EQ(form.logList->columnCaption(3), txGetText(2124, 2));
    EXPECT_EQ(logWindowRows().size(), 5);
}

// A sharing message's fields show apart with a bar, not the separator's box.
TEST_F(MonitorWindowTest, TheFieldSeparatorOfALoggedMessageShowsAsABar)
{
    NetForm& form = netMonitor();
    // Character 8 separates the fields of a sharing message, and each one is shown as a bar with a
    // blank on both sides.
    netAddLine(QStringLiteral("move_recs") + QChar(8) + QStringLiteral("4") + QChar(8) + QStringLiteral("5"),
        QStringLiteral("NET"));
    EXPECT_EQ(shownLines(form).value(0), QStringLiteral("net|move_recs | 4 | 5"));
}

// The log showed the raw protocol: record ids as binary characters, escape sequences and other
// characters that draw nothing or a box. Each line reads: escapes for such characters, a field of
// binary data summarised with its length, what prints as it is.
TEST_F(MonitorWindowTest, EveryLoggedLineShowsReadable)
{
    const QChar sep(8);
    QString ids;
    // Eleven of these twelve characters are control characters, enough for the field to be summed
    // up as binary data. None of them is 8, which would split the field in two.
    for (const char16_t c : {0, 0, 0, 7, 0, 0, 0, 9, 0, 0, 1, 44})
        ids += QChar(c);
    const struct {
        const char* name;
        QString logged;
        QString shown;
    } cases[] = {
        {"ids of a read", QStringLiteral("client 2, message: READ") + sep + u'2' + sep + ids,
            QStringLiteral("client 2, message: READ | 2 | (binary data: 12 characters)")},
        {"inner breaks and tabs", QStringLiteral("a\r\nb\tc"), QStringLiteral("a\\r\\nb\\tc")},
        {"an escape sequence in a name", QStringLiteral("login ") + QChar(27) + QStringLiteral("[31mEve"),
            QStringLiteral("login \\x1B[31mEve")},
        {"a few control characters",
            QStringLiteral("x") + QChar(0) + u'y' + QChar(127) + u'z' + QChar(0xFFFF),
            QStringLiteral("x\\0y\\x7Fz\\uFFFF")},
        {"a lone half of a pair", QStringLiteral("a") + QChar(0xD800) + u'b', QStringLiteral("a\\uD800b")},
        {"letters of any script stay", QStringLiteral("Müller & Söhne \U0001F600 Ωμέγα"),
            QStringLiteral("Müller & Söhne \U0001F600 Ωμέγα")},
        {"a short field with one control character is escaped", QStringLiteral("ab") + QChar(1) + QStringLiteral("cd"),
            QStringLiteral("ab\\x01cd")},
    };
    NetForm& form = netMonitor();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        netAddLine(c.logged, QStringLiteral("net"));
        // The newest line is on top, so index 0 is the one just added and the rows of earlier
        // cases do not matter. With no row at all, value(0) gives an empty text and the check
        // fails without a crash.
        EXPECT_EQ(shownLines(form).value(0), QStringLiteral("net|") + c.shown);
    }
}

// A busy server logs every message: the window keeps the newest rows up to its limit, in the list
// and on screen, and a long text only up to its own limit.
TEST_F(MonitorWindowTest, TheLogKeepsTheNewestRowsAndCutsLongTexts)
{
    NetForm& form = netMonitor();
    netAddLine(QString(logRowTextLimit + 500, u'x'), QStringLiteral("net"));
    for (int i = 1; i <= logWindowRowLimit + 2; ++i)
        netAddLine(QStringLiteral("line %1").arg(i), QStringLiteral("net"));

    const QList<LogRow>& rows = logWindowRows();
    ASSERT_EQ(rows.size(), logWindowRowLimit);
    // The list runs from oldest to newest and the grid the other way round, so the front of one is
    // compared with the same text as the back of the other.
    EXPECT_EQ(rows.front().text, QStringLiteral("line 3"));
    EXPECT_EQ(rows.back().text, QStringLiteral("line %1").arg(logWindowRowLimit + 2));
    EXPECT_EQ(form.logList->recordRowCount(), logWindowRowLimit);
    const QStringList shown = shownLines(form);
    EXPECT_EQ(shown.front(), QStringLiteral("net|line %1").arg(logWindowRowLimit + 2));
    EXPECT_EQ(shown.back(), QStringLiteral("net|line 3"));

    clearLogWindowRows();
    // The text is cut to the limit and an ellipsis is put after it, so the stored text is one
    // character longer than the limit.
    const LogRow& cut = addLogWindowRow(QStringLiteral("net"), QString(logRowTextLimit + 500, u'x'));
    EXPECT_EQ(cut.text, QString(logRowTextLimit, u'x') + QChar(0x2026));
}

TEST_F(MonitorWindowTest, CopyingPutsTheSelectedRowsOnTheClipboard)
{
    NetForm& form = netMonitor();
    form.Show();
    for (const char* text : { "one", "two", "three" })
        netAddLine(QString::fromLatin1(text), QStringLiteral("Net"));
    // The times are read back from the grid, row by row, because the clock may move on between two
    // lines.
    const QString time = form.logList->cellText(form.logList->rowAtPosition(1), 1);
    ASSERT_EQ(time.size(), 8);

    form.logList->selectRange(1, 2); // "three" and "two"
    driver::click(form.CopyButt);
    // Rows are copied from the top down, here the newest first, each with a leading ">" and a CRLF
    // at its end, the last one too. The kind "Net" is copied in lower case, as it is shown.
    EXPECT_EQ(ui::Clipboard::GetText(),
        QStringLiteral(">%1 net three\r\n>%2 net two\r\n")
            .arg(time, form.logList->cellText(form.logList->rowAtPosition(2), 1)));

    form.logList->clearSelection();
    driver::click(form.CopyButt);
    EXPECT_EQ(ui::Clipboard::GetText(), QString()) << "nothing selected empties the clipboard";
}

TEST_F(MonitorWindowTest, TheTabsFollowTheSharingModeOfTheLoading)
{
    // Mode 2 has neither the client list nor the activity log; the log and the failed mails are
    // there in each mode.
    const struct {
        int16_t mode;
        QStringList keys;
    } cases[] = {
        { 0, { "log", "clist", "alog", "mails" } },
        { 1, { "log", "clist", "alog", "mails" } },
        { 2, { "log", "mails" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        gNetMode = c.mode;
        NetForm& form = netMonitor();
        EXPECT_EQ(tabKeys(form), c.keys);
        EXPECT_TRUE(form.LogFrame->isVisibleTo(&form));
        // 2 - mode swaps 0 and 2, the two modes whose tabs differ, and leaves 1 as it is.
        gNetMode = int16_t(2 - c.mode); // a later change rebuilds nothing until the next loading
        // Choosing the last tab makes the window react to a selection under the changed mode,
        // where a rebuild of the tabs would show.
        form.TabStrip1->setSelectedIndex(form.TabStrip1->TabCount());
        EXPECT_EQ(tabKeys(form), c.keys);
        // Without the unloading the next round would get this same window back, with the tabs of
        // the earlier mode.
        netUnloadMonitor();
    }
}

TEST_F(MonitorWindowTest, EachTabShowsItsOwnPanelAndTheFailedMailsHaveOne)
{
    NetForm& form = netMonitor();
    // The log comes last because its panel is the one visible after loading, so each round, that
    // one included, is a real change of panel.
    const struct {
        const char* key;
        ui::PictureBox* panel;
    } cases[] = { { "clist", form.ClientsFrame }, { "alog", form.ALogFrame }, { "mails", form.MailsFrame },
        { "log", form.LogFrame } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        selectTab(form, QString::fromLatin1(c.key));
        // All four panels are checked for each tab, so a panel left open beneath another is
        // noticed. The form itself is not shown in this test, hence isVisibleTo(), which answers
        // as if it were.
        for (ui::PictureBox* panel : { form.ClientsFrame, form.ALogFrame, form.MailsFrame, form.LogFrame })
            EXPECT_EQ(panel->isVisibleTo(&form), panel == c.panel) << panel->objectName().toStdString();
    }
}

TEST_F(MonitorWindowTest, TheCloseBoxHidesAndKeepsTheLogWhileUnloadingEmptiesIt)
{
    suShowLogWindow();
    NetForm& form = netMonitor();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Caption(), txGetText(2120, 2));
    txLogEvent(QStringLiteral("kept"), QStringLiteral("info"));
    // Closing only hides: the window stays loaded with its rows, and showing it again finds the
    // line logged before.
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.isLoaded());
    suShowLogWindow();
    EXPECT_EQ(shownLines(form), QStringList({ "info|kept" }));
    driver::click(form.CancelButt);
    EXPECT_FALSE(form.isVisible());

    suUnloadAllForms();
    // The reference is still read after the unloading: the window object outlives it and merely
    // reports that it is not loaded.
    EXPECT_FALSE(form.isLoaded());
    EXPECT_TRUE(logWindowRows().isEmpty());
    EXPECT_EQ(shownLines(netMonitor()), QStringList()) << "loaded again with an empty log";
}

TEST_F(MonitorWindowTest, ClientsShowTheirUserAndGroupOrQuestionMarksBeforeTheLogin)
{
    GroupDef sales;
    sales.Id = 7;
    sales.Name = QStringLiteral("Sales");
    gDatabase.groups = { sales };
    gDatabase.groupCount = 1;
    UserDef anna;
    anna.Name = QStringLiteral("Anna");
    anna.GroupId = 7;
    // The user names the group twice, by its id 7 and by its position 0 in the group list. The
    // counts of groups and users are kept apart from the lists and have to be set along with them.
    anna.GroupIndex = 0;
    gDatabase.users = { anna };
    gUserCount = 1;
    gNetMode = 1;
    // The last value of each client is the position of its user in gDatabase.users. Client 3 is
    // Anna at 0; client 5 has -1, no user yet, and is shown with question marks for user and
    // group.
    gNetState.netClients = { NetClient { 3, QStringLiteral("10:00:01"), 12, QStringLiteral("10:05:00"), 0 },
        NetClient { 5, QStringLiteral("10:02:00"), 0, QStringLiteral("10:02:00"), -1 } };
    NetForm& form = netMonitor();

    ASSERT_EQ(form.cList2->rowCount(), 2);
    const int first = form.cList2->rowAtPosition(1);
    EXPECT_EQ(form.cList2->rowKey(first), QStringLiteral("clie3"));
    QStringList cells;
    // Columns 3 to 7 are user, group, time of connection, last activity and number of messages.
    // The count comes last here, although it stands before the last activity in NetClient.
    for (int column = 3; column <= 7; ++column)
        cells << form.cList2->cellText(first, column);
    EXPECT_EQ(cells, QStringList({ "Anna", "Sales", "10:00:01", "10:05:00", "12" }));
    EXPECT_EQ(form.cList2->cellText(form.cList2->rowAtPosition(2), 3), QStringLiteral("???"));
    EXPECT_EQ(form.cList2->cellText(form.cList2->rowAtPosition(2), 4), QStringLiteral("???"));
    EXPECT_EQ(form.cList2->columnCaption(3), txGetText(1856, 0));
    // No header is cut ("Connecte...").
    const QFontMetrics metrics(form.cList2->font());
    for (int column = 3; column <= 7; ++column)
        EXPECT_GT(ui::pixelsFromTwips(form.cList2->columnWidth(column)),
            metrics.horizontalAdvance(form.cList2->columnCaption(column)))
            << form.cList2->columnCaption(column).toStdString();

    // A message from a client updates the hidden list at once; the grid at its next rebuild.
    gNetState.netClients[1].messageCount = 4;
    gNetState.netClients[1].lastActivity = QStringLiteral("10:09:00");
    // The argument is the client's id, 5, not its position 1 in the list.
    netShowClientActivity(5);
    QTreeWidgetItem* item = form.CList->Item(QStringLiteral("clie5"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(ui::ListView::SubItem(item, 3), QStringLiteral("10:09:00"));
    EXPECT_EQ(ui::ListView::SubItem(item, 4), QStringLiteral("4"));
    // The grid still shows the old count of 0 at this point and takes over the 4 with the call
    // below.
    EXPECT_EQ(form.cList2->cellText(form.cList2->rowAtPosition(2), 7), QStringLiteral("0"));
    updateClientsList();
    EXPECT_EQ(form.cList2->cellText(form.cList2->rowAtPosition(2), 7), QStringLiteral("4"));

    form.Show();
    selectTab(form, QStringLiteral("clist"));
    shoot(form, "monitor-clients.png");

    gNetState.netClients.clear();
    updateClientsList();
    EXPECT_EQ(form.cList2->rowCount(), 0);
    EXPECT_EQ(form.CList->ItemCount(), 0);
}

TEST_F(MonitorWindowTest, TheActivityLogShowsTheHeadsLogAndIsClearedOnlyOnYes)
{
    NetForm& form = netMonitor();
    // The activity tab is not selected yet, but the text box must already end with the new entry.
    neLogActivity(-1, QStringLiteral("Record 12 deleted"));
    EXPECT_TRUE(form.ALogText->Text().endsWith(QStringLiteral("Record 12 deleted\r\n"))) << form.ALogText->Text();
    neLogActivity(-1, QStringLiteral("Folder 3 moved"));
    // The log is kept in the "alog" parameter of the database head. This copy is what the tab must
    // show and what has to survive a No or a Cancel.
    const QString kept = ParGet(gDbHead.Params, QStringLiteral("alog"));

    form.Show();
    selectTab(form, QStringLiteral("alog"));
    EXPECT_EQ(form.ALogText->Text(), kept);
    EXPECT_EQ(form.ALogText->FontName(), QStringLiteral("Liberation Mono"));
    shoot(form, "monitor-activity.png");

    for (const QMessageBox::StandardButton answer : { QMessageBox::No, QMessageBox::Cancel }) {
        QString question;
        // The answer is arranged before the click, because the question comes up while the click
        // is being handled. The text of the question is stored in the variable passed in.
        korva::testing::answerMessage(&question, answer);
        driver::click(form.ALogButt);
        EXPECT_EQ(question, txGetText(6210, 1));
        EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("alog")), kept);
    }
    QString question;
    korva::testing::answerMessage(&question, QMessageBox::Yes);
    driver::click(form.ALogButt);
    // Yes clears both the stored parameter and the text on screen; emptying just one of them would
    // not be enough.
    EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("alog")), QString());
    EXPECT_EQ(form.ALogText->Text(), QString());
}

TEST_F(MonitorWindowTest, ScreenshotsOfTheLogAndTheFailedMails)
{
    suShowLogWindow();
    NetForm& form = netMonitor();
    txLogEvent(QStringLiteral("Database opened: stock.korva"), QStringLiteral("info"));
    netAddLine(QStringLiteral("Client 3 connected from 127.0.0.1"), QStringLiteral("net"));
    netAddLine(QStringLiteral("Timer \"Backup\" ran"), QStringLiteral("timers"));
    txLogEvent(QStringLiteral("The mail server refused the login"), QStringLiteral("error"), true);
    netAddLine(QStringLiteral("Uploaded 2 files to ftp://127.0.0.1/out/"), QStringLiteral("FTP"));
    // The second row from the top is selected so that the picture also shows how a selected line
    // looks.
    form.logList->selectRange(2, 2);
    shoot(form, "monitor-log.png");

    // The mail is queued directly, without a connection attempt, so the failed mails tab has one
    // entry to show and something to resend.
    mqAddFailedMail(QStringLiteral("127.0.0.1:21625"), QStringLiteral("anna"), QStringLiteral("secret"),
        QStringLiteral("Stock report"), QStringLiteral("Weekly stock"), QStringLiteral("anna@example.org"),
        QStringLiteral("bo@example.org"), QStringLiteral("Bo"), QString(), true, {}, QStringLiteral("Connection refused"));
    selectTab(form, QStringLiteral("mails"));
    EXPECT_EQ(form.TabStrip1->TabCaption(form.TabStrip1->SelectedIndex()), txGetText(1865, 0));
    EXPECT_EQ(form.MailsPanel->MailsList->ItemCount(), 1);
    EXPECT_TRUE(form.MailsPanel->ResendAllButt->isEnabled());
    shoot(form, "monitor-mails.png");
    // The queue is global and TearDown does not touch it, so the mail is removed here to keep it
    // out of later tests.
    resetFailedMails();
}
