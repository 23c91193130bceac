// The report-style pages of the settings dialog through their launcher: what the pages show of a
// style, what each control writes, OK storing (margins in twips, the final grouping, one default
// style a record type) and Cancel leaving the style as it was.
#include "base/LanguageTexts.h"
#include "base/MeasureUnits.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dialogs/ReportStyleOptionsLaunch.h"
#include "options/OptionsForm.h"
#include "options/OptionsWindow.h"
#include "options/ReportStylePage.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/testing/Driver.h"
#include "report/Printers.h"
#include "store/Database.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/RecordSort.h"
#include "store/ReportAreas.h"
#include "store/ReportModel.h"
#include "support/DatabaseFixture.h"
#include "support/QStringPrinting.h"

#include <QDir>
#include <QPrintDialog>

#include <gtest/gtest.h>

#include <functional>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

// Drives the report-style dialog against a new database prepared with two styles and a second
// field to group by. Each editing test passes its steps to edit(), which queues them for the next
// modal window and then calls the launcher, so the steps run while that call is waiting. Inside
// the dialog the tests read the working options, and after it closes they read the stored options
// of the database. The steps have to end with OK or Cancel, since that is what lets the launcher
// return.
class ReportStylePageTest : public DatabaseFixture {
protected:
    ReportStylePageTest()
        : DatabaseFixture(Start::NewDatabase)
    {
    }
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        installOptionsDialogWindow();
        // The margin numbers in the tests depend on this unit: 567 twips to the centimetre, so a
        // stored 567 is shown as 1.
        gProgram.measureUnit = 0; // centimetres
        formId = formIdAt(0);
        // A second field to group by: a copy of the main field under its own id.
        FormDef& form = formAt(0);
        for (const ElementDef& element : form.Elements)
            if (element.Id == form.MainFieldId)
                secondField = element;
        // The copy takes the form's next free id and moves the counter on, so the two fields can
        // be told apart when one is chosen for grouping.
        secondField.Id = form.NextElementId++;
        secondField.Name = QStringLiteral("City");
        // The new field goes in right after the elements in use, at position ElementCount, and the
        // count is raised afterwards. Raising it first would put the insertion point one place too
        // far.
        form.Elements.insert(form.Elements.begin() + form.ElementCount, secondField);
        ++form.ElementCount;
        repCreateReportStyle(formId, QStringLiteral("Plain"));
        repCreateReportStyle(formId, QStringLiteral("Other"));
        // Both styles were just added at the end, so with a count of 5 Plain is at index 3 and
        // Other at index 4.
        plain = gDatabase.reportStyleCount - 2;
        other = gDatabase.reportStyleCount - 1;
        ParSet(
            gDatabase.reportStyles[size_t(plain)].Options, QStringLiteral("margin0"), QStringLiteral("567"));
        ParSet(gDatabase.reportStyles[size_t(plain)].Options, QStringLiteral("col_n"), QStringLiteral("2"));
        // Other starts as the default style, which lets the tests see whether making Plain the
        // default takes the mark away from it.
        ParSet(gDatabase.reportStyles[size_t(other)].Options, QStringLiteral("use_by_default"),
            QStringLiteral("1"));
    }
    void TearDown() override
    {
        // Problems are collected before the base fixture is taken down, and joined so that a
        // failure prints them all.
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
        DatabaseFixture::TearDown();
    }

    // Edits the style through the launcher; `work` runs in the shown dialog and closes it.
    static bool edit(
        int32_t styleIndex, int16_t tab, const std::function<void(OptionsForm&, ReportStylePage&)>& work)
    {
        // The handler must be queued before the launcher is called, because that call does not
        // return until the dialog is closed. The two asserts leave the handler alone, not the test
        // that called edit().
        driver::answerNextModal([work](QWidget* w) {
            auto* dialog = qobject_cast<OptionsForm*>(w);
            ASSERT_NE(dialog, nullptr);
            work(*dialog, *dialog->reportStyle);
        });
        // The result tells OK from Cancel: true after OK, and false after Cancel or for a style
        // index that does not exist.
        return suShowReportStyleOptions(styleIndex, tab);
    }
    static QString option(int32_t styleIndex, const char* key)
    {
        return ParGet(gDatabase.reportStyles[size_t(styleIndex)].Options, QString::fromLatin1(key));
    }
    static QString working(const OptionsForm& dialog, const char* key)
    {
        // Reads the dialog's own copy of the options, which changes as controls are used. The
        // stored options, read by option(), follow at OK.
        return ParGet(dialog.prnTmpSS, QString::fromLatin1(key));
    }

    int32_t formId = 0;
    ElementDef secondField;
    int32_t plain = 0;
    int32_t other = 0;
};

TEST_F(ReportStylePageTest, OkStoresTheNameGroupingColumnsMarginsAndOneDefaultStyle)
{
    // Declared outside the handler because the id picked in the dialog is compared with the stored
    // option after it closes.
    int32_t groupField = 0;
    const bool confirmed = edit(plain, 1, [&](OptionsForm& dialog, ReportStylePage& page) {
        EXPECT_EQ(dialog.Caption(), glFillPlaceholder(txGetText(1550, 1), QStringLiteral("Plain")));
        // Tab keys are counted from 1, so three tabs have keys 1 to 3. The count is asserted first
        // because the keys are read by position.
        ASSERT_EQ(dialog.MainTab->TabCount(), 3);
        EXPECT_EQ(dialog.MainTab->TabKey(1), QStringLiteral("rs_gen"));
        EXPECT_EQ(dialog.MainTab->TabKey(2), QStringLiteral("rs_lay"));
        EXPECT_EQ(dialog.MainTab->TabKey(3), QStringLiteral("rs_prn"));
        EXPECT_EQ(dialog.selectedTabKey(), QStringLiteral("rs_gen"));
        EXPECT_FALSE(dialog.ApplyButt->isEnabled());
        // Filling the group list changed neither the grouping nor the sort.
        EXPECT_EQ(working(dialog, "group_by"), option(plain, "group_by"));
        EXPECT_EQ(working(dialog, "sort"), option(plain, "sort"));
        // Entry 1 is chosen further down, so the list needs at least two entries: the main field
        // and the copy added in SetUp.
        ASSERT_GE(page.prnGroupCombo->ListCount(), 2);
        EXPECT_EQ(page.prnGroupCombo->ListIndex(), 0);
        EXPECT_FALSE(page.prnGroupCombo->isEnabled());
        // The stored 567 twips appear converted, 567 / 567 = 1 cm.
        EXPECT_EQ(page.marText(0)->Text(), QStringLiteral("1"));
        EXPECT_EQ(page.marLab(0)->Caption(), txGetText(1562, 1) + QStringLiteral(" (") + glUnitName() + u')');
        // The list index equals the stored col_n, which SetUp set to 2.
        EXPECT_EQ(page.RSColCombo->ListIndex(), 2);

        page.RSText->setText(QStringLiteral("Renamed"));
        page.RSGroupCheck->setValue(1);
        EXPECT_TRUE(page.prnGroupCombo->isEnabled());
        page.prnGroupCombo->setListIndex(1);
        // The item data holds the field id, and that id, not the list position, is what group_by
        // stores.
        groupField = page.prnGroupCombo->ItemData(1);
        EXPECT_EQ(working(dialog, "group_by"), QString::number(groupField));
        EXPECT_EQ(neParseSortSpec(working(dialog, "sort")).FieldIds[0], groupField)
            << "the group field sorts first";
        EXPECT_EQ(page.RSSortCheck->Value(), 1) << "grouping turns sorting on";
        page.RSGroupBreakCheck->setValue(1);
        page.RSDefCheck->setValue(1);
        page.TitleCheck->setValue(1);
        // Switching on and off again must leave an explicit "0" in the working options.
        page.TitleCheck->setValue(0);
        EXPECT_EQ(working(dialog, "title_as_front"), QStringLiteral("0")) << "not an absent key";

        page.RSColCombo->setListIndex(3);
        page.ColOpt(1)->setValue(true);
        EXPECT_EQ(working(dialog, "col_n"), QStringLiteral("3"));
        EXPECT_EQ(working(dialog, "col_order"), QStringLiteral("1"));

        page.marText(0)->setText(QStringLiteral("2.5"));
        EXPECT_EQ(working(dialog, "margin0"), QStringLiteral("2.5")) << "the unit while the dialog is open";
        // 250 is above the upper limit, so the box puts 100 in its place.
        page.marText(3)->setText(QStringLiteral("250"));
        EXPECT_EQ(page.marText(3)->Text(), QStringLiteral("100"));

        page.prnInfoButt->click();
        EXPECT_TRUE(page.prnInfoText->Text().contains(repPrinterName(currentPrinter())));
        EXPECT_TRUE(page.prnInfoText->Text().contains(QStringLiteral("dpi")));

        // The folder has to exist before the first picture is saved into it.
        QDir().mkpath(QStringLiteral(KORVA_SCREENSHOT_DIR));
        const char* shots[]
            = { "/report-style-general.png", "/report-style-layout.png", "/report-style-printer.png" };
        // Tabs count from 1 and the file names from 0, hence tab - 1: tab 3 is saved under
        // shots[2].
        for (int tab = 1; tab <= 3; ++tab) {
            dialog.MainTab->setSelectedIndex(tab);
            driver::screenshot(&dialog, QStringLiteral(KORVA_SCREENSHOT_DIR) + QLatin1String(shots[tab - 1]));
        }
        dialog.OkButt->click();
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(gDatabase.reportStyles[size_t(plain)].Name, QStringLiteral("Renamed"));
    EXPECT_EQ(option(plain, "margin0"), QStringLiteral("1417.5")) << "2.5 cm in twips";
    // The limited value is what gets stored: 100 cm x 567 = 56700 twips, not the 250 that was
    // typed.
    EXPECT_EQ(option(plain, "margin3"), QStringLiteral("56700"));
    EXPECT_EQ(option(plain, "group_by"), QString::number(groupField));
    EXPECT_EQ(option(plain, "sort_on"), QStringLiteral("1"));
    EXPECT_EQ(option(plain, "each_group_on_new_page"), QStringLiteral("1"));
    EXPECT_EQ(option(plain, "col_n"), QStringLiteral("3"));
    EXPECT_EQ(option(plain, "col_order"), QStringLiteral("1"));
    EXPECT_EQ(option(plain, "use_by_default"), QStringLiteral("1"));
    EXPECT_EQ(option(other, "use_by_default"), QStringLiteral("0")) << "one default style a record type";
    EXPECT_EQ(option(plain, "formid"), QString::number(formId));
}

TEST_F(ReportStylePageTest, OneRecordPerPageTurnsTheColumnsOffAndBackOnAtOneColumn)
{
    edit(plain, 2, [&](OptionsForm& dialog, ReportStylePage& page) {
        EXPECT_EQ(dialog.selectedTabKey(), QStringLiteral("rs_lay"));
        page.OneRecPageCheck->setValue(1);
        EXPECT_EQ(working(dialog, "one_rec_per_page"), QStringLiteral("1"));
        EXPECT_FALSE(page.RSColCombo->isEnabled());
        EXPECT_FALSE(page.ColOpt(0)->isEnabled());
        // The working options still hold the 2 from SetUp, although the column controls are
        // disabled.
        EXPECT_EQ(working(dialog, "col_n"), QStringLiteral("2")) << "kept while switched off";
        page.OneRecPageCheck->setValue(0);
        EXPECT_TRUE(page.RSColCombo->isEnabled());
        EXPECT_TRUE(page.ColOpt(1)->isEnabled());
        // Switching back does not restore the earlier 2. The list returns to its first entry and
        // col_n becomes 0, which is also what OK stores.
        EXPECT_EQ(page.RSColCombo->ListIndex(), 0);
        EXPECT_EQ(working(dialog, "col_n"), QStringLiteral("0"));
        dialog.OkButt->click();
    });
    EXPECT_EQ(option(plain, "one_rec_per_page"), QStringLiteral("0"));
    EXPECT_EQ(option(plain, "col_n"), QStringLiteral("0"));
}

TEST_F(ReportStylePageTest, CancelLeavesTheStyleAsItWasAfterAPrinterChoice)
{
    // A full copy taken before the dialog opens, so later changes to the stored style cannot reach
    // it.
    const ReportStyle before = gDatabase.reportStyles[size_t(plain)];
    const QString otherBefore = gDatabase.reportStyles[size_t(other)].Options;
    const bool confirmed = edit(plain, 3, [&](OptionsForm& dialog, ReportStylePage& page) {
        EXPECT_EQ(dialog.selectedTabKey(), QStringLiteral("rs_prn"));
        page.RSText->setText(QStringLiteral("Changed"));
        // Making this style the default would affect the other style at OK, which is why the other
        // style's options are compared as well.
        page.RSDefCheck->setValue(1);
        page.marText(1)->setText(QStringLiteral("3"));
        // The printer set-up is a second modal window opened from inside the first, so its handler
        // is queued here, just before the click that opens it.
        driver::answerNextModal([](QWidget* w) {
            auto* setup = qobject_cast<QPrintDialog*>(w);
            ASSERT_NE(setup, nullptr);
            setup->accept();
        });
        page.PrinterButt->click();
        // Accepting the set-up writes the printer name into the working options at once. The
        // Cancel below must still keep it out of the stored style.
        EXPECT_EQ(working(dialog, "prn_name"), repPrinterName(currentPrinter())) << "the set-up's choice";
        EXPECT_FALSE(page.prnInfoText->Text().isEmpty()) << "the information follows the set-up";
        dialog.CancelButt->click();
    });
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(gDatabase.reportStyles[size_t(plain)].Name, before.Name);
    EXPECT_EQ(gDatabase.reportStyles[size_t(plain)].Options, before.Options);
    EXPECT_EQ(gDatabase.reportStyles[size_t(other)].Options, otherBefore);
}

TEST_F(ReportStylePageTest, AStyleThatIsNotThereOpensNothing)
{
    // Valid indexes run from 0 to the count less one, so the count itself is the first index past
    // the end, and -1 lies just before the start. No handler is queued, as no dialog should
    // appear.
    EXPECT_FALSE(suShowReportStyleOptions(gDatabase.reportStyleCount, 1));
    EXPECT_FALSE(suShowReportStyleOptions(-1, 1));
}

} // namespace
