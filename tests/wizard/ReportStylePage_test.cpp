// The report-style pages: the defaults by caller, the walk through the five pages with their
// step rules, the template lists, the field order, the grouping choices, what Finish builds and
// opens, and the errors that keep the window open.
#include "ReportStyleFixture.h"

#include "base/LanguageTexts.h"
#include "dialogs/EditorLaunch.h"
#include "dialogs/WizardLaunch.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "support/QStringPrinting.h"
#include "wizard/WizardForm.h"

#include <gtest/gtest.h>

#include <functional>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

// Drives the report-style wizard through its own buttons, lists and check boxes, then compares the
// database with what was there before. Each test passes a callback to open(), which runs inside
// the shown window; expectations about the pages sit in that callback, and those about the stored
// style come after open() has returned. A count of styles taken before opening serves as the index
// of the style that Finish appends. The pages are numbered from 0 in StepNow, while the caption
// counts from 1, so StepNow 4 is the fifth and last page.
class ReportStylePageTest : public ReportStyleFixture {
protected:
    // Opens the pages; work runs in the shown wizard, which Finish then ends (Cancel when Finish
    // left it open, or when finish is false).
    static bool open(
        QString input, QString tag, const std::function<void(WizardForm&)>& work, bool finish = true)
    {
        // The handler has to be in place before suOpenWizardPage is called, because that call
        // returns only once the modal window has closed. Capturing work by reference is fine here,
        // since open() is still on the stack while the window runs.
        driver::answerNextModal([&, finish](QWidget* window) {
            auto* wizard = qobject_cast<WizardForm*>(window);
            // A failed assertion leaves only this lambda, not the test, so the callback is not run
            // on a null wizard.
            ASSERT_NE(wizard, nullptr);
            work(*wizard);
            if (finish)
                driver::click(wizard->FinButt);
            // A window still visible here was either refused by Finish or is meant to be
            // cancelled. Closing it lets the modal call return, so the test sees false instead of
            // waiting for ever.
            if (wizard->isVisible())
                driver::click(wizard->CancelButt);
        });
        return suOpenWizardPage(wizardReportStylePage, input, tag);
    }

    static QStringList entries(const ui::ComboBox& list)
    {
        QStringList texts;
        for (int i = 0; i < list.ListCount(); ++i)
            texts << list.List(i);
        return texts;
    }

    // Adds a star to each marked entry, so one comparison checks both the order and the marks: a
    // marked Price followed by an unmarked Photo reads "Price*", "Photo".
    static QStringList entries(const ui::ListBox& list)
    {
        QStringList texts;
        for (int i = 0; i < list.ListCount(); ++i)
            texts << list.List(i) + (list.Selected(i) ? QStringLiteral("*") : QString());
        return texts;
    }

    static void next(WizardForm& wizard) { driver::click(wizard.NextButt); }
};

TEST_F(ReportStylePageTest, FromThePrintDialogAWalkThroughEveryPageBuildsAGroupedTable)
{
    // Used in two ways: as the number in the suggested name and as the index of the new style.
    // With 3 styles stored, the name ends in 3, the new style sits at index 3 and the count
    // becomes 4.
    const int32_t before = gDatabase.reportStyleCount;
    const bool finished
        = open(QString::number(articleForm), QStringLiteral("noteditor"), [&](WizardForm& wizard) {
              EXPECT_TRUE(wizard.UseWizFrame->isVisible());
              EXPECT_TRUE(wizard.UseWizOpt(1)->Value());
              EXPECT_EQ(wizard.UseWizOpt(1)->Caption(), txGetText(1950, 2));
              EXPECT_EQ(wizard.StepLab->Caption(), QStringLiteral("Step 1 of 5"));
              EXPECT_EQ(wizard.FFCombo->Text(), QStringLiteral("Article"));
              EXPECT_FALSE(wizard.FFCombo->isEnabled()) << "the record type is the print dialog's";
              EXPECT_EQ(wizard.tmpFCombo->Text(), QStringLiteral("Article"));
              EXPECT_TRUE(wizard.tmpFCombo->isEnabled());
              EXPECT_EQ(
                  wizard.tmpNamText->Text(), txGetText(12, 2) + QLatin1Char(' ') + QString::number(before));
              driver::screenshot(&wizard, shot("report-style-0-choice.png"));

              next(wizard);
              EXPECT_TRUE(wizard.tmpFrame(2)->isVisible());
              EXPECT_EQ(entries(*wizard.tmpSelCombo),
                  (QStringList { QStringLiteral("Plain"), QStringLiteral("Bare") }));
              // Each option has its own template list. Going back to the first option must refill
              // the list and select its first entry again, which the Plain check below shows.
              tick(wizard.tmpOpt(1));
              EXPECT_EQ(entries(*wizard.tmpSelCombo), QStringList { QStringLiteral("Cards") });
              tick(wizard.tmpOpt(0));
              EXPECT_EQ(wizard.tmpSelCombo->Text(), QStringLiteral("Plain"));
              driver::screenshot(&wizard, shot("report-style-1-kind.png"));

              next(wizard);
              EXPECT_TRUE(wizard.FormFieldsFrame->isVisible());
              EXPECT_EQ(wizard.FFLab(1)->Caption(), txGetText(1952, 0));
              EXPECT_EQ(entries(*wizard.FFList),
                  (QStringList { QStringLiteral("Name"), QStringLiteral("Price"), QStringLiteral("Notes"),
                      QStringLiteral("Photo"), QStringLiteral("Weight") }));
              // Next is refused while no field is marked: the step stays at 2 and exactly one
              // message appears. The marks are set only afterwards so that this refusal can be
              // seen.
              next(wizard);
              EXPECT_EQ(wizard.StepNow, 2) << "no field marked";
              EXPECT_EQ(takeMessages(), QStringList { txGetText(506, 1) });
              wizard.FFList->setSelected(1, true);
              wizard.FFList->setSelected(0, true);
              wizard.FFList->setListIndex(1);
              // The first click swaps Price with Name and the current entry follows Price to index
              // 0. The second click must then do nothing; had the current entry stayed at 1, it
              // would have swapped the two back.
              driver::click(wizard.FFButt(0));
              driver::click(wizard.FFButt(0));
              EXPECT_EQ(wizard.FFList->ListIndex(), 0) << "the first entry goes no higher";
              wizard.FFList->setListIndex(2);
              // Index 2 is Notes at this point, so moving it down puts Photo before it. The marks
              // on Price and Name are untouched.
              driver::click(wizard.FFButt(1));
              EXPECT_EQ(entries(*wizard.FFList),
                  (QStringList { QStringLiteral("Price*"), QStringLiteral("Name*"), QStringLiteral("Photo"),
                      QStringLiteral("Notes"), QStringLiteral("Weight") }));
              // The stored column takes its field from an id, so an id left behind by a move would
              // give the column the wrong field. The check on the first column after Finish
              // depends on the same pairing.
              EXPECT_EQ(wizard.FFList->ItemData(0), priceField) << "the ids move with the names";
              driver::screenshot(&wizard, shot("report-style-2-fields.png"));

              next(wizard);
              EXPECT_TRUE(wizard.tmpFrame(0)->isVisible());
              driver::screenshot(&wizard, shot("report-style-3-template.png"));

              next(wizard);
              EXPECT_TRUE(wizard.tmpFrame(1)->isVisible());
              EXPECT_TRUE(wizard.tmpWizMorePic(0)->isVisible());
              EXPECT_FALSE(wizard.tmpWizMorePic(1)->isVisible());
              EXPECT_FALSE(wizard.tmpFCombo->isVisible());
              EXPECT_TRUE(wizard.TmpEditCheck->isVisible());
              EXPECT_EQ(wizard.TmpEditCheck->Value(), 0);
              EXPECT_FALSE(wizard.NextButt->isEnabled());
              EXPECT_TRUE(wizard.FinButt->isEnabled());
              // Grouping lists the fields in the record type's order, not in the order just
              // arranged, and ends with an empty entry at index 5 that stands for no grouping.
              EXPECT_EQ(entries(*wizard.tmpGroupCombo),
                  (QStringList { QStringLiteral("Name"), QStringLiteral("Price"), QStringLiteral("Notes"),
                      QStringLiteral("Photo"), QStringLiteral("Weight"), QString() }));
              EXPECT_EQ(entries(*wizard.tmpSubTotalCombo),
                  (QStringList { QStringLiteral("Price"), QStringLiteral("Weight") }));
              EXPECT_FALSE(wizard.tmpCheck(0)->isEnabled());
              driver::choose(wizard.tmpGroupCombo, QStringLiteral("Name"));
              ASSERT_TRUE(wizard.tmpCheck(0)->isEnabled());
              EXPECT_FALSE(wizard.tmpSubTotalCombo->isEnabled());
              tick(wizard.tmpCheck(0));
              EXPECT_TRUE(wizard.tmpSubTotalCombo->isEnabled());
              // Choosing the empty entry must clear the subtotal box as well as disable it. The
              // later tick relies on this, because clicking a box that was still set would switch
              // it off.
              driver::choose(wizard.tmpGroupCombo, 5);
              EXPECT_FALSE(wizard.tmpCheck(0)->isEnabled()) << "no grouping, no subtotal";
              EXPECT_EQ(wizard.tmpCheck(0)->Value(), 0);
              driver::choose(wizard.tmpGroupCombo, QStringLiteral("Name"));
              tick(wizard.tmpCheck(0));
              tick(wizard.tmpCheck(1));
              wizard.tmpNamText->setText(QStringLiteral("Price list"));
              driver::screenshot(&wizard, shot("report-style-4-more.png"));
          });
    ASSERT_TRUE(finished);
    // This must stop the test when no style was added, since the next line reads the array at the
    // old count.
    ASSERT_EQ(gDatabase.reportStyleCount, before + 1);
    const ReportStyle& style = gDatabase.reportStyles[size_t(before)];
    EXPECT_EQ(style.Name, QStringLiteral("Price list"));
    EXPECT_EQ(ParGet(style.Options, QStringLiteral("group_by")), QString::number(nameField));
    const ReportArea& records = styleAreaAt(style, 0);
    // The search gives a negative index when nothing matches. The assertion below comes before the
    // cast to size_t, which would turn -1 into a huge index.
    const int32_t first
        = repFindElementByPar(records, QStringLiteral("specname"), QStringLiteral("column_data"));
    ASSERT_GE(first, 0);
    EXPECT_EQ(
        ParGet(records.Elements[size_t(first)].Props, QStringLiteral("field")), QString::number(priceField));
    EXPECT_EQ(records.Elements[size_t(first)].Left, 100);
    // Price and Name are the marked columns, and only Price is among the entries offered for
    // subtotals, so a single element is expected. Weight could be totalled too but was not marked.
    EXPECT_EQ(repElementsInUse(styleAreaAt(style, 4)), 1) << "the total of the price column";
}

TEST_F(ReportStylePageTest, AnEmptyStyleSkipsToTheLastPageAndBackAndOpensTheDesignerWhenAsked)
{
    std::vector<int32_t> opened;
    // Records the area id instead of opening a designer window. It is set before open() because
    // Finish runs inside that call.
    setPrintAreaEditorWindow([&](int32_t areaId) { opened.push_back(areaId); });
    const int32_t before = gDatabase.reportStyleCount;
    ASSERT_TRUE(open(QString(), QStringLiteral("noteditor"), [&](WizardForm& wizard) {
        tick(wizard.UseWizOpt(0));
        // With the empty style chosen, Next jumps from step 0 straight to step 4, and Back must
        // return to 0 rather than to 3, as the pages between do not apply.
        next(wizard);
        EXPECT_EQ(wizard.StepNow, 4);
        EXPECT_TRUE(wizard.tmpFCombo->isVisible());
        EXPECT_FALSE(wizard.tmpWizMorePic(0)->isVisible());
        EXPECT_FALSE(wizard.tmpWizMorePic(1)->isVisible());
        driver::screenshot(&wizard, shot("report-style-empty.png"));
        driver::click(wizard.BackButt);
        EXPECT_EQ(wizard.StepNow, 0);
        EXPECT_FALSE(wizard.BackButt->isEnabled());
        next(wizard);
        // The empty style takes its record type from this list on the last page. The choice must
        // reach both the style's formid option and the onlyform option of its first area.
        driver::choose(wizard.tmpFCombo, QStringLiteral("Article"));
        tick(wizard.TmpEditCheck);
    }));
    ASSERT_EQ(gDatabase.reportStyleCount, before + 1);
    const ReportStyle& style = gDatabase.reportStyles[size_t(before)];
    EXPECT_EQ(ParGet(style.Options, QStringLiteral("formid")), QString::number(articleForm));
    EXPECT_EQ(ParGet(styleAreaAt(style, 0).Options, QStringLiteral("onlyform")), QStringLiteral("1"));
    // Comparing the whole vector proves that the designer was asked for once only, and for the
    // first area.
    EXPECT_EQ(opened, std::vector<int32_t> { style.AreaIds[0] });
}

TEST_F(ReportStylePageTest, FromTheDesignerTheRecordTypeIsFreeAndNoDesignerIsOffered)
{
    const int32_t before = gDatabase.reportStyleCount;
    EXPECT_FALSE(open(
        QString(), QString(),
        [&](WizardForm& wizard) {
            EXPECT_TRUE(wizard.FFCombo->isEnabled());
            // The box belongs to the last page, so isVisible would be false here in any case.
            // isHidden reads the widget's own state and shows that the box itself was taken away.
            EXPECT_TRUE(wizard.TmpEditCheck->isHidden());
            // A record type without number or formula fields offers no subtotal, whatever the group.
            next(wizard);
            next(wizard);
            driver::choose(wizard.FFCombo, QStringLiteral("Supplier"));
            // Marked after the record type is chosen, as Next on this page refuses to go on
            // without a marked field.
            wizard.FFList->setSelected(0, true);
            next(wizard);
            next(wizard);
            EXPECT_EQ(wizard.tmpSubTotalCombo->ListCount(), 0);
            driver::choose(wizard.tmpGroupCombo, 0);
            EXPECT_FALSE(wizard.tmpCheck(0)->isEnabled());
            EXPECT_FALSE(wizard.TmpEditCheck->isVisible());
        },
        false));
    EXPECT_EQ(gDatabase.reportStyleCount, before);
}

TEST_F(ReportStylePageTest, WithoutTemplatesFinishExplainsAndTheWindowStays)
{
    ASSERT_TRUE(QFile::remove(reportTemplatesPath()));
    const int32_t before = gDatabase.reportStyleCount;
    bool stayed = false;
    EXPECT_FALSE(open(
        QString::number(articleForm), QStringLiteral("noteditor"),
        [&](WizardForm& wizard) {
            EXPECT_EQ(wizard.tmpSelCombo->ListCount(), 0);
            // Marked before the walk so that the fields page lets Next through; the four clicks
            // then lead from step 0 to step 4.
            wizard.FFList->setSelected(0, true);
            for (int step = 1; step <= 4; ++step)
                next(wizard);
            ASSERT_EQ(wizard.StepNow, 4);
            // Finish is clicked inside the callback so that the window can be examined before
            // open() cancels it. Passing false for finish prevents a second click, which would try
            // to build the style again.
            driver::click(wizard.FinButt);
            stayed = wizard.isVisible() && wizard.isEnabled();
        },
        false));
    EXPECT_TRUE(stayed);
    // The list is compared as a whole, so an extra message, a missing one or a changed order
    // fails.
    EXPECT_EQ(takeMessages(), (QStringList { txGetText(1068, 0), txGetText(1951, 4) }));
    EXPECT_EQ(gDatabase.reportStyleCount, before);
}

} // namespace
