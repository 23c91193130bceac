// The record-input pages of the settings dialog: a settings string loaded, edited and written
// back; a damaged one given safe defaults with the keys the page does not edit kept; another
// record type clearing the quick search and the filter, also after Cancel; a preview refused for
// a default folder outside the top-level folder.
#include "RuleEditFixture.h"

#include "actions/ParValueDescription.h"
#include "base/LanguageTexts.h"
#include "base/TextCodec.h"
#include "common/ParamString.h"
#include "dialogs/OptionsDialogLaunch.h"
#include "options/InputRecordPage.h"
#include "options/OptionsForm.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/RuleSets.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <functional>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

// Runs the record-input settings dialog through its launcher and compares the settings string that
// comes back with the one that went in. Most tests build a string from the fixture's record types
// and folders, pass it to editSettings with a piece of work for the open dialog, and then read
// keys from the result. The string is returned after Cancel too, which lets a test tell changes
// written at once from those that wait for OK. The last test also calls the page's own check
// directly, without showing a dialog.
class InputRecordPageTest : public RuleEditFixture {
protected:
    // Edits the settings with the launcher's kind; `work` runs in the shown dialog and does not
    // close it; ok clicks OK, else Cancel.
    static QString editSettings(const QString& settings, const std::function<void(OptionsForm&, InputRecordPage&)>& work,
        bool ok = true, int16_t kind = 1)
    {
        // Registered before the launcher is called, which blocks until the dialog closes. The
        // references captured here stay valid because the handler runs within that call.
        driver::answerNextModal([&, ok](QWidget* window) {
            auto* form = qobject_cast<OptionsForm*>(window);
            // The assertion returns from the handler alone, so a window of another type is never
            // used as the settings dialog.
            ASSERT_NE(form, nullptr);
            work(*form, *form->inputRecord);
            driver::click(ok ? form->OkButt : form->CancelButt);
        });
        return suEditInputRecordSettings(settings, kind);
    }

    static QString key(const QString& settings, const char* name) { return ParGet(settings, QString::fromLatin1(name)); }

    QString number(int32_t n) const { return QString::number(n); }

    // A filter of the item form: the head rule and the title equal to "Saw".
    RuleSet sawFilter() const
    {
        // Rule 0 keeps its defaults as the head rule and the condition sits at index 1. RuleCount
        // counts both, so it has to match the size of Rules.
        RuleSet filter;
        filter.FormId = itemForm;
        filter.RuleCount = 2;
        filter.Rules.assign(2, Rule {});
        filter.Rules[1].Field = titleField;
        filter.Rules[1].Operator = 3;
        filter.Rules[1].Right = QStringLiteral("1Saw");
        return filter;
    }
};

TEST_F(InputRecordPageTest, ASettingStringIsLoadedEditedAndWrittenBack)
{
    QString settings = params({ { "inputrec_roottop", "3" }, { "inputrec_blocknew", "1" },
        { "inputrec_title_show", "1" }, { "inputrec_title", "Pick a tool" }, { "caller_key", "kept" } });
    ParSet(settings, QStringLiteral("inputrec_formid"), number(itemForm));
    ParSet(settings, QStringLiteral("inputrec_rootid"), number(stock));
    const QString result = editSettings(settings, [&](OptionsForm& form, InputRecordPage& page) {
        EXPECT_EQ(form.Caption(), txGetText(193, 2));
        EXPECT_TRUE(form.HelpButt->isVisible());
        ASSERT_EQ(form.MainTab->TabCount(), 3);
        // Key numbers do not follow tab positions: the second tab is inputrec2 and the third
        // inputrec1. Tabs are selected by position below, counted from 1.
        EXPECT_EQ(form.MainTab->TabKey(1), QStringLiteral("inputrec0"));
        EXPECT_EQ(form.MainTab->TabKey(2), QStringLiteral("inputrec2"));
        EXPECT_EQ(form.MainTab->TabKey(3), QStringLiteral("inputrec1"));
        EXPECT_EQ(page.InputRecCombo->ItemData(page.InputRecCombo->ListIndex()), itemForm);
        EXPECT_TRUE(page.InputRecCombo->isEnabled());
        EXPECT_EQ(page.InputRecCheck(1)->Value(), 1);
        EXPECT_EQ(page.InputRecCheck(6)->Value(), 1);
        // Each text box follows its own check box: the title's is on in the settings, while the
        // comment's is missing and so counts as off.
        EXPECT_TRUE(page.InputRecText(2)->isEnabled());
        EXPECT_EQ(page.InputRecText(2)->Text(), QStringLiteral("Pick a tool"));
        EXPECT_FALSE(page.InputRecText(1)->isEnabled());
        EXPECT_FALSE(page.InputRecButt(0)->isEnabled()) << "no quick search";
        EXPECT_EQ(page.InputRecButt(7)->Caption(), pvDescribeParValue(101, number(stock)));
        EXPECT_EQ(page.InputRecButt(2)->Caption(), txGetText(3400, 0)) << "the filter the set-up made is empty";
        EXPECT_EQ(page.InputRecLab(1)->Caption(), QStringLiteral("???"));
        const char* shots[] = { "input-record-source.png", "input-record-look.png", "input-record-search.png" };
        // Tab positions start at 1 and the array at 0, hence the subtraction: tab 3 is saved as
        // the search picture.
        for (int tab = 1; tab <= 3; ++tab) {
            form.MainTab->setSelectedIndex(tab);
            driver::screenshot(&form, shot(shots[tab - 1]));
        }

        // The tab is selected before a control on it is ticked, as a user would have to do.
        form.MainTab->setSelectedIndex(1);
        tick(page.InputRecCheck(0));
        EXPECT_FALSE(page.InputRecButt(3)->isEnabled()) << "a fixed folder has no top-level folder to choose";
        form.MainTab->setSelectedIndex(3);
        tick(page.InputRecCheck(7));
        form.MainTab->setSelectedIndex(2);
        tick(page.InputRecCheck(5));
        // The comment box was disabled at the start, and ticking check box 5 is what lets the text
        // be typed.
        EXPECT_TRUE(page.InputRecText(1)->isEnabled());
        driver::type(page.InputRecText(1), QStringLiteral("For [Name]"));
        tick(page.InputRecCheck(4));
        EXPECT_TRUE(page.InputRecButt(6)->isEnabled());
    });
    // The page has no control for this key, so it must pass through the edit untouched.
    EXPECT_EQ(key(result, "caller_key"), QStringLiteral("kept"));
    EXPECT_EQ(key(result, "inputrec_formid"), number(itemForm));
    EXPECT_EQ(key(result, "inputrec_rootid"), number(stock));
    EXPECT_EQ(key(result, "inputrec_blockfolder"), QStringLiteral("1"));
    EXPECT_EQ(key(result, "inputrec_blocknew"), QStringLiteral("1"));
    EXPECT_EQ(key(result, "inputrec_one_only"), QStringLiteral("1"));
    EXPECT_EQ(key(result, "inputrec_comment_show"), QStringLiteral("1"));
    EXPECT_EQ(key(result, "inputrec_comment"), QStringLiteral("For [Name]"));
    EXPECT_EQ(key(result, "inputrec_title"), QStringLiteral("Pick a tool"));
    // The input had no such key; the page writes an explicit 0 for a box left unticked.
    EXPECT_EQ(key(result, "inputrec_allowquery"), QStringLiteral("0"));
    EXPECT_EQ(key(result, "inputrec_ts_use"), QStringLiteral("1"));
    // The table style is a settings string inside a settings string, so it is decoded before its
    // own keys can be read. The input held none, so the dialog made it.
    EXPECT_EQ(ParGetNum(txDecodeString(key(result, "inputrec_ts")), QStringLiteral("ts_form_id")), itemForm)
        << "a table style made for the record type";
}

TEST_F(InputRecordPageTest, ADamagedStringGetsSafeDefaultsAndKeepsTheKeysThePageDoesNotEdit)
{
    const QString whole = frRuleSetToText(sawFilter());
    // Each value is damaged in its own way: an id no record type has, a word in place of a number,
    // and flags that are neither 0 nor 1.
    QString settings = params({ { "inputrec_formid", "88888" }, { "inputrec_rootid", "banana" },
        { "inputrec_roottop", "x" }, { "inputrec_blocknew", "7" }, { "inputrec_comment_show", "yes" },
        { "rel_field", "5" }, { "caller_key", "kept" } });
    // The relation's record type and folder are valid and serve as the fallback for the two
    // damaged ids.
    ParSet(settings, QStringLiteral("rel_rectype"), number(supplierForm));
    ParSet(settings, QStringLiteral("rel_root"), number(tools));
    // Losing its last three characters is enough to make the rule set unreadable.
    ParSet(settings, QStringLiteral("inputrec_ruleset"), whole.left(whole.size() - 3));
    const QString result = editSettings(settings, [&](OptionsForm&, InputRecordPage& page) {
        EXPECT_EQ(page.InputRecCombo->ItemData(page.InputRecCombo->ListIndex()), supplierForm);
        // The buttons keep the folder ids in their tags, which can be checked without depending on
        // caption texts.
        EXPECT_EQ(page.InputRecButt(3)->Tag(), QStringLiteral("3"));
        EXPECT_EQ(page.InputRecButt(7)->Tag(), number(tools));
        // The stored 7 ticks the box and goes back as 1, while "yes" leaves its box clear and goes
        // back as 0.
        EXPECT_EQ(page.InputRecCheck(1)->Value(), 1);
        EXPECT_EQ(page.InputRecCheck(5)->Value(), 0);
    });
    EXPECT_EQ(key(result, "inputrec_formid"), number(supplierForm)) << "a record type that is gone: the relation's";
    EXPECT_EQ(key(result, "inputrec_rootid"), number(tools)) << "a folder that is none: the relation's";
    EXPECT_EQ(key(result, "inputrec_roottop"), QStringLiteral("3"));
    EXPECT_EQ(key(result, "inputrec_blocknew"), QStringLiteral("1"));
    EXPECT_EQ(key(result, "inputrec_comment_show"), QStringLiteral("0"));
    // The expected empty filter carries the supplier form's id, since a new filter belongs to the
    // record type that was fallen back to.
    RuleSet empty;
    empty.FormId = supplierForm;
    EXPECT_EQ(key(result, "inputrec_ruleset"), frRuleSetToText(empty)) << "a filter that does not read starts empty";
    for (const char* kept : { "rel_field", "caller_key" })
        EXPECT_FALSE(key(result, kept).isEmpty()) << kept;
    EXPECT_EQ(key(result, "rel_rectype"), number(supplierForm));
}

TEST_F(InputRecordPageTest, AnotherRecordTypeClearsTheQuickSearchAndTheFilterAlsoAfterCancel)
{
    const SavedQuery& query = gDatabase.head.SavedQueries[0];
    // The stored query must belong to the item form, or the dialog would not start with a quick
    // search that fits its record type.
    ASSERT_EQ(query.FormId, itemForm);
    const RuleSet filter = sawFilter();
    QString settings = params({ { "inputrec_allowquery", "1" } });
    ParSet(settings, QStringLiteral("inputrec_formid"), number(itemForm));
    ParSet(settings, QStringLiteral("inputrec_rootid"), number(stock));
    ParSet(settings, QStringLiteral("inputrec_query_id"), number(query.Id));
    ParSet(settings, QStringLiteral("inputrec_ruleset"), frRuleSetToText(filter));
    const QString result = editSettings(
        settings,
        [&](OptionsForm& form, InputRecordPage& page) {
            EXPECT_EQ(page.InputRecCheck(2)->Value(), 1);
            EXPECT_EQ(page.InputRecLab(1)->Caption(), query.Name);
            EXPECT_TRUE(page.InputRecButt(0)->isEnabled());
            // Shows that the filter was loaded, so that the empty caption after the change proves
            // a reset.
            EXPECT_NE(page.InputRecButt(2)->Caption(), txGetText(3400, 0));
            // This one choice causes the four changes checked next: quick search off, its button
            // disabled, its name gone and the filter empty.
            driver::choose(page.InputRecCombo, QStringLiteral("Supplier"));
            EXPECT_EQ(page.InputRecCheck(2)->Value(), 0);
            EXPECT_FALSE(page.InputRecButt(0)->isEnabled());
            EXPECT_EQ(page.InputRecLab(1)->Caption(), QStringLiteral("???"));
            EXPECT_EQ(page.InputRecButt(2)->Caption(), txGetText(3400, 0));
            form.MainTab->setSelectedIndex(2);
            // Ticked as a contrast to the record type: this change waits for OK and must be lost
            // on Cancel.
            tick(page.InputRecCheck(6));
        },
        false);
    // The record type and both quick-search keys are changed even though the dialog was cancelled,
    // so a caller cannot take Cancel to mean an unchanged string.
    EXPECT_EQ(key(result, "inputrec_formid"), number(supplierForm));
    EXPECT_EQ(key(result, "inputrec_allowquery"), QStringLiteral("0"));
    EXPECT_EQ(key(result, "inputrec_query_id"), QStringLiteral("0"));
    EXPECT_EQ(key(result, "inputrec_ruleset"), frRuleSetToText(filter)) << "the reset filter is not applied";
    EXPECT_TRUE(key(result, "inputrec_title_show").isEmpty()) << "nor are the check boxes";

    // A launcher that fixes the record type: the list cannot be changed.
    editSettings(result, [](OptionsForm&, InputRecordPage& page) { EXPECT_FALSE(page.InputRecCombo->isEnabled()); },
        false, 0);
}

TEST_F(InputRecordPageTest, APreviewOfADefaultFolderOutsideTheTopLevelFolderIsRefused)
{
    QString settings;
    ParSet(settings, QStringLiteral("inputrec_formid"), number(itemForm));
    ParSet(settings, QStringLiteral("inputrec_rootid"), number(stock));
    // The default folder is stock while the top-level folder is tools, and stock does not lie
    // within tools.
    ParSet(settings, QStringLiteral("inputrec_roottop"), number(tools));
    // Empties the message list first, so that the comparison below sees only what the preview
    // reports.
    takeMessages();
    editSettings(settings, [](OptionsForm&, InputRecordPage& page) { driver::click(page.InputRecButt(1)); });
    EXPECT_EQ(takeMessages(), QStringList { txGetText(4750, 3) });

    // A second string whose default folder is allowed under its top-level folder, leaving only the
    // empty folder to report.
    QString check = settings;
    ParSet(check, QStringLiteral("inputrec_roottop"), QStringLiteral("3"));
    ParSet(check, QStringLiteral("inputrec_rootid"), number(tools));
    // The page is reached through a form that is never shown, because TestInputRec judges the
    // string passed to it.
    OptionsForm form;
    InputRecordPage& page = *form.inputRecord;
    // The second argument silences the check. The result is true both times, and only the call
    // with false leaves a message.
    EXPECT_TRUE(page.TestInputRec(check, true));
    EXPECT_TRUE(takeMessages().isEmpty()) << "an empty folder only warns, and not when silent";
    EXPECT_TRUE(page.TestInputRec(check, false));
    EXPECT_EQ(takeMessages(), QStringList { txGetText(4750, 1) });
}

} // namespace
