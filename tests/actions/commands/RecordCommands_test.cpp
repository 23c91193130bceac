// The record commands of scripts on a new database shown in the main window: what each stores
// (records, their folders, links and access fields) and that refusals and bad input change
// nothing.
#include "RecordCommandsFixture.h"

#include "actions/ScriptVars.h"
#include "common/ParamString.h"
#include "platform/ui/Button.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/testing/Driver.h"
#include "records/PickerState.h"
#include "records/RecordForm.h"
#include "records/SelectRootForm.h"
#include "store/CurrentFolder.h"
#include "store/Database.h"
#include "store/FolderElement.h"
#include "store/FolderAccess.h"
#include "store/RecordLinks.h"
#include "store/RecordLocks.h"
#include "store/RecordMoves.h"
#include "store/UsersGroups.h"
#include "support/FileSizeLimit.h"

using namespace korva;
using namespace korva::testing;

namespace {

namespace driver = ui::testing;

// Answers the next folder picker with Cancel.
void cancelNextPicker()
{
    // The answer is set up before the command runs, because the command blocks inside the modal
    // window until it closes. ASSERT_NE leaves just this lambda, so a window of another type is
    // reported as a failure and is not clicked.
    driver::answerNextModal([](QWidget* window) {
        auto* picker = qobject_cast<SelectRootForm*>(window);
        ASSERT_NE(picker, nullptr);
        driver::click(picker->CancelButt);
    });
}

using RecordCommands = RecordCommandsFixture;

// Of the four cases, two name a folder, directly or through a variable, and two give something
// that is no folder, so that the shown folder is taken.
TEST_F(RecordCommands, AddRecordPlacesTheRecordByItsFolderParameter)
{
    const int32_t other = listed(folderA, "Other");
    struct Case {
        const char* name;
        QString folder;
        int32_t expectedFolder;
    };
    // The parameter reads a variable when its text is "vari" followed by the name: "varitarget"
    // finds "target", which holds the id of folder B.
    pvSetVar(vars, QStringLiteral("target"), QString::number(folderB));
    const std::vector<Case> cases{
        {"a folder id", QString::number(folderA), folderA},
        {"a variable holding one", QStringLiteral("varitarget"), folderB},
        {"a record id gives the shown folder", QString::number(other), folderA},
        {"no number gives the shown folder", QStringLiteral("nowhere"), folderA},
    };
    // Folder A has to be the shown one before the loop, since the last two cases expect the record
    // to land there.
    show(folderA);
    for (const Case& c : cases) {
        // Read anew on every pass, so that the check below compares the state just before and just
        // after this one command.
        const int32_t before = gDatabase.curRecord.Id;
        const QString result = run(QStringLiteral("addrec"), {QString::number(recordForm), c.folder, {}, QStringLiteral("nop")});
        const int32_t made = result.toInt();
        ASSERT_GT(made, 0) << c.name;
        EXPECT_EQ(stored(made).FolderId, c.expectedFolder) << c.name;
        // Three of the four cases add to folder A, so its list grows during the loop. The new
        // record is therefore looked for at the end of the list, not by the list's length.
        EXPECT_EQ(listedIds(c.expectedFolder).back(), made) << c.name;
        EXPECT_EQ(gDatabase.curRecord.Id, before) << c.name << ": \"nop\" leaves the shown record alone";
    }
    EXPECT_TRUE(scriptErrors().isEmpty());
}

TEST_F(RecordCommands, AddRecordShownOnTheMainWindowBecomesTheCurrentRecordMarkedAsEdited)
{
    // The folder is opened on a listed record, so the window has a current record that the new one
    // must replace. The assertion after this confirms that starting state.
    frSetRoot(folderA, listed(folderA, "First"), false);
    ASSERT_FALSE(gCurFolderNoRecords);
    // The fourth parameter is left out here. That is what brings the record onto the main window,
    // where "nop" would leave the shown record as it was and "wnd" would open a window.
    const int32_t made = run(QStringLiteral("addrec"), {QString::number(recordForm), QString::number(folderA)}).toInt();
    ASSERT_GT(made, 0);
    EXPECT_EQ(gDatabase.curRecord.Id, made);
    // The field holds the user's id, while gCurUser is an index into the users, so the id is
    // looked up first.
    EXPECT_EQ(qeGetData(gDatabase.curRecord, fieldEditingUser),
        QString::number(gDatabase.users[size_t(gCurUser)].Id));
}

TEST_F(RecordCommands, AddRecordInARecordWindowKeepsTheRecordOnOkOnly)
{
    // Cancel comes first because both passes share folder A. Cancel must leave it empty, and OK
    // must then leave exactly one record. In the other order the record kept by OK would still be
    // listed when Cancel is checked.
    for (const bool ok : {false, true}) {
        int32_t shown = 0;
        driver::answerNextModal([&](QWidget* w) {
            auto* window = qobject_cast<RecordForm*>(w);
            ASSERT_NE(window, nullptr);
            // The id is taken while the window is open, since after Cancel the command answers
            // just "0". It is above zero in both passes, so the record has its id before the user
            // decides, and Cancel has to take it away again.
            shown = window->CurRec.Id;
            driver::click(ok ? window->OkButt : window->CancelButt);
        });
        const QString result = run(QStringLiteral("addrec"), {QString::number(recordForm), QString::number(folderA), {}, QStringLiteral("wnd")});
        ASSERT_GT(shown, 0);
        EXPECT_EQ(result, ok ? QString::number(shown) : QStringLiteral("0")) << ok;
        EXPECT_EQ(listedIds(folderA), ok ? std::vector<int32_t>{shown} : std::vector<int32_t>{}) << ok;
        // Kind 0 means that no element is stored under the id. This catches a cancelled record
        // that left the folder's list but stayed in the file.
        EXPECT_EQ(elementKind(shown) != 0, ok);
    }
}

// The third parameter asks for the link, and the test uses both spellings, "related" here and
// "rel" further down. The context record is passed explicitly, so the link cannot come from the
// record shown in the window.
TEST_F(RecordCommands, AddRecordWithRelLinksTheNewRecordAndTheContextRecordBothWays)
{
    RecordData context = stored(listed(folderA, "Order"));
    const int32_t made = run(QStringLiteral("addrec"), {QString::number(recordForm), QString::number(folderA),
                                 QStringLiteral("related"), QStringLiteral("nop")}, context).toInt();
    ASSERT_GT(made, 0);
    int32_t count = 0;
    std::vector<int32_t> ids;
    // Both ends are loaded from the file again, because the local context record was read before
    // the link existed. The count is asserted before ids[0] is read, as the list may be empty.
    neGetRelLinks(stored(made), recordForm, count, ids, 0, true);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(ids[0], context.Id);
    neGetRelLinks(stored(context.Id), recordForm, count, ids, 0, true);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(ids[0], made);

    // Without a context record there is nothing to link to: the record is made unlinked.
    RecordData none;
    const int32_t alone = run(QStringLiteral("addrec"), {QString::number(recordForm), QString::number(folderA),
                                  QStringLiteral("rel"), QStringLiteral("nop")}, none).toInt();
    ASSERT_GT(alone, 0);
    neGetRelLinks(stored(alone), recordForm, count, ids, 0, true);
    EXPECT_EQ(count, 0);
}

// Each case must answer "0" and leave its destination folder empty. They differ in how they are
// told: just the refused context record writes the script error.
TEST_F(RecordCommands, AddRecordRefusalsMakeNoRecord)
{
    // The folder is bound to form 77 through its parameters. The case depends on recordForm having
    // another id.
    const int32_t typed = addFolder(mainFolderId, QStringLiteral("Typed"), params({{"root_rectype", "77"}}));
    // Field -201 set to "1" puts the record under its own access levels, and no group is given
    // one, so the standard user may not change it. It is made before loginAs, while the first user
    // is still logged in.
    RecordData locked = stored(addListedRecordOfForm(folderA, recordForm, {{-201, QStringLiteral("1")}}));
    loginAs(standardUser);
    struct Case {
        const char* name;
        QString folder;
        QString link;
        int32_t emptyFolder;
        bool scriptError;
    };
    for (const Case& c : std::vector<Case>{
             {"a folder that takes another form", QString::number(typed), {}, typed, false},
             {"a context record the user may not change", QString::number(folderB), QStringLiteral("rel"), folderB, true},
         }) {
        // The locked record is the context in both cases, but the first asks for no link and so
        // must not report it. Its refusal comes from the folder alone.
        const QString result = run(QStringLiteral("addrec"), {QString::number(recordForm), c.folder, c.link, QStringLiteral("nop")}, locked);
        EXPECT_EQ(result, QStringLiteral("0")) << c.name;
        EXPECT_TRUE(listedIds(c.emptyFolder).empty()) << c.name;
        EXPECT_EQ(scriptErrors().join(QString()).contains(txGetText(1853, 7)), c.scriptError) << c.name;
        // The log is emptied after each pass, so that an error from one case cannot be counted for
        // the next.
        resetLog();
    }
}

// A run is a stretch of neighbouring ids in the set that lie in the same folder. The set a1, a2,
// b1, a3 has three: a1 and a2, then b1, then a3.
TEST_F(RecordCommands, CloneRecordsCopiesEachRunIntoItsOwnFolder)
{
    const int32_t a1 = listed(folderA, "a1");
    const int32_t a2 = listed(folderA, "a2");
    const int32_t b1 = listed(folderB, "b1");
    const int32_t a3 = listed(folderA, "a3");
    setIds(QStringLiteral("list"), {a1, a2, b1, a3});
    EXPECT_EQ(run(QStringLiteral("clonerec"), {QStringLiteral("05  list"), QStringLiteral("nop")}), QStringLiteral("0"));
    // Clones go to the end of their folder in the order of the runs: a1 and a2 from the first, a3
    // from the third. Folder A thus reads a1, a2, a3, a1, a2, a3.
    EXPECT_EQ(titles(folderA), QStringList({"a1", "a2", "a3", "a1", "a2", "a3"}));
    EXPECT_EQ(titles(folderB), QStringList({"b1", "b1"}));
}

// The disk is full: the first run's clones are refused, told once; the runs after it would be
// refused alike and are not tried, each told again.
TEST_F(RecordCommands, CloneRecordsStopsAtTheFirstRunThatCannotBeStored)
{
    const int32_t a1 = listed(folderA, "a1");
    const int32_t b1 = listed(folderB, "b1");
    const int32_t a2 = listed(folderA, "a2");
    // The folders alternate A, B, A, which makes three runs of one record each. Had the later runs
    // been tried, more than one message would be expected.
    setIds(QStringLiteral("list"), {a1, b1, a2});
    // Messages left from the preparation are dropped, so the count below is about the command
    // alone.
    takeMessages();
    {
        // The limit lasts for this block only. The records must be written before it, and the
        // checks come after it.
        const FileSizeLimit fullDisk(0);
        run(QStringLiteral("clonerec"), {QStringLiteral("05  list"), QStringLiteral("nop")});
    }
    const QStringList shown = takeMessages();
    ASSERT_EQ(shown.size(), 1) << shown.join(u'\n').toStdString();
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("The change could not be stored"))) << shown[0].toStdString();
    EXPECT_EQ(titles(folderA), QStringList({"a1", "a2"}));
    EXPECT_EQ(titles(folderB), QStringList({"b1"}));
}

// A folder the user may not change refuses its run alone (told unless quiet); the runs of the
// other folders are still cloned.
TEST_F(RecordCommands, CloneRecordsGoesOnPastAFolderTheUserMayNotChange)
{
    const int32_t a1 = listed(folderA, "a1");
    const int32_t b1 = listed(folderB, "b1");
    FolderInfo a;
    neLoadRoot(folderA, a, false);
    const UserDef& user = gDatabase.users[size_t(standardUser)];
    // The two parameters together keep the standard group from changing the folder. The second key
    // begins with the group's id, so for group 2 it is "2!g", here with level 1.
    ParSet(a.Params, QStringLiteral("!c"), QStringLiteral("1"));
    ParSet(a.Params, QString::number(gDatabase.groups[size_t(user.GroupIndex)].Id) + QStringLiteral("!g"), QStringLiteral("1"));
    ASSERT_TRUE(neSaveRoot(folderA, a, true));
    // The access is worked out again after the save, so that the command's check goes by the new
    // parameters. This precedes the login as the user they restrict.
    qeRefreshRootAccess(folderA);
    loginAs(standardUser);
    setIds(QStringLiteral("list"), {a1, b1});
    run(QStringLiteral("clonerec"), {QStringLiteral("05  list"), QStringLiteral("nop")});
    EXPECT_EQ(titles(folderA), QStringList({"a1"}));
    EXPECT_EQ(titles(folderB), QStringList({"b1", "b1"}));
}

// The set spans two folders, and one record of folder A stays out of it, which shows that the move
// takes the named records and not their whole folder.
TEST_F(RecordCommands, MoveRecordsMovesTheSetAndTheContextRecordFollows)
{
    const int32_t a1 = listed(folderA, "a1");
    const int32_t b1 = listed(folderB, "b1");
    const int32_t stays = listed(folderA, "stays");
    const int32_t target = addFolder(mainFolderId, QStringLiteral("Target"));
    // This is a copy held by the test, passed by reference. The command has to update its folder
    // number itself, as moving the stored record would not change the copy.
    RecordData context = stored(a1);
    setIds(QStringLiteral("list"), {a1, b1});
    EXPECT_EQ(run(QStringLiteral("moverec"), {QString::number(target), QStringLiteral("05  list")}, context),
        QStringLiteral("1"));
    // The moved records are listed in the order of the set, a1 before b1, although they come from
    // different folders.
    EXPECT_EQ(listedIds(target), std::vector<int32_t>({a1, b1}));
    EXPECT_EQ(listedIds(folderA), std::vector<int32_t>({stays}));
    EXPECT_TRUE(listedIds(folderB).empty());
    EXPECT_EQ(context.FolderId, target) << "a later command of the script sees the new folder";
    // The folder a record came from is written to the record with the move. The Record menu's
    // restore item relies on this field.
    EXPECT_EQ(qeGetData(stored(b1), fieldPreviousFolder), QString::number(folderB));
}

TEST_F(RecordCommands, MoveRecordsDoesNothingWithoutRecordsOrWhenThePickerIsCancelled)
{
    const int32_t a1 = listed(folderA, "a1");
    setIds(QStringLiteral("none"), {});
    // The destination is a valid folder, so the "0" can only come from the empty set.
    EXPECT_EQ(run(QStringLiteral("moverec"), {QString::number(folderB), QStringLiteral("05  none")}), QStringLiteral("0"));
    setIds(QStringLiteral("list"), {a1});
    cancelNextPicker();
    // The destination is a record's id, not a folder's, so the command asks with the folder
    // picker. Its answer must be waiting before the command starts.
    EXPECT_EQ(run(QStringLiteral("moverec"), {QString::number(a1), QStringLiteral("05  list")}), QStringLiteral("0"));
    EXPECT_EQ(listedIds(folderA), std::vector<int32_t>({a1}));
    EXPECT_EQ(stored(a1).FolderId, folderA);
}

TEST_F(RecordCommands, DeleteRecordsForGoodTakesOnlyTheLeadingRunOfTheFirstFolder)
{
    const int32_t a1 = listed(folderA, "a1");
    const int32_t a2 = listed(folderA, "a2");
    const int32_t b1 = listed(folderB, "b1");
    const int32_t a3 = listed(folderA, "a3");
    const int32_t kept = listed(folderA, "kept");
    // Deleting takes a1 and a2 and ends at b1, the first record of another folder. So a3 survives
    // although it lies in folder A and is in the set, unlike with cloning, which handles all three
    // runs.
    setIds(QStringLiteral("list"), {a1, a2, b1, a3});
    EXPECT_EQ(run(QStringLiteral("delrec"), {QStringLiteral("del"), QStringLiteral("05  list")}), QStringLiteral("1"));
    EXPECT_EQ(listedIds(folderA), std::vector<int32_t>({a3, kept}));
    EXPECT_EQ(listedIds(folderB), std::vector<int32_t>({b1}));
    for (int32_t id : {a1, a2})
        EXPECT_EQ(elementKind(id), 0) << id;
    for (int32_t id : {b1, a3})
        EXPECT_NE(elementKind(id), 0) << "the records after the first of another folder stay: " << id;

    // An unknown mode and an empty set both answer "0" and leave the folder's list as it was.
    EXPECT_EQ(run(QStringLiteral("delrec"), {QStringLiteral("xyz"), QStringLiteral("05  list")}), QStringLiteral("0"));
    setIds(QStringLiteral("none"), {});
    EXPECT_EQ(run(QStringLiteral("delrec"), {QStringLiteral("del"), QStringLiteral("05  none")}), QStringLiteral("0"));
    EXPECT_EQ(listedIds(folderA), std::vector<int32_t>({a3, kept}));
}

TEST_F(RecordCommands, DeleteRecordsRefusedForOneRecordDeletesNone)
{
    // The standard group has every right to the first record and level 2 on the last one.
    const int32_t a1 = addListedRecordOfForm(folderA, recordForm, {{-201, QStringLiteral("1")}, {-100002, QStringLiteral("3")}});
    // Level 2 lets the group change the record but not delete it, which takes level 3. The record
    // stands last in the set, so a command that checked and deleted one by one would already have
    // lost a1.
    const int32_t shared = addListedRecordOfForm(folderA, recordForm, {{-201, QStringLiteral("1")}, {-100002, QStringLiteral("2")}});
    loginAs(standardUser);
    setIds(QStringLiteral("list"), {a1, shared});
    EXPECT_EQ(run(QStringLiteral("delrec"), {QStringLiteral("del"), QStringLiteral("05  list")}), QStringLiteral("0"));
    EXPECT_EQ(listedIds(folderA), std::vector<int32_t>({a1, shared}));
    EXPECT_NE(elementKind(a1), 0);
    // The refusal is told once for the whole set.
    EXPECT_EQ(takeMessages().join(QString()).count(QStringLiteral("full rights")), 1);
}

TEST_F(RecordCommands, DeleteOfTheShownRecordsMovesThemToTheRecycleBinWithoutAsking)
{
    const int32_t a1 = listed(folderA, "a1");
    const int32_t a2 = listed(folderA, "a2");
    const int32_t a3 = listed(folderA, "a3");
    show(folderA);
    // "def" is given no record list, so the command works on the window's selection. The folder
    // must be shown first for its records to be selectable.
    selectRecords({a1, a3});
    EXPECT_EQ(run(QStringLiteral("delrec"), {QStringLiteral("def")}), QStringLiteral("1"));
    EXPECT_EQ(listedIds(folderA), std::vector<int32_t>({a2}));
    EXPECT_EQ(listedIds(gDatabase.head.RecycleBinId), std::vector<int32_t>({a1, a3}));
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(RecordCommands, RecordRightsGiveTheNamedGroupsTheLevelOnEveryRecord)
{
    const int32_t a1 = listed(folderA, "a1");
    const int32_t a2 = listed(folderA, "a2");
    setIds(QStringLiteral("list"), {a1, a2});
    // The names are given with spaces around them, in changed case and with an unknown one in
    // between. Both known groups must still be found, and "nobody" is passed over without an
    // error.
    const QString names = QStringLiteral(" %1 ,nobody, %2 ")
                              .arg(gDatabase.groups[0].Name.toUpper(), gDatabase.groups[1].Name.toLower());
    // The level is taken from the leading digit, so "2x" counts as 2.
    EXPECT_EQ(run(QStringLiteral("rec_right"), {QStringLiteral("05  list"), QStringLiteral("2x"), names}), QStringLiteral("0"));
    for (int32_t id : {a1, a2}) {
        const RecordData record = stored(id);
        EXPECT_EQ(qeGetData(record, -201), QStringLiteral("1"));
        // A group's level is kept in field -(100000 + group id): for the group with id 2 that is
        // -100002. Field -201 must be "1" as well.
        EXPECT_EQ(qeGetData(record, -(100000 + gDatabase.groups[0].Id)), QStringLiteral("2"));
        EXPECT_EQ(qeGetData(record, -(100000 + gDatabase.groups[1].Id)), QStringLiteral("2"));
    }
    EXPECT_TRUE(scriptErrors().isEmpty());
}

TEST_F(RecordCommands, RecordRightsBadInputChangesNothing)
{
    const int32_t own = listed(folderA, "own");
    // Level 2 for the standard group: enough to change values, not to give levels.
    const int32_t shared = addListedRecordOfForm(folderA, recordForm, {{-201, QStringLiteral("1")}, {-100002, QStringLiteral("2")}});
    setIds(QStringLiteral("list"), {own, shared});
    const QString group = gDatabase.groups[1].Name;
    struct Case {
        const char* name;
        QString level;
        QString groups;
        bool asStandardUser;
        bool scriptError;
    };
    // Unknown names alone are no script error, while the other three cases are. The 130 entries
    // all name the same group, so the list is refused for its length even though it repeats one
    // name.
    for (const Case& c : std::vector<Case>{
             {"no known group", QStringLiteral("1"), QStringLiteral("nobody, none"), false, false},
             {"a level out of range", QStringLiteral("7"), group, false, true},
             {"130 groups", QStringLiteral("1"), QStringList(130, group).join(QLatin1Char(',')), false, true},
             {"a record without full rights", QStringLiteral("1"), group, true, true},
         }) {
        // User 0 is logged in again for the cases that do not need the restricted user, so that
        // their outcome rests on the parameters alone.
        loginAs(c.asStandardUser ? standardUser : 0);
        run(QStringLiteral("rec_right"), {QStringLiteral("05  list"), c.level, c.groups});
        EXPECT_EQ(!scriptErrors().isEmpty(), c.scriptError) << c.name;
        // In the last case this record comes before the refused one in the set, so its empty field
        // shows that nothing was written before the refusal.
        EXPECT_EQ(qeGetData(stored(own), -201), QString()) << c.name;
        EXPECT_EQ(qeGetData(stored(shared), -100002), QStringLiteral("2")) << c.name;
        resetLog();
    }
}

TEST_F(RecordCommands, RecordRightsStopAtTheFirstRecordThatCannotBeStored)
{
    const int32_t a1 = listed(folderA, "a1");
    const int32_t a2 = listed(folderA, "a2");
    const int32_t a3 = listed(folderA, "a3");
    setIds(QStringLiteral("list"), {a1, a2, a3});
    {
        const FileSizeLimit fullDisk(0);
        run(QStringLiteral("rec_right"),
            { QStringLiteral("05  list"), QStringLiteral("2"), gDatabase.groups[0].Name });
    }
    const QStringList shown = takeMessages();
    ASSERT_EQ(shown.size(), 1) << "one failure is told once, not once per record";
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("The change could not be stored"))) << shown[0].toStdString();
    // Read after the limit has ended: even the first record, whose write was tried, must hold no
    // access field.
    for (int32_t id : {a1, a2, a3})
        EXPECT_EQ(qeGetData(stored(id), -201), QString()) << id;
    EXPECT_FALSE(neRecBeingChanged(a1)) << "the refused record is free again: nobody holds its change";
    EXPECT_FALSE(neRecBeingChanged(a2)) << "records after the failure are not left being edited";
    EXPECT_FALSE(neRecBeingChanged(a3));
}

} // namespace
