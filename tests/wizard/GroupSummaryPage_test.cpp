// The group-summaries page: what its set-up shows and writes, each change written at once, the
// query totals' group and the opener's string kept after Cancel.
#include "common/ParamString.h"
#include "dialogs/WizardLaunch.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/FormDef.h"
#include "support/DatabaseFixture.h"
#include "support/QStringPrinting.h"
#include "wizard/GroupSummaryPage.h"
#include "wizard/WizardForm.h"
#include "wizard/WizardWindow.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

// Drives the group-summaries page against a database holding one small record type and checks what
// ends up in gWizGroupCalcPar, the global settings string that the page reads and writes. A test
// fills that string first, then opens the page for a group, changes controls through the driver
// and reads single keys back. A row's keys join the group, a letter and the row number: f for the
// field, o for the operation, t for the title. The last test goes through the modal launcher
// instead, where the opener decides whether to keep the string.
class GroupSummaryPageTest : public DatabaseFixture {
protected:
    GroupSummaryPageTest()
        : DatabaseFixture(Start::FolderTree)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        installWizardWindow();
        // The post-increment gives the old count as the index of the new slot and raises the
        // stored count in the same step.
        FormDef& form = formAt(int16_t(gDatabase.head.FormCount++));
        form = FormDef {};
        form.Id = 1;
        form.Name = QStringLiteral("Stock");
        // These ids are what the f keys store, so 12 in a settings string means the field
        // "Amount".
        for (const auto& [id, name] : { std::pair { 11, "Kind" }, std::pair { 12, "Amount" }, std::pair { 13, "Shelf" } }) {
            ElementDef element;
            element.Id = id;
            element.Kind = ElText;
            element.Name = QString::fromLatin1(name);
            form.Elements.push_back(element);
        }
        form.ElementCount = int16_t(form.Elements.size());
    }

    // A window of its own opened at the page for the group, shown without waiting.
    static std::unique_ptr<WizardForm> openPage(int16_t group)
    {
        auto form = std::make_unique<WizardForm>();
        form->load();
        // The group and the page number in the tag are in place before the text changes and the
        // window shows, so whatever these two start finds both.
        form->tsGroupI = group;
        form->actText->setTag(QString::number(wizardSummaryPage));
        form->actText->setText(QStringLiteral("stamp"));
        form->Show();
        driver::runEvents();
        return form;
    }

    // Reads the global string as it stands now, not a control, so a test sees a write while the
    // window is still open.
    static QString key(const char* name) { return ParGet(gWizGroupCalcPar, QString::fromLatin1(name)); }
};

} // namespace

TEST_F(GroupSummaryPageTest, TheSetUpShowsTheStoredRowsAndWritesEveryRowsOperation)
{
    // Read ts_grcalc1f2=12 as group 1, row 2, field "Amount". The last key belongs to group 0 and
    // must not show on this page.
    gWizGroupCalcPar = params({ { "ts_form_id", "1" }, { "ts_grcalc1f2", "12" }, { "ts_grcalc1o2", "3" },
        { "ts_grcalc1t2", "Least" }, { "ts_grcalc1o4", "9" }, { "ts_gr_no_footer1", "1" }, { "ts_grcalc0f0", "11" } });
    auto form = openPage(1);
    EXPECT_TRUE(form->GroupFrame->Visible());
    EXPECT_EQ(form->Caption(), QStringLiteral("Group summaries"));
    EXPECT_EQ(form->GroupFieldCombo(2)->Text(), QStringLiteral("Amount"));
    EXPECT_EQ(form->GroupOpCombo(2)->Text(), QStringLiteral("Minimum"));
    EXPECT_EQ(form->GroupTitleText(2)->Text(), QStringLiteral("Least"));
    EXPECT_EQ(form->GroupFieldCombo(0)->ListIndex(), -1) << "another level's field is not this one's";
    EXPECT_EQ(form->GroupFieldCombo(0)->ListCount(), 4) << "three fields and the blank entry";
    // The blank entry comes last, after indexes 0 to 2, and carries 0, the value written when a
    // row is cleared.
    EXPECT_EQ(form->GroupFieldCombo(0)->ItemData(3), 0);
    EXPECT_EQ(form->GroupOpCombo(0)->Text(), QStringLiteral("Sum"));
    EXPECT_EQ(form->GroupOpCombo(4)->Text(), QStringLiteral("Sum")) << "an operation the list lacks shows as a sum";
    EXPECT_TRUE(form->GroupTitleText(0)->Text().isEmpty());
    EXPECT_EQ(form->GroupCheck->Value(), 1);
    EXPECT_TRUE(form->GroupCheck->isVisibleTo(form.get()));

    EXPECT_EQ(key("ts_grcalc1f2"), QStringLiteral("12"));
    EXPECT_EQ(key("ts_grcalc1o2"), QStringLiteral("3"));
    // No control has been touched yet, so these zeros come from the set-up alone. Row 4 held 9 and
    // is now stored as the sum it shows.
    for (const char* op : { "ts_grcalc1o0", "ts_grcalc1o1", "ts_grcalc1o3", "ts_grcalc1o4", "ts_grcalc1o5" })
        EXPECT_EQ(key(op), QStringLiteral("0")) << op;
    EXPECT_TRUE(key("ts_grcalc1f0").isEmpty()) << "a row without a stored field gets no field key";

    const QString shots = QStringLiteral(KORVA_SCREENSHOT_DIR);
    QDir().mkpath(shots);
    // The first row is filled for the picture only, after the key checks, so that it cannot affect
    // them.
    form->GroupFieldCombo(0)->setListIndex(0);
    form->GroupTitleText(0)->setText(QStringLiteral("Total: "));
    EXPECT_FALSE(driver::screenshot(form.get(), shots + QStringLiteral("/group-summaries-page.png")).isEmpty());
    form->Hide();
}

TEST_F(GroupSummaryPageTest, EachChangeIsWrittenAtOnce)
{
    // Row 3 starts with a field and the check box starts ticked, so that clearing each one below
    // is a real change.
    gWizGroupCalcPar = params({ { "ts_form_id", "1" }, { "ts_grcalc0f3", "13" }, { "ts_gr_no_footer0", "1" } });
    auto form = openPage(0);
    driver::choose(form->GroupFieldCombo(0), QStringLiteral("Kind"));
    EXPECT_EQ(key("ts_grcalc0f0"), QStringLiteral("11"));
    driver::choose(form->GroupOpCombo(0), QStringLiteral("Count of records"));
    EXPECT_EQ(key("ts_grcalc0o0"), QStringLiteral("2"));
    // The apostrophe and the trailing space must both come back unchanged from the settings
    // string.
    driver::type(form->GroupTitleText(0), QStringLiteral("It's "));
    EXPECT_EQ(key("ts_grcalc0t0"), QStringLiteral("It's "));
    // Index 3 is the blank entry behind the three fields. The key stays in the string with 0
    // instead of 13.
    driver::choose(form->GroupFieldCombo(3), 3);
    EXPECT_EQ(key("ts_grcalc0f3"), QStringLiteral("0")) << "the blank entry removes the summary";
    driver::click(form->GroupCheck);
    EXPECT_EQ(key("ts_gr_no_footer0"), QStringLiteral("0"));
    form->Hide();
}

TEST_F(GroupSummaryPageTest, QueryTotalsKeyTheirRowsBy77WithoutTheHeaderChoice)
{
    gWizGroupCalcPar = params({ { "ts_form_id", "1" }, { "ts_grcalc77f1", "12" } });
    auto totals = openPage(77);
    EXPECT_EQ(totals->GroupFieldCombo(1)->Text(), QStringLiteral("Amount"));
    EXPECT_FALSE(totals->GroupCheck->isVisibleTo(totals.get()));
    driver::choose(totals->GroupOpCombo(1), QStringLiteral("Maximum"));
    EXPECT_EQ(key("ts_grcalc77o1"), QStringLiteral("4"));
    totals->Hide();

    gWizGroupCalcPar = params({ { "ts_form_id", "99" } });
    auto unknown = openPage(0);
    EXPECT_EQ(unknown->GroupFieldCombo(0)->ListCount(), 1) << "a record type that is gone offers the blank entry only";
    unknown->Hide();
}

TEST_F(GroupSummaryPageTest, TheOpenerTakesTheStringBackOnlyAfterFinish)
{
    const QString stored = params({ { "ts_form_id", "1" }, { "ts_grcalc0f0", "12" } });
    // Plays the opener: it lends its string to the global and takes it back only when the launcher
    // returns true.
    const auto open = [&](bool finish) {
        QString style = stored;
        gWizGroupCalcPar = style;
        QString input = QStringLiteral("0");
        QString tag;
        // The answer is registered before the launch, because the launcher returns only once the
        // modal window has been answered.
        driver::answerNextModal([finish](QWidget* w) {
            auto* form = static_cast<WizardForm*>(w);
            driver::type(form->GroupTitleText(0), QStringLiteral("Sum: "));
            driver::click(finish ? form->FinButt : form->CancelButt);
        });
        if (suOpenWizardPage(wizardSummaryPage, input, tag))
            style = gWizGroupCalcPar;
        return style;
    };
    // The whole string is compared, so neither the typed title nor the operations written by the
    // set-up may reach the opener after Cancel.
    EXPECT_EQ(open(false), stored);
    EXPECT_EQ(ParGet(open(true), QStringLiteral("ts_grcalc0t0")), QStringLiteral("Sum: "));
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}
