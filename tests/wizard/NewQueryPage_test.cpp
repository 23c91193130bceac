// The new-query page: its defaults, the picture of the way of showing results, and the saved
// query Finish appends to the head for each way; Cancel appends nothing.
#include "RuleEditFixture.h"

#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "dialogs/WizardLaunch.h"
#include "forms/MainRecordShow.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "support/QStringPrinting.h"
#include "wizard/WizardForm.h"

#include <gtest/gtest.h>

#include <functional>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

// Drives the new-query page through its real controls and then reads the saved query out of the
// head. SetUp prepares the form and the table styles the page takes its defaults from; open arms
// an answer for the next modal window, shows the page and returns once it has closed. Checks
// inside the lambda therefore see live controls, and checks after open see what was stored. The
// tests take SavedQueryCount before opening the page, because that number is also the slot the new
// query will fill.
class NewQueryPageTest : public RuleEditFixture {
protected:
    void SetUp() override
    {
        RuleEditFixture::SetUp();
        gCurFormIndex = 1; // the supplier form was shown last
        // Two table styles of the supplier form; the first one counts.
        for (const char* name : { "First", "Second" }) {
            // cr_x carries the style's name too, so the finished query shows which of the two
            // styles its keys were copied from.
            QString style = params({ { "ts_id", name }, { "ts_name", name }, { "ts_col_count", "2" }, { "cr_x", name } });
            ParSet(style, QStringLiteral("ts_form_id"), QString::number(supplierForm));
            gDbHead.TableStyles[size_t(gDbHead.TableStyleCount++)] = style;
        }
    }

    // Opens the page; `work` runs in the shown wizard, which finish closes with Finish.
    static bool open(const std::function<void(WizardForm&)>& work, bool finish = true)
    {
        // The answer must be armed before suOpenWizardPage, which comes back only after the modal
        // window has closed. Capturing work by reference holds because open is still running when
        // the answer is called.
        driver::answerNextModal([&, finish](QWidget* window) {
            auto* wizard = qobject_cast<WizardForm*>(window);
            ASSERT_NE(wizard, nullptr);
            work(*wizard);
            driver::click(finish ? wizard->FinButt : wizard->CancelButt);
        });
        QString input;
        QString tag;
        return suOpenWizardPage(wizardNewQueryPage, input, tag);
    }
};

TEST_F(NewQueryPageTest, TheDefaultsNameTheQueryByCountAndChooseTheShownFormAndATable)
{
    const int16_t before = gDatabase.head.SavedQueryCount;
    const bool finished = open([&](WizardForm& wizard) {
        EXPECT_TRUE(wizard.QueryFrame(0)->isVisible());
        EXPECT_EQ(wizard.Caption(), txGetText(1910, 16));
        EXPECT_EQ(wizard.qText(0)->Text(), txGetText(12, 3) + QLatin1Char(' ') + QString::number(before));
        EXPECT_EQ(wizard.qCombo(0)->Text(), QStringLiteral("Supplier"));
        EXPECT_EQ(wizard.qCombo(1)->ListIndex(), 0);
        EXPECT_EQ(wizard.qCombo(1)->ListCount(), 3);
        driver::choose(wizard.qCombo(1), 1);
        const QImage folderView = ui::LoadPicture(gProgram.appPath + QStringLiteral("icons/q1.gif")).picture;
        // Two null pictures would also have equal sizes, so the comparison below proves something
        // only if the file was loaded.
        EXPECT_FALSE(folderView.isNull());
        EXPECT_EQ(wizard.qPic(0)->Picture().size(), folderView.size());
        // Back to the first way: Finish stores the choice current at that moment, and the wndtype
        // check below belongs to way 0.
        driver::choose(wizard.qCombo(1), 0);
        driver::screenshot(&wizard, shot("new-query-page.png"));
    });
    ASSERT_TRUE(finished);
    // With 3 queries before, the default name ends in 3, the new query is SavedQueries[3] and the
    // count becomes 4. A failed count must stop the test, since the next line indexes that slot.
    ASSERT_EQ(gDatabase.head.SavedQueryCount, before + 1);
    const SavedQuery& query = gDatabase.head.SavedQueries[size_t(before)];
    EXPECT_EQ(query.Name, txGetText(12, 3) + QLatin1Char(' ') + QString::number(before));
    EXPECT_EQ(query.FormId, supplierForm);
    EXPECT_EQ(ParGet(query.Params, QStringLiteral("wndtype")), QStringLiteral("1"));
    EXPECT_EQ(ParGet(query.Params, QStringLiteral("refresh_show")), QStringLiteral("1"));
    EXPECT_EQ(ParGet(query.Params, QStringLiteral("ts_name")), QStringLiteral("First"));
    EXPECT_EQ(ParGet(query.Params, QStringLiteral("cr_x")), QStringLiteral("First"));
    EXPECT_NE(ParGet(query.Params, QStringLiteral("ts_id")), QStringLiteral("First")) << "the query keeps its own ids";
    EXPECT_EQ(ParGet(query.Params, QStringLiteral("action")), QStringLiteral("0")) << "the defaults of a new query";
}

TEST_F(NewQueryPageTest, EachWayOfShowingWritesItsKeysAndCancelAddsNothing)
{
    // Way 0 is checked by the test above. Keys in ones must read "1"; keys in absent must be
    // missing altogether, not merely empty.
    const struct {
        int way;
        const char* name;
        QStringList ones;
        QStringList absent;
    } cases[] = {
        { 1, "", { "refresh_show" }, { "wndtype", "nownd", "nomenu", "norecwarn" } },
        { 2, "Quick", { "refresh_show", "nownd", "nomenu", "norecwarn" }, { "wndtype" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        // Read again in each pass, because the pass before has appended a query: from a count of
        // n, way 1 fills slot n and way 2 slot n + 1.
        const int16_t slot = gDatabase.head.SavedQueryCount;
        ASSERT_TRUE(open([&](WizardForm& wizard) {
            driver::choose(wizard.qCombo(0), QStringLiteral("Supplier"));
            driver::choose(wizard.qCombo(1), c.way);
            wizard.qText(0)->setText(QString::fromLatin1(c.name));
        }));
        const SavedQuery& query = gDatabase.head.SavedQueries[size_t(slot)];
        EXPECT_EQ(query.Name, QString::fromLatin1(c.name)) << "an empty name is taken as typed";
        for (const QString& key : c.ones)
            EXPECT_EQ(ParGet(query.Params, key), QStringLiteral("1")) << key;
        for (const QString& key : c.absent) {
            // Called only for gParFound, which tells a missing key from an empty value.
            ParGet(query.Params, key);
            EXPECT_FALSE(gParFound) << key;
        }
    }
    const int16_t count = gDatabase.head.SavedQueryCount;
    // A name is typed first, so that Cancel has a change to discard.
    EXPECT_FALSE(open([](WizardForm& wizard) { wizard.qText(0)->setText(QStringLiteral("Never")); }, false));
    EXPECT_EQ(gDatabase.head.SavedQueryCount, count);
}

} // namespace
