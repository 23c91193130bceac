// The settings dialog's frame: opening through the launchers, the tabs and their panels, OK,
// Cancel and the close box, refused modes and the nested windows.
#include "OptionsDialogFixture.h"

#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dialogs/OptionsDialogLaunch.h"
#include "options/OptionsForm.h"
#include "options/OptionsModes.h"
#include "options/OptionsWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "store/DbHead.h"
#include "store/FormatValue.h"
#include "support/DialogAnswers.h"
#include "support/QStringPrinting.h"


#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace korva;
using korva::testing::answerMessage;
namespace driver = korva::ui::testing;

namespace {

// Plays the user of the settings dialog and checks what each launcher hands back. A launcher call
// returns only once its dialog has closed, so the answer is queued beforehand; the queued function
// gets the shown window, checks it and closes it by a button, a key or close(). Tests of the frame
// alone skip the launcher: they build a form, put a mode number in the Tag of actText and then
// change its text, which starts the set-up. The launched tests share the windows behind
// gOptionsDialog() and, for the view settings, gDbHead, so several of them look for traces of the
// opening before.
struct OptionsDialogTest : korva::testing::OptionsDialogFixture {
    // Edits a format through the launcher; `work` runs inside the shown dialog and closes it.
    static QString editFormat(const QString& format, int16_t kind, std::function<void(OptionsForm&)> work)
    {
        // The answer must be queued before the launcher runs, because the launcher does not return
        // until the dialog is closed. A nested call from inside `work` queues its own answer in
        // the same way.
        driver::answerNextModal([work](QWidget* w) {
            auto* form = qobject_cast<OptionsForm*>(w);
            // ASSERT_NE leaves just this lambda, not the test, so with a window of another type
            // `work` is skipped and the test goes on with whatever the launcher returns.
            ASSERT_NE(form, nullptr);
            work(*form);
        });
        return suEditFieldFormat(format, kind);
    }

    static QStringList tabKeys(const OptionsForm& form)
    {
        // TabKey counts from 1, whereas tabRect, used for clicking, counts from 0: the key "form4"
        // is TabKey(5) and tabRect(4).
        QStringList keys;
        for (int i = 1; i <= form.MainTab->TabCount(); ++i)
            keys << form.MainTab->TabKey(i);
        return keys;
    }

    static QStringList shownPanels(const OptionsForm& form)
    {
        // isVisibleTo asks whether a panel would show if the form did, so this also works for the
        // forms that tests load without ever showing them.
        QStringList shown;
        for (const auto& [key, panel] : form.pagePanels())
            if (panel->isVisibleTo(&form))
                shown << panel->objectName();
        // FormatFrame serves all the "form" tabs and has no entry of its own in pagePanels, so it
        // is asked separately and comes last in the list.
        if (form.FormatFrame->isVisibleTo(&form))
            shown << form.FormatFrame->objectName();
        return shown;
    }
};

} // namespace

TEST_F(OptionsDialogTest, AFormatOpensOnItsKindsTabAndOkHandsTheEditedFormatBack)
{
    // Kind 1 offers all six format tabs, and the text "date numb" decides that the dialog opens on
    // "form1", the second of them.
    const QString result = editFormat(QStringLiteral("date numb"), 1, [](OptionsForm& form) {
        EXPECT_EQ(form.OptTypeNow, 5);
        EXPECT_EQ(form.Caption(), txGetText(1590, 0));
        EXPECT_EQ(tabKeys(form), (QStringList { "form0", "form1", "form2", "form3", "form4", "form5" }));
        EXPECT_EQ(form.MainTab->TabCaption(2), txGetText(1590, 2));
        EXPECT_EQ(form.selectedTabKey(), QStringLiteral("form1"));
        EXPECT_EQ(shownPanels(form), QStringList { "FormatFrame" });
        EXPECT_EQ(form.FormatExList->ListIndex(), 1);
        EXPECT_EQ(form.FormatText->Text(), QStringLiteral("date numb")) << "entry 1 is the format itself";
        EXPECT_EQ(form.FormatSampleText->Text(), pvFormatValue(form.FTestText->Text(), QStringLiteral("date numb")));
        EXPECT_TRUE(form.HelpButt->isVisible());
        EXPECT_FALSE(form.ApplyButt->isEnabled());
        EXPECT_EQ(form.OkButt->Caption(), txGetText(3, 0));
        EXPECT_EQ(form.ApplyButt->Caption(), txGetText(9, 0));
        EXPECT_EQ(form.MainTabSelectedInd, 0);

        // The preview depends on both the test text and the format, so both are changed. The
        // expected sample is computed with pvFormatValue from the text now in the box, not written
        // out here.
        driver::type(form.FTestText, QStringLiteral("x"));
        form.FormatText->setText(QStringLiteral("text UCASE"));
        EXPECT_EQ(form.FormatSampleText->Text(), pvFormatValue(form.FTestText->Text(), QStringLiteral("text UCASE")))
            << "the preview follows the format";
        driver::click(form.OkButt);
    });
    EXPECT_EQ(result, QStringLiteral("text UCASE"));
    // The launcher hides the shared window before it returns; a window still visible here would
    // get in the way of the next opening.
    EXPECT_FALSE(gOptionsDialog().isVisible());
}

TEST_F(OptionsDialogTest, SwitchingTabsRefillsThePageAndCancelOrTheCloseBoxChangeNothing)
{
    const QString cancelled = editFormat(QStringLiteral("date numb"), 2, [](OptionsForm& form) {
        driver::click(form.MainTab, form.MainTab->tabRect(4).center()); // "form4", the text formats
        EXPECT_EQ(form.selectedTabKey(), QStringLiteral("form4"));
        EXPECT_EQ(shownPanels(form), QStringList { "FormatFrame" });
        EXPECT_EQ(form.FTestText->Text(), QStringLiteral("Hello World!"));
        // Entry 0 stands for no format and entry 1 for the format being edited, so the ready-made
        // examples start at entry 2 with the first line of text 1592/4.
        EXPECT_EQ(form.FormatExList->List(2), txGetText(1592, 4).split(QStringLiteral("\r\n")).first());
        EXPECT_EQ(form.FormatLab(1)->Caption(), txGetText(1591, 1));
        driver::choose(form.FormatExList, 2);
        EXPECT_EQ(form.FormatText->Text(), form.FormatExList->List(2));
        driver::choose(form.FormatExList, 0);
        EXPECT_EQ(form.FormatText->Text(), QString()) << "entry 0 is no format";
        driver::click(form.CancelButt);
    });
    // Cancel returns the text that was passed in, although the page had just been emptied by
    // choosing entry 0. The Tag "1" on CancelButt marks the cancelled result and can still be read
    // because the window stays loaded.
    EXPECT_EQ(cancelled, QStringLiteral("date numb"));
    EXPECT_EQ(gOptionsDialog().CancelButt->Tag(), QStringLiteral("1"));

    // The format is changed before closing, so a close box that wrongly confirmed would return
    // "math 0" instead of the original.
    const QString closed = editFormat(QStringLiteral("date numb"), 2, [](OptionsForm& form) {
        form.FormatText->setText(QStringLiteral("math 0"));
        form.close();
    });
    EXPECT_EQ(closed, QStringLiteral("date numb"));
    EXPECT_TRUE(gOptionsDialog().isLoaded()) << "the close box hides; the window stays loaded";
    EXPECT_EQ(gOptionsDialog().CancelButt->Tag(), QStringLiteral("1"));

    const QString escaped = editFormat(QStringLiteral("date numb"), 2, [](OptionsForm& form) {
        form.FormatText->setText(QStringLiteral("math 0"));
        driver::press(form.FormatText, Qt::Key_Escape);
    });
    EXPECT_EQ(escaped, QStringLiteral("date numb")) << "Esc presses Cancel";

    // Three cancelled openings came before this one, so a Tag left at "1" would show up here. It
    // also separates the two outcomes: cancelling gives "date numb" back, while OK on an emptied
    // page gives an empty string.
    const QString emptied = editFormat(QStringLiteral("date numb"), 2, [](OptionsForm& form) {
        EXPECT_EQ(form.CancelButt->Tag(), QString()) << "each opening clears the result";
        driver::choose(form.FormatExList, 0);
        driver::click(form.OkButt);
    });
    EXPECT_EQ(emptied, QString()) << "OK after 'no format' gives an empty format";
}

TEST_F(OptionsDialogTest, NarrowFieldKindsOfferTheirOneTab)
{
    // The format passed in is a text format, which belongs to none of these tabs, so the field
    // kind alone must pick the tab. A null testValue means that the test text is not checked for
    // that kind.
    const struct {
        int16_t kind;
        const char* tab;
        const char* testValue;
    } cases[] = { { 5, "form3", "1" }, { 3, "form1", nullptr }, { 4, "form2", nullptr } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        editFormat(QStringLiteral("text UCASE"), c.kind, [&c](OptionsForm& form) {
            EXPECT_EQ(tabKeys(form), QStringList { QString::fromLatin1(c.tab) });
            if (c.testValue) {
                EXPECT_EQ(form.FTestText->Text(), QString::fromLatin1(c.testValue));
            }
            driver::click(form.CancelButt);
        });
    }
}

TEST_F(OptionsDialogTest, UnknownModesAreRefused)
{
    // 8, 9 and 15 are gaps inside the range 1 to 20, while 0, 21 and -3 lie outside it; both sorts
    // must be refused alike.
    for (const int16_t mode : { int16_t(0), int16_t(8), int16_t(9), int16_t(15), int16_t(21), int16_t(-3) }) {
        SCOPED_TRACE(mode);
        QString message;
        // Every refused opening shows a message of its own, so an answer is queued per round, and
        // `message` is declared inside the loop so that the text of an earlier round cannot
        // satisfy the check.
        answerMessage(&message);
        OptionsDialogRequest request { mode, QStringLiteral("in"), 0, true };
        // A refusal is an empty optional, with the request's text left as the caller gave it.
        EXPECT_FALSE(openOptionsDialog(request).has_value());
        EXPECT_EQ(message, QStringLiteral("Error: Options"));
        EXPECT_EQ(request.text, QStringLiteral("in"));
    }

    // Set up by hand in an unknown mode, the window says so and offers no tab.
    OptionsForm form;
    form.load();
    QString message;
    answerMessage(&message);
    // The Tag has to hold the mode before the text changes, since the change of text is what
    // starts the set-up. The answer to the message is queued earlier still.
    form.actText->setTag(QStringLiteral("9"));
    form.actText->setText(QStringLiteral("stamp"));
    EXPECT_EQ(message, QStringLiteral("Error: Options"));
    EXPECT_EQ(form.MainTab->TabCount(), 0);
    // A refused set-up must lower the busy flag too, not just a completed one.
    EXPECT_FALSE(form.initBusy());
}

TEST_F(OptionsDialogTest, EachTabKeyShowsItsOwnPanel)
{
    OptionsForm form;
    form.load();
    // Keys and panel numbers do not run in step: "rootp3" shows RootFrame3(1) and "rootp4"
    // RootFrame3(0). The last two keys show nothing, "Editor" because keys are compared with
    // regard to case.
    const struct {
        const char* key;
        QStringList shown;
    } cases[] = { { "rootp3", { "RootFrame3(1)" } }, { "rootp4", { "RootFrame3(0)" } },
        { "rootp3c", { "RootFrame3(4)" } }, { "editor", { "feFrame" } }, { "rs_prn", { "RSFrame2" } },
        { "inputrec2", { "RecInputFrame(2)" } }, { "update1", { "UpdateFrame(1)" } },
        { "sheet_prop", { "SheetPropFrame" } }, { "va", { "VAFrame" } }, { "form3", { "FormatFrame" } },
        { "xxx645", {} }, { "Editor", {} } };
    for (const auto& c : cases)
        form.MainTab->AddTab(QString::fromLatin1(c.key), QString::fromLatin1(c.key));
    // The last tab, number 12, is selected first. It has no panel, and it makes the loop's first
    // step to tab 1 a real change of selection.
    form.MainTab->setSelectedIndex(int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].key);
        // The cases count from 0 and the tabs from 1, hence i + 1.
        form.MainTab->setSelectedIndex(i + 1);
        EXPECT_EQ(shownPanels(form), cases[i].shown);
    }
}

TEST_F(OptionsDialogTest, ASecondDialogOpensInTheNextWindowCascadedAndAFourthIsRefused)
{
    // The lambdas capture these locals by reference. That holds because each launcher call, nested
    // ones included, returns before the locals go out of scope.
    QString fourth;
    QPoint firstPlace;
    const QString outer = editFormat(QStringLiteral("math 0"), 2, [&](OptionsForm& first) {
        EXPECT_EQ(&first, &gOptionsDialog());
        firstPlace = first.pos();
        const QString inner = editFormat(QStringLiteral("bool Yes/No"), 5, [&](OptionsForm& second) {
            EXPECT_NE(&second, &first);
            EXPECT_EQ(second.objectName(), QStringLiteral("OptionsFormB"));
            // At 15 twips to the pixel, 600 twips are 40 pixels, both across and down.
            EXPECT_EQ(second.pos() - firstPlace, QPoint(40, 40)) << "600 twips right of and below the first";
            editFormat(QStringLiteral("text UCASE"), 1, [&](OptionsForm& third) {
                EXPECT_EQ(third.objectName(), QStringLiteral("OptionsFormC"));
                // All three windows are in use at this point, so the fourth call opens no dialog:
                // it shows the message and returns its own input, "keep".
                answerMessage(&fourth);
                EXPECT_EQ(suEditFieldFormat(QStringLiteral("keep"), 1), QStringLiteral("keep"));
                driver::click(third.CancelButt);
            });
            // The second window is edited and confirmed while the first is still open, which lets
            // the checks below prove that the two windows do not share their page.
            second.FormatText->setText(QStringLiteral("bool Y/N"));
            driver::click(second.OkButt);
        });
        EXPECT_EQ(inner, QStringLiteral("bool Y/N"));
        EXPECT_EQ(first.FormatText->Text(), QStringLiteral("math 0")) << "the first window keeps its page";
        driver::click(first.OkButt);
    });
    EXPECT_EQ(outer, QStringLiteral("math 0"));
    EXPECT_EQ(fourth, QStringLiteral("12 Options form already showed."));
}

TEST_F(OptionsDialogTest, InputRecordSettingsAskedForWhileTheFirstDialogIsOpenLeaveThatDialogAsItIs)
{
    QString refused;
    QString answer;
    const QString outer = editFormat(QStringLiteral("math 0"), 2, [&](OptionsForm& first) {
        // The edit is made before the refused call, so a reload of the open dialog would lose it
        // and the outer result would come back as "math 0".
        first.FormatText->setText(QStringLiteral("math 0.00"));
        const QString before = first.InputRecParSS;
        answerMessage(&refused);
        // A format asked for now would move on to the next window, but input record settings are
        // refused as soon as the first dialog is open, and the launcher returns the string it was
        // given.
        answer = suEditInputRecordSettings(QStringLiteral("inputrec_one_only=1"), 0);
        EXPECT_TRUE(first.isVisible()) << "the open dialog is neither unloaded nor hidden";
        EXPECT_EQ(first.InputRecParSS, before) << "nothing is handed into the open dialog";
        driver::click(first.OkButt);
    });
    EXPECT_EQ(refused, QStringLiteral("12 Options form already showed."));
    EXPECT_EQ(answer, QStringLiteral("inputrec_one_only=1"));
    EXPECT_EQ(outer, QStringLiteral("math 0.00")) << "the user's edit in the open dialog is kept";
}

TEST_F(OptionsDialogTest, ScreenshotOfTheFormatPage)
{
    editFormat(QStringLiteral("math ###,###0.00"), 2, [](OptionsForm& form) {
        const QString shot
            = driver::screenshot(&form, QStringLiteral(KORVA_SCREENSHOT_DIR "/options-format.png"));
        EXPECT_FALSE(shot.isEmpty());
        EXPECT_EQ(form.FormatSampleText->Text(), QStringLiteral("12,345.68"));
        // The record-set format asks for the record type first; this database has none to offer.
        QString message;
        // The click below blocks until the message is answered, so the answer is queued first.
        // tabRect(5) is the sixth tab, "form5".
        answerMessage(&message);
        driver::click(form.MainTab, form.MainTab->tabRect(5).center());
        EXPECT_EQ(message, glFillPlaceholder(txGetText(513, 0), txGetText(1090, 1)));
        driver::screenshot(&form, QStringLiteral(KORVA_SCREENSHOT_DIR "/options-format-recordset.png"));
        driver::click(form.CancelButt);
    });
}

TEST_F(OptionsDialogTest, TheViewSettingsEditTheFolderTreePageOfTheDatabase)
{
    // gDbHead outlives the single test, so its parameters are emptied before the two keys under
    // test are set.
    gDbHead.Params.clear();
    ParSet(gDbHead.Params, QStringLiteral("treeview_html"), QStringLiteral("<p>Hello</p>"));
    ParSet(gDbHead.Params, QStringLiteral("treeview_wb"), QStringLiteral("1"));
    driver::answerNextModal([](QWidget* w) {
        auto& form = *qobject_cast<OptionsForm*>(w);
        EXPECT_EQ(form.Caption(), txGetText(305, 1));
        EXPECT_EQ(tabKeys(form), (QStringList { "fonts", "va", "advv" }));
        EXPECT_EQ(shownPanels(form), QStringList { "FontsFrame" });
        EXPECT_TRUE(form.ApplyButt->isEnabled());
        EXPECT_FALSE(form.HelpButt->isVisible());
        // The view page is filled when the dialog opens, although its tab has not been selected
        // yet and the fonts tab is in front.
        EXPECT_EQ(form.VAText->Text(), QStringLiteral("<p>Hello</p>"));
        EXPECT_EQ(form.VACheck->Value(), 1);
        driver::click(form.MainTab, form.MainTab->tabRect(1).center());
        EXPECT_EQ(shownPanels(form), QStringList { "VAFrame" });
        driver::screenshot(&form, QStringLiteral(KORVA_SCREENSHOT_DIR "/options-view-settings.png"));

        form.VAText->setText(QStringLiteral("<p>Applied</p>"));
        driver::click(form.ApplyButt);
        EXPECT_TRUE(form.isVisible()) << "Apply keeps the window open";
        EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("treeview_html")), QStringLiteral("<p>Applied</p>"));
        // Both controls are changed after Apply and then cancelled. The checks after the launcher
        // therefore expect the applied text and the switch still at "1".
        form.VAText->setText(QStringLiteral("<p>Dropped</p>"));
        driver::click(form.VACheck);
        driver::click(form.CancelButt);
    });
    showViewSettings();
    EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("treeview_html")), QStringLiteral("<p>Applied</p>"))
        << "Cancel keeps what Apply wrote and drops the rest";
    EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("treeview_wb")), QStringLiteral("1"));

    // The second opening starts from the stored switch "1", so a single click turns it off and OK
    // writes "0". The text shown must be the applied one, not the one dropped by Cancel.
    driver::answerNextModal([](QWidget* w) {
        auto& form = *qobject_cast<OptionsForm*>(w);
        EXPECT_EQ(form.VAText->Text(), QStringLiteral("<p>Applied</p>")) << "each opening reloads the page";
        driver::click(form.MainTab, form.MainTab->tabRect(1).center());
        driver::click(form.VACheck);
        driver::click(form.OkButt);
    });
    showViewSettings();
    EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("treeview_wb")), QStringLiteral("0"));
    // This launcher leaves the window loaded; the one for the form designer's options unloads it.
    EXPECT_TRUE(gOptionsDialog().isLoaded());
}

TEST_F(OptionsDialogTest, EveryTabOfEveryModeHasItsPanel)
{
    OptionsForm form;
    QStringList keysWithPanels;
    for (const auto& [key, panel] : form.pagePanels())
        keysWithPanels << key;
    // These keys have no entry in pagePanels and are accepted by name. A new tab key needs a
    // panel, the prefix "form" or a place in this list, or the test fails.
    const QStringList coveredByTheirModesPanel { "fictive", "xxx34345", "xxx645" };
    for (int16_t mode = optionsModeFirst; mode <= optionsModeLast; ++mode) {
        SCOPED_TRACE(mode);
        const QStringList keys = optionsModeTabKeys(mode);
        // A mode has tab keys exactly when it is known, so the gaps 8, 9 and 15 must give an empty
        // list.
        EXPECT_EQ(keys.isEmpty(), !optionsModeKnown(mode));
        for (const QString& key : keys)
            EXPECT_TRUE(keysWithPanels.contains(key) || key.startsWith(QStringLiteral("form"))
                || coveredByTheirModesPanel.contains(key))
                << key;
    }
}

TEST_F(OptionsDialogTest, AnOpeningInAnUnknownModeShowsNoPageOfTheOpeningBefore)
{
    OptionsForm form;
    form.load();
    // No launcher runs here, so the test sets the format type itself before it starts mode 5.
    form.FormatType = 1;
    form.actText->setTag(QStringLiteral("5"));
    form.actText->setText(QStringLiteral("stamp"));
    EXPECT_EQ(shownPanels(form), QStringList { "FormatFrame" });
    QString message;
    answerMessage(&message);
    form.actText->setTag(QStringLiteral("15"));
    // The text must differ from "stamp", because setting the same text again would be no change
    // and would start nothing.
    form.actText->setText(QStringLiteral("stamp2"));
    EXPECT_EQ(message, QStringLiteral("Error: Options"));
    EXPECT_TRUE(shownPanels(form).isEmpty());
    // The refused mode is still recorded as the current one, even though none of its pages is
    // shown.
    EXPECT_EQ(form.OptTypeNow, 15);
}
