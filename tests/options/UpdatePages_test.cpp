// The update package pages: the default title and the version rules, the content shown, and
// what the launcher hands back on OK and on Cancel.
#include "OptionsDialogFixture.h"

#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "dialogs/OptionsDialogLaunch.h"
#include "options/OptionsForm.h"
#include "options/OptionsWindow.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/testing/Driver.h"
#include "support/QStringPrinting.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

using namespace korva;
namespace driver = korva::ui::testing;

namespace {

// The launcher call blocks while the dialog is open, so each test puts its clicks and checks into
// `work` and looks at the returned settings only after `editUpdate` is back. `work` has to end by
// closing the form, through a button or `close()`.
struct UpdatePagesTest : korva::testing::OptionsDialogFixture {
    // Asks for the update's settings; `work` runs inside the shown dialog and closes it.
    static std::optional<QString> editUpdate(const QString& content, std::function<void(OptionsForm&)> work)
    {
        // Queued before the launcher is called, because control does not come back here until the
        // dialog has closed. A failed `ASSERT_NE` leaves only this lambda: `work` is then skipped,
        // but the test itself goes on.
        driver::answerNextModal([work](QWidget* w) {
            auto* form = qobject_cast<OptionsForm*>(w);
            ASSERT_NE(form, nullptr);
            work(*form);
        });
        return suEditUpdatePackage(content);
    }
};

const QString content = QStringLiteral("/data/branch.korva\r\n\r\n1. Import the record type: Meeting");

} // namespace

TEST_F(UpdatePagesTest, ThePagesOpenWithTheDefaultTitleAndBothRulesOff)
{
    const auto settings = editUpdate(content, [](OptionsForm& form) {
        EXPECT_EQ(form.Caption(), txGetText(2850, 0));
        EXPECT_EQ(form.OkButt->Caption(), txGetText(2862, 3));
        EXPECT_FALSE(form.ApplyButt->isEnabled());
        // An assertion that stops the lambda, since the next lines look into the tabs. Tab keys
        // and captions count from 1 while frames count from 0, so tab 1 has the key "update0" and
        // shows `UpdateFrame(0)`.
        ASSERT_EQ(form.MainTab->TabCount(), 2);
        EXPECT_EQ(form.MainTab->TabKey(1), QStringLiteral("update0"));
        EXPECT_EQ(form.MainTab->TabCaption(2), txGetText(2850, 2));
        EXPECT_TRUE(form.UpdateFrame(0)->isVisible());
        EXPECT_EQ(form.UpdText(0)->Text(), txGetText(2855, 0));
        // Text box 0 is the title, so the version box of a rule sits one higher than its check
        // box: rule 0 goes with `UpdText(1)`, rule 1 with `UpdText(2)`.
        for (int16_t rule : { 0, 1 }) {
            EXPECT_EQ(form.UpdCheck(rule)->Value(), 0);
            EXPECT_EQ(form.UpdText(int16_t(rule + 1))->Text(), QString());
            EXPECT_FALSE(form.UpdText(int16_t(rule + 1))->isEnabled());
        }
        QDir().mkpath(QStringLiteral(KORVA_SCREENSHOT_DIR));
        EXPECT_FALSE(driver::screenshot(&form, QStringLiteral(KORVA_SCREENSHOT_DIR "/update-rules.png")).isEmpty());
        // `tabRect` counts from 0, unlike `TabCaption` above, so index 1 here is the tab whose
        // caption was read with 2.
        driver::click(form.MainTab, form.MainTab->tabRect(1).center()); // the second tab
        EXPECT_TRUE(form.UpdateFrame(1)->isVisible());
        EXPECT_EQ(form.UpdContentText->Text(), content) << "the content is shown as the caller gave it";
        EXPECT_TRUE(form.UpdContentText->Locked());
        EXPECT_FALSE(driver::screenshot(&form, QStringLiteral(KORVA_SCREENSHOT_DIR "/update-content.png")).isEmpty());
        driver::click(form.OkButt);
    });
    // Stops the test before `*settings` is read, as dereferencing an empty optional is undefined.
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(ParGet(*settings, QStringLiteral("update_title")), txGetText(2855, 0));
    EXPECT_EQ(ParGet(*settings, QStringLiteral("update_from_ver")), QStringLiteral("0"));
    EXPECT_EQ(ParGet(*settings, QStringLiteral("update_to_ver")), QStringLiteral("0"));
    EXPECT_FALSE(gOptionsDialog().isLoaded()) << "the launcher unloads the dialog";
}

TEST_F(UpdatePagesTest, EachRuleEnablesItsOwnVersionAndAClearedRuleKeepsItsText)
{
    const auto settings = editUpdate(content, [](OptionsForm& form) {
        // The second rule is ticked first, so a mix-up of the two boxes would show at once: box 2
        // must open while box 1 stays shut.
        driver::click(form.UpdCheck(1));
        EXPECT_FALSE(form.UpdText(1)->isEnabled());
        EXPECT_TRUE(form.UpdText(2)->isEnabled()) << "only the box under the ticked rule";
        driver::type(form.UpdText(2), QStringLiteral("2.1"));

        // Ticked, filled in and then cleared by the second click. This leaves rule 0 off with
        // "2.0" still in its box, the state the result is checked for below.
        driver::click(form.UpdCheck(0));
        driver::type(form.UpdText(1), QStringLiteral("2.0"));
        driver::click(form.UpdCheck(0));
        EXPECT_FALSE(form.UpdText(1)->isEnabled());
        EXPECT_EQ(form.UpdText(1)->Text(), QStringLiteral("2.0"));

        form.UpdText(0)->setText(QStringLiteral("Spring prices"));
        driver::click(form.OkButt);
    });
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(ParGet(*settings, QStringLiteral("update_title")), QStringLiteral("Spring prices"));
    // The switch and the text travel under separate keys: `update_from_ver` is "0" for the cleared
    // rule, while `update_from_ver_val` keeps "2.0".
    EXPECT_EQ(ParGet(*settings, QStringLiteral("update_from_ver")), QStringLiteral("0"));
    EXPECT_EQ(ParGet(*settings, QStringLiteral("update_from_ver_val")), QStringLiteral("2.0"))
        << "a cleared rule's version is still handed back";
    EXPECT_EQ(ParGet(*settings, QStringLiteral("update_to_ver")), QStringLiteral("1"));
    EXPECT_EQ(ParGet(*settings, QStringLiteral("update_to_ver_val")), QStringLiteral("2.1"));
}

TEST_F(UpdatePagesTest, CancelOrTheCloseBoxHandNothingBack)
{
    // The title is changed first, so the empty result shows that Cancel discards edits and not
    // just that nothing was entered.
    EXPECT_FALSE(editUpdate(content, [](OptionsForm& form) {
        form.UpdText(0)->setText(QStringLiteral("dropped"));
        driver::click(form.CancelButt);
    }).has_value());
    EXPECT_FALSE(editUpdate(content, [](OptionsForm& form) { form.close(); }).has_value());

    // The next opening starts afresh.
    editUpdate(QString(), [](OptionsForm& form) {
        // Neither the "dropped" title of the first opening nor the earlier content may survive
        // into this one, so the default title is back and the empty content is shown as empty.
        EXPECT_EQ(form.UpdText(0)->Text(), txGetText(2855, 0));
        EXPECT_EQ(form.UpdContentText->Text(), QString());
        driver::click(form.CancelButt);
    });
}
