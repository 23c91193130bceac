// The colour-rule list in its owner's parameter string, and its page: adding, editing,
// recolouring, deleting and scrolling rules, one colour only, Cancel, and damaged lists.
#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dialogs/DialogsState.h"
#include "dialogs/RuleEditLaunch.h"
#include "dialogs/RuleSetEditLaunch.h"
#include "dialogs/WizardLaunch.h"
#include "options/ColourRuleList.h"
#include "options/ColourRulesPage.h"
#include "options/OptionsForm.h"
#include "options/OptionsWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/testing/Driver.h"
#include "store/FormLookups.h"
#include "store/RuleSets.h"
#include "support/DatabaseFixture.h"
#include "support/QStringPrinting.h"

#include <QColorDialog>

#include <gtest/gtest.h>

#include <functional>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

// The id goes into the keys as text, giving names such as cr_7_n. Adding a rule is later expected
// to start its condition on field 7, so this id and that number have to change together.
const QString listId = QStringLiteral("7");

QString key(const char* name, int32_t index)
{
    // The name comes before the index: key("rule", 0) gives cr_7_rule0. The count's key has no
    // index, so the tests build it with colourRuleKey directly.
    return colourRuleKey(listId, QLatin1String(name), index);
}

// A rule-set text with the comment line and one condition on the field.
QString ruleText(int32_t formId, const QString& right)
{
    // The comment line goes in first, so the condition sits at Rules[1], the place the tests read
    // and change. RuleCount is set by hand and has to match the number of entries in Rules.
    RuleSet set;
    set.FormId = formId;
    Rule comment;
    ParSet(comment.Params, QStringLiteral("comment"), QStringLiteral("1"));
    Rule condition;
    condition.Field = 7;
    condition.Right = right;
    set.Rules = { comment, condition };
    set.RuleCount = 2;
    return frRuleSetToText(set);
}

// A list of count rules, rule i with the condition "0" + i.
QString listOf(int count)
{
    // Rules are appended in order, so the index handed over equals the number of rules already
    // there and the stored count grows with it. listOf(6) holds the conditions "00" to "05".
    QString par;
    for (int i = 0; i < count; ++i)
        appendColourRule(par, listId, i, ruleText(1, QStringLiteral("0%1").arg(i)));
    return par;
}

// Runs the page against a new database with the single-rule editor replaced by a function, so
// adding a rule needs no second window to be answered. Tests that open the rule-set editor put in
// their own function for it.
class ColourRules : public DatabaseFixture {
protected:
    ColourRules()
        : DatabaseFixture(Start::NewDatabase)
    {
    }
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        installOptionsDialogWindow();
        // The single-rule editor answers a condition on the field it was given.
        setWizardWindow([](int16_t, QString&, QString&) {
            // Only Right is changed. Field keeps what the page put there before the call, so a
            // test can still read it from gDialogsState after the click.
            gDialogsState.wizardRule.Right = QStringLiteral("0new");
            return true;
        });
    }
    void TearDown() override
    {
        // The window functions are set through free functions and not kept in the fixture, so they
        // are emptied here to keep one test's lambda from answering in the next.
        setWizardWindow({});
        setRuleSetEditorWindow({});
        // A problem noted by the driver fails the test even if the checks in its body passed.
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
        DatabaseFixture::TearDown();
    }

    // Edits the list through the launcher; `work` runs in the shown page and closes it.
    static bool edit(QString& par, bool oneColour, const std::function<void(OptionsForm&, ColourRulesPage&)>& work)
    {
        // The answer has to be set before the launcher is called, because the launcher returns
        // only after the dialog has closed. A failed ASSERT in here leaves the lambda, not the
        // test that called edit.
        driver::answerNextModal([work](QWidget* w) {
            auto* dialog = qobject_cast<OptionsForm*>(w);
            ASSERT_NE(dialog, nullptr);
            work(*dialog, *dialog->colourRules);
        });
        // On OK the launcher changes par itself and returns true; on Cancel it returns false and
        // par stays as it was. The form id passed here is the one that new rules carry.
        return suEditColorRules(par, listId, formIdAt(0), oneColour);
    }

    static QStringList shownRows(const ColourRulesPage& page)
    {
        // The number before the first dot of a caption stands for the row, so "12. ..." gives
        // "12". These numbers start at 1, while the page's controls are indexed from 0.
        QStringList rows;
        for (ui::Label* label : page.ColRuleRLab.members())
            if (label->isVisible())
                rows << label->Caption().section(QLatin1Char('.'), 0, 0);
        return rows;
    }
};

} // namespace

// The order of the keys matters here as well as their values, so the string is split and compared
// as lists. ParSplit reports the number of pairs separately, and only that many entries are
// compared.
TEST(ColourRuleList, AddingWritesTheRuleItsColoursAndTheCountInThisOrder)
{
    QString par;
    appendColourRule(par, listId, 0, QStringLiteral("set"));
    QStringList keys;
    QStringList values;
    int32_t count = 0;
    ParSplit(par, keys, values, count);
    EXPECT_EQ(keys.mid(0, count), (QStringList { "cr_7_rule0", "cr_7_cola0", "cr_7_colb0", "cr_7_n" }));
    EXPECT_EQ(values.mid(0, count),
        (QStringList { "set", QString::number(ui::rgb(255, 255, 180)), QString::number(ui::rgb(0, 0, 128)), "1" }));
    // Colour B of the rule at index 6 is checked further down against palette entry 7, one above
    // its index. By that step the sixteenth rule, index 15, uses entry 16, so the palette has to
    // answer for 16 too.
    EXPECT_EQ(colourRulePalette(16), ui::rgb(0, 0, 0));
    EXPECT_EQ(colourRulePalette(15), ui::rgb(255, 255, 255));
}

TEST(ColourRuleList, DeletingMovesTheLaterRulesUpAndLeavesTheLastKeys)
{
    // With three rules and index 0 deleted, rule 1 moves to 0 and rule 2 to 1. The colour 255
    // marks the last rule, to show that colours move along with the rule texts.
    QString par;
    for (int i = 0; i < 3; ++i)
        appendColourRule(par, listId, i, QStringLiteral("rule %1").arg(i));
    ParSet(par, key("cola", 2), QStringLiteral("255"));
    deleteColourRule(par, listId, 3, 0);
    EXPECT_EQ(colourRuleCount(par, listId), 2);
    EXPECT_EQ(ParGet(par, key("rule", 0)), QStringLiteral("rule 1"));
    EXPECT_EQ(ParGet(par, key("rule", 1)), QStringLiteral("rule 2"));
    EXPECT_EQ(ParGet(par, key("cola", 1)), QStringLiteral("255"));
    // The count is 2 by now, so index 2 lies outside the list although its key can still be read.
    // Code that walks the rules has to go by the count and not by which keys exist.
    EXPECT_EQ(ParGet(par, key("rule", 2)), QStringLiteral("rule 2")) << "the former last rule's keys stay";
}

TEST(ColourRuleList, CountsThatAreNoCountAreDamage)
{
    // An empty value means no rules, while text, a negative number, a fraction or a number too
    // large for int32_t gives nullopt, so callers can tell an empty list from a damaged one. The
    // highest count accepted is 1005, far above the sixteen at which the page stops adding.
    const struct {
        const char* stored;
        std::optional<int32_t> count;
    } cases[] = { { "", 0 }, { "3", 3 }, { "16", 16 }, { "1005", 1005 }, { "abc", std::nullopt },
        { "-1", std::nullopt }, { "2.5", std::nullopt }, { "1006", std::nullopt }, { "99999999999", std::nullopt } };
    for (const auto& c : cases) {
        // The cases share the same check, so the trace names the stored text that failed.
        SCOPED_TRACE(c.stored);
        QString par;
        ParSet(par, colourRuleKey(listId, QStringLiteral("n")), QString::fromLatin1(c.stored));
        EXPECT_EQ(colourRuleCount(par, listId), c.count);
    }
}

TEST_F(ColourRules, RulesAreAddedRecolouredEditedAndDeletedAndOkHandsThemBack)
{
    // The unrelated key "other" shows that handing the list back leaves the rest of the owner's
    // parameters in place.
    QString par = params({ { "other", "kept" } });
    const bool confirmed = edit(par, false, [](OptionsForm& dialog, ColourRulesPage& page) {
        EXPECT_EQ(dialog.Caption(), txGetText(3230, 2));
        EXPECT_TRUE(dialog.ColRuleFrame->isVisible());
        EXPECT_EQ(page.ColRuleLab(1)->Caption(), txGetText(3230, 0));
        EXPECT_TRUE(page.ColRuleAddButt->isEnabled());
        EXPECT_FALSE(page.CRScroll->isVisible());
        EXPECT_TRUE(shownRows(page).isEmpty());

        driver::click(page.ColRuleAddButt);
        driver::click(page.ColRuleAddButt);
        EXPECT_EQ(shownRows(page), (QStringList { "1", "2" }));
        EXPECT_EQ(gDialogsState.wizardRule.Field, 7) << "the condition starts on the list's field";
        // Changes are read from crParSS, the dialog's working string, because par is not touched
        // until OK.
        EXPECT_EQ(ParGet(dialog.crParSS, key("colb", 1)), QString::number(ui::rgb(0, 128, 0)));
        EXPECT_TRUE(page.ColRuleBPic(1)->isVisible());

        // The colour chooser opens while the outer dialog is still running, so its answer is set
        // just before the click that opens it.
        driver::answerNextModal([](QWidget* w) {
            auto* chooser = qobject_cast<QColorDialog*>(w);
            ASSERT_NE(chooser, nullptr);
            chooser->setCurrentColor(QColor(10, 20, 30));
            chooser->accept();
        });
        driver::click(page.ColRuleAPic(1));
        EXPECT_EQ(ParGetNum(dialog.crParSS, key("cola", 1)), ui::rgb(10, 20, 30));
        EXPECT_EQ(page.ColRuleAPic(1)->BackColor(), ui::rgb(10, 20, 30)) << "the swatch shows it";

        setRuleSetEditorWindow([](QString& text) {
            RuleSet set;
            EXPECT_TRUE(frRuleSetFromText(set, text, false));
            set.Rules[1].Right = QStringLiteral("0edited");
            text = frRuleSetToText(set);
            return true;
        });
        driver::click(page.ColRuleRLab(0));
        RuleSet edited;
        ASSERT_TRUE(frRuleSetFromText(edited, ParGet(dialog.crParSS, key("rule", 0)), false));
        EXPECT_EQ(edited.Rules[1].Right, QStringLiteral("0edited"));

        // The rule removed is the one just edited to "0edited". The survivor is the second one,
        // with the chosen colour and its "0new" condition, which is what the checks after OK look
        // for.
        driver::click(page.ColRuleDelButt(0));
        EXPECT_EQ(shownRows(page), QStringList { "1" });
        EXPECT_EQ(ParGetNum(dialog.crParSS, key("cola", 0)), ui::rgb(10, 20, 30)) << "the second rule moved up";
        driver::click(dialog.OkButt);
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(colourRuleCount(par, listId), 1);
    EXPECT_EQ(ParGet(par, QStringLiteral("other")), QStringLiteral("kept"));
    RuleSet rule;
    ASSERT_TRUE(frRuleSetFromText(rule, ParGet(par, key("rule", 0)), false));
    // The rule was made from nothing by the Add button, so its form id can only come from the
    // launcher's argument, and its two entries are the comment line and the condition.
    EXPECT_EQ(rule.FormId, formIdAt(0));
    EXPECT_EQ(rule.RuleCount, 2);
    EXPECT_EQ(ParGet(rule.Rules[0].Params, QStringLiteral("comment")), QStringLiteral("1"));
    EXPECT_EQ(rule.Rules[1].Right, QStringLiteral("0new"));
}

TEST_F(ColourRules, SixRulesScrollAndSixteenDisableAdding)
{
    QString par = listOf(6);
    edit(par, true, [](OptionsForm& dialog, ColourRulesPage& page) {
        EXPECT_TRUE(page.CRScroll->isVisible());
        // Five rows show at once, so six rules leave 6 - 5 = 1 step to scroll. Sixteen rules leave
        // 11, and the last position starts at row 12.
        EXPECT_EQ(page.CRScroll->Max(), 1);
        EXPECT_EQ(shownRows(page), (QStringList { "1", "2", "3", "4", "5" }));
        page.CRScroll->setValue(1);
        EXPECT_EQ(shownRows(page), (QStringList { "2", "3", "4", "5", "6" }));
        // Controls belong to a rule, not to a place on the page: scrolled by one, the label at
        // index 1, numbered 2, is the topmost row.
        EXPECT_EQ(page.ColRuleRLab(1)->Top(), 600);
        for (ui::PictureBox* swatch : page.ColRuleBPic.members())
            EXPECT_FALSE(swatch->isVisible()) << "one colour only";
        driver::click(page.ColRuleAddButt);
        EXPECT_EQ(ParGet(dialog.crParSS, key("colb", 6)), QString::number(colourRulePalette(7)))
            << "a new rule still gets colour B";
        driver::screenshot(&dialog, QStringLiteral(KORVA_SCREENSHOT_DIR "/colour-rules-one-colour.png"));
        driver::click(dialog.CancelButt);
    });

    // The first dialog was cancelled, so its added rule is not in par; a fresh list of exactly
    // sixteen is needed to reach the limit.
    par = listOf(16);
    edit(par, false, [](OptionsForm& dialog, ColourRulesPage& page) {
        EXPECT_FALSE(page.ColRuleAddButt->isEnabled());
        // Scrolling to the end brings the button of rule 15 into view before it is clicked.
        page.CRScroll->setValue(page.CRScroll->Max());
        EXPECT_EQ(shownRows(page), (QStringList { "12", "13", "14", "15", "16" }));
        // Sixteen less one is fifteen, which opens the Add button again; adding one closes it at
        // sixteen.
        driver::click(page.ColRuleDelButt(15));
        EXPECT_TRUE(page.ColRuleAddButt->isEnabled());
        driver::click(page.ColRuleAddButt);
        EXPECT_FALSE(page.ColRuleAddButt->isEnabled());
        driver::click(dialog.CancelButt);
    });
}

TEST_F(ColourRules, CancelLeavesTheOwnersStringExactlyAsItWas)
{
    // One rule is added and one deleted, so the count is back at 2 and could not show a leak.
    // Comparing the whole string does, down to the order of the keys.
    const QString original = listOf(2);
    QString par = original;
    const bool confirmed = edit(par, false, [](OptionsForm& dialog, ColourRulesPage& page) {
        driver::click(page.ColRuleAddButt);
        driver::click(page.ColRuleDelButt(0));
        driver::click(dialog.CancelButt);
    });
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(par, original);
}

TEST_F(ColourRules, DamagedListsAndRulesAreSaidAndLeftAlone)
{
    QString par = listOf(2);
    // Only the count is spoilt; both rules are still whole. The page must not guess the number
    // from the rule keys, and shows no rows instead.
    ParSet(par, colourRuleKey(listId, QStringLiteral("n")), QStringLiteral("lots"));
    const QString damaged = par;
    // Drops messages left from earlier, so the next takeMessages returns only what this dialog
    // said.
    takeMessages();
    edit(par, false, [](OptionsForm& dialog, ColourRulesPage& page) {
        EXPECT_FALSE(page.ColRuleAddButt->isEnabled());
        EXPECT_TRUE(shownRows(page).isEmpty());
        // OK is the harder case here: even a confirmed dialog must not write a repaired count over
        // the damaged one.
        driver::click(dialog.OkButt);
    });
    EXPECT_EQ(takeMessages(), QStringList { txGetText(3235, 0) });
    EXPECT_EQ(par, damaged);

    par = listOf(2);
    const QString whole = ParGet(par, key("rule", 1));
    RuleSet check;
    // Makes sure that losing twelve characters really breaks the text; otherwise the rest of the
    // test would be working on a valid rule.
    ASSERT_FALSE(frRuleSetFromText(check, whole.left(whole.size() - 12), false)) << "a cut text does not parse";
    ParSet(par, key("rule", 1), whole.left(whole.size() - 12));
    const QString cut = par;
    edit(par, false, [&](OptionsForm& dialog, ColourRulesPage& page) {
        driver::click(page.ColRuleRLab(1));
        // The message counts from 1, so the rule at index 1 is named as 2. It comes up in place of
        // the editor, and the working string stays the same.
        EXPECT_EQ(takeMessages(), QStringList { glFillPlaceholder(txGetText(3235, 1), 2) });
        EXPECT_EQ(dialog.crParSS, cut);
        driver::click(dialog.OkButt);
    });
    EXPECT_EQ(par, cut);
}

TEST_F(ColourRules, Screenshot)
{
    QString par = listOf(3);
    // Gives the middle rule its own colour A, so the picture shows a stored colour beside the ones
    // given on adding.
    ParSet(par, key("cola", 1), QString::number(ui::rgb(200, 230, 255)));
    edit(par, false, [](OptionsForm& dialog, ColourRulesPage&) {
        driver::screenshot(&dialog, QStringLiteral(KORVA_SCREENSHOT_DIR "/colour-rules.png"));
        driver::click(dialog.CancelButt);
    });
}
