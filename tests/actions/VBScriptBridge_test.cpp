/*
 * Runs short VBScripts through pvRunVBScript against a variable store and a record in memory, and
 * checks what came back into both. The variables go into the script under names it can use; their
 * new values and the DB.SetValue writes are kept only when the script succeeds. Boxes are modal,
 * so a test queues its answer before it starts the script that shows one. Forms, debug requests,
 * the window link and the question interval are global state, which the tests set up and put back.
 */
#include "ScriptFixture.h"

#include "actions/ActionsState.h"
#include "actions/ScriptDebug.h"
#include "actions/ScriptVars.h"
#include "actions/VBScriptBridge.h"
#include "base/LanguageTexts.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/RecordData.h"
#include "store/RecordValues.h"
#include "store/RecordViewLink.h"

#include <QMessageBox>

using namespace korva;
using namespace korva::testing;

namespace {

// Gives the scripts two forms whose field names do not overlap, so a field found through the wrong
// form would show up as not found.
class BridgeTest : public ScriptFixture {
protected:
    void SetUp() override
    {
        ScriptFixture::SetUp();
        addForm(0, 10, {{5, QStringLiteral("Price")}, {6, QStringLiteral("Name")}});
        addForm(1, 11, {{7, QStringLiteral("Title")}});
        // The count is kept apart from the forms, so it has to match the two indexes filled above.
        gDatabase.head.FormCount = 2;
    }
    void TearDown() override
    {
        // The forms live in the global database and would otherwise still be there for the next
        // test.
        gDatabase.forms = {};
        ScriptFixture::TearDown();
    }

    static void addForm(int index, int32_t id, const std::vector<std::pair<int32_t, QString>>& fields)
    {
        FormDef& form = formAt(index);
        // Starts from a blank form, so that no elements are left from an earlier use of this
        // index.
        form = FormDef{};
        form.Id = id;
        for (const auto& [fieldId, name] : fields) {
            ElementDef element;
            element.Id = fieldId;
            element.Kind = ElText;
            element.Name = name;
            form.Elements.push_back(element);
        }
        // The element count is stored beside the list and must be set again whenever the list
        // changes.
        form.ElementCount = int16_t(form.Elements.size());
    }

    static RecordData recordOf(int32_t formId)
    {
        RecordData record;
        record.Id = -88; // a record that needs no edit permission
        record.FormId = formId;
        return record;
    }

    // Runs the VBScript and answers a message box it shows with OK, keeping its text.
    static QString runShowingMessage(const QString& code, VarStore& vars, RecordData& record)
    {
        QString shown;
        // Queued first, because pvRunVBScript does not return while the box is open. The answer
        // may write to the local text by reference, since it is called during that run. With no
        // box the returned text stays empty.
        ui::testing::answerNextModal([&shown](QWidget* w) {
            auto* box = static_cast<QMessageBox*>(w);
            shown = box->text();
            ui::testing::clickButton(box, QStringLiteral("OK"));
        });
        pvRunVBScript(code, vars, record);
        return shown;
    }
};

TEST_F(BridgeTest, VariablesGoInAndComeBack)
{
    VarStore vars;
    pvSetVar(vars, QStringLiteral("a"), QStringLiteral("5"));
    pvSetVar(vars, QStringLiteral("b"), QString());
    RecordData record = recordOf(10);
    // Adding the number 1 to the text "5" is arithmetic in VBScript, so b becomes 6 and not 51.
    EXPECT_EQ(pvRunVBScript(QStringLiteral("b = a + 1"), vars, record), QString());
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("a")), QStringLiteral("5"));
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("b")), QStringLiteral("6"));
}

TEST_F(BridgeTest, NamesWithPunctuationAreSeenWithUnderscores)
{
    VarStore vars;
    pvSetVar(vars, QStringLiteral("my var.x"), QStringLiteral("1"));
    RecordData record = recordOf(10);
    // The & joins texts, so "1" becomes "12". The result must return to the variable's own name,
    // with its blank and dot, and not to a new one called my_var_x.
    pvRunVBScript(QStringLiteral("my_var_x = my_var_x & \"2\""), vars, record);
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("my var.x")), QStringLiteral("12"));
    // Each punctuation character turns into one underscore and runs are not merged: ")[" gives
    // two.
    EXPECT_EQ(vbScriptName(QStringLiteral("a-b(c)[d]{e}'f`g!h;i:j&k*l/m\\n,o+p")), QStringLiteral("a_b_c__d__e__f_g_h_i_j_k_l_m_n_o_p"));
}

TEST_F(BridgeTest, ValuesKeepQuotesAndLineBreaksAndNeverBecomeCode)
{
    // Mended: the values are bound, not pasted into the script's text.
    const QString tricky = QStringLiteral("say \"hi\"\r\nb = \"injected\"");
    VarStore vars;
    pvSetVar(vars, QStringLiteral("v"), tricky);
    // The text in v holds a line that assigns b. If it were taken as code, b would come back as
    // "injected".
    pvSetVar(vars, QStringLiteral("b"), QStringLiteral("kept"));
    pvSetVar(vars, QStringLiteral("n"), QString());
    RecordData record = recordOf(10);
    pvRunVBScript(QStringLiteral("n = Len(v)"), vars, record);
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("v")), tricky);
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("b")), QStringLiteral("kept"));
    // The length counted inside the script matches, so the quotes and the line break reached it
    // whole.
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("n")), QString::number(tricky.size()));
}

TEST_F(BridgeTest, ErrorsNameTheUsersLineAndChangeNothing)
{
    VarStore vars;
    // Twenty variables, so that any lines put before the user's code on their behalf would shift
    // the reported number. The faulty third line must still be called 3.
    for (int i = 0; i < 20; ++i)
        pvSetVar(vars, QStringLiteral("v%1").arg(i), QStringLiteral("old"));
    RecordData record = recordOf(10);
    // The third line does not compile, so the two good lines before it must have no effect on the
    // variable or the record.
    const QString shown = runShowingMessage(QStringLiteral("v1 = \"new\"\r\nDB.SetValue \"Price\", \"9\"\r\nIf Then"), vars, record);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Error during execution VBScript.\r\n\r\nLine Number: 3\r\n\r\nError: ")))
        << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("Line Content: If Then"))) << shown.toStdString();
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("v1")), QStringLiteral("old"));
    EXPECT_EQ(qeGetData(record, 5), QString());

    // Here the first line has already run when the division by zero stops the second. The old
    // value of v1 shows that the results of a failed run are dropped.
    const QString runtime = runShowingMessage(QStringLiteral("v1 = \"new\"\r\nx = 1 / 0"), vars, record);
    EXPECT_TRUE(runtime.contains(QStringLiteral("Line Number: 2"))) << runtime.toStdString();
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("v1")), QStringLiteral("old"));
}

TEST_F(BridgeTest, DBReadsAndWritesTheRecordCopyByFieldName)
{
    VarStore vars;
    pvSetVar(vars, QStringLiteral("found"), QString());
    RecordData record = recordOf(10);
    // The field is called "Price", so the match ignores case. SetValue answers True when it found
    // the field.
    pvRunVBScript(QStringLiteral("found = DB.SetValue(\"PRICE\", \"12\")"), vars, record);
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("found")), QStringLiteral("True"));
    EXPECT_EQ(qeGetData(record, 5), QStringLiteral("12"));

    const QString shown = runShowingMessage(QStringLiteral("found = DB.GetValue(\"Colour\")"), vars, record);
    EXPECT_EQ(shown, QStringLiteral("Error in GetValue: Field with name 'Colour' was not found."));
    // An unknown field shows a box but does not fail the script: found changes from "True" to the
    // empty answer, so the run was still written back.
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("found")), QString());

    // Without a current record every field was "not found".
    RecordData none;
    EXPECT_EQ(runShowingMessage(QStringLiteral("found = DB.GetValue(\"Price\")"), vars, none),
        QStringLiteral("Error in GetValue: There is no current record."));
    EXPECT_EQ(runShowingMessage(QStringLiteral("DB.SetValue \"Price\", \"1\""), vars, none),
        QStringLiteral("Error in SetValue: There is no current record."));
}

TEST_F(BridgeTest, EachRunFindsTheFieldsOfItsOwnRecordsForm)
{
    VarStore vars;
    RecordData first = recordOf(10);
    RecordData second = recordOf(11);
    // Both runs share one store but use records of different forms. A form remembered from the
    // first run would make "Title" unknown in the second.
    pvRunVBScript(QStringLiteral("DB.SetValue \"Name\", \"first\""), vars, first);
    pvRunVBScript(QStringLiteral("DB.SetValue \"Title\", \"second\""), vars, second);
    EXPECT_EQ(qeGetData(first, 6), QStringLiteral("first"));
    EXPECT_EQ(qeGetData(second, 7), QStringLiteral("second"));
}

TEST_F(BridgeTest, ResultBoxWritesNeitherShiftNorLoseValues)
{
    VarStore empty;
    RecordData record = recordOf(10);
    // Three blanks and a 0 stand before the text; these four characters are taken off, and the
    // rest is kept as a result.
    pvRunVBScript(QStringLiteral("korva_res.Text = \"   0ignored\""), empty, record);
    EXPECT_EQ(gActionsState.vBScriptResults, QStringList{"ignored"});

    VarStore vars;
    pvSetVar(vars, QStringLiteral("a"), QStringLiteral("1"));
    pvSetVar(vars, QStringLiteral("b"), QStringLiteral("2"));
    // The script writes such a line itself while variables are also waiting to come back. If it
    // were counted among their values, a would receive "x" or b the value of a, instead of 10 and
    // 20.
    pvRunVBScript(QStringLiteral("korva_res.Text = \"   0x\"\r\na = a * 10\r\nb = b * 10"), vars, record);
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("a")), QStringLiteral("10"));
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("b")), QStringLiteral("20"));
}

// The windows learn of a DB.SetValue only once the VBScript has succeeded.
TEST_F(BridgeTest, OnlyASucceedingScriptShowsItsValuesInTheWindows)
{
    struct Views final : RecordViewLink {
        void propagateFieldChange(const RecordData& record, int32_t fieldId, const QString&) override
        {
            // Reads the value from the record and not from the argument, so "6:Y" also proves that
            // the record was already changed when the window was told.
            shown << QStringLiteral("%1:%2").arg(fieldId).arg(qeGetData(record, fieldId));
        }
        QStringList shown;
    } views;
    // The link points to a local object, so it has to be taken away again before the test ends.
    setRecordViewLink(&views);
    VarStore vars;
    RecordData record = recordOf(10);
    // The error comes after the SetValue, so a write passed on at once would already have reached
    // the windows.
    runShowingMessage(QStringLiteral("DB.SetValue \"Name\", \"X\"\r\nErr.Raise 5"), vars, record);
    EXPECT_EQ(views.shown, QStringList());
    EXPECT_EQ(qeGetData(record, 6), QString());
    pvRunVBScript(QStringLiteral("DB.SetValue \"Name\", \"Y\""), vars, record);
    setRecordViewLink(nullptr);
    EXPECT_EQ(views.shown, QStringList{QStringLiteral("6:Y")});
}

// A long-running VBScript asks now and then whether it goes on; No stops it, changes nothing and
// stops the scripts that run it. The loop ends by itself when nobody asks.
TEST_F(BridgeTest, ALongRunningScriptIsStoppedWhenTheUserSaysNo)
{
    QStringList asked;
    // The answers are used in the order they are queued: the first question gets Yes and the
    // script goes on, the second gets No. Each lambda copies its answer, because the loop variable
    // changes.
    for (const char* answer : {"Yes", "No"}) {
        ui::testing::answerNextModal([&asked, answer](QWidget* w) {
            auto* box = static_cast<QMessageBox*>(w);
            asked << box->text();
            ui::testing::clickButton(box, QString::fromLatin1(answer));
        });
    }
    VarStore vars;
    pvSetVar(vars, QStringLiteral("n"), QStringLiteral("0"));
    RecordData record = recordOf(10);
    // One question for every million steps. The loop makes two million rounds and each takes at
    // least a step, so the second question comes before it can end.
    setVBScriptQuestionSteps(1'000'000);
    pvRunVBScript(QStringLiteral("DB.SetValue \"Name\", \"X\"\r\nDo\r\nn = n + 1\r\nLoop While n < 2000000"), vars, record);
    // Put back at once, so that scripts run later are not asked at this short interval.
    setVBScriptQuestionSteps(0);
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.value(0), txGetText(6631, 1));
    // n had been counted far up by the time of the stop, yet the store still holds the value from
    // before the run.
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("n")), QStringLiteral("0"));
    EXPECT_EQ(qeGetData(record, 6), QString());
    EXPECT_TRUE(gActionsState.debugStopRequest);
    EXPECT_TRUE(logRows(QStringLiteral("error")).join(QString()).contains(txGetText(6631, 3)));
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty()) << "no error box after the stop";
    // The stop request outlives the script, as the check above shows, so it is cleared here to
    // keep it from stopping scripts of later tests.
    clearDebugRequests();
}

// A VBScript started while another shows a box does not run: the first keeps its own record.
TEST_F(BridgeTest, AVBScriptStartedWhileAnotherRunsDoesNotRun)
{
    VarStore inner;
    pvSetVar(inner, QStringLiteral("v"), QStringLiteral("old"));
    RecordData other = recordOf(11);
    // The second script starts inside the answer to the first one's MsgBox, while the first is
    // still running and waiting for the box to close.
    ui::testing::answerNextModal([&](QWidget* w) {
        pvRunVBScript(QStringLiteral("v = \"new\"\r\nDB.SetValue \"Title\", \"inner\""), inner, other);
        ui::testing::clickButton(w, QStringLiteral("OK"));
    });
    VarStore vars;
    RecordData record = recordOf(10);
    pvRunVBScript(QStringLiteral("MsgBox \"wait\"\r\nDB.SetValue \"Name\", \"outer\""), vars, record);
    // This write comes after the box, so it proves that the refused script did not replace the
    // record the first one works on.
    EXPECT_EQ(qeGetData(record, 6), QStringLiteral("outer"));
    EXPECT_EQ(qeGetData(other, 7), QString());
    EXPECT_EQ(pvGetVarValue(inner, QStringLiteral("v")), QStringLiteral("old"));
    // The refusal goes to the log; the variables and record of the refused script stay as they
    // were.
    EXPECT_TRUE(logRows(QStringLiteral("error")).join(QString()).contains(txGetText(6631, 4)));
}

} // namespace
