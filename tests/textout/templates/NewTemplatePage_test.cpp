// The wizard's new-template pages: the styles and kinds of a group, the pages of both routes,
// the template Finish appends, the limit of templates and the opening of the template editor.
#include "wizard/RuleEditFixture.h"

#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dialogs/EditorLaunch.h"
#include "dialogs/WizardLaunch.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "store/DbHead.h"
#include "support/QStringPrinting.h"
#include "textout/TextOutForm.h"
#include "textout/TextOutState.h"
#include "textout/TextOutputPresets.h"
#include "textout/TextOutputTemplates.h"
#include "wizard/WizardForm.h"

#include <gtest/gtest.h>

#include <functional>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

// The numbers are handed to the wizard as the text of its tag, so they must stay equal to the
// group numbers it expects. Being unscoped, the enum converts to a number without a cast.
enum Group : int16_t { WebPages = 0, TextFiles = 1, Clipboard = 3, Mails = 4 };

class NewTemplatePageTest : public RuleEditFixture {
protected:
    void SetUp() override
    {
        RuleEditFixture::SetUp();
        gProgram.langCode = QStringLiteral("eng");
        ieLoadTextOutputPresets();
        // The tests index presets and kinds by fixed positions, so a failed or short load should
        // stop here instead of reading past the end later.
        ASSERT_GT(gTextOutputPresetCount(), 8);
        // Gives the second record type two blank templates. A template added there becomes the
        // third, at index 2, while the first record type gets its first one.
        formAt(1).TextOutputs.resize(2);
        formAt(1).TextOutputCount = 2;
    }
    void TearDown() override
    {
        // The callbacks set by a test capture its local variables by reference. Those are gone by
        // now, so the callbacks are dropped first.
        setTextOutputEditorWindow({});
        gTextOutState.textOutputKinds.clear();
        gTextOutState.textOutputPresets.clear();
        RuleEditFixture::TearDown();
    }

    // Opens the page for the record type and group; `work` runs in the shown wizard, which
    // finish then closes with Finish.
    bool open(
        const QString& input, Group group, const std::function<void(WizardForm&)>& work, bool finish = true)
    {
        // The handler must be in place before the wizard opens, because suOpenWizardPage returns
        // only after the window has closed.
        driver::answerNextModal([&, finish](QWidget* window) {
            auto* wizard = qobject_cast<WizardForm*>(window);
            ASSERT_NE(wizard, nullptr);
            work(*wizard);
            // The work may have closed the wizard already, so its visibility is checked before the
            // click.
            if (finish && wizard->isVisible())
                driver::click(wizard->FinButt);
            // Finish can be refused and leave the wizard open. Cancel then closes it, since the
            // modal call would otherwise not return.
            if (wizard->isVisible())
                driver::click(wizard->CancelButt);
        });
        QString params = input;
        QString tag = QString::number(group);
        return suOpenWizardPage(wizardNewTemplatePage, params, tag);
    }

    // The item form's id; "1" is also the mark of a call from the template editor's launcher.
    QString itemInput() const { return QString::number(itemForm); }

    static QStringList entries(const ui::ComboBox& list)
    {
        QStringList texts;
        for (int i = 0; i < list.ListCount(); ++i)
            texts << list.List(i);
        return texts;
    }

    // The count must not exceed the entries of the list; the first test checks this before ticking
    // two.
    static void tickFirst(ui::ListBox& fields, int count)
    {
        for (int i = 0; i < count; ++i)
            fields.setSelected(i, true);
    }

    // TextOutputCount, not the size of the vector, tells which template is the last. The record
    // type must have at least one, or the index would wrap round to a huge number.
    static const TextOutput& lastOf(int32_t formIndex)
    {
        const FormDef& form = formAt(formIndex);
        return form.TextOutputs[size_t(form.TextOutputCount - 1)];
    }
};

} // namespace

TEST_F(NewTemplatePageTest, TheGuidedRouteBuildsTheChosenStyleFromTheMarkedFields)
{
    QStringList ticked;
    const bool finished = open(itemInput(), WebPages, [&](WizardForm& wizard) {
        EXPECT_EQ(wizard.Caption(), glFillPlaceholder(txGetText(1910, 8), txGetText(3650, 0)));
        // The steps are the choice of route, the fields and the style. StepNow counts from 0, so
        // it is 1 on the fields page.
        EXPECT_EQ(wizard.StepCount, 3);
        driver::screenshot(&wizard, shot("new-template-choice.png"));
        driver::click(wizard.NextButt);
        ASSERT_TRUE(wizard.FormFieldsFrame->isVisible());
        EXPECT_EQ(wizard.FFCombo->Text(), formAt(0).Name);

        // Leaving the fields page needs a marked field.
        takeMessages();
        // Nothing is ticked yet, so the click must give one message and leave the step as it was.
        driver::click(wizard.NextButt);
        EXPECT_EQ(takeMessages(), QStringList { txGetText(506, 1) });
        EXPECT_EQ(wizard.StepNow, 1);

        ASSERT_GE(wizard.FFList->ListCount(), 2);
        tickFirst(*wizard.FFList, 2);
        ticked << wizard.FFList->List(0) << wizard.FFList->List(1);
        driver::screenshot(&wizard, shot("new-template-fields.png"));
        driver::click(wizard.NextButt);
        ASSERT_TRUE(wizard.newTOFrame->isVisible());
        // The guided route lists presets, and the web page group owns the first two of them.
        EXPECT_EQ(entries(*wizard.NewTOCombo),
            (QStringList {
                gTextOutState.textOutputPresets[0].Name, gTextOutState.textOutputPresets[1].Name }));
        // The suggested number counts the templates of all record types: none here and two in the
        // second, so the new one is 3, although it becomes the first of its own record type.
        EXPECT_EQ(wizard.newTOText(0)->Text(), txGetText(3651, 0) + QStringLiteral(" 3"))
            << "two templates exist";
        EXPECT_EQ(wizard.newTOText(1)->Text(), txGetText(3605, 1));
        EXPECT_FALSE(wizard.newToMailCombo->isVisible());
        EXPECT_FALSE(wizard.toNoWizFormsCombo->isVisible());
        EXPECT_GT(wizard.newTOSpecPic->Top(), wizard.NewTOCombo->Top() + wizard.NewTOCombo->Height());
        driver::screenshot(&wizard, shot("new-template-style.png"));
        // Two different texts show which box ends up where: the first as the template's name, the
        // second inside the page's title tag.
        wizard.newTOText(0)->setText(QStringLiteral("Price list"));
        wizard.newTOText(1)->setText(QStringLiteral("Our prices"));
    });
    ASSERT_TRUE(finished);
    ASSERT_EQ(formAt(0).TextOutputCount, 1);
    const TextOutput& made = lastOf(0);
    EXPECT_EQ(made.Name, QStringLiteral("Price list"));
    EXPECT_EQ(made.Kind, 0);
    EXPECT_EQ(ParGet(made.Settings, QStringLiteral("ext")), QStringLiteral("html"));
    EXPECT_TRUE(made.Parts[0].contains(QStringLiteral("<title>Our prices</title>"))) << made.Parts[0];
    // One cell for each ticked field, in list order. The names come from the list itself, so the
    // test does not depend on the fixture's field names.
    EXPECT_EQ(made.Parts[1],
        QStringLiteral("<tr>\r\n<td valign=top>[%1]</td>\r\n<td valign=top>[%2]</td>\r\n</tr>\r\n")
            .arg(ticked.value(0), ticked.value(1)));
    EXPECT_EQ(gTextOutForm().NewTmpFormI, 0);
}

TEST_F(NewTemplatePageTest, AGroupWithOneStyleHidesTheListAndMailStylesOfferTheFields)
{
    open(itemInput(), Clipboard, [&](WizardForm& wizard) {
        // The field can be ticked while the first page is still showing, as the list is already
        // filled; the two clicks then go straight to the style page.
        tickFirst(*wizard.FFList, 1);
        driver::click(wizard.NextButt);
        driver::click(wizard.NextButt);
        ASSERT_EQ(wizard.NewTOCombo->ListCount(), 1);
        EXPECT_EQ(wizard.newTOSpecPic->Top(), wizard.newTOLab(0)->Top())
            << "the panel covers the one-entry list";
        driver::screenshot(&wizard, shot("new-template-one-style.png"));
    });
    ASSERT_EQ(formAt(0).TextOutputCount, 1);
    EXPECT_EQ(lastOf(0).Kind, 6);

    // The recipient list names the fields of the input record type even when another one is marked.
    open(itemInput(), Mails, [&](WizardForm& wizard) {
        driver::click(wizard.NextButt);
        // The wizard was opened for the item form, but the template must land in the record type
        // chosen here. That is why the second record type is checked afterwards, with a count of 2
        // + 1 = 3.
        driver::choose(wizard.FFCombo, QStringLiteral("Supplier"));
        tickFirst(*wizard.FFList, 1);
        driver::click(wizard.NextButt);
        EXPECT_TRUE(wizard.newToMailCombo->isVisible());
        EXPECT_EQ(wizard.newTOLab(2)->Caption(), txGetText(2012, 3));
        ASSERT_GT(wizard.newToMailCombo->ListCount(), 0);
        // The suggestions are placeholders in brackets, but typed text is accepted too: the plain
        // address set below goes unchanged into the first part.
        EXPECT_TRUE(wizard.newToMailCombo->List(0).startsWith(u'['));
        driver::screenshot(&wizard, shot("new-template-mail.png"));
        wizard.newToMailCombo->setText(QStringLiteral("orders@example.org"));
    });
    ASSERT_EQ(formAt(1).TextOutputCount, 3);
    EXPECT_EQ(lastOf(1).Kind, 7);
    EXPECT_EQ(lastOf(1).Parts[0], QStringLiteral("orders@example.org"));
    EXPECT_EQ(gTextOutForm().NewTmpFormI, 1);
}

TEST_F(NewTemplatePageTest, TheXmlStyleHasNoTitleAndWritesXmlFiles)
{
    open(itemInput(), TextFiles, [&](WizardForm& wizard) {
        driver::click(wizard.NextButt);
        tickFirst(*wizard.FFList, 1);
        driver::click(wizard.NextButt);
        // The second style of the group makes XML, which has no title, so the title box and its
        // label disappear.
        driver::choose(wizard.NewTOCombo, 1);
        EXPECT_FALSE(wizard.newTOText(1)->isVisible());
        EXPECT_FALSE(wizard.newTOLab(2)->isVisible());
    });
    ASSERT_EQ(formAt(0).TextOutputCount, 1);
    // The extension follows from the XML macro in the preset's parts, and the encoding macro has
    // been replaced in the first part.
    EXPECT_EQ(ParGet(lastOf(0).Settings, QStringLiteral("ext")), QStringLiteral("xml"));
    EXPECT_TRUE(lastOf(0).Parts[0].contains(QStringLiteral("encoding=\"UTF-8\"")));
}

TEST_F(NewTemplatePageTest, ThePlainRouteMakesAnEmptyTemplateAndOpensTheEditorUnlessItsLauncherCalled)
{
    std::vector<std::pair<int16_t, int16_t>> opened;
    // Stands in for the template editor: it notes the record type and template it is asked to
    // show, and returns 1 without opening a window.
    setTextOutputEditorWindow({ [&](int16_t, int16_t& formIndex, int16_t& templateIndex) {
                                   opened.emplace_back(formIndex, templateIndex);
                                   return 1;
                               },
        [] { return 1; } });
    takeMessages();
    open(QString::number(supplierForm), Mails, [&](WizardForm& wizard) {
        // The first option selects the plain route. It skips the fields page, so three steps
        // become two.
        wizard.UseWizOpt(0)->setValue(true);
        EXPECT_EQ(wizard.StepCount, 2);
        driver::click(wizard.NextButt);
        // Without a preset the list offers the kinds themselves, here the two of the mail group.
        // The record type is chosen on this page instead, as there is no fields page to do it.
        EXPECT_EQ(entries(*wizard.NewTOCombo),
            (QStringList { gTextOutState.textOutputKinds[7].Name, gTextOutState.textOutputKinds[8].Name }));
        EXPECT_TRUE(wizard.toNoWizFormsCombo->isVisible());
        EXPECT_FALSE(wizard.newTOText(1)->isVisible());
        EXPECT_EQ(wizard.newTOLab(2)->Caption(), txGetText(2016, 0));
        driver::screenshot(&wizard, shot("new-template-plain.png"));
        driver::choose(wizard.NewTOCombo, 1);
        driver::choose(wizard.toNoWizFormsCombo, QStringLiteral("Supplier"));
        wizard.newTOText(0)->setText(QStringLiteral("Newsletter"));
    });
    ASSERT_EQ(formAt(1).TextOutputCount, 3);
    EXPECT_EQ(lastOf(1).Name, QStringLiteral("Newsletter"));
    EXPECT_EQ(lastOf(1).Kind, 8);
    EXPECT_EQ(lastOf(1).Parts[0], QString());
    EXPECT_EQ(takeMessages(), QStringList { txGetText(1757, 0) });
    // Both numbers count from 0: the second record type and its third template, which is the one
    // just added.
    EXPECT_EQ(opened, (std::vector<std::pair<int16_t, int16_t>> { { 1, 2 } }));

    opened.clear();
    // The input "1" marks a call from the editor's launcher. The template is still made, but the
    // wizard must not open the editor, or it would be opened twice.
    open(QStringLiteral("1"), Mails, [&](WizardForm& wizard) {
        wizard.UseWizOpt(0)->setValue(true);
        driver::click(wizard.NextButt);
    });
    EXPECT_TRUE(opened.empty()) << "the editor's launcher opens it itself";
}

TEST_F(NewTemplatePageTest, AFullRecordTypeGetsNoTemplateAndTheWizardStaysOpen)
{
    // The vector is resized together with the counter, so the record type is exactly full and one
    // more template would break the limit.
    formAt(0).TextOutputs.resize(size_t(textOutputLimit));
    formAt(0).TextOutputCount = int16_t(textOutputLimit);
    QStringList shown;
    bool stayed = false;
    const bool finished = open(
        itemInput(), WebPages,
        [&](WizardForm& wizard) {
            wizard.UseWizOpt(0)->setValue(true);
            driver::click(wizard.NextButt);
            takeMessages();
            // Finish is clicked inside the work, while the wizard can still be inspected. The
            // false passed to open keeps it from clicking again, so it just cancels the window
            // that stayed open.
            driver::click(wizard.FinButt);
            shown = takeMessages();
            stayed = wizard.isVisible();
        },
        false);
    EXPECT_FALSE(finished);
    EXPECT_TRUE(stayed);
    // The message names the limit as 700, and the unchanged count below shows that nothing was
    // added before the refusal.
    EXPECT_EQ(shown, QStringList { glFillPlaceholder(txGetText(1752, 1), 700) });
    EXPECT_EQ(formAt(0).TextOutputCount, textOutputLimit);
}
