// The record-list variables: lists from a record set, a saved query and the record choosers,
// lists combined, filtered and sorted, and what bad input leaves.
#include "VariableCommandsFixture.h"

#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/Progress.h"
#include "base/TextCodec.h"
#include "common/CompiledRules.h"
#include "records/PickerState.h"
#include "records/SelectFieldForm.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/RuleSets.h"
#include "support/ListPickerAnswers.h"
#include "support/RecordPickerAnswers.h"

using namespace korva;
using namespace korva::testing;

namespace {

// Runs the commands that build record lists and checks the script variable they write, usually r,
// together with the script errors they report. A list is plain text, record ids joined by single
// spaces, so results can be compared as strings. The tests put source lists into variables, pass
// the variables' names to a command and read the target back. Saved queries and rule sets live in
// the global gDatabase, and windows that a command opens are answered by callbacks registered
// before it runs.
class RecordSetVarCommands : public VariableCommandsFixture {
protected:
    void TearDown() override
    {
        // A count of 0 is enough to retire the query, whose entry stays in its slot. The rule sets
        // are cleared together with their count, as the two must agree, so the next test starts
        // without either.
        gDatabase.head.SavedQueryCount = 0;
        gDatabase.ruleSets.clear();
        gDatabase.ruleSetCount = 0;
        VariableCommandsFixture::TearDown();
    }

    QString ids(std::initializer_list<int32_t> list)
    {
        // Gives "3 7" for 3 and 7, and an empty text for no ids, with no space at either end.
        QStringList texts;
        for (int32_t id : list)
            texts << QString::number(id);
        return texts.join(QLatin1Char(' '));
    }

    // The rule set of the item form whose one condition is title = value.
    QString titleRule(const QString& value)
    {
        RuleSet set;
        frInitRuleSet(set, itemForm, -1);
        // The head carries only the comment parameter and the condition follows it. RuleCount must
        // equal the number of rules in the list, and the value is written behind a leading 0: Saw
        // becomes 0Saw.
        Rule head;
        ParSet(head.Params, QStringLiteral("comment"), QStringLiteral("1"));
        Rule condition;
        condition.Field = titleField;
        condition.Operator = opEqual;
        condition.Right = QStringLiteral("0") + value;
        set.Rules = {head, condition};
        set.RuleCount = 2;
        return frRuleSetToText(set);
    }
};

TEST_F(RecordSetVarCommands, ListsCombineByWholeIds)
{
    // The pair 123 and 12 would go wrong if ids were matched as pieces of text, because 12 is part
    // of 123. An empty operation works as "or", a repeated id in the second list stays repeated,
    // and an unknown or upper-case operation gives an empty list.
    const struct {
        const char* operation;
        const char* a;
        const char* b;
        const char* result;
    } cases[] = {
        {"or", "1 2", "2 3", "1 2 3"},
        {"", "1 2", "2 3", "1 2 3"},
        {"and", "1 2", "2 3", "2"},
        {"sub", "1 2", "2 3", "1"},
        {"and", "123", "12", ""},
        {"sub", "12", "123", "12"},
        {"or", "", "5 5", "5 5"},
        {"or", "7", "", "7"},
        {"xor", "1 2", "2 3", ""},
        {"OR", "1 2", "2 3", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " " + c.a + " / " + c.b);
        pvSetVar(vars, QStringLiteral("a"), QString::fromUtf8(c.a));
        pvSetVar(vars, QStringLiteral("b"), QString::fromUtf8(c.b));
        // r is not reset between the rows, so the empty result for "xor" also shows that the
        // command wrote over the 7 left by the row before.
        run(QStringLiteral("var_rset_bool"), {QStringLiteral("r"), QString::fromUtf8(c.operation), QStringLiteral("a"), QStringLiteral("b")});
        EXPECT_EQ(var(QStringLiteral("r")), QString::fromUtf8(c.result));
    }
}

TEST_F(RecordSetVarCommands, RecordSetsFiltersAndSortsGiveTheStoredRecords)
{
    const QString stockSet = QStringLiteral("09 F ") + QString::number(stock);
    const QString item = QString::number(itemForm);
    const QString title = QString::number(titleField);
    // The list is out of title order and holds an id without a record and a record of another
    // form, so the rows below show what happens to both.
    pvSetVar(vars, QStringLiteral("all"), ids({items[1], 99999, items[0], items[2], supplierRecord}));
    // The titles are Hammer, Saw and Drill for items 0, 1 and 2, so sorting by title gives 2, 0,
    // 1, and the z gives 1, 0, 2. Entries that are not of the form stay in a sorted list, ahead of
    // the items or, with z, behind them. A record set drops them, and empty rules or an empty
    // order pass the list through unchanged.
    const struct {
        QString code;
        QStringList params;
        QString value;
    } cases[] = {
        {QStringLiteral("var_rset_standart"), {QStringLiteral("r"), item, stockSet}, ids({items[0], items[1], items[2]})},
        {QStringLiteral("var_rset_standart"), {QStringLiteral("r"), QString::number(supplierForm), stockSet}, ids({supplierRecord})},
        {QStringLiteral("var_rset_standart"), {QStringLiteral("r"), QStringLiteral("999"), stockSet}, QString()},
        {QStringLiteral("var_rset_standart"), {QStringLiteral("r"), item, QStringLiteral("05 V all")}, ids({items[1], items[0], items[2]})},
        {QStringLiteral("var_rset_filter"), {QStringLiteral("r"), QStringLiteral("all"), QString()}, pvGetVarValue(vars, QStringLiteral("all"))},
        {QStringLiteral("var_rset_filter"), {QStringLiteral("r"), QStringLiteral("all"), titleRule(QStringLiteral("Saw"))}, ids({items[1]})},
        {QStringLiteral("var_rset_filter"), {QStringLiteral("r"), QStringLiteral("all"), titleRule(QStringLiteral("Axe"))}, QString()},
        {QStringLiteral("var_rset_sort"), {QStringLiteral("r"), QStringLiteral("all"), item + QLatin1Char(';') + title},
            ids({supplierRecord, 99999, items[2], items[0], items[1]})},
        {QStringLiteral("var_rset_sort"), {QStringLiteral("r"), QStringLiteral("all"), item + QLatin1Char(';') + title + QLatin1Char('z')},
            ids({items[1], items[0], items[2], supplierRecord, 99999})},
        {QStringLiteral("var_rset_sort"), {QStringLiteral("r"), QStringLiteral("all"), QString()}, pvGetVarValue(vars, QStringLiteral("all"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.code + QLatin1Char(' ') + c.params.join(QLatin1Char(','))));
        // A value that no row expects, so an empty result counts only if the command really wrote
        // it.
        pvSetVar(vars, QStringLiteral("r"), QStringLiteral("before"));
        EXPECT_EQ(run(c.code, c.params), QStringLiteral("0"));
        EXPECT_EQ(var(QStringLiteral("r")), c.value);
        EXPECT_TRUE(takeScriptErrors().isEmpty());
    }
}

// Loading more than a thousand records leaves the progress display to the command, which ends
// it: a display left open kept the main window disabled after the script had ended.
TEST_F(RecordSetVarCommands, AListOfManyRecordsEndsItsProgressDisplay)
{
    // Three records are repeated in turn to make 1500 entries, which is above the thousand that
    // brings up the display.
    QStringList many;
    for (int i = 0; i < 1500; ++i)
        many << QString::number(items[size_t(i % 3)]);
    pvSetVar(vars, QStringLiteral("many"), many.join(u' '));
    double now = 1000;
    // The clock moves on by 1 at each reading, so time passes for the display without the test
    // having to wait.
    setProgressClock([&now] { return now += 1; });
    EXPECT_EQ(run(QStringLiteral("var_rset_standart"), {QStringLiteral("r"), QString::number(itemForm), QStringLiteral("5 - many")}),
        QStringLiteral("0"));
    // Read before resetProgress, so that the check sees the state the command left and not the one
    // the reset makes.
    const bool busyAfter = gProgram.progressBusy || gProgram.progressShown;
    resetProgress();
    EXPECT_FALSE(busyAfter);
    // 1500 ids have 1499 spaces between them: repeated ids are all kept.
    EXPECT_EQ(var(QStringLiteral("r")).count(u' '), 1499);
}

TEST_F(RecordSetVarCommands, ASavedQueryGivesItsRecordsInItsOrder)
{
    const int32_t ruleSetId = frAddRuleSet(itemForm);
    // The query is written straight into the first slot and found by its Id, 61, not by its place.
    // Its rule set gets no conditions here, so all three items of the folder come through and only
    // the sort decides: title with z gives Saw, Hammer, Drill.
    SavedQuery& query = gDatabase.head.SavedQueries[0];
    query = SavedQuery{};
    query.Name = QStringLiteral("Tools by name");
    query.Id = 61;
    query.FormId = itemForm;
    query.RuleSetId = ruleSetId;
    query.Params = params({{"folder", ""}, {"sort", ""}});
    ParSet(query.Params, QStringLiteral("folder"), QString::number(stock));
    ParSet(query.Params, QStringLiteral("sort"), QStringLiteral("%1;%2z").arg(itemForm).arg(titleField));
    gDatabase.head.SavedQueryCount = 1;

    run(QStringLiteral("var_query"), {QStringLiteral("q"), QStringLiteral("61")});
    EXPECT_EQ(var(QStringLiteral("q")), ids({items[1], items[0], items[2]}));
    EXPECT_TRUE(takeScriptErrors().isEmpty());
}

TEST_F(RecordSetVarCommands, BadInputIsReportedAndLeavesTheVariable)
{
    // Keeps pieces 0 to 12 of the text between the separators, thirteen in all, so the rule set
    // breaks off before its end.
    const QString damagedRules = titleRule(QStringLiteral("Saw")).section(QChar(5), 0, 12);
    pvSetVar(vars, QStringLiteral("all"), ids({items[0], items[1]}));
    // For var_rset_inputx a missing form, empty settings and unreadable settings are three
    // separate errors. No chooser is prepared, since these rows have to fail before one opens.
    const struct {
        QString code;
        QStringList params;
        QString error;
    } cases[] = {
        {QStringLiteral("var_query"), {QStringLiteral("r"), QStringLiteral("62")}, QStringLiteral("Query was not found")},
        {QStringLiteral("var_rset_filter"), {QStringLiteral("r"), QStringLiteral("all"), damagedRules}, txGetText(4756, 0)},
        {QStringLiteral("var_rset_sort"), {QStringLiteral("r"), QStringLiteral("all"), QStringLiteral("999;1")}, txGetText(4756, 2)},
        {QStringLiteral("var_rset_inputx"), {QStringLiteral("r"), QStringLiteral("all"), QString(), txEncodeString(QStringLiteral("x"))},
            txGetText(4755, 0)},
        {QStringLiteral("var_rset_inputx"), {QStringLiteral("r"), QStringLiteral("all"), QString::number(itemForm), QString()},
            txGetText(4755, 1)},
        {QStringLiteral("var_rset_inputx"), {QStringLiteral("r"), QStringLiteral("all"), QString::number(itemForm), QStringLiteral("\"broken")},
            txGetText(4755, 2)},
        {QStringLiteral("var_input_rset"), {QStringLiteral("r"), QString::number(stock), QStringLiteral("\"broken")},
            txGetText(4755, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.code + QLatin1Char(' ') + c.params.join(QLatin1Char(','))));
        pvSetVar(vars, QStringLiteral("r"), QStringLiteral("kept"));
        run(c.code, c.params);
        EXPECT_EQ(var(QStringLiteral("r")), QStringLiteral("kept"));
        // The whole list is compared, so a second message would fail the row just as a missing one
        // would.
        EXPECT_EQ(takeScriptErrors(), QStringList{c.error});
    }
}

TEST_F(RecordSetVarCommands, TheRecordChooserAnswersTheChosenRecords)
{
    // The folder parameter may be an id or "vari" followed by a variable's name: "varistart" reads
    // start and leads to the stock folder.
    pvSetVar(vars, QStringLiteral("start"), QString::number(stock));
    pvSetVar(vars, QStringLiteral("seen"), QStringLiteral("yes"));
    const QString settings = txEncodeString(params({{"inputrec_formid", QByteArray::number(itemForm).constData()}}));
    QString pickerSaw;
    int32_t shownFolder = 0;
    // What the chooser sees is copied out while it is open, because gPickerVars is empty again
    // once the command has ended.
    answerPicker([&](SelectRootForm& picker) {
        pickerSaw = pvGetVarValue(gPickerVars, QStringLiteral("seen"), false, false, true);
        shownFolder = picker.CurRoot;
        chooseRecords(picker, {items[0], items[2]});
    });
    run(QStringLiteral("var_input_rset"), {QStringLiteral("r"), QStringLiteral("varistart"), settings, QStringLiteral("sev")});
    EXPECT_EQ(var(QStringLiteral("r")), ids({items[0], items[2]}));
    EXPECT_EQ(pickerSaw, QStringLiteral("yes")) << "the chooser sees the script's variables";
    EXPECT_EQ(shownFolder, stock);
    EXPECT_EQ(gPickerVars.Count, 0);

    answerPicker([&](SelectRootForm& picker) { chooseRecords(picker, {items[1]}); });
    run(QStringLiteral("var_input_rset"), {QStringLiteral("r"), QString::number(stock), QString(), QStringLiteral("one")});
    EXPECT_EQ(var(QStringLiteral("r")), QString::number(items[1]));

    // Cancelling is an answer, not an error: r loses the record chosen just before and becomes
    // empty, whereas bad input would leave it as it was.
    answerPicker(cancel);
    run(QStringLiteral("var_input_rset"), {QStringLiteral("r"), QString::number(stock), QString(), QStringLiteral("one")});
    EXPECT_EQ(var(QStringLiteral("r")), QString());

    // Among offered records.
    pvSetVar(vars, QStringLiteral("offer"), ids({items[1], items[2]}));
    answerPicker([&](SelectRootForm& picker) { chooseRecords(picker, {items[1], items[2]}); });
    // With inputrec_one_only set to 0, both offered records can be taken at once.
    run(QStringLiteral("var_rset_inputx"), {QStringLiteral("r"), QStringLiteral("offer"), QString::number(itemForm),
        txEncodeString(params({{"inputrec_one_only", "0"}}))});
    EXPECT_EQ(var(QStringLiteral("r")), ids({items[1], items[2]}));
    EXPECT_TRUE(takeScriptErrors().isEmpty());
}

TEST_F(RecordSetVarCommands, APlainListOffersTheReadableRecordsByTitle)
{
    // 99999 has no record behind it, so three ids offer only two captions.
    pvSetVar(vars, QStringLiteral("offer"), ids({items[2], 99999, items[0]}));
    ShownList shown;
    // The chosen entry is named by "ffff" and the record id, but r receives the bare id. The
    // answer also fills shown, which is why shown is read only after the command.
    answerList(QStringLiteral("ffff") + QString::number(items[0]), &shown);
    run(QStringLiteral("var_rset_input"), {QStringLiteral("r"), QStringLiteral("offer"), QString(), QStringLiteral("one")});
    EXPECT_EQ(shown.captions, (QStringList{QStringLiteral("Drill"), QStringLiteral("Hammer")}));
    EXPECT_EQ(shown.title, txGetText(1809, 0));
    EXPECT_EQ(var(QStringLiteral("r")), QString::number(items[0]));
}

} // namespace
