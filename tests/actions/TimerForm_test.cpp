// The timer editor as the user reaches it, from the Designer menu: adding a timer with its
// script, changing its schedule and switches, deleting it, and what it says of settings it will
// not take; and the added timer running at the main window's tick.
#include "TimerFixture.h"

#include "actionwindows/TimerForm.h"
#include "base/LanguageTexts.h"
#include "common/TextHelpers.h"
#include "mainwindow/UserTimers.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Timer.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "support/DialogAnswers.h"
#include "support/InputBoxAnswers.h"
#include "support/QStringPrinting.h"
#include "support/ScriptEditorAnswers.h"

#include <QAction>
#include <QApplication>

#include <functional>

namespace korva {
namespace {

namespace driver = ui::testing;
using testing::TimerFixture;

// Works the timer editor through menu, clicks and typing, then compares its controls with what
// gDatabase.timers holds. Each test passes its steps to openFromMenu, which runs them while the
// window is modal and closes it afterwards. Answers to the boxes that the editor opens in turn are
// set up before the click that opens them. The timers' scripts write to "hits", so takeHits tells
// whether one ran. Ticks meant to run a timer come after openFromMenu has returned, since none
// runs while the editor shows.
class TimerEditor : public TimerFixture {
protected:
    // Opens the editor from the Designer menu and acts in it while it shows modally.
    static void openFromMenu(const std::function<void(TimerForm&)>& act)
    {
        // Set only once the right window has appeared. Without the check at the end, a menu entry
        // that opened nothing would pass, because the expectations inside act would never be
        // reached.
        bool opened = false;
        // Must be set up before the menu is triggered: the modal window keeps control until it
        // closes, so nothing after the trigger could act in it.
        driver::answerNextModal([&opened, act](QWidget* w) {
            auto* editor = qobject_cast<TimerForm*>(w);
            ASSERT_NE(editor, nullptr);
            opened = true;
            act(*editor);
            // A failed ASSERT in act returns from act alone, so this click still closes the window
            // and the test doesn't hang. The visibility check allows for an act that has closed
            // the editor itself.
            if (editor->isVisible())
                driver::click(editor->CancelButt);
        });
        auto* menu = driver::find<ui::Menu>(QStringLiteral("MainForm.mnuDesigner(7)"));
        ASSERT_TRUE(menu->Visible() && menu->Enabled());
        menu->action()->trigger();
        driver::runEvents();
        EXPECT_TRUE(opened);
        EXPECT_FALSE(gTimerForm().isVisible());
        EXPECT_EQ(driver::takeProblems(), QStringList());
    }

    // Takes the timer's Id, from which the node keys are made, and not its index in the database.
    // The click goes to the viewport because visualItemRect answers in viewport coordinates.
    static void clickNode(TimerForm& editor, int32_t timerId)
    {
        QTreeWidgetItem* node = editor.tList->Node(QStringLiteral("timr%1").arg(timerId));
        ASSERT_NE(node, nullptr);
        driver::click(editor.tList->viewport(), editor.tList->visualItemRect(node).center());
    }

    // Clicks a check box or option button on its box, as a user does.
    static void tick(QWidget* box) { driver::click(box, QPoint(6, box->height() / 2)); }

    // Empties the box first, so that the typed characters are its whole content whatever it held
    // before.
    static void retype(ui::TextBox* box, const QString& text)
    {
        box->setText(QString());
        driver::type(box, text);
    }

    // Reads the stored setting and not the control, so a check shows what the editor really wrote.
    // Here the timer is given by index.
    static QString param(int16_t index, const char* key)
    {
        return ParGet(gDatabase.timers[size_t(index)].Params, QLatin1String(key));
    }
};

TEST_F(TimerEditor, ATimerAddedFromTheMenuRunsAtTheTick)
{
    openFromMenu([](TimerForm& editor) {
        // Changes are kept as they are made: the window offered only "Cancel".
        EXPECT_EQ(editor.CancelButt->Caption(), QStringLiteral("&Close"));
        EXPECT_TRUE(editor.tNoLab->isVisible());
        EXPECT_EQ(editor.tNoLab->Caption(), txGetText(2182, 0));
        EXPECT_FALSE(editor.tPic->isVisible());
        // Button 1 deletes and needs a timer to work on; button 0 adds one.
        EXPECT_FALSE(editor.tButt(1)->isEnabled());

        // A cancelled name, then a cancelled script, add nothing.
        testing::answerInputBox(std::nullopt);
        driver::click(editor.tButt(0));
        testing::answerInputBox(QStringLiteral("Half minute"));
        testing::answerScriptEditor(std::nullopt);
        driver::click(editor.tButt(0));
        EXPECT_EQ(gDatabase.timerCount, 0);

        // The suggested name is still "Timer 1": the two cancelled attempts have not used up a
        // number.
        testing::answerInputBox(QStringLiteral("Half minute"),
            [](InputForm& box) { EXPECT_EQ(box.Text1->Text(), QStringLiteral("Timer 1")); });
        testing::answerScriptEditor(setVar(QStringLiteral("hits"), QStringLiteral("half minute")));
        driver::click(editor.tButt(0));
        ASSERT_EQ(gDatabase.timerCount, 1);
        const TimerDef& timer = gDatabase.timers[0];
        EXPECT_EQ(timer.Enabled, -1);
        EXPECT_EQ(editor.tList->SelectedItem(), editor.tList->Node(QStringLiteral("timr%1").arg(timer.Id)));
        EXPECT_TRUE(editor.tPic->isVisible());
        EXPECT_EQ(editor.tNameText->Text(), QStringLiteral("Half minute"));
        // A new timer starts as period 1, every so many seconds, so the seconds box is open and
        // the time of day is closed.
        EXPECT_TRUE(editor.tPeriod(1)->Value());
        EXPECT_EQ(editor.tSecsText->Text(), QStringLiteral("10"));
        EXPECT_TRUE(editor.tSecsText->isEnabled());
        EXPECT_FALSE(editor.tTimeText->isEnabled());

        retype(editor.tSecsText, QStringLiteral("3"));
        EXPECT_EQ(param(0, "per_sec"), QStringLiteral("10")) << "below five seconds changes nothing";
        // The warning names the value that stays in force, 10, not the 3 that was typed. An
        // accepted value clears it again.
        EXPECT_EQ(editor.tWarnLab->Caption(), glFillPlaceholder(txGetText(2183, 0), QStringLiteral("10")));
        retype(editor.tSecsText, QStringLiteral("30"));
        EXPECT_EQ(param(0, "per_sec"), QStringLiteral("30"));
        EXPECT_EQ(editor.tWarnLab->Caption(), QString());

        userTimersTick(at("2026-03-31 10:00:00"), true);
        EXPECT_EQ(takeHits(), QString()) << "no timer runs while the editor shows";
    });

    // The main window's own tick, with the main window active.
    form->show();
    form->activateWindow();
    // Activation arrives through the event loop and not within the call, so the test waits for it
    // before sending the tick.
    ASSERT_TRUE(driver::waitFor([this] { return QApplication::activeWindow() == form; }));
    // Emitting the signal takes the window's own path to the timers without waiting for the
    // interval to pass.
    Q_EMIT form->TimersTimer->Tick();
    EXPECT_EQ(takeHits(), QStringLiteral("half minute")) << "the first tick after the editor closed";
    // The tick above has just run the timer. Without its last run the timer counts as never run
    // and is due at once, so the fixed times below can start from 10:00:00.
    gDatabase.timers[0].LastRun.clear();
    userTimersTick(at("2026-03-31 10:00:00"), true);
    EXPECT_EQ(takeHits(), QStringLiteral("half minute"));
    // 29 seconds after the last run is too early for a period of 30, and exactly 30 is due.
    // takeHits empties the variable each time, so an empty answer means that nothing ran.
    userTimersTick(at("2026-03-31 10:00:29"), true);
    EXPECT_EQ(takeHits(), QString());
    userTimersTick(at("2026-03-31 10:00:30"), true);
    EXPECT_EQ(takeHits(), QStringLiteral("half minute"));
}

TEST_F(TimerEditor, EditingChangesTheChosenTimerAtOnce)
{
    addTimer(QStringLiteral("First"), {});
    // Two marks instead of seven, to see what the editor does with a week text that is too short.
    const int16_t second = addTimer(QStringLiteral("Second"), { { "per_week", "11" } });
    const int32_t secondId = gDatabase.timers[size_t(second)].Id;
    openFromMenu([&](TimerForm& editor) {
        EXPECT_EQ(editor.tNameText->Text(), QStringLiteral("First")) << "the first timer is shown";
        clickNode(editor, secondId);
        // CurTimer is an index into gDatabase.timers, although the node was found by Id.
        EXPECT_EQ(editor.CurTimer, second);

        retype(editor.tNameText, QStringLiteral("Weekly report"));
        EXPECT_EQ(gDatabase.timers[size_t(second)].Name, QStringLiteral("Weekly report"));
        EXPECT_EQ(editor.tList->Node(QStringLiteral("timr%1").arg(secondId))->text(0),
            QStringLiteral("Weekly report"));

        // Each period opens only the controls it uses: period 2 takes the week days and a time of
        // day, but neither the seconds nor the day of the month.
        tick(editor.tPeriod(2));
        EXPECT_EQ(param(second, "per"), QStringLiteral("2"));
        EXPECT_FALSE(editor.tSecsText->isEnabled());
        EXPECT_FALSE(editor.tDayCombo->isEnabled());
        EXPECT_TRUE(editor.tWeekCheck(6)->isEnabled());
        EXPECT_TRUE(editor.tTimeText->isEnabled());
        EXPECT_EQ(param(second, "per_week"), QStringLiteral("11")) << "showing a timer changes nothing";
        // The old "11" is dropped and not filled up: ticking the seventh day gives "0000001", not
        // "1100001".
        tick(editor.tWeekCheck(6));
        EXPECT_EQ(param(second, "per_week"), QStringLiteral("0000001")) << "a short text starts again";

        // There is no hour 25, so the stored 12:00:00 stays and the warning names it.
        retype(editor.tTimeText, QStringLiteral("25:00"));
        EXPECT_EQ(param(second, "per_time"), QStringLiteral("12:00:00"));
        EXPECT_EQ(
            editor.tWarnLab->Caption(), glFillPlaceholder(txGetText(2183, 1), QStringLiteral("12:00:00")));
        // A time without seconds is accepted and stored as typed, not lengthened to "07:15:00".
        retype(editor.tTimeText, QStringLiteral("07:15"));
        EXPECT_EQ(param(second, "per_time"), QStringLiteral("07:15"));
        EXPECT_EQ(editor.tWarnLab->Caption(), QString());

        tick(editor.tPeriod(3));
        driver::choose(editor.tDayCombo, QStringLiteral("15"));
        EXPECT_EQ(param(second, "per_day"), QStringLiteral("15"));

        // addTimer switched the timer on with -1; off is stored as 0.
        tick(editor.EnabledCheck);
        EXPECT_EQ(gDatabase.timers[size_t(second)].Enabled, 0);
        tick(editor.DontCheckActiveCheck);
        EXPECT_EQ(param(second, "dont_check_active"), QStringLiteral("1"));
        EXPECT_FALSE(editor.tGrButt->isEnabled());
        tick(editor.tGrCheck);
        EXPECT_EQ(param(second, "only_for_groups"), QStringLiteral("1"));
        EXPECT_TRUE(editor.tGrButt->isEnabled());

        // The timer's script is a bare action line from addTimer, which the script editor shows as
        // a script of one line. It still sets "Second", because renaming the timer does not touch
        // its script.
        testing::answerScriptEditor(setVar(QStringLiteral("hits"), QStringLiteral("edited")), [](ScriptForm& script) {
            ASSERT_EQ(script.ScriptLineCount, 1);
            EXPECT_EQ(script.ScriptLines[0].Text, setVar(QStringLiteral("hits"), QStringLiteral("Second")));
        });
        driver::click(editor.ActButt);
        EXPECT_EQ(gDatabase.timers[size_t(second)].Script,
            testing::editedScript(setVar(QStringLiteral("hits"), QStringLiteral("edited"))));
        EXPECT_EQ(gDatabase.timers[0].Name, QStringLiteral("First")) << "only the chosen timer changes";
    });
}

TEST_F(TimerEditor, OnlyYesDeletesAndTheLastDeletionLeavesTheNote)
{
    addTimer(QStringLiteral("First"), {});
    // The Id is kept because clickNode looks the timer up by it.
    const int32_t secondId = gDatabase.timers[size_t(addTimer(QStringLiteral("Second"), {}))].Id;
    // The delete question has to appear for this test, so messages are switched on here and
    // silenced again at the end.
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    openFromMenu([&](TimerForm& editor) {
        clickNode(editor, secondId);
        QString question;
        // The question's text is written here when the box is answered, so it can be compared only
        // after the click.
        testing::answerMessage(&question, QMessageBox::No);
        driver::click(editor.tButt(1));
        EXPECT_EQ(question, glFillPlaceholder(txGetText(2180, 1), QStringLiteral("Second")));
        EXPECT_EQ(gDatabase.timerCount, 2);

        testing::answerMessage(&question, QMessageBox::Yes);
        driver::click(editor.tButt(1));
        ASSERT_EQ(gDatabase.timerCount, 1);
        EXPECT_EQ(gDatabase.timers[0].Name, QStringLiteral("First"));
        EXPECT_EQ(editor.tList->NodeCount(), 1);
        // The remaining timer becomes the chosen one by itself, so the next deletion needs no
        // click in the list.
        EXPECT_EQ(editor.tNameText->Text(), QStringLiteral("First"));

        testing::answerMessage(&question, QMessageBox::Yes);
        driver::click(editor.tButt(1));
        EXPECT_EQ(gDatabase.timerCount, 0);
        // -1 stands for no chosen timer; the settings give way to the note that was there before
        // the first timer was added.
        EXPECT_EQ(editor.CurTimer, -1);
        EXPECT_FALSE(editor.tPic->isVisible());
        EXPECT_TRUE(editor.tNoLab->isVisible());
    });
    silenceMessages();
}

TEST_F(TimerEditor, DamagedStoredSettingsAreNamedAndKeptAsStored)
{
    // Each timer has one bad setting: a period kind 9, 2 seconds where five is the least, and the
    // time 25:61.
    const int16_t kind = addTimer(QStringLiteral("Unknown kind"), { { "per", "9" } });
    const int16_t seconds = addTimer(QStringLiteral("Too often"), { { "per_sec", "2" } });
    const int16_t time = addTimer(
        QStringLiteral("No time"), { { "per", "3" }, { "per_day", "31" }, { "per_time", "25:61" } });
    // The last run lies in February and the ticks below fall on 31 March at noon, so the day fits
    // and only the unreadable time holds this timer back.
    gDatabase.timers[size_t(time)].LastRun = QStringLiteral("2026-02-10 12:00:00");
    // Copied before the editor opens, in the order of the timers, so the same index serves for
    // both.
    std::vector<QString> stored;
    for (const TimerDef& timer : gDatabase.timers)
        stored.push_back(timer.Params);
    openFromMenu([&](TimerForm& editor) {
        const struct {
            int16_t index;
            QString warning;
        } cases[] = {
            { kind, glFillPlaceholder(txGetText(2183, 2), QStringLiteral("per = \"9\"")) },
            { seconds, glFillPlaceholder(txGetText(2183, 0), QStringLiteral("2")) },
            { time, glFillPlaceholder(txGetText(2183, 1), QStringLiteral("25:61")) },
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(gDatabase.timers[size_t(c.index)].Name);
            clickNode(editor, gDatabase.timers[size_t(c.index)].Id);
            EXPECT_EQ(editor.tWarnLab->Caption(), c.warning);
            EXPECT_EQ(gDatabase.timers[size_t(c.index)].Params, stored[size_t(c.index)]);
            // With the unknown kind no option may be on. The other two show their real period, 1
            // for the seconds timer and 3 for the monthly one.
            for (const ui::OptionButton* option : editor.tPeriod.members())
                EXPECT_EQ(
                    option->Value(), c.index != kind && option == editor.tPeriod(c.index == seconds ? 1 : 3));
        }
        // Taken after the loop, so the picture shows the last case, the warning about 25:61.
        driver::screenshot(&editor, QStringLiteral(KORVA_SCREENSHOT_DIR "/timer_editor_warning.png"));
    });
    // The editor is closed by now, so ticks reach the timers again; the seconds timer has not run
    // yet and is due at the first.
    userTimersTick(at("2026-03-31 12:00:00"), true);
    userTimersTick(at("2026-03-31 12:00:01"), true);
    EXPECT_EQ(takeHits(), QStringLiteral("Too often")) << "once; a damaged kind or time of day never runs";
}

TEST_F(TimerEditor, ScreenshotWithTwoTimers)
{
    // As the first timer, this is the one shown on opening, so the picture has the weekly settings
    // with the first five days ticked.
    addTimer(QStringLiteral("Nightly backup"),
        { { "per", "2" }, { "per_week", "1111100" }, { "per_time", "23:30:00" } });
    addTimer(QStringLiteral("Check new orders"),
        { { "per", "1" }, { "per_sec", "60" }, { "dont_check_active", "1" } });
    openFromMenu([](TimerForm& editor) {
        // Lets waiting events such as layout and painting finish before the picture is taken.
        driver::runEvents();
        const QString shot
            = driver::screenshot(&editor, QStringLiteral(KORVA_SCREENSHOT_DIR "/timer_editor.png"));
        EXPECT_FALSE(shot.isEmpty());
    });
}

} // namespace
} // namespace korva
