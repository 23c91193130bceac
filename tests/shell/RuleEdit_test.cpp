// Editing one condition: on wizard page 10, or a nested older rule set in the rule-set editor.
#include "base/TextCodec.h"
#include "dialogs/DialogsState.h"
#include "dialogs/RuleEditLaunch.h"
#include "dialogs/RuleSetEditLaunch.h"
#include "dialogs/WizardLaunch.h"
#include "store/RuleSets.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace korva;

namespace {

// Joins the fields of a rule set's text form here, and is also where the cut-short case below cuts
// that text.
const QChar sep(5);

// Both window handlers are set globally and outlive a test, and the lambdas below capture locals
// by reference, so TearDown clears them before another test could call one.
class RuleEdit : public ::testing::Test {
protected:
    void TearDown() override
    {
        setWizardWindow({});
        setRuleSetEditorWindow({});
    }

    // A rule whose left text holds an older nested set of two rules (field, operator, encoded
    // left text, encoded right operand each).
    static Rule nestedRule()
    {
        // Seven fields come first, with the name fourth and the rule count seventh, then four for
        // each rule. There is no leading "-10", the mark of the current form.
        const QStringList fields = {QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("False"),
            QStringLiteral("Inner"), QStringLiteral("False"), QString(), QStringLiteral("2"),
            QStringLiteral("7"), QStringLiteral("1"), txEncodeString({}), txEncodeString(QStringLiteral("0Oslo")),
            QStringLiteral("8"), QStringLiteral("1"), txEncodeString({}), txEncodeString(QStringLiteral("0Bergen"))};
        Rule rule;
        rule.Field = ruleFieldNestedSet;
        rule.LeftText = fields.join(sep);
        rule.Params = QStringLiteral("kept");
        return rule;
    }

    static RuleSet setOf(const Rule& rule)
    {
        RuleSet set;
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(frRuleSetFromText(set, rule.LeftText, false));
        return set;
    }
};

TEST_F(RuleEdit, ANestedSetGoesThroughTheRuleSetEditorAndComesBackInTextForm)
{
    const struct {
        const char* name;
        bool confirm;
        const char* edit; // the new right operand of the first rule, "" to leave the text alone
        const char* expectedFirst;
        bool expectedOk;
    } cases[] = {
        {"confirmed", true, "0Trondheim", "0Trondheim", true},
        {"cancelled after editing", false, "0Trondheim", "0Oslo", false},
        {"confirmed with a cut-short text", true, "cut", "0Oslo", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString shown;
        // The handler gets the set as text and answers through the same string; its return value
        // only says whether the user confirmed.
        setRuleSetEditorWindow([&](QString& text) {
            shown = text;
            RuleSet set;
            EXPECT_TRUE(frRuleSetFromText(set, text, false));
            const QString edit = QString::fromUtf8(c.edit);
            if (edit == QLatin1String("cut")) {
                // An end of -3 keeps everything up to the third field from the end, so the last
                // two fields go. The text then no longer reads as a set, and the edit fails
                // although the handler returns true.
                text = text.section(sep, 0, -3);
            } else if (!edit.isEmpty()) {
                set.Rules[0].Right = edit;
                text = frRuleSetToText(set);
            }
            return c.confirm;
        });
        // Preset to the opposite of the expected result, so the check below passes only if
        // suEditRule itself sets the flag.
        gRuleEditOk = !c.expectedOk;
        const Rule original = nestedRule();
        const Rule answer = suEditRule(original, 0, 0);

        EXPECT_EQ(gRuleEditOk, c.expectedOk);
        EXPECT_EQ(answer.Field, ruleFieldNestedSet);
        EXPECT_EQ(answer.Params, original.Params);
        // This holds for the cancelled and cut-short cases too: the old content comes back, but
        // rewritten. A changed LeftText is therefore no sign of a confirmed edit; gRuleEditOk is.
        EXPECT_TRUE(answer.LeftText.startsWith(QStringLiteral("-10") + sep)) << "written back in the current form";
        const RuleSet back = setOf(answer);
        ASSERT_EQ(back.RuleCount, 2) << "a nested set gets no head rule";
        EXPECT_EQ(back.Rules[0].Field, 7);
        EXPECT_EQ(back.Rules[0].Right, QString::fromUtf8(c.expectedFirst));
        EXPECT_EQ(back.Rules[1].Right, QStringLiteral("0Bergen"));
        EXPECT_EQ(back.Name, QStringLiteral("Inner"));
        // The text the handler saw is put in as LeftText, so that setOf can parse it.
        EXPECT_EQ(setOf(Rule{0, 0, shown, {}, {}}).RuleCount, 2) << "the editor got the set's text form";
    }
}

TEST_F(RuleEdit, OtherRulesAreEditedOnWizardPageTen)
{
    Rule rule;
    rule.Field = 7;
    rule.Operator = 1;
    rule.Right = QStringLiteral("0Oslo");

    int16_t pageSeen = 0;
    // The rule travels in gDialogsState.wizardRule, not in the page's parameters, and the edit is
    // made there. The 2 and -1 passed to suEditRule arrive beside it as form and flag.
    setWizardWindow([&](int16_t page, QString& params, QString& tag) {
        pageSeen = page;
        EXPECT_TRUE(params.isEmpty());
        EXPECT_TRUE(tag.isEmpty());
        EXPECT_EQ(gDialogsState.wizardRule.Right, QStringLiteral("0Oslo"));
        EXPECT_EQ(gDialogsState.wizardRuleForm, 2);
        EXPECT_EQ(gDialogsState.wizardRuleFlag, -1);
        gDialogsState.wizardRule.Right = QStringLiteral("0Bergen");
        return true;
    });
    Rule answer = suEditRule(rule, 2, -1);
    EXPECT_EQ(pageSeen, wizardRulePage);
    EXPECT_TRUE(gRuleEditOk);
    EXPECT_EQ(answer.Right, QStringLiteral("0Bergen"));
    EXPECT_EQ(answer.Field, 7);

    // Without a handler the edit counts as not confirmed. The flag is still true from the first
    // call and wizardRule was last changed to "0Bergen", so this also shows that neither leaks
    // into the new answer.
    setWizardWindow({});
    answer = suEditRule(rule, 2, -1);
    EXPECT_FALSE(gRuleEditOk);
    EXPECT_EQ(answer.Right, QStringLiteral("0Oslo"));
    EXPECT_EQ(answer.Operator, 1);
}

TEST_F(RuleEdit, TheRuleSetEditorReplacesTheSetOnlyWhenConfirmed)
{
    RuleSet set;
    frInitRuleSet(set, -1, 9);
    const QString before = frRuleSetToText(set);
    // The refusal has to come first: once confirmed, the set already holds the note, and a refused
    // edit could no longer be told from an accepted one.
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        setRuleSetEditorWindow([confirm](QString& text) {
            RuleSet edited;
            EXPECT_TRUE(frRuleSetFromText(edited, text, false));
            edited.Note = QStringLiteral("edited");
            text = frRuleSetToText(edited);
            return confirm;
        });
        EXPECT_EQ(suEditRuleSet(set), confirm);
        EXPECT_EQ(set.Note, confirm ? QStringLiteral("edited") : QString());
        EXPECT_EQ(set.Id, 9);
        if (!confirm) {
            EXPECT_EQ(frRuleSetToText(set), before);
        }
    }
}

} // namespace
