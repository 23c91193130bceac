// The commands on one field of the context record, run through the executor on a database:
// setting, emptying, copying out, loading and writing out values, and the links of relation
// fields; the checks before each of them.
#include "actions/ScriptFixture.h"
#include "forms/FormFixture.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/ActionRunner.h"
#include "actions/ActionsState.h"
#include "actions/ScriptVars.h"
#include "actions/VBScriptBridge.h"
#include "base/CharCodes.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/Program.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "formula/FormulaCompiler.h"
#include "platform/ui/testing/Driver.h"
#include "store/CompiledFormula.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormulaValues.h"
#include "store/OpenRecordPool.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"
#include "store/ValueType.h"

#include <QFile>
#include <QImage>
#include <QMessageBox>

#include <map>

namespace korva::testing {
namespace {

// Fixture that builds one form, "Items", with six fields, a second form, "Other", and three
// "Items" records in a folder. A test runs a command on a stored record through run, which saves
// the change, and then checks the database with stored, the script variables with var and the log
// with scriptErrors. The variables in vars last for a whole test, so a later command can read what
// an earlier one set.
class FieldCommands : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        // Loads the command table that run relies on. TearDown replaces it with an empty one, so
        // the next fixture starts without it.
        pvLoadActionCommands();
        // The order of this list fixes the positions that fieldAt and formAt(items).Elements use
        // below. A new element belongs at the end, or each position has to be adapted.
        items = addForm({ ElText, ElText, ElText, ElImage, ElRelationGrid, ElValueButton });
        formAt(items).Name = QStringLiteral("Items");
        itemsId = formAt(items).Id;
        other = formAt(addForm({ ElText })).Id;
        formAt(frFormIndex(other)).Name = QStringLiteral("Other");
        name = fieldAt(0);
        number = fieldAt(1);
        target = fieldAt(2);
        picture = fieldAt(3);
        parts = fieldAt(4);
        shelf = fieldAt(5);
        // The two elements given this "ttype" are the ones the cases below treat as number fields,
        // where "12,5" becomes "12.5".
        ParSet(formAt(items).Elements[1].Params, QStringLiteral("ttype"), QStringLiteral("5"));
        ParSet(formAt(items).Elements[2].Params, QStringLiteral("ttype"), QStringLiteral("5"));
        // Both relation fields point back at the "Items" form, so kit can be linked to bolt and
        // nut without records of another form.
        ParSet(formAt(items).Elements[4].Params, QStringLiteral("rel_rectype"), QString::number(itemsId));
        ParSet(formAt(items).Elements[4].Params, QStringLiteral("link_id"), QStringLiteral("7"));
        ParSet(formAt(items).Elements[5].Params, QStringLiteral("doing"), QStringLiteral("3"));
        ParSet(formAt(items).Elements[5].Params, QStringLiteral("rel_rectype"), QString::number(itemsId));
        // Comes after the last parameter change and before the first record, so that the rebuilt
        // cache matches the finished elements.
        ieRebuildFieldCache();
        folder = addFolder(mainFolderId, QStringLiteral("Stock"));
        // Only kit gets a number. The 21 is what the copying command reads back later.
        kit = addListedRecordOfForm(folder, itemsId, { { name, QStringLiteral("Kit") }, { number, QStringLiteral("21") } });
        bolt = addListedRecordOfForm(folder, itemsId, { { name, QStringLiteral("Bolt") } });
        nut = addListedRecordOfForm(folder, itemsId, { { name, QStringLiteral("Nut") } });
        // Drops what the set-up logged, so that scriptErrors reports only what the test itself
        // causes.
        resetLog();
    }
    void TearDown() override
    {
        setActionCommands({});
        FormFixture::TearDown();
    }

    // Takes the position in the list given to addForm, 0 to 5 for this form, and gives the
    // element's id. Nothing checks the range.
    int32_t fieldAt(int16_t i) const { return formAt(items).Elements[size_t(i)].Id; }
    // Builds the "field form" parameter that the field commands expect. A form id of 0 stands for
    // the "Items" form: pair(999) gives 999, a blank and the id in itemsId.
    QString pair(int32_t fieldId, int32_t formId = 0) const
    {
        return QStringLiteral("%1 %2").arg(fieldId).arg(formId ? formId : itemsId);
    }

    // Runs the command on the stored record (none for id -1) and saves what it changed.
    QString run(int32_t recordId, const QString& code, const QString& p1 = {}, const QString& p2 = {},
        const QString& p3 = {}, const QString& p4 = {})
    {
        // The form id is set even when no record is loaded. With id -1 the executor thus gets a
        // record that names the right form but holds no stored data.
        RecordData record;
        record.FormId = itemsId;
        if (recordId != -1) {
            EXPECT_TRUE(neLoadQeRec(recordId, record, true, true));
        }
        ActionLine action;
        action.Code = code;
        // The action line has five parameters; the fifth is left empty by this helper.
        action.P = { p1, p2, p3, p4, {} };
        // The shared vars go in here, which is how a value stored by one call is visible to var
        // and to the next call.
        const QString result = pvExecAction(action, record, nullptr, vars, false, false);
        // A command alters only the record in memory. Without this commit, stored would load the
        // old value and a working command would look as if it had done nothing.
        if (record.Changed) {
            EXPECT_TRUE(neCommitRecord(record, false, false));
        }
        return result;
    }
    // Loads the record afresh from the database, so it shows what was really saved and not what a
    // command left in memory.
    static QString stored(int32_t recordId, int32_t fieldId)
    {
        RecordData record;
        EXPECT_TRUE(neLoadQeRec(recordId, record, true, true));
        return qeGetData(record, fieldId);
    }
    // Returns the error rows and empties the whole log, so each call covers only the time since
    // the last one. Some tests call it just to discard earlier errors.
    static QStringList scriptErrors()
    {
        QStringList rows;
        for (const LogRow& row : logWindowRows())
            if (row.kind == QLatin1String("error"))
                rows << row.text;
        resetLog();
        return rows;
    }
    QString var(const char* variable) const { return pvGetVarValue(vars, QString::fromLatin1(variable), false, false, true); }
    // Joins the ids with blanks in the given order, the form in which record cycles and link
    // commands take a list from a variable and in which var_mmr returns one.
    QString ids(std::initializer_list<int32_t> list) const
    {
        QStringList texts;
        for (int32_t id : list)
            texts << QString::number(id);
        return texts.join(u' ');
    }

    // An index for formAt, while itemsId is the form's id, which goes into records, pairs and
    // relation parameters. The two must not be mixed up.
    int16_t items = 0;
    int32_t itemsId = 0, other = 0;
    // Ids of the elements of "Items", in the order of the list given to addForm.
    int32_t name = 0, number = 0, target = 0, picture = 0, parts = 0, shelf = 0;
    int32_t folder = 0, kit = 0, bolt = 0, nut = 0;
    // Script variables shared by the run calls of one test and by the scripts it starts.
    VarStore vars;
};

// Each case runs one command on a record of its own and checks the answer, the saved value and
// that no error was logged.
TEST_F(FieldCommands, ValueCommandsStoreTheValueInTheFieldsForm)
{
    CompiledFormula product;
    const QString code = QStringLiteral("6*7");
    // An error code of -1 means the formula compiled. The result in product is packed together
    // with its source text for the case that expects 42.
    ASSERT_EQ(mathCheckFormula(code, product).ErrCode, -1);
    // Read by the first case: "[$v]" inside the text is replaced by the variable, so "Oak [$v]" is
    // stored as "Oak table".
    pvSetVar(vars, QStringLiteral("v"), QStringLiteral("table"));
    // The command "textformula" takes its text as it is, while "formula" takes it as character
    // codes, hence suTextToCharCodes. In a number field a comma is stored as a point, and of
    // "12abc" only the leading 12 remains. The field column names the field to read back.
    const struct {
        const char* what;
        QString code, p1, p2;
        int32_t field;
        QString expected;
    } cases[] = {
        { "a text formula", "textformula", pair(name), "Oak [$v]", name, "Oak table" },
        { "a text into a number field", "textformula", pair(number), "12,5", number, "12.5" },
        { "a number followed by letters", "formula", pair(target), suTextToCharCodes("12abc"), target, "12" },
        { "a formula computed for the record", "formula", pair(target),
            suTextToCharCodes(neMakeFormulaValue(code, product)), target, "42" },
        { "an emptied field", "clearfield", pair(name), {}, name, "" },
        { "dial does nothing", "dial", pair(number), "5", number, "21" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new record for each case, so no case sees the value an earlier one stored and kit
        // stays untouched for the check after the loop.
        const int32_t id
            = addListedRecordOfForm(folder, itemsId, { { name, QStringLiteral("Kit") }, { number, QStringLiteral("21") } });
        EXPECT_EQ(run(id, c.code, c.p1, c.p2), QStringLiteral("0"));
        EXPECT_EQ(stored(id, c.field), c.expected);
        EXPECT_EQ(scriptErrors(), QStringList());
    }
    // Here the variable name comes first and the pair second, the reverse of the commands that set
    // a field.
    EXPECT_EQ(run(kit, QStringLiteral("var_root"), QStringLiteral("copy"), pair(number)), QStringLiteral("0"));
    EXPECT_EQ(var("copy"), QStringLiteral("21"));
}

// Tries to write "changed" into the name field under conditions that must each stop the command,
// then checks the logged reason and that the stored name is the same as before.
TEST_F(FieldCommands, ChecksRefuseBeforeAnythingChanges)
{
    // The number of groups is kept beside the list, so it has to be brought up to date by hand
    // after the push.
    gDatabase.groups.push_back({ 55, QStringLiteral("Staff"), 2, {}, {} });
    gDatabase.groupCount = int32_t(gDatabase.groups.size());
    addUser(7, QStringLiteral("Clerk"), 55);
    // The two values with negative ids set this record apart from the others. For the clerk, a
    // member of group 55, it can be read but not changed.
    const int32_t readOnly = addListedRecordOfForm(folder, itemsId,
        { { name, QStringLiteral("Locked") }, { -201, QStringLiteral("1") }, { -100055, QStringLiteral("1") } });
    // The refusal quotes the command's caption, so the expected text is built by filling that
    // caption into the message.
    const QString notEditable = glFillPlaceholder(txGetText(4365, 1), QStringLiteral("Set a field by a text"));
    // The first three cases fail on the pair itself: it lacks the form id, names an element the
    // form does not have, or belongs to "Other", whose name the message then contains. The fourth
    // fails on the user's rights, the last on the lack of a record.
    const struct {
        const char* what;
        int32_t record;
        QString pair;
        QString error; // "" none
        bool clerk;
    } cases[] = {
        { "a pair without a blank", kit, QString::number(name), txGetText(1357, 0), false },
        { "an element the form does not have", kit, pair(999), txGetText(1357, 0), false },
        { "a field of another form", kit, pair(formAt(frFormIndex(other)).Elements[0].Id, other),
            glFillPlaceholder(txGetText(1357, 1), QStringLiteral("Other")), false },
        { "a record the user may only read", readOnly, pair(name), notEditable, true },
        { "no record: the executor's own check", -1, pair(name), QStringLiteral("without record"), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // loginAs takes an index into the user list, not a user id. The clerk was added last, so
        // the last index is his; 0 is the first user.
        loginAs(c.clerk ? int32_t(gDatabase.users.size()) - 1 : 0);
        const QString before = c.record == -1 ? QString() : stored(c.record, name);
        // The answer is "0" here just as for a command that succeeded, so a refusal shows only in
        // the log and in the unchanged value.
        EXPECT_EQ(run(c.record, QStringLiteral("textformula"), c.pair, QStringLiteral("changed")), QStringLiteral("0"));
        const QStringList errors = scriptErrors();
        if (c.error.isEmpty()) {
            EXPECT_EQ(errors, QStringList());
        } else {
            // Has to be an ASSERT, since the next line reads the first entry and an empty list
            // would have none.
            ASSERT_EQ(errors.size(), 1);
            EXPECT_TRUE(errors[0].contains(c.error)) << errors[0].toStdString();
        }
        if (c.record != -1) {
            EXPECT_EQ(stored(c.record, name), before);
        }
    }
    // Reading the field skips the record checks: a record the user may only read gives its value.
    loginAs(int32_t(gDatabase.users.size()) - 1);
    EXPECT_EQ(run(readOnly, QStringLiteral("var_root"), QStringLiteral("seen"), pair(name)), QStringLiteral("0"));
    EXPECT_EQ(var("seen"), QStringLiteral("Locked"));
    // Goes back to the first user after the part that ran as the clerk.
    loginAs(0);
}

// A record cycle stores what its body sets, and lets each record go afterwards.
TEST_F(FieldCommands, RecordCyclesSaveEachRecordAfterItsPass)
{
    // An id without a record, placed between two real ones: the cycle has to pass over it without
    // an error and still reach bolt.
    constexpr int32_t missing = 999999;
    pvSetVar(vars, QStringLiteral("ids"), ids({ kit, missing, bolt }));
    // The cycle is given the name of the variable, not the list itself; the lines up to CycleEnd
    // run once for each record found.
    const std::vector<ScriptLine> lines{ cycle(QStringLiteral("for_recs"), QStringLiteral("ids")),
        actionLine(QStringLiteral("textformula"), pair(name), QStringLiteral("Seen")),
        lineOf(ScriptLineKind::CycleEnd) };
    // Unlike run, this helper-free call commits nothing itself, so the names checked below can
    // only have been saved by the cycle.
    pvRunScript(lines, gDatabase.curRecord, nullptr, vars, -1);
    EXPECT_EQ(stored(kit, name), QStringLiteral("Seen"));
    EXPECT_EQ(stored(bolt, name), QStringLiteral("Seen"));
    // Not in the list, so it must keep its name.
    EXPECT_EQ(stored(nut, name), QStringLiteral("Nut"));
    // A result of -1 means that no slot holds the record, so the cycle has released it.
    EXPECT_EQ(findOpenRecordSlot(kit), -1);
    EXPECT_EQ(findOpenRecordSlot(bolt), -1);
    EXPECT_EQ(scriptErrors(), QStringList());
}

// An endless VBScript in a record cycle run from a button: the user is asked, stops it, and the
// records stay as they were, none of them left open.
TEST_F(FieldCommands, AnEndlessVBScriptInARecordCycleIsStopped)
{
    // Lets the question box appear; this test depends on answering it.
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    pvSetVar(vars, QStringLiteral("ids"), ids({ kit, bolt }));
    // A clock that runs a second a reading: the busy display shows at the second pulse.
    double now = 0;
    // The clock refers to a local variable, so it has to be taken out again before the test ends.
    setProgressClock([&now] { return now += 1; });
    int asked = 0;
    bool busyShown = false;
    // Must be registered before the script starts, because the modal box opens while runScript is
    // still running. It also notes whether the busy display was up at that moment.
    ui::testing::answerNextModal([&](QWidget* w) {
        ++asked;
        busyShown = gProgram.progressShown;
        ui::testing::clickButton(w, QStringLiteral("No"));
    });
    // Sets the number of script steps before the user is asked, so the endless loop reaches the
    // question quickly. It is put back to 0 after the run.
    setVBScriptQuestionSteps(1'000'000);
    // The script first changes the record in memory and then loops for ever. Stopping it must
    // discard that change, and neither the textformula line nor the pass for bolt may run.
    runScript({ cycle(QStringLiteral("for_recs"), QStringLiteral("ids")),
                  actionLine(QStringLiteral("vbscript"), QStringLiteral("DB.SetValue \"e0\", \"Changed\"\r\nDo : Loop")),
                  actionLine(QStringLiteral("textformula"), pair(name), QStringLiteral("Seen")),
                  lineOf(ScriptLineKind::CycleEnd) },
        vars);
    setVBScriptQuestionSteps(0);
    setProgressClock({});
    // One question for two records: "No" ends the whole script, not just the current pass.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(busyShown) << "the running script let window events through under the busy display";
    EXPECT_FALSE(gProgram.progressShown);
    EXPECT_EQ(stored(kit, name), QStringLiteral("Kit"));
    EXPECT_EQ(stored(bolt, name), QStringLiteral("Bolt"));
    EXPECT_EQ(findOpenRecordSlot(kit), -1);
    EXPECT_EQ(findOpenRecordSlot(bolt), -1);
    EXPECT_FALSE(gActionsState.debugStopRequest) << "the next run starts afresh";
    // Fails if a further box came up that no handler was waiting for.
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

// A VBScript failing on every record of a cycle asks once whether to go on: Yes runs the other
// passes and logs their errors, No ends the script.
TEST_F(FieldCommands, AVBScriptErrorInARecordCycleAsksOnce)
{
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    // The division by zero comes before textformula, so the name "Seen" proves that the pass went
    // on after the error.
    const std::vector<ScriptLine> lines{ cycle(QStringLiteral("for_recs"), QStringLiteral("ids")),
        actionLine(QStringLiteral("vbscript"), QStringLiteral("x = 1 / 0")),
        actionLine(QStringLiteral("textformula"), pair(name), QStringLiteral("Seen")),
        lineOf(ScriptLineKind::CycleEnd) };
    for (const char* answer : { "Yes", "No" }) {
        SCOPED_TRACE(answer);
        // Gives the three records the same starting name, since the "Yes" round leaves them as
        // "Seen".
        for (const int32_t id : { kit, bolt, nut })
            run(id, QStringLiteral("textformula"), pair(name), QStringLiteral("Before"));
        scriptErrors();
        pvSetVar(vars, QStringLiteral("ids"), ids({ kit, bolt, nut }));
        QStringList asked;
        ui::testing::answerNextModal([&asked, answer](QWidget* w) {
            asked << static_cast<QMessageBox*>(w)->text();
            ui::testing::clickButton(w, QString::fromLatin1(answer));
        });
        runScript(lines, vars);
        // Ends the test if no box came, since the next line reads the first text.
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].startsWith(QStringLiteral("Error during execution VBScript."))) << asked[0].toStdString();
        EXPECT_TRUE(ui::testing::takeProblems().isEmpty()) << "one box for the cycle";
        const bool goOn = QLatin1String(answer) == QLatin1String("Yes");
        // With "No" the script ends inside the first pass, before textformula, so even the first
        // record keeps "Before".
        const QString after = goOn ? QStringLiteral("Seen") : QStringLiteral("Before");
        for (const int32_t id : { kit, bolt, nut })
            EXPECT_EQ(stored(id, name), after) << id;
        // Three passes fail. The first error is shown in the box and not logged, so "Yes" leaves
        // the two later ones in the log, and "No" leaves none.
        EXPECT_EQ(scriptErrors().size(), goOn ? 2 : 0);
    }
}

// Adds, reads and removes links from kit, first in the grid field, which holds several, then in
// the single relation field. The steps build on each other, so their order matters.
TEST_F(FieldCommands, LinkCommandsChangeAndReadTheLinksOfRelationFields)
{
    // Reads the links of the grid field into "got". The variable is first set to "(unset)", which
    // tells a command that stored an empty list from one that stored nothing.
    const auto linked = [&](const QString& which, const QString& rules = {}) {
        pvSetVar(vars, QStringLiteral("got"), QStringLiteral("(unset)"));
        EXPECT_EQ(run(kit, QStringLiteral("var_mmr"), QStringLiteral("got"), pair(parts), which, rules), QStringLiteral("0"));
        return var("got");
    };
    pvSetVar(vars, QStringLiteral("list"), ids({ nut, bolt }));
    // "1" reports that links changed and "0" that nothing did. The ids are read back in the order
    // they were listed, nut before bolt.
    EXPECT_EQ(run(kit, QStringLiteral("make_mmr"), pair(parts), QStringLiteral("list")), QStringLiteral("1"));
    EXPECT_EQ(linked(QStringLiteral("all")), ids({ nut, bolt }));
    EXPECT_EQ(linked(QString()), ids({ nut, bolt }));
    EXPECT_EQ(linked(QStringLiteral("sel")), QString()) << "no selected rows";
    // An unknown selection gives an empty list and no error.
    EXPECT_EQ(linked(QStringLiteral("xyz")), QString());
    // A rule set keeps the passing records in display order; one that cannot be read changes
    // nothing and says so.
    const QString keepWhenEmpty = ifVar(QStringLiteral("k"), 3, QString()).Text;
    // The variable k does not exist yet, so the condition that it is empty holds for each linked
    // record and both are kept.
    EXPECT_EQ(linked(QStringLiteral("all"), keepWhenEmpty), ids({ nut, bolt }));
    // With a value in k the same condition fails for each record, and the result is an empty list,
    // not an untouched variable.
    pvSetVar(vars, QStringLiteral("k"), QStringLiteral("x"));
    EXPECT_EQ(linked(QStringLiteral("all"), keepWhenEmpty), QString());
    // The rule text consists of parts separated by character 5. Keeping just the first 14 leaves a
    // rule that cannot be read.
    const QString cutShort = keepWhenEmpty.split(QChar(5)).mid(0, 14).join(QChar(5));
    EXPECT_EQ(linked(QStringLiteral("all"), cutShort), QStringLiteral("(unset)"));
    // The log was last emptied in SetUp, so this one error also shows that the reads before the
    // broken rule logged nothing.
    EXPECT_EQ(scriptErrors().size(), 1);

    pvSetVar(vars, QStringLiteral("list"), QString::number(nut));
    // "del" removes only the listed ids, so bolt stays. The same call again finds nothing to
    // remove and answers "0".
    EXPECT_EQ(run(kit, QStringLiteral("make_mmr"), pair(parts), QStringLiteral("list"), QStringLiteral("del")),
        QStringLiteral("1"));
    EXPECT_EQ(linked(QStringLiteral("all")), ids({ bolt }));
    EXPECT_EQ(run(kit, QStringLiteral("make_mmr"), pair(parts), QStringLiteral("list"), QStringLiteral("del")),
        QStringLiteral("0"));
    EXPECT_EQ(run(kit, QStringLiteral("clearfield"), pair(parts)), QStringLiteral("0"));
    EXPECT_EQ(linked(QStringLiteral("all")), QString());

    // A single relation field holds one id: only a change answers "1".
    const struct {
        const char* what;
        int32_t listed;
        const char* operation;
        QString result, stored;
    } single[] = {
        { "added", bolt, "", "1", QString::number(bolt) },
        { "the same again", bolt, "add", "0", QString::number(bolt) },
        { "removing another id", nut, "del", "0", QString::number(bolt) },
        { "removed", bolt, "del", "1", "" },
    };
    for (const auto& c : single) {
        SCOPED_TRACE(c.what);
        pvSetVar(vars, QStringLiteral("list"), QString::number(c.listed));
        EXPECT_EQ(run(kit, QStringLiteral("make_mmr"), pair(shelf), QStringLiteral("list"),
                      QString::fromLatin1(c.operation)),
            c.result);
        EXPECT_EQ(stored(kit, shelf), c.stored);
    }
    pvSetVar(vars, QStringLiteral("list"), QStringLiteral("abc"));
    EXPECT_EQ(run(kit, QStringLiteral("make_mmr"), pair(shelf), QStringLiteral("list")), QStringLiteral("0"));
    EXPECT_EQ(stored(kit, shelf), QString()) << "an unreadable list links nothing";
    pvSetVar(vars, QStringLiteral("list"), QString::number(nut));
    EXPECT_EQ(run(kit, QStringLiteral("make_mmr"), pair(shelf), QStringLiteral("list")), QStringLiteral("1"));
    // Reading a single relation field works without a selection and gives its one id.
    EXPECT_EQ(run(kit, QStringLiteral("var_mmr"), QStringLiteral("one"), pair(shelf)), QStringLiteral("0"));
    EXPECT_EQ(var("one"), QString::number(nut));
    EXPECT_EQ(scriptErrors(), QStringList());
}

// Loads an image file into the picture field, tries a file that is no image, and writes the image
// out again, once refused and then allowed.
TEST_F(FieldCommands, FilesGoIntoAFieldAndOutToExactlyTheNamedPathWithTheUsersGrant)
{
    const QString source = tempPath(QStringLiteral("in.png"));
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(source, "PNG"));
    QFile in(source);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // Kept to compare with the file written out later: it has to match byte for byte, not merely
    // show the same picture.
    const QByteArray bytes = in.readAll();

    EXPECT_EQ(run(kit, QStringLiteral("fieldimage"), pair(picture), source), QStringLiteral("0"));
    // The field does not hold the image itself but a parameter string whose "file_id" names the
    // stored file.
    EXPECT_GT(ParGetNum(stored(kit, picture), QStringLiteral("file_id")), 0);
    // Not a picture: the image keeps its value.
    const QString text = tempPath(QStringLiteral("note.txt"));
    QFile note(text);
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("no picture");
    // Closing writes the buffered text to disk; before that, the command could find an empty file.
    note.close();
    const QString before = stored(kit, picture);
    run(kit, QStringLiteral("fieldimage1"), pair(picture), text);
    EXPECT_EQ(stored(kit, picture), before);

    // Writing out asks for the user's file-system grant first; refused, nothing is written.
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    const QString out = tempPath(QStringLiteral("out.png"));
    // Each handler answers one box, so the second attempt needs its own.
    ui::testing::answerNextModal(
        [](QWidget* w) { ui::testing::clickButton(static_cast<QMessageBox*>(w), QStringLiteral("No")); });
    // Refused and carried out both answer "0", so only the presence of the file tells them apart.
    EXPECT_EQ(run(kit, QStringLiteral("fieldimage2"), pair(picture), out), QStringLiteral("0"));
    EXPECT_FALSE(QFile::exists(out));
    ui::testing::answerNextModal(
        [](QWidget* w) { ui::testing::clickButton(static_cast<QMessageBox*>(w), QStringLiteral("Yes")); });
    EXPECT_EQ(run(kit, QStringLiteral("fieldimage2"), pair(picture), out, QStringLiteral("ignored")), QStringLiteral("0"));
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), bytes);
    written.close();
    // "exp" writes out too, replacing the file of that name; a field without a file writes nothing.
    QFile::remove(out);
    // The same command that loaded the image writes it out when its third parameter is "export".
    // No handler is set, so the permission given above has to hold for later commands too.
    EXPECT_EQ(run(kit, QStringLiteral("fieldimage"), pair(picture), out, QStringLiteral("export")), QStringLiteral("0"));
    EXPECT_TRUE(QFile::exists(out));
    const QString none = tempPath(QStringLiteral("none.png"));
    // No image was ever put into bolt, so there is nothing to write.
    run(bolt, QStringLiteral("fieldimage2"), pair(picture), none);
    EXPECT_FALSE(QFile::exists(none));

    // Emptying the field lets its stored file go.
    EXPECT_EQ(run(kit, QStringLiteral("clearfield"), pair(picture)), QStringLiteral("0"));
    EXPECT_EQ(stored(kit, picture), QString());
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

} // namespace
} // namespace korva::testing
