// Compiling rule sets into groups, prompts, operands of every mode, and the record test.
#include "QueryFixture.h"

#include "actions/ScriptVars.h"
#include "common/TextHelpers.h"
#include "platform/ui/testing/Driver.h"
#include "query/QueryState.h"
#include "query/RulePrompts.h"
#include "store/Database.h"
#include "support/InputBoxAnswers.h"


using namespace korva;
using namespace korva::testing;

namespace {

// The connector stands on the rule before it: a rule with isor is joined by Or to the rule that
// follows, and without it by And.
const QString orJoin = params({{"isor", "1"}});

class RuleCompile : public QueryFixture {
protected:
    void SetUp() override
    {
        QueryFixture::SetUp();
        folder = addFolder(mainFolderId, QStringLiteral("Items"));
    }

    // The names (field fName) of the records that pass, in the order given.
    QStringList passing(const RuleSet& set, const std::vector<int32_t>& ids, const std::vector<QString>& answers = {})
    {
        // The set is compiled anew on each call, with the current record and variables of that
        // moment, so a test has to set these before calling. The first flag switches asking the
        // user off, which leaves the given answers as the only source for prompts.
        CompiledRuleSet compiled = qeCompileRuleSet(set, gDatabase.curRecord, answers, false, vars, false);
        // A failed compilation is reported with its text but doesn't stop the helper, because a
        // fatal assertion can't be used in a function that returns a value.
        EXPECT_FALSE(compiled.ErrorFlag) << compiled.ErrorText.toStdString();
        QStringList names;
        for (int32_t id : ids) {
            // Records are loaded one at a time and tested on their own, so the result keeps the
            // order of ids and shows a name twice when two records share it.
            const RecordData record = load(id);
            if (qeTestRecord(record, compiled, vars))
                names << qeGetData(record, fName);
        }
        return names;
    }

    // A field left out of a map is simply not set, which is how tests get records with empty
    // fields.
    std::vector<int32_t> items(const std::vector<std::map<int32_t, QString>>& values)
    {
        std::vector<int32_t> ids;
        for (const auto& v : values)
            ids.push_back(addListedRecordOfForm(folder, itemForm, v));
        return ids;
    }

    // The first character of an operand is its mode, and "1" stands for a constant text.
    // nameIs("A") thus compares the name with "A", not with "1A".
    static Rule nameIs(const char* name, const QString& ruleParams = {})
    {
        return rule(fName, opEqual, QStringLiteral("1") + QString::fromUtf8(name), ruleParams);
    }
    static Rule cityIs(const char* city, const QString& ruleParams = {})
    {
        return rule(fCity, opEqual, QStringLiteral("1") + QString::fromUtf8(city), ruleParams);
    }

    int32_t folder = 0;
    // Handed both to compiling and to testing, so a variable set here is seen by the two steps
    // alike.
    VarStore vars;
};

} // namespace

TEST_F(RuleCompile, AndBindsTighterThanOrAndBracketsGroup)
{
    // Records named A..D, each in a city; the rules name both.
    const auto ids = items({{{fName, "A"}, {fCity, "x"}}, {{fName, "B"}, {fCity, "x"}}, {{fName, "C"}, {fCity, "y"}},
        {{fName, "D"}, {fCity, "y"}}, {{fName, "B"}, {fCity, "y"}}});
    // An opening bracket is noted on the rule before the bracket, a closing one on the last rule
    // inside. A bracket in front of the first real rule therefore goes on the head rule, as in "(A
    // Or B) And y". Without the bracket that set would also let the record A in city x pass.
    const struct {
        const char* name;
        RuleSet set;
        QStringList passes;
    } cases[] = {
        {"only the head rule: every record", ruleSet(itemForm, {}), {"A", "B", "C", "D", "B"}},
        {"A Or B And y is A Or (B And y)",
            ruleSet(itemForm, {nameIs("A", orJoin), nameIs("B"), cityIs("y")}), {"A", "B"}},
        {"A And x Or C And y is (A And x) Or (C And y)",
            ruleSet(itemForm, {nameIs("A"), cityIs("x", orJoin), nameIs("C"), cityIs("y")}), {"A", "C"}},
        {"(A Or B) And y", ruleSet(itemForm, {nameIs("A", orJoin), nameIs("B", params({{"br_c", "1"}})), cityIs("y")},
                               params({{"br_o", "1"}})),
            {"B"}},
        {"x And (A Or D) written with the bracket after x",
            ruleSet(itemForm, {cityIs("x", params({{"br_o", "1"}})), nameIs("A", orJoin), nameIs("D", params({{"br_c", "1"}}))}),
            {"A"}},
        {"a negated rule", ruleSet(itemForm, {rule(fCity, -opEqual, QStringLiteral("1X"))}), {"C", "D", "B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two records are named B, one in each city. A single B in the expected list shows that
        // the city was tested too; with the B in city x passing as well, the name would appear
        // twice.
        EXPECT_EQ(passing(c.set, ids), c.passes);
    }
}

TEST_F(RuleCompile, UnbalancedBracketsAreRefused)
{
    // One bracket is closed and one opened, so the totals match, but the closing one comes first.
    // Counting both kinds is not enough; the depth must never drop below zero on the way.
    const RuleSet closesFirst =
        ruleSet(itemForm, {nameIs("A", params({{"br_c", "1"}})), nameIs("B", params({{"br_o", "1"}}))});
    const RuleSet leftOpen = ruleSet(itemForm, {nameIs("A"), nameIs("B")}, params({{"br_o", "1"}}));
    for (const RuleSet& set : {closesFirst, leftOpen}) {
        const CompiledRuleSet compiled = qeCompileRuleSet(set, gDatabase.curRecord, {}, false, vars, false);
        EXPECT_TRUE(compiled.ErrorFlag);
        // A refused set must not be marked ready.
        EXPECT_FALSE(compiled.Ready);
        EXPECT_EQ(compiled.ErrorText, txGetText(1290, 2));
    }
    // A set of the head rule alone is not checked, and its stray bracket means nothing.
    const CompiledRuleSet alone = qeCompileRuleSet(
        ruleSet(itemForm, {}, params({ { "br_o", "1" } })), gDatabase.curRecord, {}, false, vars, false);
    EXPECT_TRUE(alone.Ready);
    EXPECT_TRUE(alone.Groups[0].Members.empty());
}

// Brackets become groups by recursion, one level a bracket: a stored set may open up to 257
// brackets a rule, so a few hundred rules once nested a hundred thousand levels deep.
TEST_F(RuleCompile, BracketsNestedPastTheLimitAreRefused)
{
    // Builds rules that open the wanted number of brackets and then as many that close them, with
    // at most perRule on one rule. The last rule of each half takes the remainder: 5 levels at 2 a
    // rule give 2, 2 and 1.
    const auto nested = [](int levels, int perRule) {
        std::vector<Rule> rules;
        for (int open = 0; open < levels; open += perRule)
            rules.push_back(nameIs("A", params({{"br_o", QByteArray::number(std::min(perRule, levels - open)).constData()}})));
        for (int close = 0; close < levels; close += perRule)
            rules.push_back(nameIs("A", params({{"br_c", QByteArray::number(std::min(perRule, levels - close)).constData()}})));
        return ruleSet(itemForm, rules);
    };
    const std::vector<int32_t> ids = items({{{fName, QStringLiteral("A")}}});
    // Exactly the limit is still accepted. Every rule asks for the name A, so the record passes if
    // all levels are evaluated.
    EXPECT_EQ(passing(nested(ruleBracketMaxDepth, 1), ids), QStringList{"A"});
    // The first set is one level too deep, the second opens 600 * 257 = 154200 brackets with only
    // 600 rules. The depth has to be checked before recursion follows the brackets, or the second
    // set could exhaust the stack.
    for (const RuleSet& set : {nested(ruleBracketMaxDepth + 1, 1), nested(600 * 257, 257)}) {
        const CompiledRuleSet compiled = qeCompileRuleSet(set, gDatabase.curRecord, {}, false, vars, false);
        EXPECT_TRUE(compiled.ErrorFlag);
        EXPECT_EQ(compiled.ErrorText, glFillPlaceholder(txGetText(6764, 0), ruleBracketMaxDepth));
    }
}

TEST_F(RuleCompile, RecordsOfAnotherFormFailUnlessTheFormIsGone)
{
    const int32_t shop = addListedRecordOfForm(folder, shopForm, {{fTitle, "S"}});
    CompiledRuleSet compiled
        = qeCompileRuleSet(ruleSet(itemForm, {}), gDatabase.curRecord, {}, false, vars, false);
    // The set has no rule besides the head, so the form alone makes the record fail.
    EXPECT_FALSE(qeTestRecord(load(shop), compiled, vars));
    compiled = qeCompileRuleSet(ruleSet(77, {}), gDatabase.curRecord, {}, false, vars, false);
    // No form 77 exists, so there is no form to compare with; the index -1 turns the form check
    // off and the shop record passes.
    EXPECT_EQ(compiled.FormIndex, -1);
    EXPECT_TRUE(qeTestRecord(load(shop), compiled, vars));
}

TEST_F(RuleCompile, NumbersAndDatesCompareByTheirFieldTypes)
{
    const auto ids = items({{{fName, "cheap"}, {fPrice, "9"}, {fBought, "2024-03-05"}},
        {{fName, "dear"}, {fPrice, "10.5"}, {fBought, "2024-11-20"}}});
    // The first character of each operand is the mode: "19" means 9, "010,2" means 10,2 and
    // "12024-11-20" means the date 2024-11-20. The date 5/10/2024 lies between the two stored
    // dates whether it is read as May or as October, so the case doesn't depend on the order of
    // day and month.
    const struct {
        const char* name;
        Rule r;
        QStringList passes;
    } cases[] = {
        {"a number field compares by value", rule(fPrice, opGreater, QStringLiteral("19")), {"dear"}},
        {"a comma written as decimal separator", rule(fPrice, opGreater, QStringLiteral("010,2")), {"dear"}},
        {"a date written in another form", rule(fBought, opLess, QStringLiteral("05/10/2024")), {"cheap"}},
        {"a date as text constant", rule(fBought, opEqual, QStringLiteral("12024-11-20")), {"dear"}},
        {"a text field compares by codes", rule(fName, opLess, QStringLiteral("1d")), {"cheap"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared as text, "10.5" would sort before "9" and the first case would find nothing; by
        // value 10.5 is greater.
        EXPECT_EQ(passing(ruleSet(itemForm, {c.r}), ids), c.passes);
    }
}

TEST_F(RuleCompile, ConstantsAreDecidedAtCompileTime)
{
    // The variable needs its value before compiling, because the rule is decided there and not
    // when a record is tested.
    pvSetVar(vars, QStringLiteral("mode"), QStringLiteral("full"));
    Rule onVariable = rule(ruleFieldVariable, opEqual, QStringLiteral("1FULL"));
    // For a rule on a variable the left text holds the name of the variable.
    onVariable.LeftText = QStringLiteral("mode");
    CompiledRuleSet compiled
        = qeCompileRuleSet(ruleSet(itemForm, { onVariable }), gDatabase.curRecord, {}, false, vars, false);
    ASSERT_EQ(compiled.Groups.size(), 1u);
    ASSERT_EQ(compiled.Groups[0].Members.size(), 1u);
    // The value "full" equals "FULL" without regard to case, so the result is known before any
    // record is read. A later change of the variable would need a new compilation.
    EXPECT_TRUE(compiled.Groups[0].Members[0].AlwaysTrue);
    EXPECT_TRUE(compiled.Groups[0].Members[0].EngineCapable) << "folded from two constants";

    // A known False in an And group decides it; a known True in an And group is dropped.
    onVariable.Right = QStringLiteral("1other");
    compiled = qeCompileRuleSet(
        ruleSet(itemForm, { nameIs("A"), onVariable }), gDatabase.curRecord, {}, false, vars, false);
    ASSERT_EQ(compiled.Groups.size(), 1u);
    // The rule on the name is gone too: next to a False it can't change the result of an And
    // group.
    ASSERT_EQ(compiled.Groups[0].Members.size(), 1u);
    EXPECT_TRUE(compiled.Groups[0].Members[0].AlwaysFalse);
    onVariable.Right = QStringLiteral("1full");
    compiled = qeCompileRuleSet(
        ruleSet(itemForm, { nameIs("A"), onVariable }), gDatabase.curRecord, {}, false, vars, false);
    ASSERT_EQ(compiled.Groups[0].Members.size(), 1u);
    // The member that is left is the rule on the name, the only one that depends on the record.
    EXPECT_EQ(compiled.Groups[0].Members[0].OperandField[0], fName);
    // The dropped rule leaves nothing behind in the list of fields that the set reads.
    EXPECT_EQ(compiled.FieldIds, std::vector<int32_t>{fName});
}

TEST_F(RuleCompile, EngineCapableMembersCompareConstantsAndStoredValues)
{
    Rule formula = rule(ruleFieldFormula, opGreater, QStringLiteral("15"));
    // The rules are joined by Or and none has a known result, so all four stay as members in the
    // order written.
    const CompiledRuleSet compiled = qeCompileRuleSet(
        ruleSet(itemForm, {rule(fPrice, opGreater, QStringLiteral("01,5"), params({{"isor", "1"}})),
                              rule(fName, opEqual, QStringLiteral("3") + QString::number(fCity), orJoin),
                              rule(fName, opEqual, QStringLiteral("0[Name]x"), orJoin), formula}),
        gDatabase.curRecord, {}, false, vars, false);
    ASSERT_EQ(compiled.Groups.size(), 1u);
    const auto& m = compiled.Groups[0].Members;
    ASSERT_EQ(m.size(), 4u);
    EXPECT_TRUE(m[0].EngineCapable);
    EXPECT_EQ(m[0].OperandText[1], QStringLiteral("1.5")) << "number constants are normalised for the engine";
    EXPECT_EQ(m[0].CompareKind, compareNumeric);
    EXPECT_TRUE(m[1].EngineCapable) << "two fields of the record";
    // Mode 0 gives a template only when the text holds a placeholder. The plain "01,5" of the
    // first rule became a constant, while "[Name]" depends on the record and can't be worked out
    // in advance.
    EXPECT_EQ(m[2].OperandKind[1], operandTemplate);
    EXPECT_FALSE(m[2].EngineCapable);
    EXPECT_EQ(m[3].OperandKind[0], operandFormula);
    EXPECT_FALSE(m[3].EngineCapable);
}

TEST_F(RuleCompile, PromptsAreAskedOnceAndAnswersStayLiteral)
{
    // The first record is really named "[Name]", so an answer with the same text can be compared
    // with it literally.
    const auto ids = items({{{fName, "[Name]"}, {fCity, "Oslo"}}, {{fName, "Bergen"}, {fCity, "Bergen"}}});
    // Two prompts whose titles differ in case and blanks, in the two forms of marks.
    const RuleSet set = ruleSet(itemForm,
        {rule(fCity, opEqual, QStringLiteral("0<#City#>"), orJoin), rule(fName, opEqual, QStringLiteral("0[? city ]"))});
    QString store;
    // Title matching ignores case and outer blanks, so both rules share the first answer, and the
    // second answer is left over.
    EXPECT_EQ(passing(set, ids, {QStringLiteral("bergen"), QStringLiteral("never asked")}), QStringList{"Bergen"});
    // An answer holding a placeholder is compared as written, never expanded.
    EXPECT_EQ(passing(set, ids, {QStringLiteral("[Name]")}), QStringList{"[Name]"});

    QString text = QStringLiteral("from <#A#> to [?B] and <#a#>");
    bool constant = false;
    // The third mark repeats the title of the first and takes its answer again, which leaves "2"
    // for B.
    ASSERT_TRUE(qeExpandPrompts(text, {QStringLiteral("[$x]"), QStringLiteral("2")}, store, constant, false, vars));
    EXPECT_EQ(text, QStringLiteral("from [$x] to 2 and [$x]"));
    // The text counts as constant although it now contains "[$x]", because those characters came
    // from an answer.
    EXPECT_TRUE(constant);
    EXPECT_EQ(ParGet(store, QStringLiteral("vari")), QStringLiteral("2"));
    // Answers that are handed over don't count as asking the user.
    EXPECT_FALSE(gQueryState.promptAsked);
}

TEST_F(RuleCompile, AnEmptyAnswerWithSkipIfEmptyPassesEveryRecord)
{
    const auto ids = items({{{fName, "A"}}, {{fName, "B"}}});
    const RuleSet set = ruleSet(itemForm, {rule(fName, opEqual, QStringLiteral("2Name?"), params({{"skip_if_empty", "1"}}))});
    // With no answer given and asking switched off, the prompt yields an empty text. The mark then
    // takes the rule out, and with no other rule each record of the form passes.
    EXPECT_EQ(passing(set, ids, {}), (QStringList{"A", "B"}));
    EXPECT_EQ(passing(set, ids, {QStringLiteral("b")}), QStringList{"B"});
    RuleSet strict = set;
    // Index 0 is the head rule, so the rule with the prompt is at index 1. Without its parameters
    // the empty answer is compared like any other text and matches neither name.
    strict.Rules[1].Params.clear();
    EXPECT_TRUE(passing(strict, ids, {}).isEmpty());
}

TEST_F(RuleCompile, AskingThroughTheInputBoxAndCancelling)
{
    const auto ids = items({{{fName, "A"}}, {{fName, "B"}}});
    const RuleSet set = ruleSet(itemForm, {rule(fName, opEqual, QStringLiteral("2Which name?"))});
    // The answer has to be prepared before compiling, since the box opens inside that call. The
    // caption is checked without the leading "2", which is only the mode of the operand.
    answerInputBox(QStringLiteral("b"),
        [](InputForm& box) { EXPECT_EQ(box.Label1->Caption(), QStringLiteral("Which name?")); });
    // The flag that allows asking is on here, and no answers are passed that could replace the
    // box.
    CompiledRuleSet compiled = qeCompileRuleSet(set, gDatabase.curRecord, {}, true, vars, false);
    EXPECT_TRUE(gQueryState.promptAsked);
    ASSERT_TRUE(compiled.Ready);
    EXPECT_TRUE(qeTestRecord(load(ids[1]), compiled, vars));

    answerInputBox(std::nullopt);
    compiled = qeCompileRuleSet(set, gDatabase.curRecord, {}, true, vars, false);
    EXPECT_TRUE(compiled.ErrorFlag);
    // Cancelling sets the error flag but leaves the text empty. That lets a caller tell a user who
    // backed out from a set that has a fault to report.
    EXPECT_TRUE(compiled.ErrorText.isEmpty());
    EXPECT_FALSE(compiled.Ready);
}

TEST_F(RuleCompile, FieldsOfTheContextRecordAndOfGivenRecords)
{
    const auto ids = items({{{fName, "A"}, {fCity, "Oslo"}}, {{fName, "B"}, {fCity, "Bergen"}}});
    const int32_t shop = addListedRecordOfForm(folder, shopForm, {{fTitle, "Oslo"}});
    // Mode 4 names a form and a field of the context record, in that order, separated by "&".
    const QString ofContext = QStringLiteral("4%1&%2").arg(itemForm).arg(fCity);
    const RuleSet sameCity = ruleSet(itemForm, {rule(fCity, opEqual, ofContext)});

    // The context record is read when the set is compiled, and passing compiles anew, so assigning
    // it here is enough.
    gDatabase.curRecord = load(ids[0]);
    EXPECT_EQ(passing(sameCity, ids), QStringList{"A"});
    gDatabase.curRecord = load(shop);
    // The shop record has no city of the item form, so the operand has no value and the rule is
    // False, even though its title is also "Oslo".
    EXPECT_TRUE(passing(sameCity, ids).isEmpty()) << "a context record of another form";
    gDatabase.curRecord = RecordData{};
    EXPECT_TRUE(passing(sameCity, ids).isEmpty()) << "no context record";

    // In element-rule mode the operand names a field of the tested record itself.
    CompiledRuleSet compiled = qeCompileRuleSet(
        ruleSet(itemForm, { rule(fName, -opEqual, ofContext) }), gDatabase.curRecord, {}, false, vars, true);
    EXPECT_TRUE(qeTestRecord(load(ids[1]), compiled, vars));

    // Mode 5 names a record, its form and a field, so the value comes from one fixed record
    // whichever record is tested.
    const RuleSet shopTitle =
        ruleSet(itemForm, {rule(fCity, opEqual, QStringLiteral("5%1&%2&%3").arg(shop).arg(shopForm).arg(fTitle))});
    EXPECT_EQ(passing(shopTitle, ids), QStringList{"A"});
    // The record exists and its title would match, but the form named in the operand is not its
    // form, so the rule fails.
    const RuleSet wrongForm =
        ruleSet(itemForm, {rule(fCity, opEqual, QStringLiteral("5%1&%2&%3").arg(shop).arg(itemForm).arg(fTitle))});
    EXPECT_TRUE(passing(wrongForm, ids).isEmpty());
    // The operand means record 999, form 2, field 20. The operator is negated on purpose:
    // inverting a plain "not equal to nothing" would let every record pass, so a missing record
    // must make the rule False after the negation.
    const RuleSet missing = ruleSet(itemForm, {rule(fCity, -opEqual, QStringLiteral("5999&2&20"))});
    EXPECT_TRUE(passing(missing, ids).isEmpty()) << "a record that does not exist makes the rule False";
}

TEST_F(RuleCompile, AGivenRecordTheUserMayNotReadIsNotRevealed)
{
    const int32_t hidden = addFolder(mainFolderId, QStringLiteral("Hidden"), params({{"!c", "1"}, {"1!g", "3"}}));
    const int32_t secret = addListedRecordOfForm(hidden, shopForm, {{fTitle, "Oslo"}});
    const auto ids = items({{{fName, "A"}, {fCity, "Oslo"}}});
    const RuleSet set =
        ruleSet(itemForm, {rule(fCity, opEqual, QStringLiteral("5%1&%2&%3").arg(secret).arg(shopForm).arg(fTitle))});
    // Run first with the rights set up by the fixture, to show that the set finds the record when
    // the title may be read.
    EXPECT_EQ(passing(set, ids), QStringList{"A"});
    // Rights are looked up for the user logged in at the time of compiling. Nothing but the login
    // changes between the two calls, and the guest gets the same empty result as for a record that
    // doesn't exist.
    loginAs(guestUser);
    EXPECT_TRUE(passing(set, ids).isEmpty());
}

TEST_F(RuleCompile, DistinctValuesKeepOneRecordPerValueTheEmptyOneIncluded)
{
    const auto ids = items({{{fCity, "Oslo"}}, {{fCity, "Bergen"}}, {}, {{fCity, "oslo"}}, {{fCity, "Oslo"}}, {}});
    // The object carries what was seen from one record to the next, so the order of ids decides
    // which record of a value is kept.
    DistinctValues seen;
    std::vector<bool> duplicate;
    for (int32_t id : ids)
        duplicate.push_back(qeIsDistinctDuplicate(seen, load(id), fCity));
    // "oslo" is not a duplicate of "Oslo": distinct values are told apart by case, unlike the
    // equality of rules. The first empty city is kept and the second is a duplicate.
    EXPECT_EQ(duplicate, (std::vector<bool>{false, false, false, false, true, true}));
    // The city of this record was already seen, so only the field number 0 can explain the answer.
    EXPECT_FALSE(qeIsDistinctDuplicate(seen, load(ids[0]), 0)) << "no field: never a duplicate";
}
