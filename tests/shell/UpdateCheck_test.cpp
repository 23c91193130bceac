// The update page: reading it, the answers the user gets, and that only a secure address ever
// reaches the browser.
#include "shell/UpdateCheck.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Product.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/TextHelpers.h"
#include "net/WebPageGet.h"
#include "platform/ui/testing/Driver.h"
#include "platform/winapi/WinApi.h"
#include "support/DesktopCatcher.h"

#include <QMessageBox>
#include <QTcpServer>
#include <QUrl>

#include <gtest/gtest.h>

using namespace korva;
namespace driver = korva::ui::testing;

namespace {

// Receives what the program hands to the browser.
class BrowserCatcher {
public:
    // The handler keeps a pointer to this object, so the destructor has to take it out again
    // before the list it writes to is gone. While the catcher lives, a target goes into the list
    // as a URL, in the order handed over.
    BrowserCatcher()
    {
        winapi::setShellOpenHandler([this](const QString& target) {
            opened << korva::testing::desktopTargetUrl(target);
            return 42;
        });
    }
    ~BrowserCatcher() { winapi::setShellOpenHandler({}); }
    QList<QUrl> opened;
};

struct Shown {
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Call this before the code that shows the box, because that code blocks until the box is closed.
// The button name is copied into the callback, but the result is written through a reference, so
// the variable must still exist when the box appears. It keeps its empty text and NoIcon if no box
// came.
void answerWith(const QString& button, Shown& shown)
{
    driver::answerNextModal([&shown, button](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr);
        shown.text = box->text();
        shown.icon = box->icon();
        driver::clickButton(box, button);
    });
}

QString page(const QString& build, const QString& download)
{
    // Split at the three asterisks, this gives eight fields: 0 is empty, 1 the marker, 2 the
    // format, 3 the build, 4 the date, 5 the news, 6 the download address and 7 is empty again
    // because of the closing separator.
    return QStringLiteral("***KORVA_UPDATE***1***") + build + QStringLiteral("***in March***Faster start-up***")
        + download + QStringLiteral("***");
}

struct UpdateFixture : ::testing::Test {
    void SetUp() override
    {
        suInitGlobals();
        // The tests compare messages with txGetText, so the English texts must be loaded first. A
        // failed assertion here keeps the test body from running.
        ASSERT_TRUE(txLoadTextFile(gProgram.appPath + QStringLiteral("Texts/main_eng.txt"), false));
    }
};

} // namespace

TEST(UpdatePage, AcceptsOnlyTheMarkerAtTheStartAndAtLeastEightFieldsOfFormatOne)
{
    // The two failures differ: NotAccepted means the marker does not stand at the very start,
    // where even one leading space counts, while Invalid means the marker is there but the format
    // or the number of fields is wrong. The fourth case lacks just the closing separator, which
    // leaves seven fields.
    const struct {
        const char* text;
        UpdatePageStatus status;
    } cases[] = {
        {"", UpdatePageStatus::NotAccepted},
        {"<html>Not found</html>", UpdatePageStatus::NotAccepted},
        {" ***KORVA_UPDATE***1***#1***a***b***https://x.example/***", UpdatePageStatus::NotAccepted},
        {"***KORVA_UPDATE***1***#1***a***b***https://x.example/", UpdatePageStatus::Invalid},  // 7 fields
        {"***KORVA_UPDATE***2***#1***a***b***https://x.example/***", UpdatePageStatus::Invalid},
        {"***KORVA_UPDATE***1***#1***a***b***https://x.example/***", UpdatePageStatus::Valid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readUpdatePage(QString::fromLatin1(c.text)).status, c.status);
    }
    // This fixes the positions the rest of the code reads by index: the build at 3 and the address
    // at 6.
    const UpdatePage valid = readUpdatePage(page(QStringLiteral("#07000"), QStringLiteral("https://x.example/get")));
    ASSERT_EQ(valid.fields.size(), 8);
    EXPECT_EQ(valid.fields[3], "#07000");
    EXPECT_EQ(valid.fields[6], "https://x.example/get");
}

TEST_F(UpdateFixture, APageThatCannotBeReadGetsItsMessageAndOpensNothing)
{
    BrowserCatcher browser;
    // The item is the text expected from group 6310: 0 for a page without the marker, 1 for a page
    // that has it but announces format 9.
    const struct {
        const char* text;
        int16_t item;
    } cases[] = {{"", 0}, {"garbage", 0}, {"***KORVA_UPDATE***9***#1***a***b***https://x.example/***", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Shown shown;
        answerWith(QStringLiteral("OK"), shown);
        showUpdateAnswer(QString::fromLatin1(c.text));
        EXPECT_EQ(shown.text, txGetText(6310, c.item));
        EXPECT_EQ(shown.icon, QMessageBox::Warning);
    }
    // One catcher serves the three cases, so this covers them together. The third page even
    // carries a secure address, which must stay unused.
    EXPECT_TRUE(browser.opened.isEmpty());
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(UpdateFixture, TheRunningBuildIsUpToDateWhateverTheOtherFieldsSay)
{
    BrowserCatcher browser;
    Shown shown;
    answerWith(QStringLiteral("OK"), shown);
    // The page offers a valid secure address, so the empty browser list shows that an equal build
    // label alone is enough to stop the download.
    showUpdateAnswer(page(productBuildLabel(), QStringLiteral("https://x.example/get")));
    EXPECT_TRUE(shown.text.startsWith(txGetText(6320, 0) + productName() + " (" + productBuildLabel() + ")"));
    EXPECT_TRUE(shown.text.endsWith(txGetText(6320, 1) + productBuildLabel())) << shown.text.toStdString();
    EXPECT_TRUE(browser.opened.isEmpty());
}

TEST_F(UpdateFixture, ANewerVersionOpensItsSecureDownloadPageOnlyOnYes)
{
    // The first three cases keep the address and vary the answer; the last three keep the answer
    // Yes and vary the address, with plain http, a file URL and a bare path.
    const struct {
        const char* download;
        const char* answer;
        bool opened;
        bool refused;  // the address is not secure: a message says so
    } cases[] = {
        {"https://x.example/get", "Yes", true, false},
        {"https://x.example/get", "No", false, false},
        {"https://x.example/get", "Cancel", false, false},
        {"http://x.example/get", "Yes", false, true},
        {"file:///bin/sh", "Yes", false, true},
        {"/usr/bin/xterm", "Yes", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.download) + " " + c.answer);
        // A new catcher for each case makes the count below 0 or 1 for that case alone.
        BrowserCatcher browser;
        Shown question;
        Shown refusal;
        // Answers are used up in the order they are set: the question comes first, then the
        // refusal. The second is set just for the cases that expect a second box.
        answerWith(QString::fromLatin1(c.answer), question);
        if (c.refused)
            answerWith(QStringLiteral("OK"), refusal);
        // The label must differ from that of the running build, or the up-to-date message would
        // come instead of the question.
        showUpdateAnswer(page(QStringLiteral("#09999"), QString::fromLatin1(c.download)));
        EXPECT_TRUE(question.text.contains(glFillPlaceholder(txGetText(6320, 2), QStringLiteral("in March"))));
        EXPECT_TRUE(question.text.contains(QStringLiteral("Faster start-up (#09999)")));
        EXPECT_TRUE(question.text.endsWith(txGetText(6320, 3)));
        EXPECT_EQ(browser.opened.size(), c.opened ? 1 : 0);
        if (c.opened) {
            EXPECT_EQ(browser.opened.value(0), QUrl(QString::fromLatin1(c.download)));
        }
        // Where no refusal is expected its text stays empty and the comparison is false against
        // false. Otherwise the message has to name the refused address.
        EXPECT_EQ(refusal.text.contains(QString::fromLatin1(c.download)), c.refused);
        EXPECT_TRUE(driver::takeProblems().isEmpty());
    }
}

TEST_F(UpdateFixture, ThePlainWebIsNotSecureAndNoOtherSchemeIsFetched)
{
    // A real server on this computer: the refused addresses must not even reach it.
    QTcpServer server;
    // Without a port argument the system picks a free one, which is read back for the addresses
    // below.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QString port = QString::number(server.serverPort());
    EXPECT_FALSE(isSecureWebAddress(QStringLiteral("http://127.0.0.1:") + port + QStringLiteral("/update.txt")));
    // This address points at the listening server, so an attempt to connect despite the scheme
    // would show up there. The empty string is the answer for an address that isn't fetched.
    EXPECT_EQ(ieWebPageGet(QStringLiteral("ftp://127.0.0.1:") + port + QStringLiteral("/x"), 0, QString()), "");
    EXPECT_EQ(ieWebPageGet(QStringLiteral("file:///etc/hostname"), 0, QString()), "");
    // The scheme is right here but the host is empty, which must be refused as well.
    EXPECT_EQ(ieWebPageGet(QStringLiteral("https:///no-host"), 0, QString()), "");
    // The server notices a connection through the event loop, so events have to run before the
    // check means anything.
    driver::runEvents();
    EXPECT_FALSE(server.hasPendingConnections());
}
