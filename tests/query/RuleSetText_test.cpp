// The rule-set list, the text form in both generations, and the repair after form changes.
#include "QueryFixture.h"

#include "base/TextCodec.h"
#include "store/Database.h"

#include <QStringList>

using namespace korva;
using namespace korva::testing;

namespace {

// Separates the fields of a set in its text form. A value that may contain this character has to
// be encoded before it is joined.
const QChar sep(5);

QString oldText(const QStringList& fields) { return fields.join(sep); }

// An older rule: field, operator, encoded left text, encoded right operand.
QStringList oldRule(int32_t field, int16_t op, const QString& left, const QString& right)
{
    // Both texts are encoded because they may contain separators themselves. A nested set, which
    // is a whole text of this form, is passed as the left text and still takes up a single field.
    return {QString::number(field), QString::number(op), txEncodeString(left), txEncodeString(right)};
}

// The header of an older set: form, id, flag, name, all-or flag, note, rule count.
QStringList oldHeader(bool allOr, int count)
{
    // The count must match the rules appended after the header. A nested set counts as one rule,
    // however many it contains.
    return {QString::number(itemForm), QStringLiteral("4"), QStringLiteral("False"), QStringLiteral("Old"),
        allOr ? QStringLiteral("True") : QStringLiteral("False"), QString(), QString::number(count)};
}

QString param(const Rule& r, const char* key) { return ParGet(r.Params, QString::fromUtf8(key)); }

class RuleSetText : public QueryFixture {};

} // namespace

TEST_F(RuleSetText, AHeadOnlySetWritesTheDocumentedFields)
{
    RuleSet set = ruleSet(itemForm, {});
    set.Id = 12;
    set.Name = QStringLiteral("Cheap things");
    set.Note = QStringLiteral("note \"with\" quotes");
    const QStringList f = frRuleSetToText(set).split(sep);
    // Eight fields belong to the header and five to the one rule, the head rule.
    ASSERT_EQ(f.size(), 13);
    // The leading -10 marks the current generation; older texts begin with the form number. Form,
    // id, flag and name follow.
    EXPECT_EQ(f.mid(0, 6), (QStringList{"-10", "1", "12", "False", "Cheap things", "0"}));
    EXPECT_EQ(txDecodeString(f[6]), set.Note);
    // The note contains quotes, yet its stored form must not, so this looks at the encoded field
    // itself.
    EXPECT_FALSE(f[6].contains(u'"'));
    EXPECT_EQ(f[7], QStringLiteral("1"));
    // The head rule is included in the number of rules, so a set without any condition still
    // counts 1.
    EXPECT_EQ(f[8], QStringLiteral("0"));
    EXPECT_EQ(txDecodeString(f[12]), set.Rules[0].Params);
}

TEST_F(RuleSetText, TheCurrentFormReadsBackEqual)
{
    // The first operand ends with a backspace and with the field separator itself. Written without
    // encoding, the separator would split the operand and shift all fields after it.
    RuleSet set = ruleSet(itemForm,
        {rule(fName, -opContains, QStringLiteral("0a<#Title#>\b\x05"), params({{"isor", "1"}})),
            rule(ruleFieldFormula, opGreater, QStringLiteral("6formula"), {}),
            rule(ruleFieldVariable, opEqual, QStringLiteral("1x"), params({{"br_c", "1"}}))},
        params({{"br_o", "1"}}));
    // The left texts are set afterwards, counting from the head rule: index 2 is the formula rule
    // and index 3 the one on the variable.
    set.Rules[2].LeftText = QStringLiteral("\b*math:[Price]*2");
    set.Rules[3].LeftText = QStringLiteral("myvar");
    set.Id = -1;
    // The flag is written as a word, as the "False" of the head-only set shows, and must come back
    // as exactly -1, not as 1.
    set.Flag = -1;
    set.Note = QStringLiteral("line 1\r\nline 2");
    RuleSet back;
    ASSERT_TRUE(frRuleSetFromText(back, frRuleSetToText(set), false));
    EXPECT_EQ(back.Id, set.Id);
    EXPECT_EQ(back.FormId, set.FormId);
    EXPECT_EQ(back.Name, set.Name);
    EXPECT_EQ(back.Flag, -1);
    EXPECT_EQ(back.Note, set.Note);
    ASSERT_EQ(back.RuleCount, set.RuleCount);
    // Starts at 0, so the head rule and its opening bracket are compared too.
    for (int k = 0; k < set.RuleCount; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(back.Rules[size_t(k)].Field, set.Rules[size_t(k)].Field);
        EXPECT_EQ(back.Rules[size_t(k)].Operator, set.Rules[size_t(k)].Operator);
        EXPECT_EQ(back.Rules[size_t(k)].LeftText, set.Rules[size_t(k)].LeftText);
        EXPECT_EQ(back.Rules[size_t(k)].Right, set.Rules[size_t(k)].Right);
        EXPECT_EQ(back.Rules[size_t(k)].Params, set.Rules[size_t(k)].Params);
    }
    // Reading the current form converts nothing, so there is nothing to warn about.
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(RuleSetText, ShortAndTruncatedTexts)
{
    RuleSet set;
    // A text this short is accepted as an empty set. Even the form number it contains is not taken
    // over.
    EXPECT_TRUE(frRuleSetFromText(set, QStringLiteral("-10") + sep + QStringLiteral("1"), false));
    EXPECT_EQ(set.RuleCount, 0);
    EXPECT_EQ(set.FormId, 0);

    RuleSet full = ruleSet(itemForm, {rule(fName, opEqual, QStringLiteral("1a")), rule(fCity, opEqual, QStringLiteral("1b"))});
    const QString text = frRuleSetToText(full);
    // Cutting at the fourth field from the end removes three fields, so the last rule keeps two of
    // its five.
    EXPECT_FALSE(frRuleSetFromText(set, text.section(sep, 0, -4), false)) << "the last rule lacks fields";
    // The two are the head rule and the rule on the name. The return value is the only sign that a
    // third was lost.
    EXPECT_EQ(set.RuleCount, 2) << "the complete rules are kept";
    // Six fields remain where the header needs eight. The set still holds the two rules of the
    // call before, and they must be gone afterwards.
    EXPECT_FALSE(frRuleSetFromText(set, text.section(sep, 0, 5), false)) << "the header itself is cut";
    EXPECT_EQ(set.RuleCount, 0);
}

// Numbers beyond the 32-bit range in a damaged text read as 0, never as a wrapped id.
TEST_F(RuleSetText, NumbersBeyondTheIntegerRangeReadAsZero)
{
    // The form number is one more than the largest 32-bit integer and would wrap to a negative id.
    // The field number of the rule is exactly the largest one and has to survive.
    const QString text = QStringList({QStringLiteral("-10"), QStringLiteral("2147483648"), QStringLiteral("-1E300"),
                             QStringLiteral("False"), QStringLiteral("Big"), QStringLiteral("0"), QString(),
                             QStringLiteral("1"), QStringLiteral("2147483647"), QStringLiteral("4294967296"),
                             QString(), QString(), QString()})
                             .join(sep);
    RuleSet set;
    EXPECT_TRUE(frRuleSetFromText(set, text, false));
    EXPECT_EQ(set.FormId, 0);
    EXPECT_EQ(set.Id, 0);
    ASSERT_EQ(set.RuleCount, 1);
    EXPECT_EQ(set.Rules[0].Field, INT32_MAX);
    EXPECT_EQ(set.Rules[0].Operator, 0);
}

TEST_F(RuleSetText, OlderSetsConvert)
{
    RuleSet set;
    // All rules joined by Or, a starts-with operator, a skip-if-empty mark and a contains.
    EXPECT_TRUE(frRuleSetFromText(set,
        oldText(oldHeader(true, 3) + oldRule(fName, 51, {}, QStringLiteral("0Os")) +
            oldRule(fCity, opEqual, {}, QStringLiteral("0Bergen\b")) + oldRule(fCity, 50, {}, QStringLiteral("1x"))),
        false));
    // Three older rules become four, because conversion puts a head rule in front; the rule at
    // index 1 is the first one written.
    ASSERT_EQ(set.RuleCount, 4);
    EXPECT_EQ(set.Id, 4);
    EXPECT_EQ(set.Rules[0].Field, 0);
    EXPECT_EQ(param(set.Rules[0], "comment"), QStringLiteral("1"));
    EXPECT_EQ(set.Rules[1].Operator, opStartsWith);
    EXPECT_EQ(param(set.Rules[1], "isor"), QStringLiteral("1"));
    // The backspace at the end was the older way to mark a rule that is skipped on an empty
    // operand. It leaves the text and becomes a parameter.
    EXPECT_EQ(set.Rules[2].Right, QStringLiteral("0Bergen"));
    EXPECT_EQ(param(set.Rules[2], "skip_if_empty"), QStringLiteral("1"));
    EXPECT_EQ(set.Rules[3].Operator, opContains);
    // A converted contains gets a "-" at the end of its operand.
    EXPECT_EQ(set.Rules[3].Right, QStringLiteral("1x-"));
    // The older numbers 51 and 50 were converted; equality has kept its number and gives no
    // warning.
    EXPECT_EQ(takeMessages().size(), 2) << "one warning for each converted operator";
}

TEST_F(RuleSetText, AnOlderContainsWithoutAModeDigitGetsModeZero)
{
    const struct {
        const char* right;
        const char* converted;
    } cases[] = {{"", "0-"}, {"xy", "0y-"}, {"0ab", "0ab-"}, {"2ab", "2ab"}};
    // The first character is taken as the place of the mode: "xy" loses its x to a 0, while an
    // empty text just gets the 0. An operand of mode 2 stays as it is, without the added "-".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.right);
        RuleSet set;
        EXPECT_TRUE(frRuleSetFromText(set, oldText(oldHeader(false, 1) + oldRule(fCity, 50, {}, QString::fromLatin1(c.right))), false));
        ASSERT_EQ(set.RuleCount, 2);
        EXPECT_EQ(set.Rules[1].Right, QString::fromLatin1(c.converted));
    }
    // Takes the warnings of the conversions, so that none is left when the test ends.
    takeMessages();
}

TEST_F(RuleSetText, NestedSetsExpandBetweenBrackets)
{
    // Joins its two rules by And, while the outer set uses Or. Flattening the rules without
    // brackets would mix the two connectors.
    const QString innerAnd = oldText(oldHeader(false, 2) + oldRule(fCity, opEqual, {}, QStringLiteral("0Oslo")) +
        oldRule(fPrice, opLess, {}, QStringLiteral("05")));
    const QString innerOr = oldText(oldHeader(true, 2) + oldRule(fName, opEqual, {}, QStringLiteral("0a")) +
        oldRule(fName, opEqual, {}, QStringLiteral("0b")));
    RuleSet set;
    EXPECT_TRUE(frRuleSetFromText(set,
        oldText(oldHeader(true, 4) + oldRule(fName, opEqual, {}, QStringLiteral("0x")) +
            oldRule(ruleFieldNestedSet, 0, innerAnd, QStringLiteral("0")) + oldRule(fName, opEqual, {}, QStringLiteral("0y")) +
            oldRule(ruleFieldNestedSet, 0, innerOr, QStringLiteral("0"))),
        false));
    // head, x, (Oslo, <5), y, (a, b)
    ASSERT_EQ(set.RuleCount, 7);
    const int32_t fields[] = {0, fName, fCity, fPrice, fName, fName, fName};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(set.Rules[size_t(k)].Field, fields[k]) << k;
    // The bracket is opened on x, the rule before it, and closed on the last nested rule.
    EXPECT_EQ(param(set.Rules[1], "br_o"), QStringLiteral("1"));
    EXPECT_EQ(param(set.Rules[2], "isor"), QString()) << "the nested rules keep their own connector";
    EXPECT_EQ(param(set.Rules[3], "br_c"), QStringLiteral("1"));
    EXPECT_EQ(param(set.Rules[3], "isor"), QStringLiteral("1")) << "the connector after the bracket is the outer one";
    EXPECT_EQ(param(set.Rules[4], "br_o"), QStringLiteral("1"));
    EXPECT_EQ(param(set.Rules[5], "isor"), QStringLiteral("1"));
    EXPECT_EQ(param(set.Rules[6], "br_c"), QStringLiteral("1"));

    // The converted set means x Or (Oslo And <5) Or y Or (a Or b).
    CompiledRuleSet compiled = qeCompileRuleSet(set, RecordData{}, {}, false, VarStore{}, false);
    ASSERT_FALSE(compiled.ErrorFlag) << compiled.ErrorText.toStdString();
    const int32_t folder = addFolder(mainFolderId, QStringLiteral("F"));
    // Oslo with price 3 passes through the bracket. With price 7 the second rule in it fails, and
    // the record has no name that one of the other branches could match.
    const struct { std::map<int32_t, QString> values; bool passes; } cases[] = {
        {{{fName, "x"}}, true}, {{{fCity, "Oslo"}, {fPrice, "3"}}, true}, {{{fCity, "Oslo"}, {fPrice, "7"}}, false},
        {{{fName, "b"}}, true}, {{{fName, "c"}}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(qeTestRecord(load(addListedRecordOfForm(folder, itemForm, c.values)), compiled, VarStore{}), c.passes);
}

TEST_F(RuleSetText, ANestedSetStandingFirstInANestedSetKeepsItsBracket)
{
    const QString innermost = oldText(oldHeader(true, 2) + oldRule(fName, opEqual, {}, QStringLiteral("0a")) +
        oldRule(fName, opEqual, {}, QStringLiteral("0b")));
    // The nested set is the first rule here, so no rule of this set comes before it that could
    // carry its opening bracket.
    const QString middle = oldText(oldHeader(false, 2) + oldRule(ruleFieldNestedSet, 0, innermost, QStringLiteral("0")) +
        oldRule(fCity, opEqual, {}, QStringLiteral("0Oslo")));
    RuleSet set;
    EXPECT_TRUE(frRuleSetFromText(set,
        oldText(oldHeader(true, 2) + oldRule(ruleFieldNestedSet, 0, middle, QStringLiteral("0")) +
            oldRule(fName, opEqual, {}, QStringLiteral("0z"))),
        false));
    // head ((a Or b) And Oslo) Or z
    ASSERT_EQ(set.RuleCount, 5);
    // Both brackets open before the first real rule, so the head rule takes them together as a
    // count of 2.
    EXPECT_EQ(param(set.Rules[0], "br_o"), QStringLiteral("2"));
    EXPECT_EQ(param(set.Rules[1], "br_lead"), QString());
    CompiledRuleSet compiled = qeCompileRuleSet(set, RecordData{}, {}, false, VarStore{}, false);
    ASSERT_FALSE(compiled.ErrorFlag) << compiled.ErrorText.toStdString();
    const int32_t folder = addFolder(mainFolderId, QStringLiteral("F"));
    // The first record decides whether the inner bracket survived: without it the set would read a
    // Or (b And Oslo), and the name a alone would pass.
    const struct { std::map<int32_t, QString> values; bool passes; } cases[] = {
        {{{fName, "a"}}, false}, {{{fName, "a"}, {fCity, "Oslo"}}, true}, {{{fName, "z"}}, true},
        {{{fName, "c"}, {fCity, "Oslo"}}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(qeTestRecord(load(addListedRecordOfForm(folder, itemForm, c.values)), compiled, VarStore{}), c.passes);
}

TEST_F(RuleSetText, TheListFindsAddsAndInitialises)
{
    // Not found is -1, since 0 is a valid position in the list.
    EXPECT_EQ(frFindRuleSet(1), -1) << "an empty list";
    const int32_t a = frAddRuleSet(itemForm);
    const int32_t b = frAddRuleSet(99);
    EXPECT_EQ(gDatabase.ruleSetCount, 2);
    // The search takes an id and returns a position: b was added second and is found at 1.
    EXPECT_EQ(frFindRuleSet(b), 1);
    EXPECT_EQ(gDatabase.ruleSets[1].FormId, itemForm) << "a form that does not exist gives the first form";
    EXPECT_EQ(gDatabase.ruleSets[0].Name, QStringLiteral("RuleSet") + QString::number(a));
    RuleSet loose;
    // This set is initialised directly and not added to the list, and here the unknown form 99 is
    // not replaced.
    frInitRuleSet(loose, 99, -1);
    EXPECT_EQ(loose.FormId, 99) << "a free-standing set keeps its form";
}

TEST_F(RuleSetText, RepairMovesRulesOnFieldsWithoutDataToTheMainField)
{
    const int32_t id = frAddRuleSet(itemForm);
    // A reference into the list, so the checks below see what the repair changed in place.
    RuleSet& set = gDatabase.ruleSets[size_t(frFindRuleSet(id))];
    set = ruleSet(itemForm, {rule(fLabel, opEqual, QStringLiteral("1a")), rule(77, opEqual, QStringLiteral("1b")),
                                rule(fCity, opEqual, QStringLiteral("1c"))});
    // The assignment above replaced the whole entry including its id, so the id is put back; the
    // saved query finds the set by it.
    set.Id = id;
    gDatabase.head.SavedQueryCount = 1;
    gDatabase.head.SavedQueries[0] = SavedQuery{};
    gDatabase.head.SavedQueries[0].FormId = 55;
    gDatabase.head.SavedQueries[0].RuleSetId = id;
    qeRepairSavedQuery(0);
    // The saved query named form 55, but the form of its rule set wins.
    EXPECT_EQ(gDatabase.head.SavedQueries[0].FormId, itemForm);
    // The label holds no data that could be compared, so the rule moves to the name, the main
    // field of the form.
    EXPECT_EQ(set.Rules[1].Field, fName);
    EXPECT_EQ(set.Rules[2].Field, fName) << "an element that no longer exists";
    EXPECT_EQ(set.Rules[3].Field, fCity);
    // Only the field is changed; the operand stays as the user entered it.
    EXPECT_EQ(set.Rules[1].Right, QStringLiteral("1a"));

    set.FormId = 55; // its form is gone: no main field to move to
    set.Rules[3].Field = fLabel;
    // The argument is the position in the list, not the id. The rule on the label would be moved
    // if the form existed, but here it stays as it is.
    qeRepairRuleFields(0);
    EXPECT_EQ(set.Rules[3].Field, fLabel);
}
