// Calling user functions once and for each record of a list: what they receive, what they
// answer, which records they run on and what is stored afterwards.
#include "VariableCommandsFixture.h"

#include "actions/ActionsState.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/RecordLocks.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "store/Timers.h"
#include "support/FileSizeLimit.h"

using namespace korva;
using namespace korva::testing;

namespace {

// Builds the stored text of one action, which serves below as the whole code of a user function.
// The parameters must fit into the slots of P, as the loop copies each one given.
QString line(const QString& code, const QStringList& params)
{
    ActionLine action;
    action.Code = code;
    for (int i = 0; i < params.size(); ++i)
        action.P[size_t(i)] = params[i];
    return pvBuildActionLine(action);
}

// Adds an action of its own, "t_stamp", so the tests can see on which records a user function ran
// and in what order, apart from what was stored.
class UserFunctionCommands : public VariableCommandsFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it loads the catalogue that is copied and extended
        // here.
        VariableCommandsFixture::SetUp();
        // "t_stamp" writes P1 (expanded) into the title of its record and notes the record.
        std::vector<ActionCommandDef> entries = gActionsState.actionCommands;
        // The action needs both halves: a catalogue entry so that its code is recognised, and a
        // registered handler to run. The entry is added to a copy and the whole list is set again.
        ActionCommandDef stamp;
        stamp.Code = QStringLiteral("t_stamp");
        entries.push_back(stamp);
        setActionCommands(std::move(entries));
        // The handler keeps a pointer to this fixture, so it is registered anew for each test. It
        // notes the record and changes the title before it may fail; a failing call therefore
        // leaves an edit behind, which the test of a failing function relies on.
        registerAction(stamp.Code, [this](ActionContext& c) {
            stamped << c.Record.Id;
            EXPECT_TRUE(qeSetData(c.Record, titleField, c.expanded(0), true, QString()));
            if (c.expanded(1) == QLatin1String("fail"))
                throw ActionFailure{QStringLiteral("stamp failed")};
            return QStringLiteral("0");
        });
    }

    // User functions live in the global database state, so they are removed before the base
    // fixture takes it down.
    void TearDown() override
    {
        gDatabase.userFuncs.clear();
        gDatabase.userFuncCount = 0;
        VariableCommandsFixture::TearDown();
    }

    // Stores the parameter names as the function's settings: "parn" holds their number and
    // "parname0", "parname1" and so on the names. The separate count is set from the list each
    // time so that the two agree.
    static void addFunction(int32_t id, const QString& code, const QStringList& parameterNames)
    {
        QString params;
        ParSet(params, QStringLiteral("parn"), QString::number(parameterNames.size()));
        for (int i = 0; i < parameterNames.size(); ++i)
            ParSet(params, QStringLiteral("parname") + QString::number(i), parameterNames[i]);
        gDatabase.userFuncs.push_back({id, QStringLiteral("F") + QString::number(id), code, params});
        gDatabase.userFuncCount = int16_t(gDatabase.userFuncs.size());
    }

    // Loads the record afresh, so an edit that was made but never stored does not show.
    QString storedTitle(int32_t recordId)
    {
        RecordData record;
        EXPECT_TRUE(neLoadQeRec(recordId, record, true, true));
        return qeGetData(record, titleField);
    }

    // Ids in the order the function ran, noted even when the call then fails.
    QList<int32_t> stamped;
};

TEST_F(UserFunctionCommands, AFunctionAnswersItsResultVariable)
{
    addFunction(7, line(QStringLiteral("var_strn"), {QStringLiteral("result"), QStringLiteral("ok")}), {});
    addFunction(8, line(QStringLiteral("var_strn"), {QStringLiteral("other"), QStringLiteral("x")}), {});
    // A function that never sets "result" answers "0", as 8 does. The id is read as a number and
    // its fraction dropped, so "7.2" calls function 7.
    const struct {
        const char* id;
        const char* result;
    } cases[] = {{"7", "ok"}, {"8", "0"}, {"7.2", "ok"}};
    for (const auto& c : cases)
        EXPECT_EQ(run(QStringLiteral("ufunction"), {QString::fromUtf8(c.id)}), QString::fromUtf8(c.result)) << c.id;
    EXPECT_TRUE(takeScriptErrors().isEmpty());
    EXPECT_EQ(var(QStringLiteral("other")), QString()) << "the function's variables stay its own";
}

TEST_F(UserFunctionCommands, ParametersAreTheFunctionsOwnUnlessGlobal)
{
    // Makes "g" a global name, so the parameter of that name is written to the global variables
    // and outlives the call, while "x" hides the caller's variable just for the call.
    gDatabase.head.GlobalVarNames = QStringLiteral("g");
    addFunction(7, line(QStringLiteral("var_strn"), {QStringLiteral("result"), QStringLiteral("[$x]/[$g]/[$y]")}),
        {QStringLiteral("x"), QStringLiteral("g"), QStringLiteral("y")});
    pvSetVar(vars, QStringLiteral("x"), QStringLiteral("caller"));
    pvSetVar(vars, QStringLiteral("arg"), QStringLiteral("passed"));
    // The id takes the first parameter and the arguments follow. "[$arg]" is expanded with the
    // caller's variables before the function starts, as the function has no "arg" of its own.
    EXPECT_EQ(run(QStringLiteral("ufunction"), {QStringLiteral("7"), QStringLiteral("inner"), QStringLiteral("glob"),
                  QStringLiteral("[$arg]")}),
        QStringLiteral("inner/glob/passed"));
    EXPECT_EQ(var(QStringLiteral("x")), QStringLiteral("caller"));
    EXPECT_EQ(pvGetVarValue(gDatabase.globalVars, QStringLiteral("g")), QStringLiteral("glob"));
}

TEST_F(UserFunctionCommands, AMissingFunctionOrOneWithTooManyParametersIsReported)
{
    addFunction(7, line(QStringLiteral("t_stamp"), {QStringLiteral("x")}),
        {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")});
    addFunction(8, line(QStringLiteral("t_stamp"), {QStringLiteral("x")}),
        {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    pvSetVar(vars, QStringLiteral("list"), QString::number(items[0]));
    // The room for arguments is what the action's own parameters leave: ufunction uses one for the
    // id and passes 4, op_on_recs uses two for list and id and passes 3. So 5 and 4 parameters are
    // each one too many. An unknown id answers "0", too many parameters an empty text.
    const struct {
        const char* code;
        QStringList params;
        const char* result;
        const char* error;
    } cases[] = {
        {"ufunction", {QStringLiteral("12")}, "0", "User function with ID=12 was not found"},
        {"op_on_recs", {QStringLiteral("list"), QStringLiteral("x12")}, "0", "User function with ID=x12 was not found"},
        {"ufunction", {QStringLiteral("7")}, "", "User function with ID=7 takes 5 parameters; this action passes at most 4"},
        {"op_on_recs", {QStringLiteral("list"), QStringLiteral("8")}, "",
            "User function with ID=8 takes 4 parameters; this action passes at most 3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(QString::fromUtf8(c.code), c.params), QString::fromUtf8(c.result)) << c.error;
        EXPECT_EQ(takeScriptErrors(), QStringList{QString::fromUtf8(c.error)});
    }
    // The refusal comes before any record is touched.
    EXPECT_TRUE(stamped.isEmpty());
    EXPECT_EQ(storedTitle(items[0]), QStringLiteral("Hammer"));
}

TEST_F(UserFunctionCommands, EachReadableRecordOfTheListIsChangedAndStored)
{
    addFunction(9, line(QStringLiteral("t_stamp"), {QStringLiteral("[$word] [$n]")}), {QStringLiteral("word"), QStringLiteral("n")});
    // The list is out of order and ends with an id that has no record: the order is kept and the
    // unknown id passed over without an error.
    pvSetVar(vars, QStringLiteral("list"), QStringLiteral("%1 %2 99999").arg(items[2]).arg(items[0]));
    pvSetVar(vars, QStringLiteral("count"), QStringLiteral("3"));
    // The list is given by its variable's name, not by its content, while the arguments after the
    // function's id are expanded.
    EXPECT_EQ(run(QStringLiteral("op_on_recs"), {QStringLiteral("list"), QStringLiteral("9"), QStringLiteral("Checked"),
                  QStringLiteral("[$count]")}),
        QStringLiteral("1"));
    EXPECT_EQ(stamped, (QList<int32_t>{items[2], items[0]}));
    EXPECT_EQ(pvGetVarValue(gDatabase.globalVars, QStringLiteral("SYS:result")), QStringLiteral("1"));
    EXPECT_EQ(storedTitle(items[2]), QStringLiteral("Checked 3"));
    EXPECT_EQ(storedTitle(items[0]), QStringLiteral("Checked 3"));
    EXPECT_EQ(storedTitle(items[1]), QStringLiteral("Saw"));
    EXPECT_FALSE(neRecBeingChanged(items[0]) || neRecBeingChanged(items[2])) << "the records were released";
    EXPECT_TRUE(takeScriptErrors().isEmpty());
}

TEST_F(UserFunctionCommands, ARecordHeldByAnotherUserStopsTheWholeList)
{
    addUser(2, QStringLiteral("Other"), 1);
    // The held record is the second of the list. That the first stays unchanged too shows that the
    // records are claimed before the function runs on one of them.
    ASSERT_TRUE(neLockRecord(2, items[1]));
    addFunction(9, line(QStringLiteral("t_stamp"), {QStringLiteral("changed")}), {});
    pvSetVar(vars, QStringLiteral("list"), QStringLiteral("%1 %2").arg(items[0]).arg(items[1]));
    EXPECT_EQ(run(QStringLiteral("op_on_recs"), {QStringLiteral("list"), QStringLiteral("9")}), QStringLiteral("0"));
    EXPECT_TRUE(stamped.isEmpty());
    EXPECT_EQ(pvGetVarValue(gDatabase.globalVars, QStringLiteral("SYS:result")), QStringLiteral("0"));
    EXPECT_EQ(storedTitle(items[0]), QStringLiteral("Hammer"));
    EXPECT_EQ(takeMessages().size(), 1) << "the refusal is told";
}

TEST_F(UserFunctionCommands, ARecordThatCannotBeStoredEndsTheListAndItsEdits)
{
    addFunction(9, line(QStringLiteral("t_stamp"), {QStringLiteral("changed")}), {});
    pvSetVar(vars, QStringLiteral("list"), QStringLiteral("%1 %2 %3").arg(items[0]).arg(items[1]).arg(items[2]));
    QString result;
    {
        // With a size limit of 0 no file can grow, so storing fails. The limit ends with this
        // block, before the stored records are read again.
        const FileSizeLimit fullDisk(0);
        result = run(QStringLiteral("op_on_recs"), {QStringLiteral("list"), QStringLiteral("9")});
    }
    EXPECT_EQ(result, QStringLiteral("0"));
    // The function did run on the first record, since the failure comes when its change is stored.
    EXPECT_EQ(stamped, QList<int32_t>{items[0]}) << "the function runs on no record after the failure";
    EXPECT_EQ(takeMessages().size(), 1) << "the failure is told once";
    EXPECT_FALSE(neRecBeingChanged(items[0])) << "the refused record is free again: nobody holds its change";
    EXPECT_FALSE(neRecBeingChanged(items[1]) || neRecBeingChanged(items[2])) << "the records after it were released";
    EXPECT_EQ(storedTitle(items[1]), QStringLiteral("Saw"));
}

// Unlike a failed store, a failing function still has its record stored: the title set before the
// failure is kept, and the list ends there. The records not reached are released.
TEST_F(UserFunctionCommands, AFunctionThatFailsEndsTheListAndItsEdits)
{
    addFunction(9, line(QStringLiteral("t_stamp"), {QStringLiteral("changed"), QStringLiteral("fail")}), {});
    pvSetVar(vars, QStringLiteral("list"), QStringLiteral("%1 %2 %3").arg(items[0]).arg(items[1]).arg(items[2]));
    run(QStringLiteral("op_on_recs"), {QStringLiteral("list"), QStringLiteral("9")});
    EXPECT_EQ(takeScriptErrors().size(), 1);
    EXPECT_EQ(stamped, QList<int32_t>{items[0]});
    EXPECT_EQ(storedTitle(items[0]), QStringLiteral("changed")) << "stored with what the function changed";
    EXPECT_FALSE(neRecBeingChanged(items[1]) || neRecBeingChanged(items[2])) << "the records after it were released";
}

} // namespace
