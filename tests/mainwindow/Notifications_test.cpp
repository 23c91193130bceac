// The notification panel on the main window with a database open: notifications raised by the
// log, a script and a peer are shown one at a time, counted on the status bar, hidden, shown
// again by the count label and followed through their links.
#include "OpenWindowFixture.h"
#include "support/QStringPrinting.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/ActionsState.h"
#include "actions/ScriptVars.h"
#include "base/Log.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/Notifications.h"
#include "platform/ui/Color.h"
#include "platform/ui/testing/Driver.h"
#include "store/ActionLine.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

const QString notifyShotDir = QStringLiteral(KORVA_SCREENSHOT_DIR);

class NotificationPanel : public OpenWindowFixture {
protected:
    void SetUp() override
    {
        OpenWindowFixture::SetUp();
        gProgram.showStatusBar = true;
        form->show();
        form->DoFormResize();
        driver::runEvents();
    }
    ui::Label& status() const { return *form->StatusLab(2); }
    bool statusIsLink() const { return status().FontBold() && status().FontUnderline(); }
    static QString counted(int n) { return txGetText(4905, 0) + QLatin1Char(' ') + QString::number(n); }
    static int notifyLogLines()
    {
        int n = 0;
        for (const LogRow& row : logWindowRows())
            n += row.kind == QLatin1String("notify") ? 1 : 0;
        return n;
    }
};

TEST_F(NotificationPanel, BeforeAnyNotificationTheCountSaysNoneAndThePanelStaysHidden)
{
    frDrawNotifications();
    EXPECT_TRUE(form->NotifyPic->isHidden());
    EXPECT_EQ(status().Caption(), txGetText(4905, 1));
    EXPECT_FALSE(statusIsLink());
    EXPECT_EQ(status().ForeColor(), 0);
    driver::click(form->StatusLab(2));
    EXPECT_TRUE(form->NotifyPic->isHidden());
}

// "Ninguna notificación" broke into two lines at the status bar's end and showed only "Ninguna":
// the count stays on one line, as wide as its text.
TEST_F(NotificationPanel, TheCountShowsOnOneLineWhateverItsLength)
{
    ui::Label& label = status();
    label.setCaption(QStringLiteral("Ninguna notificación pendiente"));
    const QFontMetrics metrics(label.font());
    EXPECT_GE(label.contentsRect().width(), metrics.horizontalAdvance(label.Caption()));
    EXPECT_LT(label.height(), 2 * metrics.height());
}

TEST_F(NotificationPanel, NotificationsAreShownCountedHiddenAndShownAgain)
{
    const int logged = notifyLogLines();
    frAddNotification(QStringLiteral("Stock is low"), QStringLiteral("script"), QStringLiteral("Order"),
        QStringLiteral("item=7"), false);
    EXPECT_EQ(notifyLogLines(), logged + 1);
    ASSERT_TRUE(form->NotifyPic->isVisible());
    EXPECT_TRUE(form->NotifyText->Text().endsWith(QStringLiteral(": Stock is low")));
    EXPECT_EQ(status().Caption(), counted(1));
    EXPECT_FALSE(statusIsLink()); // the panel is up
    EXPECT_TRUE(form->NotifyLab(0)->isVisible());
    EXPECT_EQ(form->NotifyLab(0)->Caption(), QStringLiteral("Order"));
    EXPECT_FALSE(form->NotifyLab(1)->isVisible());
    EXPECT_FALSE(form->NotifyLab(3)->isVisible());
    EXPECT_EQ(form->NotifyPic->Tag(), txGetText(4900, 0));

    // A second one while the panel shows the first leaves the first on screen.
    frAddNotification(QStringLiteral("Colleague says hello"), QStringLiteral("netmsg"), {}, {}, false);
    EXPECT_TRUE(form->NotifyText->Text().endsWith(QStringLiteral(": Stock is low")));
    EXPECT_EQ(form->NotifyPic->Tag(), txGetText(4900, 1) + QStringLiteral(" 2"));
    EXPECT_TRUE(form->NotifyLab(1)->isVisible());
    EXPECT_TRUE(form->NotifyLab(3)->isVisible());
    EXPECT_EQ(status().Caption(), counted(2));
    driver::screenshot(form, notifyShotDir + QStringLiteral("/notification_panel.png"));

    // Hide: one left waiting, the count becomes a link that shows it.
    driver::click(form->NotifyLab(2));
    EXPECT_TRUE(form->NotifyPic->isHidden());
    EXPECT_EQ(status().Caption(), counted(1));
    EXPECT_TRUE(statusIsLink());
    EXPECT_EQ(status().ForeColor(), form->NotifyLab(0)->ForeColor());
    driver::click(form->StatusLab(2));
    ASSERT_TRUE(form->NotifyPic->isVisible());
    EXPECT_TRUE(form->NotifyText->Text().endsWith(QStringLiteral(": Colleague says hello")));
    EXPECT_FALSE(form->NotifyLab(0)->isVisible()); // a peer's message has no link
    EXPECT_FALSE(statusIsLink());

    // Hide all: nothing waits, the count is plain and does nothing.
    frAddNotification(QStringLiteral("Third"), QStringLiteral("netmsg"), {}, {}, true);
    EXPECT_EQ(notifyLogLines(), logged + 2); // silent
    driver::click(form->NotifyLab(1));
    EXPECT_TRUE(form->NotifyPic->isHidden());
    EXPECT_EQ(waitingNotifications(), 0);
    EXPECT_EQ(status().Caption(), txGetText(4905, 1));
    EXPECT_FALSE(statusIsLink());
    driver::click(form->StatusLab(2));
    EXPECT_TRUE(form->NotifyPic->isHidden());
    EXPECT_EQ(notifyCount(), 3); // dismissed entries stay in the list
}

TEST_F(NotificationPanel, ShowNextGoesToTheFirstWaitingOneAndKeepsTheLastOnScreen)
{
    for (const char* text : {"one", "two", "three"})
        frAddNotification(QString::fromLatin1(text), QStringLiteral("netmsg"), {}, {}, true);
    driver::click(form->NotifyLab(3));
    EXPECT_TRUE(form->NotifyText->Text().endsWith(QStringLiteral(": two")));
    driver::click(form->NotifyLab(3));
    EXPECT_TRUE(form->NotifyText->Text().endsWith(QStringLiteral(": three")));
    EXPECT_FALSE(form->NotifyLab(3)->isVisible()); // only one waits
    // With every other one dismissed, show next dismisses the current one and draws nothing new.
    notifyLinkClicked(3);
    EXPECT_EQ(waitingNotifications(), 0);
    EXPECT_TRUE(form->NotifyText->Text().endsWith(QStringLiteral(": three")));
}

// A full list makes room for a new entry: first by its oldest dismissed entry, then by its oldest
// one, never by the one on screen.
TEST_F(NotificationPanel, AFullListDropsADismissedOrTheOldestEntryButNotTheOneShown)
{
    const auto fill = [] {
        gMainWindowState.notifications.clear();
        for (int32_t i = 0; i < notificationLimit; ++i)
            gMainWindowState.notifications.append(
                { QStringLiteral("n%1").arg(i), {}, 0, QStringLiteral("netmsg"), {}, {} });
    };
    fill();
    gMainWindowState.notifications[3].Dismissed = -1;
    gMainWindowState.notifyCurrent = 5;
    form->NotifyPic->setVisible(true);
    frAddNotification(QStringLiteral("new"), QStringLiteral("netmsg"), {}, {}, true);
    EXPECT_EQ(notifyCount(), notificationLimit);
    EXPECT_EQ(waitingNotifications(), notificationLimit);
    EXPECT_EQ(gMainWindowState.notifications[gMainWindowState.notifyCurrent].Text, QStringLiteral("n5"));
    EXPECT_EQ(gMainWindowState.notifications.last().Text, QStringLiteral("new"));

    // None dismissed and the panel on the oldest: the next oldest goes.
    fill();
    gMainWindowState.notifyCurrent = 0;
    frAddNotification(QStringLiteral("new"), QStringLiteral("netmsg"), {}, {}, true);
    EXPECT_EQ(notifyCount(), notificationLimit);
    EXPECT_EQ(gMainWindowState.notifications[0].Text, QStringLiteral("n0"));
    EXPECT_EQ(gMainWindowState.notifications[1].Text, QStringLiteral("n2"));
    EXPECT_EQ(gMainWindowState.notifyCurrent, 0);
}

TEST_F(NotificationPanel, AnErrorInTheLogRaisesALogNotificationThatIsNotLoggedAgain)
{
    const int logged = notifyLogLines();
    txLogEvent(QStringLiteral("The disk is full"), QStringLiteral("error"));
    txLogEvent(QStringLiteral("quiet one"), QStringLiteral("warning"), true);
    ASSERT_EQ(notifyCount(), 1);
    EXPECT_EQ(gMainWindowState.notifications[0].Kind, QStringLiteral("log"));
    EXPECT_EQ(gMainWindowState.notifications[0].LinkCaption, txGetText(4920, 0));
    EXPECT_EQ(notifyLogLines(), logged);
    EXPECT_EQ(form->NotifyLab(0)->Caption(), txGetText(4920, 0));
}

TEST_F(NotificationPanel, TheLinkOfAScriptNotificationRunsTheDatabasesNotifyScript)
{
    QStringList seen;
    const std::vector<ActionCommandDef> catalogue = gActionsState.actionCommands;
    std::vector<ActionCommandDef> entries = catalogue;
    ActionCommandDef def;
    def.Code = QStringLiteral("t_seen");
    entries.push_back(def);
    setActionCommands(entries);
    registerAction(QStringLiteral("t_seen"), [&](ActionContext& c) {
        for (const char* name : {"text", "btext", "pars"})
            seen << pvGetVarValue(c.Vars, QString::fromLatin1(name));
        return QStringLiteral("0");
    });
    ActionLine action;
    action.Code = QStringLiteral("t_seen");
    ParSet(gDbHead.Params, QStringLiteral("notify_script"), pvBuildActionLine(action));
    frAddNotification(QStringLiteral("Stock is low"), QStringLiteral("script"), QStringLiteral("Order"),
        QStringLiteral("item=7"), true);
    driver::click(form->NotifyLab(0));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Stock is low"), QStringLiteral("Order"), QStringLiteral("item=7")}));

    // No script: the link does nothing.
    ParSet(gDbHead.Params, QStringLiteral("notify_script"), QString());
    seen.clear();
    driver::click(form->NotifyLab(0));
    EXPECT_TRUE(seen.isEmpty());
    setActionCommands(catalogue);
}

} // namespace
