// The engine's record query: form, access, rules and the order of the candidates.
#include "EngineFixture.h"

#include "common/CompiledRules.h"

namespace korva::engine::testing {
namespace {

// Checks ffQuery against small sets of records that each test creates for itself. A test builds
// conditions with fieldAgainst, sometimes turned round by constantFirst, wraps them into a single
// rule group with rulesOf and runs them through query, which also expects the call to succeed. The
// answer is compared as a whole vector, so a wrong order or a repeated hit fails as surely as a
// missing one. Long and short candidate lists are both used, because the engine reads them in
// different ways and must decide alike.
CompiledCondition fieldAgainst(int32_t field, int16_t op, int16_t compareKind, const char* constant)
{
    CompiledCondition c;
    // Index 0 is the left operand and index 1 the right one in all three operand arrays, so the
    // field stands on the left here and the constant on the right.
    c.OperandKind = {operandField, compareKind == compareNumeric ? operandNumber : operandText};
    c.OperandField = {field, 0};
    c.OperandText = {QString(), QString::fromUtf8(constant)};
    c.Operator = op;
    c.CompareKind = compareKind;
    c.EngineCapable = true;
    return c;
}

// The same comparison with its operands swapped: the constant on the left.
CompiledCondition constantFirst(CompiledCondition c)
{
    // Kind, field and text of an operand belong together by index, so all three are swapped. The
    // operator stays as it is, which turns the question round: "field < 5" becomes "5 < field".
    std::swap(c.OperandKind[0], c.OperandKind[1]);
    std::swap(c.OperandField[0], c.OperandField[1]);
    std::swap(c.OperandText[0], c.OperandText[1]);
    return c;
}

// Builds a rule set of one group whose members are joined by OR or by AND. An AND group without
// members refuses nothing, which is how the tests ask for every record that form and access let
// through.
CompiledRuleSet rulesOf(bool isOr, std::vector<CompiledCondition> members)
{
    CompiledRuleSet rules;
    rules.FormIndex = 0;
    rules.Groups.resize(1);
    rules.Groups[0].IsOr = isOr;
    rules.Groups[0].Members = std::move(members);
    return rules;
}

std::vector<int32_t> query(const std::vector<int32_t>& candidates, const CompiledRuleSet& rules, int32_t form = 5,
    int32_t group = 0, int32_t user = 0)
{
    RecordQuery q;
    q.candidates = candidates;
    q.formId = form;
    q.groupId = group;
    q.userId = user;
    // Only the address is kept in the query, so the rule set must live until ffQuery returns. A
    // temporary passed by the caller does, as it lasts to the end of the full expression.
    q.rules = &rules;
    // The list starts with a value that is no expected hit: were the answer appended to it instead
    // of replacing it, the -1 would stay in front and the comparison would fail.
    std::vector<int32_t> hits{-1};
    EXPECT_TRUE(ffQuery(q, hits)) << lastError().toStdString();
    return hits;
}

TEST_F(EngineTest, QueryAnswersTheCandidatesOfTheFormThatMeetTheRulesInCandidateOrder)
{
    // Form 5: field 10 a name, field 11 a number.
    const int32_t apple = createRecord(5, 4, {{10, "Apple"}, {11, "12"}});
    const int32_t banana = createRecord(5, 4, {{10, "banana"}, {11, "3"}});
    const int32_t cherry = createRecord(5, 4, {{10, "cherry"}, {11, "7,5"}});
    const int32_t otherForm = createRecord(6, 4, {{10, "apple"}, {11, "99"}});
    // Answered for group 0 and user 0, the defaults of query, but not for group 2 with user 7.
    const int32_t restricted = createRecord(5, 4, {{-201, "1"}, {-100002, "0"}, {10, "apple"}, {11, "50"}});
    const int32_t folder = createElement(QByteArray("\x02\x00\x00\x40", 4));
    // Deliberately not in the order of creation, with cherry both first and last, so that an
    // answer sorted by id or freed of duplicates would be noticed.
    const std::vector<int32_t> candidates{cherry, restricted, 9999, otherForm, banana, folder, apple, cherry};

    const CompiledRuleSet everything = rulesOf(false, {});
    EXPECT_EQ(query(candidates, everything), (std::vector<int32_t>{cherry, restricted, banana, apple, cherry}))
        << "a record listed twice is answered twice; missing ids and other elements never";
    EXPECT_EQ(query(candidates, everything, 0), (std::vector<int32_t>{cherry, restricted, otherForm, banana, apple, cherry}))
        << "form 0: records of every form";
    EXPECT_EQ(query(candidates, everything, 5, 2, 7), (std::vector<int32_t>{cherry, banana, apple, cherry}))
        << "the restricted record is refused to group 2";

    // Text is compared without regard to case: "APPLE" finds "Apple" and "apple". The record of
    // form 6 is also named "apple" but stays out because query asks for form 5.
    const CompiledRuleSet nameIsApple = rulesOf(false, {fieldAgainst(10, opEqual, compareText, "APPLE")});
    EXPECT_EQ(query(candidates, nameIsApple), (std::vector<int32_t>{restricted, apple}));
    const CompiledRuleSet above5 = rulesOf(false, {fieldAgainst(11, opGreater, compareNumeric, "5")});
    EXPECT_EQ(query(candidates, above5), (std::vector<int32_t>{cherry, restricted, apple, cherry}))
        << "\"7,5\" reads as 7.5";
    // A negative operator negates the comparison, so the first member means "not above 5". Banana
    // with 3 meets it; cherry with 7.5, apple with 12 and the restricted record with 50 do not,
    // nor do their names start with "B".
    const CompiledRuleSet notAbove5OrB = rulesOf(true, {fieldAgainst(11, -opGreater, compareNumeric, "5"),
                                                           fieldAgainst(10, opStartsWith, compareText, "B")});
    EXPECT_EQ(query(candidates, notAbove5OrB), (std::vector<int32_t>{banana}));
    const CompiledCondition fiveBelow = constantFirst(fieldAgainst(11, opLess, compareNumeric, "5"));
    EXPECT_EQ(query(candidates, rulesOf(false, { fiveBelow })),
        (std::vector<int32_t> { cherry, restricted, apple, cherry }))
        << "the constant on the left: 5 < value";
}

TEST_F(EngineTest, QueryReadsManyCandidatesInOnePassWithTheSameAnswer)
{
    std::vector<int32_t> ids;
    for (int i = 0; i < 3000; ++i)
        ids.push_back(createRecord(5, 4, {{11, std::to_string(i % 10).c_str()}}));
    // Highest record first, so candidates[k] is ids[2999 - k] and the answer has to run against
    // the order of creation.
    std::vector<int32_t> candidates(ids.rbegin(), ids.rend());
    candidates.push_back(createElement(QByteArray("\x02\x00\x00\x40", 4))); // a folder listed by mistake
    for (int i = 0; i < 100; ++i)
        createRecord(5, 4, {{11, "3"}}); // past the highest candidate, never asked for
    const CompiledRuleSet rules = rulesOf(false, {fieldAgainst(11, opEqual, compareNumeric, "3")});
    const std::vector<int32_t> many = query(candidates, rules);
    // One record in ten holds "3", which makes 300 of 3000. The first met from the back is
    // ids[2993].
    ASSERT_EQ(many.size(), 300u) << "only candidates, only records";
    EXPECT_EQ(many.front(), ids[2993]) << "in candidate order, not id order";
    // Leaves out the folder at the end and the first 1000 candidates, ids[2999] down to ids[2000].
    // Those held 100 of the hits, hence the comparison from many.begin() + 100.
    const std::vector<int32_t> lowest(candidates.begin() + 1000, candidates.end() - 1);
    EXPECT_EQ(query(lowest, rules), std::vector<int32_t>(many.begin() + 100, many.end()))
        << "the scan bounded at the highest candidate, well below the highest id";
    // A few candidates are read one by one: the same decisions.
    const std::vector<int32_t> few(candidates.begin(), candidates.begin() + 50);
    // The 50 candidates are ids[2999] down to ids[2950], with hits at 2993, 2983, 2973, 2963 and
    // 2953: the first five of the long answer.
    const std::vector<int32_t> fewHits = query(few, rules);
    EXPECT_EQ(fewHits, std::vector<int32_t>(many.begin(), many.begin() + 5));
}

// Values of every shape the test reads in place or as text: ASCII, letters beyond ASCII that
// pair by case with ASCII ones (the Kelvin sign with "k") or with each other, and numbers written
// with characters beyond ASCII.
TEST_F(EngineTest, QueryDecidesAsTheSharedComparisonInWhateverOrderItTriesTheRules)
{
    const char* texts[] = { "banana7", "Bramble", "apple", "\xc3\x84rger", "\xc3\xa4rmel", "\xe2\x84\xaaiwi",
        "kiwi", "", "b", "b\xc3\xa4r", "\xe2\x84\xaa", "Kiwi\xc3\xa4" };
    // The literal for "1é5" is split before the 5 because a hex escape takes every hex digit that
    // follows it; unsplit, the 5 would become part of the escape.
    const char* numbers[] = { "12", "700.5",
        "1\xc3\xa9"
        "5",
        "-3", "1E3", "abc", "500", "7,5" };
    const char* dates[] = { "2023-01-05", "2024-06-01", "2025-12-31", "", "2024-05-31" };
    struct Values {
        QString text, number, date;
    };
    std::vector<int32_t> ids;
    // Runs parallel to ids: values[i] is what record ids[i] was given, and the expected answers
    // are worked out from it without asking the engine.
    std::vector<Values> values;
    Batch batch;
    for (int i = 0; i < 3000; ++i) {
        // Mostly ASCII, so that the rules are reordered as the run learns which decide.
        const Values v { QString::fromUtf8(texts[i % 12 < 3 || i % 7 ? i % 3 : i % 12]),
            QString::fromUtf8(numbers[(i / 3) % 8]), QString::fromUtf8(dates[(i / 5) % 5]) };
        ids.push_back(createRecord(
            5, 4, { { 10, v.text.toUtf8() }, { 11, v.number.toUtf8() }, { 12, v.date.toUtf8() } }));
        values.push_back(v);
    }
    ASSERT_TRUE(batch.commit());
    // In the first case record 3 holds "banana7", "700.5" and "2023-01-05" and meets all three
    // members, while record 0 has the same text and date but fails on its number, 12.
    const struct {
        const char* name;
        bool isOr;
        std::vector<CompiledCondition> members;
    } cases[] = {
        { "number, text and date", false,
            { fieldAgainst(11, opGreater, compareNumeric, "500"),
                fieldAgainst(10, opStartsWith, compareText, "b"),
                fieldAgainst(12, opLess, compareText, "2024-06-01") } },
        { "a rule that never decides first", true,
            { fieldAgainst(11, opEqual, compareNumeric, "9999"),
                fieldAgainst(10, int16_t(-opContains), compareText, "A"),
                fieldAgainst(12, opGreater, compareText, "2024-06-01") } },
        { "constants beyond ASCII", true,
            { fieldAgainst(10, opStartsWith, compareText, "\xc3\xa4"),
                fieldAgainst(10, opEqual, compareText, "KIWI"),
                fieldAgainst(11, opLess, compareNumeric, "1,6") } },
        { "letters beyond ASCII in the values", false,
            { fieldAgainst(10, opEndsWith, compareText, "IWI"),
                fieldAgainst(11, -opGreater, compareNumeric, "100") } },
        // A value shorter than the text it should start with, one whose first letters are ASCII
        // and the rest not, a letter beyond ASCII that pairs by case with an ASCII one.
        { "starts with, also negated", true,
            { fieldAgainst(10, opStartsWith, compareText, "BA"), fieldAgainst(10, -opStartsWith, compareText, "k") } },
        { "an empty start", false,
            { fieldAgainst(10, opStartsWith, compareText, ""), fieldAgainst(10, -opStartsWith, compareText, "b") } },
        { "the constant on the left", true,
            { constantFirst(fieldAgainst(10, opLess, compareText, "b")),
                constantFirst(fieldAgainst(12, opGreater, compareText, "2024-06-01")),
                constantFirst(fieldAgainst(10, opStartsWith, compareText, "kiwi")),
                constantFirst(fieldAgainst(11, -opLess, compareNumeric, "12")) } },
        { "order of texts", false,
            { fieldAgainst(10, opGreater, compareText, "b"), fieldAgainst(12, -opLess, compareText, "2024-06") } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CompiledRuleSet rules = rulesOf(c.isOr, c.members);
        std::vector<int32_t> expected;
        for (size_t i = 0; i < ids.size(); ++i) {
            // The expected answer comes from ruleGroupHolds, which asks this callback about single
            // members by their index in the group.
            const bool holds = ruleGroupHolds(rules, 0, [&](int, int m) {
                const CompiledCondition& member = rules.Groups[0].Members[size_t(m)];
                // Conditions made by constantFirst have the field at index 1, so its side is
                // looked up and the constant taken from the other.
                const size_t fieldSide = member.OperandKind[0] == operandField ? 0 : 1;
                const int32_t field = member.OperandField[fieldSide];
                const QString& value = field == 10 ? values[i].text
                    : field == 11                  ? values[i].number
                                                   : values[i].date;
                const QString& constant = member.OperandText[1 - fieldSide];
                // Left and right must keep their places, since "less than" and "starts with" give
                // another answer when their operands change sides.
                return fieldSide == 0 ? ruleCompareValues(member.Operator, member.CompareKind, value, constant)
                                      : ruleCompareValues(member.Operator, member.CompareKind, constant, value);
            });
            if (holds)
                expected.push_back(ids[i]);
        }
        // A case that matched no record or all of them would prove little: a query ignoring its
        // rules could still pass.
        ASSERT_FALSE(expected.empty());
        ASSERT_LT(expected.size(), ids.size());
        EXPECT_EQ(query(ids, rules), expected) << "one pass over every record";
        const std::vector<int32_t> few(ids.begin(), ids.begin() + 60);
        std::vector<int32_t> fewExpected;
        // Takes the hits among the first 60 records by comparing ids, which relies on ids growing
        // in the order of creation.
        std::copy_if(expected.begin(), expected.end(), std::back_inserter(fewExpected),
            [&](int32_t id) { return id <= few.back(); });
        EXPECT_EQ(query(few, rules), fewExpected) << "records read one by one";
    }
}

TEST_F(EngineTest, QueryWithoutRulesOrFileFails)
{
    RecordQuery q;
    q.candidates = {1};
    // Filled beforehand to show that a failed query empties the list, so a caller can't mistake
    // old hits for an answer.
    std::vector<int32_t> hits{4};
    EXPECT_FALSE(ffQuery(q, hits));
    EXPECT_TRUE(hits.empty());
}

} // namespace
} // namespace korva::engine::testing
