// The folder and layout commands of the action language, run through the executor on a database
// shown in the main window: what each stores, and that refusals and bad parameters change nothing.
#include "mainwindow/OpenWindowFixture.h"

#include "actions/ActionCatalogue.h"
#include "actions/ActionExecutor.h"
#include "actions/ScriptVars.h"
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/WorkModeState.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderTableStyle.h"
#include "folderview/FolderTree.h"
#include "mainwindow/ResultPanes.h"
#include "platform/grid/Grid.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/testing/Driver.h"
#include "records/SelectRootForm.h"
#include "store/Database.h"
#include "store/FolderRecordList.h"
#include "store/StoreState.h"
#include "support/DialogAnswers.h"
#include "support/FileSizeLimit.h"
#include "support/InputBoxAnswers.h"
#include "support/StoredFolders.h"

#include <QAction>
#include <QDir>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

// The build passes this directory in as a macro. It need not exist yet, so code that saves a
// picture calls mkpath on it first.
const QString shots = QStringLiteral(KORVA_SCREENSHOT_DIR);

// The tests share one small tree: the main folder holds Parent and Other, Parent holds Shown, and
// Shown holds Inner. Shown is the current folder when a test begins. Its root_note parameter is a
// marker: a test can see from it whether parameters were copied to a new folder or survived a
// change.
class FolderLayoutCommands : public OpenWindowFixture {
protected:
    void SetUp() override
    {
        OpenWindowFixture::SetUp();
        pvLoadActionCommands();
        gProgram.mayEditFolders = true;
        parent = addFolder(mainFolderId, QStringLiteral("Parent"));
        shown = addFolder(parent, QStringLiteral("Shown"), params({ { "root_note", "kept" } }));
        inner = addFolder(shown, QStringLiteral("Inner"));
        other = addFolder(mainFolderId, QStringLiteral("Other"));
        // Commands that take no folder id, such as nameroot, moveroot and delroot, act on the
        // current folder, so this call decides what they change.
        frSetRoot(shown, 0, false);
    }
    void TearDown() override
    {
        // EXPECT is used because a failed ASSERT would return from here and skip the base class's
        // TearDown.
        EXPECT_TRUE(driver::takeProblems().isEmpty());
        OpenWindowFixture::TearDown();
    }

    // Hands the action to the executor as a structure, without turning it into script text first.
    // Parameters left out stay empty, which several commands treat as a request to ask. The
    // variables in vars live as long as the test, so a value set before one call is still there
    // for the next.
    QString run(const QString& code, const QString& p1 = {}, const QString& p2 = {}, const QString& p3 = {})
    {
        ActionLine action;
        action.Code = code;
        action.P[0] = p1;
        action.P[1] = p2;
        action.P[2] = p3;
        return pvExecAction(action, gDatabase.curRecord, nullptr, vars, false, false);
    }
    static QString id(int32_t folderId) { return QString::number(folderId); }
    // The deletion test calls this before the steps in which it expects a question box.
    static void showMessages() { ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0")); }
    // Answers the next folder picker with the folder, or cancels it (0).
    static void answerPicker(int32_t folderId, const QString& shot = {})
    {
        // The handler has to be registered before the command runs, because the command does not
        // return while its picker is open. It captures by value, since it runs after answerPicker
        // has returned and its arguments are gone.
        driver::answerNextModal([folderId, shot](QWidget* w) {
            auto* picker = qobject_cast<SelectRootForm*>(w);
            ASSERT_NE(picker, nullptr);
            if (!shot.isEmpty()) {
                QDir().mkpath(shots);
                driver::screenshot(picker, shots + QLatin1Char('/') + shot);
            }
            // Folder id 0 stands for Cancel, so no tree node is looked up for it.
            if (folderId == 0) {
                driver::click(picker->CancelButt);
                return;
            }
            // The picker's nodes are keyed by "root" followed by the id, so folder 12 is found as
            // "root12".
            picker->RootList->setSelectedItem(picker->RootList->Node(QStringLiteral("root") + QString::number(folderId)));
            driver::click(picker->OkButt);
        });
    }

    VarStore vars;
    int32_t parent = 0, shown = 0, inner = 0, other = 0;
};

// The rows run in order on one window, and each starts from the folder the row before it left. The
// last two expect Parent because the variable row went there and a bad parameter leaves the
// current folder alone.
TEST_F(FolderLayoutCommands, ShowFolderTakesAnIdOrAVariableAndStaysForANonFolder)
{
    // A parameter names a variable by the prefix "vari" and the variable's name, so "varitarget"
    // reads target.
    pvSetVar(vars, QStringLiteral("target"), id(parent));
    const struct {
        const char* name;
        QString p1;
        int32_t shownAfter;
    } cases[] = {
        { "an id", id(other), other },
        { "a variable", QStringLiteral("varitarget"), parent },
        { "no folder", QStringLiteral("99999"), parent },
        { "no number", QStringLiteral("abc"), parent },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The command answers 0 for good and bad parameters alike, so the current folder is what
        // tells them apart.
        EXPECT_EQ(run(QStringLiteral("selroot"), c.p1), QStringLiteral("0"));
        EXPECT_EQ(gDatabase.curFolder.Id, c.shownAfter);
    }
}

// The first parameter of addroot is the parent, the second the name and the third a template
// folder. An empty parent means the parent of the shown folder.
TEST_F(FolderLayoutCommands, AddFolderMakesItBesideTheShownFolderOrUnderTheNamedParent)
{
    pvSetVar(vars, QStringLiteral("n"), QStringLiteral("Made"));
    // The name is expanded before use: with n set to "Made", "[$n] here" is stored as "Made here".
    const QString made = run(QStringLiteral("addroot"), {}, QStringLiteral("[$n] here"));
    ASSERT_GT(made.toInt(), 0);
    EXPECT_EQ(subFolderNames(parent), (QStringList { "Shown", "Made here" })) << "beside the shown folder";
    EXPECT_EQ(gDatabase.curFolder.Id, made.toInt()) << "the new folder is shown";

    // The first addroot changed the current folder, so the parent is given by id here and does not
    // depend on what is shown.
    const QString copy = run(QStringLiteral("addroot"), id(other), QStringLiteral("Patterned"), id(shown));
    const FolderInfo patterned = storedFolder(copy.toInt());
    EXPECT_EQ(patterned.ParentId, other);
    // The new folder was given no parameters of its own, so finding the marker proves that they
    // were taken from Shown.
    EXPECT_EQ(ParGet(patterned.Params, QStringLiteral("root_note")), QStringLiteral("kept")) << "from the template";

    // A template that names no folder gives none.
    const QString plain = run(QStringLiteral("addroot"), id(other), QStringLiteral("Plain"), QStringLiteral("99999"));
    EXPECT_TRUE(ParGet(storedFolder(plain.toInt()).Params, QStringLiteral("root_note")).isEmpty());
}

TEST_F(FolderLayoutCommands, AddFolderAsksForAMissingName)
{
    // An empty optional stands for cancelling the input box.
    answerInputBox(std::nullopt);
    EXPECT_EQ(run(QStringLiteral("addroot")), QStringLiteral("0"));
    // The count of 1 is Shown itself, which SetUp put under Parent.
    EXPECT_EQ(storedFolder(parent).SubFolderCount, 1) << "cancelled: nothing made";

    QString prompt, proposed;
    // Capturing by reference works here because the handler runs inside the run call below, while
    // prompt and proposed are still in scope.
    driver::answerNextModal([&](QWidget* w) {
        auto& box = *qobject_cast<InputForm*>(w);
        prompt = box.Label1->Caption();
        // The proposed name is read and then accepted unchanged, so the stored name further down
        // must equal this same text.
        proposed = box.Text1->Text();
        QDir().mkpath(shots);
        driver::screenshot(&box, shots + QStringLiteral("/addroot-name.png"));
        driver::click(box.OkButt);
    });
    const QString made = run(QStringLiteral("addroot"));
    ASSERT_GT(made.toInt(), 0);
    EXPECT_EQ(prompt, txGetText(495, 0));
    EXPECT_EQ(proposed, txGetText(2630, 0));
    EXPECT_EQ(storedFolder(made.toInt()).Name, txGetText(2630, 0));
    EXPECT_EQ(storedFolder(made.toInt()).ParentId, parent);
}

TEST_F(FolderLayoutCommands, RenameTakesTheExpandedTextWithoutAWindow)
{
    // The folder's node must be present in the main window's tree, or the lookup by key after the
    // rename would have nothing to read.
    ASSERT_TRUE(qeTreeShowFolder(shown));
    pvSetVar(vars, QStringLiteral("n"), QStringLiteral("Tools"));
    EXPECT_EQ(run(QStringLiteral("nameroot"), QStringLiteral("All [$n]")), QStringLiteral("1"));
    EXPECT_EQ(storedFolder(shown).Name, QStringLiteral("All Tools"));
    // Checks the visible tree as well as the stored folder, since a rename has to update both.
    EXPECT_EQ(form->MainList->Node(folderNodeKey(shown))->text(0), QStringLiteral("All Tools"));
    EXPECT_EQ(gProgram.queuedInputCount, 0);

    // The queue is emptied: the next input box shows and asks.
    answerInputBox(QStringLiteral("Asked"));
    EXPECT_EQ(run(QStringLiteral("nameroot")), QStringLiteral("1"));
    EXPECT_EQ(storedFolder(shown).Name, QStringLiteral("Asked"));

    // A text that expands to blanks names nothing.
    EXPECT_EQ(run(QStringLiteral("nameroot"), QStringLiteral("[$none]")), QStringLiteral("0"));
    // A parameter that expands to blanks differs from an empty one: the empty one opened the input
    // box above, while this one answers 0 and keeps the name "Asked".
    EXPECT_EQ(storedFolder(shown).Name, QStringLiteral("Asked"));
    EXPECT_EQ(gProgram.queuedInputCount, 0);
}

TEST_F(FolderLayoutCommands, ARenameThatCannotBeStoredIsTold)
{
    ASSERT_TRUE(qeTreeShowFolder(shown));
    // Drops messages left from the setup, so the count of one below belongs to the failed rename.
    takeMessages();
    QString result;
    {
        // The limit of 0 bytes holds just for this block. It is lifted before the messages and the
        // stored folder are read, so those checks run under normal conditions.
        const FileSizeLimit fullDisk(0);
        result = run(QStringLiteral("nameroot"), QStringLiteral("Renamed"));
    }
    EXPECT_EQ(result, QStringLiteral("0"));
    const QStringList messages = takeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("The change could not be stored"))) << messages[0].toStdString();
    // The old name must still be stored: a failed write may not leave the new one behind.
    EXPECT_EQ(storedFolder(shown).Name, QStringLiteral("Shown"));
}

TEST_F(FolderLayoutCommands, RenameWithoutTheLevelChangesNothing)
{
    gDatabase.groups.push_back(GroupDef { 90, QStringLiteral("Readers"), 1, {}, {} });
    // The count is kept apart from the list and has to be brought in line by hand after the push.
    gDatabase.groupCount = int32_t(gDatabase.groups.size());
    addUser(90, QStringLiteral("reader"), 90);
    // The user added last has the highest index, which is the number of users less one.
    loginAs(gUserCount - 1);
    // Shows the folder again after the change of user, so the rename is tried on a folder opened
    // by the reader.
    frSetRoot(shown, 0, false);
    takeMessages();
    EXPECT_EQ(run(QStringLiteral("nameroot"), QStringLiteral("New")), QStringLiteral("0"));
    EXPECT_EQ(storedFolder(shown).Name, QStringLiteral("Shown"));
    // A refused rename must not leave its text queued, where a later input box could take it as
    // its answer.
    EXPECT_EQ(gProgram.queuedInputCount, 0);
    const QStringList messages = takeMessages();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().contains(QStringLiteral("Shown")));
}

// Moves add up from row to row. The first three are refused and leave Shown under Parent, the
// fourth puts it under Other, and the fifth moves it from there to the main folder. Moving a
// folder onto itself or its present parent is refused silently, while a move into its own sub-tree
// also gives a message.
TEST_F(FolderLayoutCommands, MoveFolderTable)
{
    const struct {
        const char* name;
        QString target;
        const char* result;
        int32_t parentAfter;
        bool message;
    } cases[] = {
        { "onto itself", id(shown), "0", parent, false },
        { "onto its parent", id(parent), "0", parent, false },
        { "into its own sub-tree", id(inner), "0", parent, true },
        { "into another folder", id(other), "1", other, false },
        { "by a variable", QStringLiteral("varidest"), "1", mainFolderId, false },
    };
    pvSetVar(vars, QStringLiteral("dest"), id(mainFolderId));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the list for each row, so a message from an earlier row is not counted again.
        takeMessages();
        EXPECT_EQ(run(QStringLiteral("moveroot"), c.target), QLatin1String(c.result));
        EXPECT_EQ(storedFolder(shown).ParentId, c.parentAfter);
        const QStringList messages = takeMessages();
        EXPECT_EQ(!messages.isEmpty(), c.message) << messages.join(u'|').toStdString();
        if (c.message) {
            EXPECT_EQ(messages.last(), txGetText(610, 0));
        }
    }
}

// An id that names no folder and a missing parameter both lead to the picker. Cancelling it
// answers 0 and moves nothing.
TEST_F(FolderLayoutCommands, MoveFolderAsksForATargetThatIsNoFolder)
{
    answerPicker(0);
    EXPECT_EQ(run(QStringLiteral("moveroot"), QStringLiteral("99999")), QStringLiteral("0"));
    EXPECT_EQ(storedFolder(shown).ParentId, parent) << "cancelled";

    answerPicker(other, QStringLiteral("moveroot-picker.png"));
    EXPECT_EQ(run(QStringLiteral("moveroot")), QStringLiteral("1"));
    EXPECT_EQ(storedFolder(shown).ParentId, other);
    // Both lists are checked, so a folder shown under its new parent but left in the old one would
    // be caught.
    EXPECT_EQ(subFolderNames(other), QStringList { "Shown" });
    EXPECT_TRUE(subFolderNames(parent).isEmpty());
}

// What delroot does depends on where the current folder lies. Outside the recycle bin it is moved
// there, inside the bin it is deleted after a question, and the bin itself is refused.
TEST_F(FolderLayoutCommands, DeleteMovesIntoTheRecycleBinThenDeletesForGood)
{
    EXPECT_EQ(run(QStringLiteral("delroot")), QStringLiteral("1"));
    EXPECT_EQ(storedFolder(shown).ParentId, gDatabase.head.RecycleBinId);

    showMessages();
    // The command works on the current folder, so Shown is made current again now that it lies in
    // the bin.
    frSetRoot(shown, 0, false);
    QString question;
    answerMessage(&question, QMessageBox::No);
    EXPECT_EQ(run(QStringLiteral("delroot")), QStringLiteral("0"));
    EXPECT_EQ(question, glFillPlaceholder(txGetText(520, 2), QStringLiteral("Shown")));
    EXPECT_TRUE(neIsFolder(shown));
    // After the No the folder is still current, so the same command can be repeated without
    // showing it again.
    answerMessage(&question, QMessageBox::Yes);
    EXPECT_EQ(run(QStringLiteral("delroot")), QStringLiteral("1"));
    EXPECT_FALSE(neIsFolder(shown));
    EXPECT_FALSE(neIsFolder(inner)) << "with its sub-folders";

    frSetRoot(gDatabase.head.RecycleBinId, 0, false);
    answerMessage(&question, QMessageBox::Ok);
    EXPECT_EQ(run(QStringLiteral("delroot")), QStringLiteral("0"));
    EXPECT_EQ(question, txGetText(520, 0));
    EXPECT_TRUE(neIsFolder(gDatabase.head.RecycleBinId));
}

// Rows build on each other. The stored layout is the first character's digit less one: "3" gives
// 2, "12" gives 0 and "5" gives 4. "0", an empty text or a letter keeps the layout of the row
// before. A style id is rounded, so 1001.4 becomes 1001, and an unknown or out-of-range id keeps
// the earlier style.
TEST_F(FolderLayoutCommands, FolderLayoutTable)
{
    const struct {
        const char* name;
        const char* p1;
        const char* p2;
        const char* layout;
        int32_t styleId;
    } cases[] = {
        { "layout 3", "3", "", "2", -2 },
        { "only the first character counts", "12", "", "0", -2 },
        { "0 leaves the layout", "0", "1002", "0", 1002 },
        { "a rounded style id", "", "1001.4", "0", 1001 },
        { "no style of that id", "5", "4711", "4", 1001 },
        { "an id out of range", "x", "1e20", "4", 1001 },
    };
    changeFolder(shown, [](FolderInfo& f) { f.TableStyleId = -2; });
    frSetRoot(shown, 0, false);
    // Read after the folder is shown again, because the style in use then may differ from the
    // stored -2. Rows with -2 are compared with this value.
    const int32_t startStyle = gDatabase.curFolder.TableStyleId;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(QStringLiteral("root_layout"), QLatin1String(c.p1), QLatin1String(c.p2)), QStringLiteral("0"));
        const FolderInfo folder = storedFolder(shown);
        EXPECT_EQ(ParGet(folder.Params, QStringLiteral("root_layout")), QLatin1String(c.layout));
        EXPECT_EQ(folder.TableStyleId, c.styleId == -2 ? startStyle : c.styleId);
        // Writing the layout must leave the folder's other parameters as they were.
        EXPECT_EQ(ParGet(folder.Params, QStringLiteral("root_note")), QStringLiteral("kept"));
    }
}

TEST_F(FolderLayoutCommands, FolderLayoutWithNothingToChangeDoesNotShowTheFolderAgain)
{
    // The marker is set in memory alone. Showing the folder again would store it, so its absence
    // from the stored folder proves that the command stopped early: layout "0" and style 4711 both
    // change nothing.
    ParSet(gDatabase.curFolder.Params, QStringLiteral("unsaved"), QStringLiteral("1"));
    EXPECT_EQ(run(QStringLiteral("root_layout"), QStringLiteral("0"), QStringLiteral("4711")), QStringLiteral("0"));
    EXPECT_TRUE(ParGet(storedFolder(shown).Params, QStringLiteral("unsaved")).isEmpty()) << "not saved by showing it again";
}

// The first parameter is for the folder tree and the second for the result pane. "hhh" hides,
// "sss" shows, and "ccc" empties the result list without hiding it. Other texts leave a pane as
// the step before set it, so the order of the steps matters.
TEST_F(FolderLayoutCommands, WindowLayoutSwitchesThePanesAndTheViewMenu)
{
    grid::Grid& results = *resultPanes().ReportList;
    results.appendRow(QStringLiteral("a"));
    results.appendRow(QStringLiteral("b"));
    const struct {
        const char* p1;
        const char* p2;
        bool folders;
        bool resultPane;
        int rows;
    } steps[] = {
        { "hhh", "sss", false, true, 2 },
        { "xyz", "", false, true, 2 },
        { "sss", "ccc", true, true, 0 },
        { "", "hhh", true, false, 0 },
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.p1) + "/" + s.p2);
        EXPECT_EQ(run(QStringLiteral("layout"), QLatin1String(s.p1), QLatin1String(s.p2)), QStringLiteral("0"));
        EXPECT_EQ(gStoreState.showFolderList, s.folders);
        EXPECT_EQ(gStoreState.showResultPane, s.resultPane);
        EXPECT_EQ(form->mnuView2(0)->Checked(), s.folders);
        // isVisibleTo asks whether the tree would show if the form did, so the answer does not
        // depend on the form itself being on screen.
        EXPECT_EQ(form->MainList->isVisibleTo(form), s.folders);
        EXPECT_EQ(results.recordRowCount(), s.rows);
    }
}

} // namespace
