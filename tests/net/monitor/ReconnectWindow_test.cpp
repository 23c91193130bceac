// The window a client shows after it lost its server: the countdown, the attempt at 0 or at once,
// the next countdown after a failed attempt, and stopping.
#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "dialogs/OptionsDialogLaunch.h"
#include "net/NetState.h"
#include "options/OptionsForm.h"
#include "options/OptionsWindow.h"
#include "options/ReconnectPage.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Timer.h"
#include "platform/ui/testing/Driver.h"
#include "store/NetMode.h"
#include "support/QStringPrinting.h"

#include <QDir>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <functional>

using namespace korva;
namespace driver = korva::ui::testing;

namespace {

// Drives the reconnect window through its page and checks the labels, the timer's Tag and the
// window's visibility after each step. SetUp points the shared reconnect parameters at a closed
// local port, so an attempt fails without a real server. Each test hands showReconnect a piece of
// work that runs while the window is open and calls the tick handler by hand in place of the
// clock. TearDown empties the shared parameters again and fails the test if the driver collected
// problems.
struct ReconnectWindowTest : ::testing::Test {
    void SetUp() override
    {
        suInitGlobals();
        gProgram.langCode = QStringLiteral("eng");
        suLoadLanguage();
        installOptionsDialogWindow();
        // A port on this computer where nothing listens: the attempts fail at once.
        QTcpServer probe;
        // With no port given, the system picks a free one, so the test relies on no fixed number.
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        // Must be read before close(), because a QTcpServer that is not listening reports port 0.
        const quint16 port = probe.serverPort();
        probe.close();
        gNetState.netReconnectPar.clear();
        ParSet(gNetState.netReconnectPar, QStringLiteral("address"), QStringLiteral("127.0.0.1"));
        ParSet(gNetState.netReconnectPar, QStringLiteral("port"), QString::number(port));
        ParSet(gNetState.netReconnectPar, QStringLiteral("login"), QStringLiteral("anna"));
        ParSet(gNetState.netReconnectPar, QStringLiteral("pass"), QStringLiteral("Lantern"));
    }
    void TearDown() override
    {
        gNetState.netReconnectPar.clear();
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
    }

    // Opens the window as the main window's timer does; `work` runs while it shows.
    static void showReconnect(std::function<void(OptionsForm&, ReconnectPage&)> work)
    {
        // Shows that the callback got as far as a real OptionsForm. A failed ASSERT inside the
        // lambda leaves only the lambda, and without this flag a window that never came would skip
        // the checks in work unnoticed.
        bool ran = false;
        // Registered before the window is opened below, since the answer has to be waiting when
        // the window appears.
        driver::answerNextModal([&](QWidget* w) {
            auto* form = qobject_cast<OptionsForm*>(w);
            ASSERT_NE(form, nullptr);
            ran = true;
            // The test gives the seconds itself: the running timer would add ticks of its own.
            EXPECT_TRUE(form->ReconnectTimer->Enabled());
            EXPECT_EQ(form->ReconnectTimer->Interval(), 1000);
            form->ReconnectTimer->setEnabled(false);
            work(*form, *form->reconnect);
            // Work may return with the window still open, for example when an ASSERT in it fails
            // early; closing it here ends the wait.
            if (form->isVisible())
                form->close();
        });
        EXPECT_FALSE(suShowReconnectWindow());
        EXPECT_TRUE(ran);
    }

    // The label text for a count: countdown(19) is "19", a space and the language text.
    static QString countdown(int seconds) { return QString::number(seconds) + u' ' + txGetText(4210, 2); }

    static void shoot(OptionsForm& form, const char* name)
    {
        QDir().mkpath(QStringLiteral(KORVA_SCREENSHOT_DIR));
        EXPECT_FALSE(driver::screenshot(&form, QStringLiteral(KORVA_SCREENSHOT_DIR "/") + QLatin1String(name)).isEmpty());
    }
};

} // namespace

TEST_F(ReconnectWindowTest, NamesTheServerCountsDownFromNineteenAndStops)
{
    showReconnect([](OptionsForm& form, ReconnectPage& page) {
        EXPECT_EQ(form.Caption(), txGetText(4200, 0));
        EXPECT_EQ(page.ReconnectLab(0)->Caption(), QStringLiteral("The connection to the server 127.0.0.1 was lost."));
        EXPECT_EQ(page.ReconnectLab(3)->Caption(), countdown(19));
        EXPECT_TRUE(form.ReconnectFrame->isVisible());
        EXPECT_EQ(form.ReconnectFrame->geometry(), form.rect()) << "the frame covers the dialog";
        // One call stands for one elapsed second: 19 becomes 18.
        page.ReconnectTimer_Timer();
        EXPECT_EQ(page.ReconnectLab(3)->Caption(), countdown(18));
        shoot(form, "reconnect-countdown.png");

        driver::click(page.ReconnectButt(0));
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.ReconnectTimer->Tag(), QString());
        // A tick arriving after the stop must neither count on nor start an attempt.
        page.ReconnectTimer_Timer();
        EXPECT_EQ(page.ReconnectLab(3)->Caption(), countdown(18)) << "a stopped countdown does nothing";
    });
    EXPECT_EQ(gNetMode, 0);
}

TEST_F(ReconnectWindowTest, AtZeroItConnectsAndAfterAFailureCountsAgainFromFourteen)
{
    showReconnect([](OptionsForm& form, ReconnectPage& page) {
        // Eighteen ticks take the label from 19 down to 1, so the nineteenth, after the loop, is
        // the one that reaches 0.
        for (int left = 18; left >= 1; --left) {
            page.ReconnectTimer_Timer();
            ASSERT_EQ(page.ReconnectLab(3)->Caption(), countdown(left));
        }
        page.ReconnectTimer_Timer();
        EXPECT_EQ(page.ReconnectLab(3)->Caption(), txGetText(4230, 1));
        // The failure text stays on the label while the Tag already holds the new count; the next
        // tick takes 15 to 14 and shows the countdown again.
        EXPECT_EQ(form.ReconnectTimer->Tag(), QStringLiteral("15"));
        EXPECT_TRUE(form.isVisible());
        shoot(form, "reconnect-failed.png");
        page.ReconnectTimer_Timer();
        EXPECT_EQ(page.ReconnectLab(3)->Caption(), countdown(14));

        form.close(); // the close box stops the countdown too
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.ReconnectTimer->Tag(), QString());
    });
    // The failed attempt must not leave the program in a network mode.
    EXPECT_EQ(gNetMode, 0);
}

TEST_F(ReconnectWindowTest, ConnectNowAttemptsAtOnceWhateverTheCount)
{
    showReconnect([](OptionsForm& form, ReconnectPage& page) {
        EXPECT_EQ(page.ReconnectLab(3)->Caption(), countdown(19));
        // No tick has run yet, so the attempt comes from the button alone and ends in the same
        // state as one made at 0.
        driver::click(page.ReconnectButt(1));
        EXPECT_EQ(page.ReconnectLab(3)->Caption(), txGetText(4230, 1));
        EXPECT_EQ(form.ReconnectTimer->Tag(), QStringLiteral("15"));
        driver::click(page.ReconnectButt(0));
    });
}
