// The record window on a form of every element kind: each mode's road from opening to closing,
// what reaches the store, navigation over a list, and a script's input form.
#include "forms/ShowFixture.h"

#include "actions/ScriptVars.h"
#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "dialogs/RecordEditor.h"
#include "dialogs/RecordInputForm.h"
#include "dialogs/RecordWindows.h"
#include "forms/ElementControls.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "records/RecordForm.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/NewRecord.h"
#include "store/OpenRecordPool.h"
#include "store/RecordAccess.h"
#include "store/RecordElement.h"
#include "store/RecordLookup.h"
#include "store/RecordValues.h"
#include "support/DialogAnswers.h"
#include "support/RecordWindowAnswers.h"

#include <QDir>
#include <QMessageBox>

#include <functional>

namespace korva::testing {

namespace driver = ui::testing;

namespace {

// Takes the record window through editing, creating, moving along a list and serving as a script's
// input form, and then checks the stored values, the script's variables and the pool of open
// records. The window is modal: a test queues a callback that fills in fields and presses a
// button, then calls the function that opens the window and gets control back once it is closed.
// This helper reads a value afresh from the store, so that a check does not depend on what the
// window still holds. ShowFixture supplies the form, its field ids and addTool.
QString storedValue(int32_t recordId, int32_t fieldId)
{
    RecordData record;
    EXPECT_TRUE(neLoadQeRec(recordId, record, true, true));
    return qeGetData(record, fieldId);
}

} // namespace

// Adds to ShowFixture what the record window needs: access to its controls, opening with a
// callback, visible colours and the switch for the Cancel button.
class RecordFormTest : public ShowFixture {
protected:
    void TearDown() override
    {
        // A failed test can leave callbacks queued that refer to its local variables; they must be
        // gone before the next test opens a window.
        driver::dropAnswers();
        ShowFixture::TearDown();
    }

    // The element's control on the record window.
    template <class T> static T& on(RecordForm& window, int32_t id)
    {
        // Element ids count from 1 and controls from 0, so id 1 is control 0. T has to be the
        // control's real class, because the result of the cast is used without a check.
        return *dynamic_cast<T*>(frGetElementObj(&window, int16_t(id - 1)));
    }

    // Opens the records in the record window; `answer` runs while it is shown and must close it.
    void open(const std::vector<int32_t>& ids, int32_t first, std::function<void(RecordForm&)> answer)
    {
        // Returns after the callback has closed the window. A callback may call open again, which
        // shows a second window on top of the first.
        openInRecordWindow(form, ids, first, answer);
        EXPECT_TRUE(driver::takeProblems().isEmpty());
    }

    // The tab strip's height and the colours of a designed form, so that screenshots show the
    // elements as a user sees them.
    void paintTool()
    {
        suInitGlobals();
        // A reference, so the colours go into the form's definition itself. Tests call this before
        // the window opens, as the controls are built from that definition.
        FormDef& tool = formAt(toolIndex);
        tool.BackColor = ui::rgb(236, 233, 216);
        for (ElementDef& e : tool.Elements) {
            e.BackColor = ui::rgb(255, 255, 255);
            // Labels let the form's colour show through, while the other elements cover it with
            // white.
            e.Transparent = e.Kind == ElLabel ? -1 : 0;
        }
    }

    static void allowCancel(bool on)
    {
        // The setting lives in the database's parameters, not in a window, so it must be set
        // before opening and put back afterwards.
        ParSet(gDbHead.Params, QStringLiteral("popup_allow_cancel"), on ? QStringLiteral("1") : QStringLiteral("0"));
    }
};

TEST_F(RecordFormTest, OkWritesTheEditedRecordAndTheWindowGoes)
{
    paintTool();
    // Two fields are filled but one is edited, so the test also shows that OK leaves an untouched
    // value as it was.
    const int32_t id = addTool({{nameField, QStringLiteral("Hammer")}, {notesField, QStringLiteral("heavy")}});
    open({id}, id, [&](RecordForm& window) {
        EXPECT_EQ(window.WindowMode, RecordForm::EditRecords);
        EXPECT_TRUE(window.Caption().startsWith(QStringLiteral("Tool: ")));
        EXPECT_TRUE(window.NavPic->isHidden()) << "one record: no navigation";
        EXPECT_TRUE(window.CancelButt->isHidden()) << "no Cancel unless the database allows it";
        EXPECT_EQ(on<ui::TextBox>(window, nameField).Text(), QStringLiteral("Hammer"));
        // The pool entry marks the record as in use; another attempt to open it is refused as long
        // as the entry exists.
        EXPECT_NE(findOpenRecordSlot(id), -1) << "held in the pool while shown";
        driver::screenshot(&window, QStringLiteral(KORVA_SCREENSHOT_DIR "/record-window-edit.png"));
        on<ui::TextBox>(window, nameField).setText(QStringLiteral("Mallet"));
        driver::click(window.OkButt);
    });
    EXPECT_EQ(storedValue(id, nameField), QStringLiteral("Mallet"));
    EXPECT_EQ(storedValue(id, notesField), QStringLiteral("heavy"));
    // An entry left behind would make the record look held, and the next opening would be turned
    // away.
    EXPECT_EQ(findOpenRecordSlot(id), -1) << "let go after OK";
}

TEST_F(RecordFormTest, NavigationCountsAndSavesWithoutAskingWhenCancelIsNotOffered)
{
    paintTool();
    std::vector<int32_t> ids;
    for (const char* name : {"A", "B", "C", "D", "E"})
        ids.push_back(addTool({{nameField, QString::fromLatin1(name)}}));
    // Opens on ids[2], the third of five, so there are records on both sides and all four buttons
    // are enabled.
    open(ids, ids[2], [&](RecordForm& window) {
        EXPECT_FALSE(window.NavPic->isHidden());
        EXPECT_EQ(window.RecLab->Caption(), QStringLiteral("3/5"));
        driver::screenshot(&window, QStringLiteral(KORVA_SCREENSHOT_DIR "/record-window-list.png"));
        for (int16_t i = 0; i < 4; ++i)
            EXPECT_TRUE(window.NavButt(i)->isEnabled()) << i;
        on<ui::TextBox>(window, nameField).setText(QStringLiteral("C2"));
        // Button 3 jumps to the last record, 1 goes back by one and 2 goes on by one. No answer is
        // queued, so a question about the changed name would show up as a problem in open.
        driver::click(window.NavButt(3));
        EXPECT_EQ(window.RecLab->Caption(), QStringLiteral("5/5"));
        EXPECT_FALSE(window.NavButt(2)->isEnabled());
        EXPECT_FALSE(window.NavButt(3)->isEnabled());
        EXPECT_TRUE(window.NavButt(1)->isEnabled());
        EXPECT_EQ(on<ui::TextBox>(window, nameField).Text(), QStringLiteral("E"));
        // Called directly because the button for it is disabled at the end of the list.
        window.frNavRecords(2); // past the end: a beep, nothing else
        // RecIndex counts from 0 and the label from 1, so index 4 is shown as 5/5.
        EXPECT_EQ(window.RecIndex, 4);
        driver::click(window.NavButt(1));
        EXPECT_EQ(window.RecLab->Caption(), QStringLiteral("4/5"));
        driver::click(window.OkButt);
    });
    EXPECT_EQ(storedValue(ids[2], nameField), QStringLiteral("C2")) << "saved on moving on";
}

TEST_F(RecordFormTest, MoreThan32767RecordsAreAllCountedAndReached)
{
    const int32_t a = addTool({{nameField, QStringLiteral("A")}});
    const int32_t b = addTool({{nameField, QStringLiteral("B")}});
    // One id repeated 33000 times makes the list long without storing that many records. b occurs
    // once, at the very end, so opening on it has to find position 33001.
    std::vector<int32_t> ids(33000, a);
    ids.push_back(b);
    open(ids, b, [&](RecordForm& window) {
        // The number is above 32767, the largest value of a signed 16-bit integer; a position or
        // count kept in one would come out wrong here.
        EXPECT_EQ(window.RecLab->Caption(), QStringLiteral("33001/33001"));
        EXPECT_EQ(on<ui::TextBox>(window, nameField).Text(), QStringLiteral("B"));
        driver::click(window.OkButt);
    });
}

TEST_F(RecordFormTest, WithCancelOfferedMovingOnAsksAndNoPutsTheShownValuesBack)
{
    allowCancel(true);
    // Messages must be switched on, or the question about saving would not be put.
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    const int32_t first = addTool({{nameField, QStringLiteral("Saw")}, {notesField, QStringLiteral("sharp")}});
    const int32_t second = addTool({{nameField, QStringLiteral("Drill")}});
    open({first, second}, first, [&](RecordForm& window) {
        EXPECT_FALSE(window.CancelButt->isHidden());
        on<ui::TextBox>(window, nameField).setText(QStringLiteral("Jigsaw"));
        // One field is changed and the other emptied, as both kinds of edit have to be taken back.
        on<ui::TextBox>(window, notesField).setText(QString());
        QString asked;
        // Queued before the click, because the question appears while the click is being handled.
        answerMessage(&asked, QMessageBox::No);
        driver::click(window.NavButt(2));
        EXPECT_EQ(asked, txGetText(5410, 0));
        // Answering No gives up the edit but not the move: the window still goes on to the second
        // record.
        EXPECT_EQ(window.RecLab->Caption(), QStringLiteral("2/2"));
        driver::click(window.CancelButt); // unchanged: closes without asking
    });
    EXPECT_EQ(storedValue(first, nameField), QStringLiteral("Saw"));
    EXPECT_EQ(storedValue(first, notesField), QStringLiteral("sharp"));
    // Put back to off, the state in which the other tests expect the button to be hidden.
    allowCancel(false);
}

TEST_F(RecordFormTest, ANewRecordIsDeletedWhenCancelledAndKeptOnOk)
{
    paintTool();
    // qeNewRecord opens the window itself, so the callback has to be waiting before it is called.
    driver::answerNextModal([](QWidget* w) {
        auto* window = qobject_cast<RecordForm*>(w);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->WindowMode, RecordForm::NewRecord);
        // Cancel is offered here although the database setting is off: a new record can be given
        // up in any case.
        EXPECT_FALSE(window->CancelButt->isHidden());
        EXPECT_FALSE(window->mnuAtts->Visible());
        driver::screenshot(window, QStringLiteral(KORVA_SCREENSHOT_DIR "/record-window-new.png"));
        on<ui::TextBox>(*window, nameField).setText(QStringLiteral("Never"));
        driver::click(window->CancelButt);
    });
    const RecordData cancelled = qeNewRecord(folder, toolFormId, gCurUser, false, false, QString(), true);
    // An id of 0 or below tells the caller that no record came of it; the flag in gDatabase says
    // that the user cancelled.
    EXPECT_LE(cancelled.Id, 0);
    EXPECT_TRUE(gDatabase.newRecordCancelled);

    int32_t made = 0;
    driver::answerNextModal([&](QWidget* w) {
        auto* window = qobject_cast<RecordForm*>(w);
        ASSERT_NE(window, nullptr);
        // The record has its id while the window is still open. OK keeps that same record, and
        // Cancel therefore has something to delete.
        made = window->CurRec.Id;
        on<ui::TextBox>(*window, nameField).setText(QStringLiteral("Chisel"));
        driver::click(window->OkButt);
    });
    const RecordData kept = qeNewRecord(folder, toolFormId, gCurUser, false, false, QString(), true);
    EXPECT_EQ(kept.Id, made);
    EXPECT_EQ(storedValue(made, nameField), QStringLiteral("Chisel"));
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(RecordFormTest, ARecordHeldByAnotherWindowIsNotShown)
{
    const int32_t id = addTool({{nameField, QStringLiteral("Level")}});
    RecordData held;
    EXPECT_TRUE(neLoadQeRec(id, held, false, false));
    // Puts the record into the pool as if another window were showing it.
    suRegisterOpenRecord(held, form);
    // Empties the list of messages, so that the comparison below sees just the one from opening.
    takeMessages();
    QString size;
    // No callback is queued: a window that did open would be reported as a problem.
    suOpenRecordEditor(form, {id}, 1, id, size);
    EXPECT_EQ(takeMessages(), QStringList{txGetText(2995, 1)});
    EXPECT_TRUE(driver::takeProblems().isEmpty()) << "no window shown";
    // The test made the pool entry itself, so it also has to release it.
    EXPECT_TRUE(suReleaseOpenRecord(held, false, true));
}

TEST_F(RecordFormTest, AFirstRecordTheUserCannotReadIsToldAndNotShown)
{
    const int32_t id = addTool({{nameField, QStringLiteral("Level")}});
    takeMessages();
    QString size;
    // The test adds no record under 987654. The readable record next to it does not rescue the
    // opening, and the message is another part of text 2995 than for a held record.
    suOpenRecordEditor(form, {987654, id}, 2, id, size);
    EXPECT_EQ(takeMessages(), QStringList{txGetText(2995, 2)});
    EXPECT_TRUE(driver::takeProblems().isEmpty()) << "no window shown";
}

TEST_F(RecordFormTest, AScriptInputFormFillsAndReadsBackItsVariables)
{
    VarStore vars;
    // The variable's name is the prefix followed by the element's name: "in_" and "Name" give
    // in_Name. The prefix alone names the variable for the outcome.
    pvSetVar(vars, QStringLiteral("in_Name"), QStringLiteral("Smith"));
    driver::answerNextModal([](QWidget* w) {
        auto* window = qobject_cast<RecordForm*>(w);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->WindowMode, RecordForm::InputForm);
        EXPECT_EQ(window->Caption(), QStringLiteral("Who?"));
        EXPECT_EQ(on<ui::TextBox>(*window, nameField).Text(), QStringLiteral("Smith"));
        on<ui::TextBox>(*window, nameField).setText(QStringLiteral("Jones"));
        driver::click(window->OkButt);
    });
    suRunRecordInputForm(toolFormId, QStringLiteral("in_"), vars, QStringLiteral("Who?"));
    // The outcome is "1" after OK and empty after a cancel, which is how a script tells the two
    // apart.
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("in_")), QStringLiteral("1"));
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("in_Name")), QStringLiteral("Jones"));

    // Cancelled, by the button or from the frame: only the outcome variable changes.
    for (bool fromFrame : {false, true}) {
        SCOPED_TRACE(fromFrame);
        driver::answerNextModal([fromFrame](QWidget* w) {
            auto* window = qobject_cast<RecordForm*>(w);
            // Typed before cancelling, so that a value wrongly copied back would show as Brown in
            // place of Jones.
            on<ui::TextBox>(*window, nameField).setText(QStringLiteral("Brown"));
            if (fromFrame)
                window->close();
            else
                driver::click(window->CancelButt);
        });
        suRunRecordInputForm(toolFormId, QStringLiteral("in_"), vars, QStringLiteral("Who?"));
        // The first round starts with the "1" of the OK run still in the variable, so cancelling
        // has to clear it and not just leave it alone.
        EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("in_")), QString());
        EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("in_Name")), QStringLiteral("Jones"));
    }
    // Checked after one OK and two cancels: each way of closing must release the input form's
    // record, or the next run would find it held.
    EXPECT_EQ(findOpenRecordSlot(scriptInputRecordId), -1);

    // a form id the database does not have left the outcome of the run before.
    pvSetVar(vars, QStringLiteral("in_"), QStringLiteral("1"));
    // The outcome was set to "1" just before, so a run that returned early without touching it
    // would look like an OK. No callback is queued, as no window may open.
    suRunRecordInputForm(toolFormId + 1000, QStringLiteral("in_"), vars, QStringLiteral("Who?"));
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("in_")), QString());
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("in_Name")), QStringLiteral("Jones"));
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

// The form's window is kept and reused; one opened while it is shown is a fresh window, placed
// a little further on.
TEST_F(RecordFormTest, ASecondWindowOfAFormOpenedFromTheFirstIsFreshAndOffset)
{
    const int32_t outer = addTool({{nameField, QStringLiteral("Outer")}});
    const int32_t inner = addTool({{nameField, QStringLiteral("Inner")}});
    // Kept to compare which window object was used; the pointers are not followed after the
    // windows have closed.
    RecordForm* first = nullptr;
    RecordForm* second = nullptr;
    open({outer}, outer, [&](RecordForm& window) {
        first = &window;
        EXPECT_TRUE(window.IsStatic);
        // Opened from inside the first window's callback, so the first is still shown and cannot
        // be used for this record.
        open({inner}, inner, [&](RecordForm& nested) {
            second = &nested;
            EXPECT_FALSE(nested.IsStatic);
            // A window's Left and Top read its frame while moving it places its client area: the
            // two differ by the frame's width (a few pixels).
            EXPECT_NEAR(nested.Left(), window.Left() + 500, 60);
            EXPECT_NEAR(nested.Top(), window.Top() + 500, 60);
            // The inner window is modal over the outer one and has to close first.
            driver::click(nested.OkButt);
        });
        driver::click(window.OkButt);
    });
    EXPECT_NE(first, second);
    RecordForm* again = nullptr;
    // Nothing else is open now, so the same object as in the first round is expected rather than a
    // fresh one.
    open({outer}, outer, [&](RecordForm& window) {
        again = &window;
        driver::click(window.OkButt);
    });
    EXPECT_EQ(again, first) << "the form's window is reused";
}

} // namespace korva::testing
