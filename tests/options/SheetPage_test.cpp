// The sheet page of the settings dialog: a sheet's keys shown and written back under its own
// number, the colour swatch and the rule button shown with their switches, the colour kept while
// switched off, and Cancel writing nothing.
#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "dialogs/RuleSetEditLaunch.h"
#include "options/OptionsForm.h"
#include "options/OptionsWindow.h"
#include "options/SheetPage.h"
#include "platform/ui/Color.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "store/FormDef.h"
#include "store/RuleSets.h"
#include "support/DatabaseFixture.h"
#include "support/QStringPrinting.h"

#include <QColorDialog>
#include <QDir>

#include <gtest/gtest.h>

#include <functional>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

class SheetPageTest : public DatabaseFixture {
protected:
    SheetPageTest()
        : DatabaseFixture(Start::NewDatabase)
    {
    }
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        installOptionsDialogWindow();
        FormDef& form = formAt(0);
        // The sheets carry the numbers 1 to 3, but the launcher and the parameter keys count from
        // 0. The keys ending in 2 below therefore belong to Extra, the third sheet.
        form.Sheets = { { 1, QStringLiteral("Main"), {} }, { 2, QStringLiteral("Notes"), {} },
            { 3, QStringLiteral("Extra"), {} } };
        form.SheetCount = 3;
        ParSet(form.Params, QStringLiteral("sheet_col_use2"), QStringLiteral("1"));
        ParSet(form.Params, QStringLiteral("sheet_col2"), QString::number(ui::rgb(0, 0, 255)));
    }
    void TearDown() override
    {
        // Takes out the editor a test installed, so that it cannot be called in a later test. One
        // of them refers to a local variable of its test.
        setRuleSetEditorWindow({});
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
        DatabaseFixture::TearDown();
    }
    static bool edit(int16_t sheet, const std::function<void(OptionsForm&, SheetPage&)>& work)
    {
        driver::answerNextModal([work](QWidget* w) {
            auto* dialog = qobject_cast<OptionsForm*>(w);
            ASSERT_NE(dialog, nullptr);
            work(*dialog, *dialog->sheet);
        });
        // The first argument is the form's index and the second the sheet's, both from 0. The
        // result is true for OK and false for Cancel or a sheet that is not there.
        return suEditSheetProperties(0, sheet);
    }
    // A key that is absent reads as an empty string, which is how a sheet nobody has written to is
    // recognised.
    static QString key(const char* name) { return ParGet(formAt(0).Params, QString::fromLatin1(name)); }
};

TEST_F(SheetPageTest, ASheetWithoutKeysOpensPlainAndOkWritesAllFiveKeysAndTheName)
{
    // Sheet 0 has no keys after SetUp, so both switches start off with the swatch and the rule
    // button hidden.
    const bool confirmed = edit(0, [](OptionsForm& dialog, SheetPage& page) {
        ASSERT_EQ(dialog.MainTab->TabCount(), 1);
        EXPECT_EQ(dialog.MainTab->TabKey(1), QStringLiteral("sheet_prop"));
        EXPECT_EQ(page.SheetPropText->Text(), QStringLiteral("Main"));
        EXPECT_EQ(page.SheetPropCheck(0)->Value(), 0);
        EXPECT_EQ(page.SheetPropCheck(1)->Value(), 0);
        EXPECT_FALSE(page.SheetPropPic->isVisible());
        EXPECT_FALSE(page.SheetPropButt(0)->isVisible());
        EXPECT_TRUE(page.SheetPropButt(1)->isVisible());
        // The rule button follows its switch at once. The switch goes off again so that OK stores
        // 0 for it.
        page.SheetPropCheck(1)->setValue(1);
        EXPECT_TRUE(page.SheetPropButt(0)->isVisible());
        page.SheetPropCheck(1)->setValue(0);
        page.SheetPropText->setText(QStringLiteral("First"));
        QDir().mkpath(QStringLiteral(KORVA_SCREENSHOT_DIR));
        // The colour is switched on just for the picture, to have the swatch in it, and off again
        // before OK.
        page.SheetPropCheck(0)->setValue(1);
        driver::screenshot(&dialog, QStringLiteral(KORVA_SCREENSHOT_DIR "/sheet.png"));
        page.SheetPropCheck(0)->setValue(0);
        dialog.OkButt->click();
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(formAt(0).Sheets[0].Name, QStringLiteral("First"));
    EXPECT_EQ(formAt(0).Sheets[1].Name, QStringLiteral("Notes"));
    EXPECT_EQ(key("sheet_col_use0"), QStringLiteral("0"));
    EXPECT_EQ(key("sheet_col0"), QStringLiteral("0"));
    EXPECT_EQ(key("sheet_rule_use0"), QStringLiteral("0"));
    EXPECT_EQ(key("sheet_rule0"), QString());
    EXPECT_EQ(key("sheet_script0"), QString());
    EXPECT_EQ(key("sheet_col_use2"), QStringLiteral("1")) << "another sheet's keys stay";
}

TEST_F(SheetPageTest, SwitchingTheColourOffKeepsTheColourChosen)
{
    edit(2, [](OptionsForm& dialog, SheetPage& page) {
        EXPECT_TRUE(page.SheetPropPic->isVisible());
        EXPECT_EQ(page.SheetPropPic->BackColor(), ui::rgb(0, 0, 255));
        // The colour chooser is a modal window inside the dialog, so its handler must be waiting
        // before the swatch is clicked.
        driver::answerNextModal([](QWidget* w) {
            auto* chooser = qobject_cast<QColorDialog*>(w);
            ASSERT_NE(chooser, nullptr);
            chooser->setCurrentColor(QColor(10, 20, 30));
            chooser->accept();
        });
        driver::click(page.SheetPropPic);
        EXPECT_EQ(page.SheetPropPic->BackColor(), ui::rgb(10, 20, 30));
        // Switched off after the choice, so OK has to store two separate things: the switch as 0
        // and the new colour, not the blue from SetUp.
        page.SheetPropCheck(0)->setValue(0);
        EXPECT_FALSE(page.SheetPropPic->isVisible());
        dialog.OkButt->click();
    });
    EXPECT_EQ(key("sheet_col_use2"), QStringLiteral("0"));
    EXPECT_EQ(key("sheet_col2"), QString::number(ui::rgb(10, 20, 30)));
    EXPECT_EQ(key("sheet_col_use0"), QString()) << "sheet 0 untouched";
}

TEST_F(SheetPageTest, CancelWritesNothingAndAMissingSheetOpensNothing)
{
    // A copy, so the comparison below is with the parameters as they were before the dialog
    // opened.
    const FormDef before = formAt(0);
    EXPECT_FALSE(edit(1, [](OptionsForm& dialog, SheetPage& page) {
        page.SheetPropText->setText(QStringLiteral("Changed"));
        page.SheetPropCheck(0)->setValue(1);
        dialog.CancelButt->click();
    }));
    EXPECT_EQ(formAt(0).Params, before.Params);
    EXPECT_EQ(formAt(0).Sheets[1].Name, QStringLiteral("Notes"));
    // With three sheets the last index is 2, so 3 is the first one past the end. The next call
    // does the same for a form index below 0.
    EXPECT_FALSE(suEditSheetProperties(0, 3));
    EXPECT_FALSE(suEditSheetProperties(-1, 0));
}

TEST_F(SheetPageTest, TheRuleButtonKeepsItsRulesBoundToTheFormWhenTheEditorIsCancelled)
{
    edit(1, [](OptionsForm& dialog, SheetPage& page) {
        // The rule button is hidden until this switch is on, and the clicks below need it visible.
        page.SheetPropCheck(1)->setValue(1);
        // An editor returning false counts as cancelled, and one returning true as confirmed.
        setRuleSetEditorWindow([](QString&) { return false; });
        driver::click(page.SheetPropButt(0));
        RuleSet kept;
        // The button's tag carries the rules as text. It is read back here to see which form they
        // are bound to.
        ASSERT_TRUE(frRuleSetFromText(kept, page.SheetPropButt(0)->Tag(), false));
        EXPECT_EQ(kept.FormId, formAt(0).Id) << "the same (no) rules, bound to the form";
        QString edited;
        // This editor records the text it is given and confirms it unchanged, so the tag must
        // equal that text afterwards.
        setRuleSetEditorWindow([&edited](QString& text) {
            edited = text;
            return true;
        });
        driver::click(page.SheetPropButt(0));
        EXPECT_FALSE(page.SheetPropButt(0)->Tag().isEmpty());
        EXPECT_EQ(page.SheetPropButt(0)->Tag(), edited);
        // Rules cut short are said, and stay as stored when the editor is cancelled: they are not
        // stored again as the rules that could be read.
        const QString cut = edited.section(QChar(5), 0, -2);
        page.SheetPropButt(0)->setTag(cut);
        setRuleSetEditorWindow([](QString&) { return false; });
        // Empties the message list first, so the check below sees just what this click reports.
        takeMessages();
        driver::click(page.SheetPropButt(0));
        EXPECT_EQ(page.SheetPropButt(0)->Tag(), cut);
        EXPECT_EQ(takeMessages(), QStringList{txGetText(6873, 0)});
        dialog.OkButt->click();
    });
    // OK stores the switch and the rule text under index 1, the sheet being edited. The tag still
    // held the shortened text at that point, so the stored rules are not empty.
    EXPECT_EQ(key("sheet_rule_use1"), QStringLiteral("1"));
    EXPECT_FALSE(key("sheet_rule1").isEmpty());
}

} // namespace
