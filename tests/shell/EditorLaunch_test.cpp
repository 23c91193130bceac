/*
 * Checks the calls that open the program's editors and settings dialogs, with the dialog windows
 * replaced by lambdas installed through the set...Window functions. Such a lambda records the
 * request it is given, writes an answer into it and returns whether the user confirmed; the test
 * then compares what the launcher passed in with what came back to the caller. Message boxes and
 * the kind picker do open as modal windows, so their answers are queued before the launcher is
 * called. Rights, database tables and the current form are globals that the launchers read, so a
 * test sets them up before the call it checks.
 */
#include "dialogs/EditorLaunch.h"

#include "base/Program.h"
#include "dialogs/OptionsDialogLaunch.h"
#include "dialogs/WizardLaunch.h"
#include "forms/MainRecordShow.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/testing/Driver.h"
#include "records/SelectFieldForm.h"
#include "store/Database.h"
#include "store/FormDef.h"
#include "store/ReportModel.h"
#include "support/DatabaseFixture.h"
#include "tableview/IconList.h"

#include <QMessageBox>

namespace korva {
namespace {

using namespace korva::testing;

// Starts from a new database with every right switched on, so a test only takes away the right
// whose absence it wants to see.
class EditorLaunchTest : public testing::DatabaseFixture {
protected:
    EditorLaunchTest()
        : DatabaseFixture(Start::NewDatabase)
    {
    }
    void SetUp() override
    {
        // The base fixture runs first because the lines after it overwrite program state. Messages
        // left over from the setup are taken out last, so that a test which counts messages starts
        // at none.
        DatabaseFixture::SetUp();
        gProgram.rightEnabled.fill(1);
        gUserRights.fill(1);
        takeMessages();
    }
    // Logs in a user whose group has standard rights.
    static void loginClerk()
    {
        // The clerk's group carries level 2 against 3 for the administrators. loginAs takes the
        // position in the order of adding, not the user id: 0 is the administrator, 1 the clerk.
        setGroups({ { 1, QStringLiteral("Admins"), 3, {}, {} }, { 2, QStringLiteral("Staff"), 2, {}, {} } });
        addUser(1, QStringLiteral("Admin"), 1);
        addUser(2, QStringLiteral("Clerk"), 2);
        loginAs(1);
        // Filled after loginAs, so that whatever the login left in the rights is overwritten.
        gUserRights.fill(1); // the right to saved queries, but not full rights
    }
    // Answers the next message box with the button and keeps its text.
    static void answerMessage(const QString& button, QString& text)
    {
        // Messages are switched on first, so that the box opens as a window that can be answered.
        // The text is written through a reference when the box appears, so the caller's string has
        // to live until then.
        ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
        ui::testing::answerNextModal([button, &text](QWidget* window) {
            text = static_cast<QMessageBox*>(window)->text();
            ui::testing::clickButton(window, button);
        });
    }
};

// The chosen query travels back in the field that brought the default one: 7 goes in, the window
// writes 42, and 42 is the result.
TEST_F(EditorLaunchTest, TheQueryEditorGetsItsCaptionAndAnswersTheChosenQuery)
{
    QueryEditorRequest seen;
    bool confirm = true;
    setQueryEditorWindow([&](QueryEditorRequest& request) {
        // The copy is taken before the answer is written; the other way round, the check of
        // defaultQueryId would see 42 instead of 7.
        seen = request;
        request.defaultQueryId = 42;
        return confirm;
    });
    const QString editorCaption = txGetText(1201, 0);
    // A caption of the caller's own counts only in choose mode and only when it is not empty. The
    // first and last rows break one of these conditions each and fall back to text 1201.
    const struct {
        bool choose;
        const char* caption;
        QString shown;
    } cases[] = {
        { true, "", editorCaption },
        { true, "Pick a query", QStringLiteral("Pick a query") },
        { false, "Pick a query", editorCaption },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // Starts as the opposite of what is expected, so a launcher that leaves the flag untouched
        // fails the check. The cancelled call further down starts from false for the same reason.
        bool cancelled = true;
        EXPECT_EQ(suOpenQueryEditor(7, c.choose, QString::fromUtf8(c.caption), 3, &cancelled), 42);
        EXPECT_FALSE(cancelled);
        EXPECT_EQ(seen.caption, c.shown);
        EXPECT_EQ(seen.defaultQueryId, 7);
        EXPECT_EQ(seen.filterFormId, 3);
        EXPECT_EQ(seen.chooseMode, c.choose);
    }
    confirm = false;
    bool cancelled = false;
    suOpenQueryEditor(7, true, QString(), 3, &cancelled);
    EXPECT_TRUE(cancelled);
}

TEST_F(EditorLaunchTest, LaunchersRefuseUsersWithoutFullRights)
{
    int opened = 0;
    // Counts the opening and confirms it, as the incremented counter is above zero. A launcher
    // that got past the rights check would therefore show in the counter.
    setQueryEditorWindow([&](QueryEditorRequest&) { return ++opened > 0; });
    setTableStyleWindow([&](TableStyleRequest&) { return ++opened > 0; });
    loginClerk();
    EXPECT_EQ(suOpenQueryEditor(7, true, QString(), 3), 0);
    // A refused style edit looks like a cancelled one to the caller: the input text comes back
    // unchanged and the global flag is set. The refused query editor answers 0 instead.
    EXPECT_EQ(suEditTableViewSettings(QStringLiteral("style"), true, true, false, false, -1),
        QStringLiteral("style"));
    EXPECT_TRUE(gTableStyleDialogCancelled);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(takeMessages().size(), 2) << "each refusal says why";

    // The administrator has full rights, so only the cleared entry 0 can cause this refusal. It
    // comes without a message, unlike the two above.
    loginAs(0);
    gProgram.rightEnabled[0] = 0;
    EXPECT_EQ(suOpenQueryEditor(7, true, QString(), 3), 0);
    EXPECT_TRUE(takeMessages().isEmpty()) << "without the right to saved queries, silently";
}

TEST_F(EditorLaunchTest, TheReportDesignerOpensOnTheCurrentFormsFirstArea)
{
    std::vector<int32_t> opened;
    setPrintAreaEditorWindow([&](int32_t areaId) { opened.push_back(areaId); });
    // An area id of -1 leaves the choice of the area to the launcher.
    int32_t areaId = -1;
    suOpenPrintAreaEditor(areaId);
    EXPECT_TRUE(opened.empty()) << "no report style: the question is answered No";

    // Area 20 belongs to form 99 and area 21 to the form at index 0. The search has to pass over
    // the first entry, so taking simply the first area of the database would give 20 and fail. The
    // counts are kept apart from the vectors and have to be set with them.
    gDatabase.reportStyles.resize(1);
    gDatabase.reportStyleCount = 1;
    gDatabase.reportAreas.resize(2);
    gDatabase.reportAreas[0].Id = 20;
    gDatabase.reportAreas[0].FormId = 99;
    gDatabase.reportAreas[1].Id = 21;
    gDatabase.reportAreas[1].FormId = formAt(0).Id;
    gDatabase.reportAreaCount = 2;
    gCurFormIndex = 0;
    suOpenPrintAreaEditor(areaId);
    // With no current form there is nothing to search by, and the designer still opens, with -1.
    // An id given by the caller goes through as it is, even though area 20 is not on the current
    // form.
    gCurFormIndex = -1;
    int32_t noForm = -1;
    suOpenPrintAreaEditor(noForm);
    int32_t given = 20;
    suOpenPrintAreaEditor(given);
    EXPECT_EQ(opened, std::vector<int32_t>({ 21, -1, 20 }));
}

TEST_F(EditorLaunchTest, AKindWithoutTemplatesIsOfferedTheWizardFirst)
{
    int initialized = 0;
    int shown = 0;
    int templates = 0;
    // The first function prepares the editor and returns the number of templates, the second shows
    // it. A count of 0 is what leads to the question about the wizard.
    setTextOutputEditorWindow({ [&](int16_t kind, int16_t&, int16_t&) {
                                   EXPECT_EQ(kind, 2);
                                   ++initialized;
                                   return templates;
                               },
        [&] {
            ++shown;
            return templates;
        } });
    bool wizardAnswer = false;
    QString wizardTag;
    // The wizard receives the kind as text in its tag. Setting templates here is what the editor's
    // functions see when the launcher starts again, so a confirmed wizard leads to an editor with
    // one template.
    setWizardWindow([&](int16_t page, QString& params, QString& tag) {
        EXPECT_EQ(page, 8);
        EXPECT_EQ(params, QStringLiteral("1"));
        wizardTag = tag;
        templates = wizardAnswer ? 1 : 0;
        return wizardAnswer;
    });
    int16_t formIndex = 0;
    int16_t templateIndex = 0;

    QString question;
    answerMessage(QStringLiteral("Yes"), question);
    suOpenTextOutputEditor(2, formIndex, templateIndex);
    // The question names the kind: entry 2 of text 3650 belongs to kind 2.
    EXPECT_TRUE(question.contains(txGetText(3650, 2))) << question.toStdString();
    EXPECT_EQ(wizardTag, QStringLiteral("2"));
    EXPECT_EQ(shown, 0) << "cancelled in the wizard: no editor";

    wizardAnswer = true;
    answerMessage(QStringLiteral("Yes"), question);
    suOpenTextOutputEditor(2, formIndex, templateIndex);
    EXPECT_EQ(shown, 1) << "the editor opens on the new template";
    // The first call prepares the editor once and ends with the cancelled wizard. The second
    // prepares it twice, with 0 templates before the wizard and 1 after it.
    EXPECT_EQ(initialized, 3);
}

TEST_F(EditorLaunchTest, TheKindIsPickedFromTheListFirstAndACancelledPickEndsTheCall)
{
    QStringList offered;
    QString caption;
    const auto answerKind = [&](int row) {
        // The row is copied because answerKind has returned long before the picker opens; the rest
        // refers to variables of the test, which are still alive then.
        ui::testing::answerNextModal([&, row](QWidget* window) {
            auto& picker = *qobject_cast<SelectFieldForm*>(window);
            caption = picker.Caption();
            offered.clear();
            // List rows count from 1, which leaves row 0 free to mean Cancel in this helper.
            for (int r = 1; picker.lv2->rowExists(r); ++r)
                offered << picker.lv2->cellText(r, iconListTextColumn);
            if (row == 0) {
                ui::testing::click(picker.CancelButt);
                return;
            }
            picker.lv2->setCurrentRow(row);
            ui::testing::click(picker.OkButt);
        });
    };
    int16_t initializedKind = -1;
    int initialized = 0;
    setTextOutputEditorWindow({ [&](int16_t kind, int16_t&, int16_t&) {
                                   initializedKind = kind;
                                   // The running count doubles as the number of templates. It is
                                   // above zero from the first call on, so the wizard is not
                                   // offered here.
                                   return ++initialized;
                               },
        [] { return 1; } });
    int16_t formIndex = 0;
    int16_t templateIndex = 0;
    answerKind(0);
    suOpenTextOutputEditor(-1, formIndex, templateIndex);
    EXPECT_EQ(caption, txGetText(3653, 0));
    EXPECT_EQ(offered, (QStringList { txGetText(3650, 0), txGetText(3650, 1), txGetText(3650, 2),
                           txGetText(3650, 3), txGetText(3650, 4) }));
    EXPECT_EQ(initialized, 0) << "cancelled: no editor";
    // Rows start at 1 and kinds at 0, so row 5 stands for kind 4.
    answerKind(5);
    suOpenTextOutputEditor(-1, formIndex, templateIndex);
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(initializedKind, 4);
}

// After the wizard made a template the call starts again as it was called: the kind is asked again.
TEST_F(EditorLaunchTest, ARestartAfterTheWizardAsksTheKindAgain)
{
    int picks = 0;
    const auto answerKind = [&](int row) {
        ui::testing::answerNextModal([&, row](QWidget* window) {
            auto& picker = *qobject_cast<SelectFieldForm*>(window);
            ++picks;
            picker.lv2->setCurrentRow(row);
            ui::testing::click(picker.OkButt);
        });
    };
    std::vector<int16_t> kinds;
    int templates = 0;
    setTextOutputEditorWindow({ [&](int16_t kind, int16_t&, int16_t&) {
                                   kinds.push_back(kind);
                                   return templates;
                               },
        [&] { return templates; } });
    setWizardWindow([&](int16_t, QString&, QString&) {
        templates = 1;
        return true;
    });
    int16_t formIndex = 0;
    int16_t templateIndex = 0;
    // The three answers are queued in the order in which the windows appear: picker, wizard
    // question, picker again. Another order would hand an answer to the wrong kind of window.
    answerKind(2);
    QString question;
    answerMessage(QStringLiteral("Yes"), question);
    answerKind(4);
    suOpenTextOutputEditor(-1, formIndex, templateIndex);
    EXPECT_EQ(picks, 2);
    // Row 2 gives kind 1 and row 4 gives kind 3. Two different rows show that the second pick is
    // used and the first is not remembered.
    EXPECT_EQ(kinds, (std::vector<int16_t>{1, 3}));
}

TEST_F(EditorLaunchTest, TheTableStyleDialogAnswersTheEditedStyleOrTheInput)
{
    TableStyleRequest seen;
    bool confirm = true;
    setTableStyleWindow([&](TableStyleRequest& request) {
        seen = request;
        // The text is changed even when the dialog is then cancelled, so the second call proves
        // that the launcher drops the edit and returns its input.
        request.params = QStringLiteral("edited");
        return confirm;
    });
    EXPECT_EQ(suEditTableViewSettings(QStringLiteral("style"), true, false, true, true, 2),
        QStringLiteral("edited"));
    EXPECT_FALSE(gTableStyleDialogCancelled);
    EXPECT_TRUE(seen.showSort && !seen.showGroup && seen.forPrint && seen.bufferButton);
    EXPECT_EQ(seen.tab, 2);
    confirm = false;
    EXPECT_EQ(suEditTableViewSettings(QStringLiteral("style"), true, false, true, true, 2),
        QStringLiteral("style"));
    EXPECT_TRUE(gTableStyleDialogCancelled);
}

TEST_F(EditorLaunchTest, TheSettingsDialogsModesHandTheirTextBack)
{
    std::vector<int16_t> modes;
    int unloads = 0;
    bool confirm = true;
    // The optional result has three outcomes: true for confirmed, false for cancelled, and no
    // value when no dialog could be opened.
    setOptionsDialogWindow({ [&](OptionsDialogRequest& request) -> std::optional<bool> {
                                modes.push_back(request.mode);
                                request.text += QStringLiteral("+edited");
                                return confirm;
                            },
        [&] { ++unloads; } });
    EXPECT_EQ(suEditInputRecordSettings(QStringLiteral("rec"), 1), QStringLiteral("rec+edited"));
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(suEditFieldFormat(QStringLiteral("0.00"), 8), QStringLiteral("0.00+edited"));
    // The result is false whether or not the dialog is confirmed; only the two entries of mode 19
    // show that it opened both times.
    EXPECT_FALSE(suShowReconnectWindow());
    confirm = false;
    EXPECT_FALSE(suShowReconnectWindow());
    EXPECT_EQ(modes, std::vector<int16_t>({ 11, 5, 19, 19 }));

    QString message;
    answerMessage(QStringLiteral("OK"), message);
    EXPECT_EQ(suEditFieldFormat(QStringLiteral("0.00"), 100), QStringLiteral("0.00"));
    EXPECT_EQ(message, txGetText(1596, 0));
    EXPECT_EQ(modes.size(), 4u) << "type 100 opens no dialog";

    // Without a value from the dialog, the format comes back as it was given.
    setOptionsDialogWindow({ [](OptionsDialogRequest&) -> std::optional<bool> { return std::nullopt; }, {} });
    EXPECT_EQ(suEditFieldFormat(QStringLiteral("0.00"), 8), QStringLiteral("0.00")) << "every instance open";
}

} // namespace
} // namespace korva
