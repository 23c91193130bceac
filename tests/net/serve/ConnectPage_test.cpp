// The wizard's connect and share pages: the recent addresses and connection lines behind them,
// a connection line that fills the page and connects at once, and sharing from Finish.
#include "store/RecordsFixture.h"

#include "base/AnswerRecording.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "common/TextHelpers.h"
#include "dialogs/RecentFiles.h"
#include "dialogs/WizardLaunch.h"
#include "net/ShareServer.h"
#include "netwindows/MonitorWindow.h"
#include "netwindows/NetForm.h"
#include "platform/engine/Network.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/NetMode.h"
#include "support/EachLanguage.h"
#include "support/DialogAnswers.h"
#include "support/QStringPrinting.h"
#include "wizard/ServerAddresses.h"
#include "wizard/WizardForm.h"
#include "wizard/WizardWindow.h"

#include <QDir>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

// Drives the wizard's network pages through real modal windows: a test queues its work with the
// driver, opens a page and checks the global state left behind. The recent addresses, the login
// name and the net mode live in globals that the pages and the tests share, so tests set what they
// depend on first. Answers to boxes and file dialogs have to be queued before the click or call
// that brings them up. A share begun from Finish runs on after the wizard closes and is stopped in
// TearDown.
constexpr int32_t sharePort = 21320;
constexpr int32_t deadPort = 21399; // nothing listens here

QString shot(const char* name)
{
    // The environment variable wins over the folder compiled in, so one run can put its pictures
    // elsewhere without a rebuild.
    const QString env = qEnvironmentVariable("KORVA_SCREENSHOT_DIR");
    const QString folder = env.isEmpty() ? QStringLiteral(KORVA_SCREENSHOT_DIR) : env;
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + QString::fromLatin1(name);
}

void setRecent(const QStringList& addresses)
{
    // Only the count limits the list: entries beyond it keep their old text, and recent() stops at
    // the count too. Nothing here checks the array's size; the longest list used has ten
    // addresses.
    gProgram.netServerCount = int32_t(addresses.size());
    for (int i = 0; i < addresses.size(); ++i)
        gProgram.netServers[size_t(i)] = addresses[i];
}

QStringList recent()
{
    QStringList list;
    for (int i = 0; i < gProgram.netServerCount; ++i)
        list << gProgram.netServers[size_t(i)];
    return list;
}

TEST(ServerAddresses, AConnectionLineNeedsThreePartsAndItsPortFallsBackToTheDefault)
{
    // Split at the bars, a line needs three parts, though the third may be empty: "network|host|"
    // is read and gets port 6420, while "network|host" has two parts and is refused. "abc" and "0"
    // are no usable ports either and also give 6420, leaving the address as it was.
    const struct {
        const char* line;
        bool read;
        const char* address;
        const char* port;
    } cases[] = {
        { "network|Server1|6421", true, "Server1", "6421" },
        { "network|10.0.0.5|abc", true, "10.0.0.5", "6420" },
        { "network|host|0", true, "host", "6420" },
        { "network|host|", true, "host", "6420" },
        { "network|host", false, "", "" },
        { "network", false, "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<ConnectionLine> line = readConnectionLine(QString::fromUtf8(c.line));
        // Stops the test on a mismatch, so the parts below are compared only when a line was
        // expected and read.
        ASSERT_EQ(line.has_value(), c.read);
        if (line) {
            EXPECT_EQ(line->address, QString::fromUtf8(c.address));
            EXPECT_EQ(line->port, QString::fromUtf8(c.port));
        }
    }
    EXPECT_EQ(connectionLineText(QStringLiteral("host"), 6421), QStringLiteral("network|host|6421"));
}

TEST(ServerAddresses, TheNewestAddressGoesOnTopWithoutACopyAndTheOldestFallsOff)
{
    // An address already listed moves up instead of being added: pushing "b" onto a, b, c gives b,
    // a, c. The comparison minds case, so "A" goes in beside "a". With ten entries a new one
    // pushes out the last, "9", and the count stays ten.
    const struct {
        QStringList before;
        const char* address;
        QStringList after;
    } cases[] = {
        { { "a", "b", "c" }, "b", { "b", "a", "c" } },
        { { "a", "b", "c" }, "d", { "d", "a", "b", "c" } },
        { { "a", "b", "c" }, "c", { "c", "a", "b" } },
        { { "a", "b", "c" }, "A", { "A", "a", "b", "c" } },
        { {}, "a", { "a" } },
        { { "0", "1", "2", "3", "4", "5", "6", "7", "8", "9" }, "new",
            { "new", "0", "1", "2", "3", "4", "5", "6", "7", "8" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        setRecent(c.before);
        pushRecentServerAddress(QString::fromUtf8(c.address));
        EXPECT_EQ(recent(), c.after);
    }
}

class NetWizardPagesTest : public RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        installWizardWindow();
    }

    void TearDown() override
    {
        // A net mode of 1 means the test left the database shared; sharing has to end before the
        // base fixture takes the database down.
        if (gNetMode == 1)
            netShareStop();
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        RecordsFixture::TearDown();
    }

    // Opens the page with the input text; work runs in the shown wizard and ends it.
    static bool open(int16_t page, QString input, const std::function<void(WizardForm&)>& work)
    {
        // Queued before the page opens, because suOpenWizardPage returns only once the modal
        // wizard has ended. The captures by reference hold for the same reason: the work runs
        // inside that call.
        driver::answerNextModal([&](QWidget* window) {
            auto* wizard = qobject_cast<WizardForm*>(window);
            ASSERT_NE(wizard, nullptr);
            work(*wizard);
            // A Finish that succeeds has already closed the wizard; after any other work it is
            // still up, and without this click the modal call would not return.
            if (wizard->isVisible())
                driver::click(wizard->CancelButt);
        });
        QString tag;
        // True when Finish did its work, false when the page was left by Cancel.
        return suOpenWizardPage(page, input, tag);
    }
};

TEST_F(NetWizardPagesTest, TheConnectPageShowsTheRecentAddressesAndTheRememberedLogin)
{
    setRecent({ QStringLiteral("server-b"), QStringLiteral("server-a") });
    gProgram.netUserName = QStringLiteral("clerk");
    open(wizardConnectPage, QString(), [](WizardForm& wizard) {
        EXPECT_TRUE(wizard.NetCFrame->isVisible());
        // The newest address, first in the list, is also the one filled in.
        EXPECT_EQ(wizard.netCCombo(0)->Text(), QStringLiteral("server-b"));
        EXPECT_EQ(wizard.netCCombo(0)->ListCount(), 2);
        EXPECT_EQ(wizard.netCCombo(1)->Text(), QStringLiteral("6420"));
        EXPECT_EQ(wizard.netCCombo(1)->ListCount(), 5);
        EXPECT_EQ(wizard.NetCText(1)->Text(), QStringLiteral("clerk"));
        EXPECT_EQ(wizard.NetCText(0)->PasswordChar(), QStringLiteral("*"));
        EXPECT_FALSE(wizard.NetCLogLab->isVisible());
        driver::screenshot(&wizard, shot("connect-page.png"));
    });
}

TEST_F(NetWizardPagesTest, AConnectionLineFillsThePageAndConnectsAtOnceAndAFailureKeepsTheAddress)
{
    setRecent({ QStringLiteral("other") });
    gProgram.netUserName = QStringLiteral("clerk");
    QString address;
    QString port;
    // Finish runs as the page shows: the answer comes while it connects, and the failure's
    // message after it.
    driver::answerNextModal([&](QWidget* window) {
        auto* wizard = qobject_cast<WizardForm*>(window);
        ASSERT_NE(wizard, nullptr);
        address = wizard->netCCombo(0)->Text();
        port = wizard->netCCombo(1)->Text();
        EXPECT_FALSE(wizard->FinButt->isEnabled()) << "Finish runs";
        // Clicked while the connection attempt is still under way; the attempt's failure is
        // reported afterwards and taken by the answer queued below.
        driver::click(wizard->CancelButt);
    });
    QString message;
    answerMessage(&message);
    QString input = QStringLiteral("network|127.0.0.1|") + QString::number(deadPort);
    QString tag;
    EXPECT_FALSE(suOpenWizardPage(wizardConnectPage, input, tag));
    EXPECT_EQ(address, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(port, QString::number(deadPort));
    EXPECT_EQ(message, txGetText(1858, 3));
    EXPECT_EQ(gNetMode, 0);
    // The address is remembered although nothing answered, and goes above the older one.
    EXPECT_EQ(recent(), (QStringList { QStringLiteral("127.0.0.1"), QStringLiteral("other") }));
    EXPECT_EQ(gProgram.netUserName, QStringLiteral("clerk"));
}

TEST_F(NetWizardPagesTest, AnEmptyAddressIsAskedForWithoutWaitingForAServer)
{
    // An empty address waited for an answer and then said the server did not answer.
    setRecent({ QStringLiteral("other") });
    // Empties the record of messages, so that the comparison after the wizard closes sees only
    // this test's own.
    takeMessages();
    bool finished = false;
    driver::answerNextModal([&](QWidget* window) {
        auto* wizard = qobject_cast<WizardForm*>(window);
        ASSERT_NE(wizard, nullptr);
        // Two blanks rather than no text: an address of spaces alone counts as empty.
        wizard->netCCombo(0)->setText(QStringLiteral("  "));
        driver::click(wizard->FinButt);
        EXPECT_TRUE(wizard->isVisible());
        EXPECT_TRUE(wizard->FinButt->isEnabled());
        // Set after the checks, since a failed ASSERT_NE leaves only the lambda; the test body
        // reads this flag to know the work ran through.
        finished = true;
        driver::click(wizard->CancelButt);
    });
    QString input;
    QString tag;
    EXPECT_FALSE(suOpenWizardPage(wizardConnectPage, input, tag));
    EXPECT_TRUE(finished);
    EXPECT_EQ(takeMessages(), QStringList { txGetText(1858, 4) });
    EXPECT_EQ(gNetMode, 0);
    // Unlike an address that fails to answer, a blank one is not put into the recent list.
    EXPECT_EQ(recent(), QStringList { QStringLiteral("other") });
}

TEST_F(NetWizardPagesTest, TheConnectPageWritesAConnectionFileWithoutLoginOrPassword)
{
    const QString path = tempPath(QStringLiteral("Remote DB.korva"));
    open(wizardConnectPage, QString(), [&](WizardForm& wizard) {
        wizard.netCCombo(0)->setText(QStringLiteral("Store-Server"));
        wizard.netCCombo(1)->setText(QStringLiteral("6422"));
        // Typed only so that the exact comparison of the file's bytes would show it if it were
        // written.
        wizard.NetCText(0)->setText(QStringLiteral("topsecret"));
        answerFileDialog(path);
        driver::click(wizard.netSaveButt);
    });
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("network|Store-Server|6422\r\n"));
}

TEST_F(NetWizardPagesTest, AConnectionFileIsNeverWrittenOverTheOpenDatabase)
{
    QFile database(gDatabase.head.FilePath);
    ASSERT_TRUE(database.open(QIODevice::ReadOnly));
    const QByteArray before = database.readAll();
    // Closed here because the same QFile is opened again below, and opening one that is still open
    // fails.
    database.close();
    takeMessages();
    open(wizardConnectPage, QString(), [&](WizardForm& wizard) {
        wizard.netCCombo(0)->setText(QStringLiteral("Store-Server"));
        // The save dialog refuses the open database and opens again; the user then cancels.
        answerFileDialog(gDatabase.head.FilePath);
        // The second answer is for the dialog's reopening; an empty path stands for cancelling it.
        answerFileDialog(QString());
        driver::click(wizard.netSaveButt);
    });
    EXPECT_TRUE(takeMessages().contains(glFillPlaceholder(txGetText(515, 1), gDatabase.head.FilePath)));
    ASSERT_TRUE(database.open(QIODevice::ReadOnly));
    EXPECT_EQ(database.readAll(), before);
}

TEST_F(NetWizardPagesTest, FinishSharesOnThePortAndTheMonitorChoiceShowsTheMonitorWindow)
{
    // The two choices are stored with different values, so that mixing them up on the page or when
    // Finish stores them would show.
    ParSet(gDbHead.Params, QStringLiteral("net_backup"), QStringLiteral("0"));
    ParSet(gDbHead.Params, QStringLiteral("net_monitor"), QStringLiteral("1"));
    // Drops a monitor window left from before, so the one found after Finish was loaded by it.
    netUnloadMonitor();
    const bool shared = open(wizardSharePage, QString(), [](WizardForm& wizard) {
        EXPECT_TRUE(wizard.NetSFrame->isVisible());
        EXPECT_EQ(wizard.netSPort->Text(), QStringLiteral("6420"));
        EXPECT_TRUE(wizard.netSCheck(1)->isVisible());
        EXPECT_EQ(wizard.netSCheck(1)->Value(), 1) << "the stored choice comes back";
        const QString addresses = wizard.netSIPsLab(1)->Caption();
        // How many addresses there are depends on the machine running the test. They stand one to
        // a line, so a line break in the caption means several and heading 0, and a single address
        // means heading 1.
        EXPECT_EQ(wizard.netSIPsLab(0)->Caption(),
            txGetText(1862, addresses.contains(QStringLiteral("\r\n")) ? 0 : 1));
        driver::screenshot(&wizard, shot("share-page.png"));
        // The default 6420 has been checked above; sharing itself uses the test's own port.
        wizard.netSPort->setText(QString::number(sharePort));
        driver::click(wizard.FinButt);
    });
    EXPECT_TRUE(shared);
    EXPECT_EQ(gNetMode, 1);
    EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("net_monitor")), QStringLiteral("1"));
    EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("net_backup")), QStringLiteral("0"));
    ASSERT_NE(loadedNetMonitor(), nullptr);
    EXPECT_TRUE(loadedNetMonitor()->isVisible());
    netUnloadMonitor();
}

// In Spanish the port's label showed "Compartir en el" and the addresses' heading lost its last
// word: the page's labels show their captions whole in each language.
TEST_F(NetWizardPagesTest, TheSharePageShowsItsLabelsWholeInEachLanguage)
{
    inEachLanguage([&](const QString& language) {
        open(wizardSharePage, QString(), [&](WizardForm& wizard) {
            for (const ui::Label* label : { wizard.netSLab(0), wizard.netSIPsLab(0) }) {
                SCOPED_TRACE(label->Caption().toStdString());
                const QRect room = label->contentsRect();
                // Wraps the caption at the label's own width and measures the height that takes.
                // In a label one line high, a caption that wraps to two lines needs about twice
                // the room and fails the check below.
                const QRect needed
                    = label->fontMetrics().boundingRect(room, Qt::TextWordWrap, label->Caption());
                EXPECT_LE(needed.height(), room.height());
            }
            driver::screenshot(&wizard,
                shot(language == QLatin1String("spa") ? "share-page-spa.png" : "share-page-eng.png"));
        });
    });
}

// A port that is no port once said "Error 2" and closed the wizard: the user hears
// what is wrong and stays on the page.
TEST_F(NetWizardPagesTest, APortThatIsNoPortIsNamedAndThePageStays)
{
    open(wizardSharePage, QString(), [](WizardForm& wizard) {
        // Text, zero, a negative, a fraction, one above the highest port 65535, and nothing at
        // all. They are tried in turn in the same wizard, which works only because each refusal
        // leaves the page open.
        for (const char* port : { "abc", "0", "-5", "1.5", "65536", "" }) {
            SCOPED_TRACE(port);
            wizard.netSPort->setText(QString::fromLatin1(port));
            takeMessages();
            driver::click(wizard.FinButt);
            // Exactly one message for each click, with the refused text filled in as typed; for
            // the empty port the placeholder is filled with nothing.
            EXPECT_EQ(takeMessages(), QStringList { glFillPlaceholder(txGetText(1866, 3), QString::fromLatin1(port)) });
            EXPECT_TRUE(wizard.NetSFrame->isVisible());
            EXPECT_TRUE(wizard.isVisible());
        }
    });
    // None of the six attempts began a share.
    EXPECT_EQ(gNetMode, 0);
}

} // namespace
