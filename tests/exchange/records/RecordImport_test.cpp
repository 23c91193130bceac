// Importing a folder's records from another database of ours: the three modes, their stored files,
// the questions on the way, and an import that is cancelled or cannot be stored leaving the open
// database exactly as it was.
#include "ImportTestSupport.h"

#include "base/ProgramGlobals.h"
#include "common/IntMap.h"
#include "common/ParamString.h"
#include "exchange/ExchangeState.h"
#include "exchange/ImportIdMaps.h"
#include "exchange/ImportStep.h"
#include "exchange/RecordImport.h"
#include "platform/engine/Engine.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DbHead.h"
#include "store/FileElements.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/HeadStream.h"
#include "store/PictureLibraries.h"
#include "store/PictureLibrary.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"
#include "store/StoreState.h"
#include "support/DatabaseFixture.h"
#include "support/FileSizeLimit.h"
#include "support/ListPickerAnswers.h"
#include "support/QStringPrinting.h"
#include "support/RecordPickerAnswers.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace korva;
using korva::testing::DatabaseFixture;
using korva::testing::cancelFolderPicker;
using korva::testing::chooseFolderIn;
using korva::testing::storedFolder;
using korva::testing::storedRecord;

namespace {

// Runs folder imports between two databases made by the same steps and reads the outcome back from
// the target. SetUp leaves the source open with a folder "Stock"; a test adds its records there,
// calls openTarget, queues answers for the choosers in the order they will appear, and then calls
// ieImportRecords in the mode "recs", "root" or "sync". The checks go through stored folders and
// records, the shown messages and the map from source ids to ids here. The last test drives an
// ImportStep directly instead. An id can exist in both databases and mean different things, so it
// matters which one is open when an id is used.
const QString folderIcon = QStringLiteral("<ico>crate");

// Exports the stored file to a temp file and reads that. A failed export gives an empty array,
// which fails the comparison with the expected text. The name only tells the exported temp files
// apart.
QByteArray storedFileBytes(int32_t fileId, const QString& name)
{
    const QString path = korva::testing::tempPath(name);
    if (!engine::ffInFile(fileId, path))
        return {};
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The list picker's key of a record type.
QString formKey(int32_t formId) { return QStringLiteral("ffff") + QString::number(formId); }

// Holds the ids SetUp made in the source. The form and title ids are used after the switch to the
// target as well, which works because createDatabase gives both databases the same first record
// type.
class RecordImport : public DatabaseFixture {
protected:
    RecordImport()
        : DatabaseFixture(Start::Program)
    {
    }

    void SetUp() override
    {
        DatabaseFixture::SetUp();
        sourcePath = createDatabase(QStringLiteral("source.korva"));
        // Taken from the first record type of the new database, so no test depends on the actual
        // numbers.
        form = formAt(0).Id;
        title = formAt(0).MainFieldId;
        // A second record type whose fields differ from the first one's.
        FormDef& other = formAt(gDatabase.head.FormCount++);
        // The whole definition is copied first, so the field ids stay equal and "title" is valid
        // for records of both types; only the id, the name and the first element's name then
        // differ. The count is raised in the same expression that picks the slot: with one type
        // present the copy lands at index 1, where a later test reads it as formAt(1).
        other = formAt(0);
        other.Id = form + 100;
        other.Name = QStringLiteral("Supplier");
        other.Elements[0].Name = QStringLiteral("Supplier name");
        otherForm = other.Id;
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        const QString png = korva::testing::tempPath(QStringLiteral("crate.png"));
        picture.save(png);
        // The call answers the key the icon was stored under, so equality shows that the folder
        // below can refer to it by that key.
        EXPECT_EQ(glAddLibIcon(png, folderIcon), folderIcon);
        ASSERT_TRUE(neSaveAll());
        stock = addFolder(mainFolderId, QStringLiteral("Stock"));
        // The icon, colour and layout are set so that the root mode test can tell a copied folder
        // from a newly made one.
        changeFolder(stock, [](FolderInfo& folder) {
            folder.IconKey = folderIcon;
            folder.Colour = 0x336699;
            folder.Params = korva::testing::params({{"root_layout", "cards"}, {"!o", "1"}});
        });
    }

    // A record of the first form in the source's "Stock" with a title, a file value and two
    // attachments; answers its id.
    int32_t addRecordWithFiles(const QString& name)
    {
        const int32_t file = storeFile(name + QStringLiteral(" picture"));
        QString fileValue;
        // The origin is plain text that has to arrive unchanged, while file_id names an element of
        // the source and must be replaced by the id of the file's copy.
        ParSet(fileValue, QStringLiteral("file_addedfrom"), QStringLiteral("/photos/") + name);
        ParSet(fileValue, QStringLiteral("file_id"), QString::number(file));
        QString attachments;
        // The count goes with entries numbered from zero: 2 means file0id and file1id.
        ParSet(attachments, QStringLiteral("filen"), QStringLiteral("2"));
        ParSet(attachments, QStringLiteral("file0id"), QString::number(storeFile(name + QStringLiteral(" invoice"))));
        ParSet(attachments, QStringLiteral("file1id"), QString::number(storeFile(name + QStringLiteral(" manual"))));
        return addListedRecordOfForm(stock, form, {{title, name}, {photoField, fileValue}, {fieldAttachments, attachments}});
    }

    // Each call reuses one temp file, so the content must be taken into the database before the
    // next call. The id starts at 0 and is filled in by the operation.
    static int32_t storeFile(const QString& content)
    {
        const QString path = korva::testing::tempPath(QStringLiteral("file.bin"));
        korva::testing::writeTestFile(path, content.toUtf8());
        int32_t id = 0;
        EXPECT_TRUE(neFileElementOp(1, path, id, false));
        return id;
    }

    // Closes the source and opens the target, a new database made the same way, so that its
    // ids run as the source's did.
    void openTarget()
    {
        // Saved before closing, so that the records and types a test added to the source are in
        // its file when the import opens it.
        ASSERT_TRUE(neSaveAll());
        ASSERT_TRUE(neCloseDb());
        targetPath = createDatabase(QStringLiteral("target.korva"));
        // Drops what was shown up to here, so that later comparisons see only the messages of the
        // import.
        takeMessages();
    }

    // The titles of the records of a folder here, in order.
    static QStringList titlesIn(int32_t folderId, int32_t field)
    {
        QStringList titles;
        // Follows RecordIds up to RecordCount, so a wrong order fails a comparison just as a
        // missing record does; an empty folder gives an empty list.
        const FolderInfo folder = storedFolder(folderId);
        for (int32_t i = 0; i < folder.RecordCount; ++i)
            titles << qeGetData(storedRecord(folder.RecordIds[size_t(i)]), field);
        return titles;
    }

    // The target's path stays empty until openTarget has run.
    QString sourcePath, targetPath;
    int32_t form = 0, otherForm = 0, title = 0;
    int32_t photoField = 9001;
    int32_t stock = 0;
};

TEST_F(RecordImport, RecsModeCopiesTheRecordsWithTheirFilesIntoTheChosenFolder)
{
    const int32_t hammer = addRecordWithFiles(QStringLiteral("Hammer"));
    const int32_t saw = addListedRecordOfForm(stock, form, {{title, QStringLiteral("Saw")}});
    // A record that cannot be read is left, not copied as an empty record.
    const int32_t damaged = addListedRecordOfForm(stock, form, {{title, QStringLiteral("Damaged")}});
    // The element keeps its record tag and its own id, four bytes each, followed by three bytes
    // that make no record: 11 bytes in all. It is still listed in the folder and is only found to
    // be damaged when it is read.
    replaceBytes(damaged, korva::testing::le32(recordTag) + korva::testing::le32(damaged) + QByteArray(3, '\x7f'));
    openTarget();
    // Gives the target folder a record of its own, to show that imported ones are put after it and
    // do not replace it.
    const int32_t existing = addListedRecordOfForm(4, form, {{title, QStringLiteral("Already here")}});

    // The answers are used in the order they are queued. The first chooser shows the source, so
    // "stock" is an id there; the second shows the target, where 4 is the folder that receives the
    // records.
    chooseFolderIn(stock, QStringLiteral("source-folder-picker.png"));
    chooseFolderIn(4, QStringLiteral("target-folder-picker.png"));
    ieImportRecords(sourcePath, QStringLiteral("recs"));
    EXPECT_EQ(ui::testing::takeProblems(), QStringList{});
    // Three records were listed in the source folder, but the damaged one does not count.
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("2 records were imported.")});

    const FolderInfo folder = storedFolder(4);
    // One record was there and two came in. The test stops on any other count because the ids are
    // read by index below.
    ASSERT_EQ(folder.RecordCount, 3);
    EXPECT_EQ(folder.RecordIds[0], existing);
    EXPECT_EQ(titlesIn(4, title), (QStringList{"Already here", "Hammer", "Saw"}));
    // The map leads from a source id to the id of the copy here. A record that was not copied has
    // no entry and gives intMapAbsent, as the damaged one does below.
    const int32_t hammerHere = txIntMapGet(gImportRecIdMap, hammer, false);
    EXPECT_EQ(hammerHere, folder.RecordIds[1]);
    EXPECT_EQ(txIntMapGet(gImportRecIdMap, saw, false), folder.RecordIds[2]);
    EXPECT_EQ(txIntMapGet(gImportRecIdMap, damaged, false), intMapAbsent);

    // The file value and both attachments point at new stored files with the source's bytes.
    const RecordData copy = storedRecord(hammerHere);
    // The copy belongs to the folder it was put into, not to the source's "Stock".
    EXPECT_EQ(copy.FolderId, 4);
    EXPECT_EQ(copy.FormId, form);
    const QString fileValue = qeGetData(copy, photoField);
    EXPECT_EQ(ParGet(fileValue, QStringLiteral("file_addedfrom")), QStringLiteral("/photos/Hammer"));
    // Comparing the bytes, not the ids, proves that the new id leads to the right file, since the
    // same number could name another element here.
    EXPECT_EQ(storedFileBytes(ParGetNum(fileValue, QStringLiteral("file_id")), QStringLiteral("a")), "Hammer picture");
    const QString attachments = qeGetData(copy, fieldAttachments);
    EXPECT_EQ(storedFileBytes(ParGetNum(attachments, QStringLiteral("file0id")), QStringLiteral("b")), "Hammer invoice");
    EXPECT_EQ(storedFileBytes(ParGetNum(attachments, QStringLiteral("file1id")), QStringLiteral("c")), "Hammer manual");

    // The source folder's icon came along, and everything is in the file.
    EXPECT_TRUE(suIconExists(folderIcon));
    // Up to here the checks could be met by what is in memory; after reopening they are met by the
    // file alone.
    ASSERT_TRUE(reopen(targetPath));
    EXPECT_EQ(titlesIn(4, title), (QStringList{"Already here", "Hammer", "Saw"}));
    EXPECT_TRUE(suIconExists(folderIcon));
}

TEST_F(RecordImport, RecordsOfTwoFormsAskOnceWhichFormToTake)
{
    const struct {
        const char* name;
        bool chooseSecond;
        QStringList imported;
    } cases[] = {
        {"keeping the first form takes only its records", false, {"Hammer", "Saw"}},
        {"choosing the second form drops the records taken so far", true, {"Acme", "Bolt Ltd"}},
    };
    // The types alternate, so the question comes up at "Acme", when "Hammer" has already been
    // taken. Keeping the first type goes on to "Saw" and passes over "Bolt Ltd"; choosing the
    // second drops "Hammer" and ends with "Acme" and "Bolt Ltd".
    addListedRecordOfForm(stock, form, {{title, QStringLiteral("Hammer")}});
    addListedRecordOfForm(stock, otherForm, {{title, QStringLiteral("Acme")}});
    addListedRecordOfForm(stock, form, {{title, QStringLiteral("Saw")}});
    addListedRecordOfForm(stock, otherForm, {{title, QStringLiteral("Bolt Ltd")}});
    // Copied by value while the source is open, because formAt reads the types of whichever
    // database is open and openTarget changes that.
    FormDef supplier = formAt(1);
    openTarget();
    // Without a type with the same fields here, choosing the second form would end in a message
    // and no import.
    formAt(gDatabase.head.FormCount++) = supplier;
    ASSERT_TRUE(neSaveAll());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so that the records of the first do not show up in the count of
        // the second.
        const int32_t into = addFolder(mainFolderId, QString::fromUtf8(c.name));
        chooseFolderIn(stock);
        korva::testing::ShownList asked;
        // Only one list answer is queued for each import, so a second question would find none and
        // be reported by takeProblems.
        korva::testing::answerList(formKey(c.chooseSecond ? otherForm : form), &asked,
            c.chooseSecond ? korva::testing::importShots + QStringLiteral("/form-question.png") : QString());
        chooseFolderIn(into);
        ieImportRecords(sourcePath, QStringLiteral("recs"));
        EXPECT_EQ(ui::testing::takeProblems(), QStringList{}) << "asked exactly once";
        EXPECT_EQ(asked.currentKey, formKey(form)) << "the form in hand is preselected";
        EXPECT_EQ(titlesIn(into, title), c.imported);
        const FolderInfo folder = storedFolder(into);
        ASSERT_EQ(folder.RecordCount, 2);
        // The supplier type was copied here with its id, so the source's id can be compared
        // directly.
        EXPECT_EQ(storedRecord(folder.RecordIds[0]).FormId, c.chooseSecond ? otherForm : form);
    }
}

TEST_F(RecordImport, RootModeMakesACopyOfTheSourceFolderUnderTheChosenParent)
{
    const int32_t hammer = addListedRecordOfForm(stock, form, {{title, QStringLiteral("Hammer")}});
    // Made while the source is open, so this id is only meaningful in the source's chooser, in the
    // second import below.
    const int32_t empty = addFolder(mainFolderId, QStringLiteral("Empty"));
    openTarget();
    const int32_t parent = addFolder(mainFolderId, QStringLiteral("Imported"));

    chooseFolderIn(stock);
    chooseFolderIn(parent);
    ieImportRecords(sourcePath, QStringLiteral("root"));
    const FolderInfo under = storedFolder(parent);
    // The records go into a new folder below the chosen one, so the parent gains a subfolder; the
    // count is checked before its first entry is used.
    ASSERT_EQ(under.SubFolderCount, 1);
    const FolderInfo copy = storedFolder(under.SubFolderIds[0]);
    EXPECT_EQ(copy.Name, QStringLiteral("Stock"));
    EXPECT_EQ(copy.IconKey, folderIcon);
    EXPECT_EQ(copy.Colour, 0x336699);
    EXPECT_EQ(ParGet(copy.Params, QStringLiteral("root_layout")), QStringLiteral("cards"));
    // Folders have a map of their own from source id to new id, beside the one for records.
    EXPECT_EQ(txIntMapGet(gExchangeState.importFolderIdMap, stock, false), copy.Id);
    ASSERT_EQ(copy.RecordCount, 1);
    EXPECT_EQ(txIntMapGet(gImportRecIdMap, hammer, false), copy.RecordIds[0]);
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("1 records were imported.")});

    // An empty source folder: a new empty folder with its settings, and nothing imported.
    chooseFolderIn(empty);
    chooseFolderIn(parent);
    ieImportRecords(sourcePath, QStringLiteral("root"));
    // Loaded again because "under" is a copy from before the second import. The new folder comes
    // after the first, at index 1.
    const FolderInfo after = storedFolder(parent);
    ASSERT_EQ(after.SubFolderCount, 2);
    const FolderInfo emptyCopy = storedFolder(after.SubFolderIds[1]);
    EXPECT_EQ(emptyCopy.Name, QStringLiteral("Empty"));
    EXPECT_EQ(emptyCopy.RecordCount, 0);
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("No record was imported.")});
}

// A record is updated only if its id is found in the chosen folder and has the same record type
// there. The three source records cover a match, a different type and a different folder.
TEST_F(RecordImport, SyncModeReplacesTheValuesOfTheRecordsWithTheSameIds)
{
    const int32_t hammer = addListedRecordOfForm(stock, form, {{title, QStringLiteral("Hammer v2")}, {9002, "new"}});
    const int32_t saw = addListedRecordOfForm(stock, form, {{title, QStringLiteral("Saw v2")}});
    const int32_t onlyThere = addListedRecordOfForm(stock, form, {{title, QStringLiteral("Drill")}});
    openTarget();
    // Made the same way (after as many elements as the source's icon took), the target's
    // folder and records have the source's ids.
    while (storeBytes(QByteArray(4, '\0')) < stock - 1) {
    }
    // Asserted, not just expected: if the ids of the two databases did not line up, the checks on
    // matching ids below would mean nothing.
    ASSERT_EQ(addFolder(mainFolderId, QStringLiteral("Stock here")), stock);
    ASSERT_EQ(addListedRecordOfForm(stock, form, {{title, QStringLiteral("Hammer")}, {9003, "old"}}), hammer);
    // The second is of another record type here: it is not the same record.
    ASSERT_EQ(addListedRecordOfForm(stock, otherForm, {{title, QStringLiteral("Saw")}}), saw);
    const int32_t other = addListedRecordOfForm(4, form, {{title, QStringLiteral("Elsewhere")}});
    ASSERT_EQ(other, onlyThere) << "the third id is in another folder here";

    chooseFolderIn(stock);
    chooseFolderIn(stock, QStringLiteral("sync-target-picker.png"));
    ieImportRecords(sourcePath, QStringLiteral("sync"));
    // Of the three source records only "Hammer v2" counts: "Saw v2" meets another record type and
    // "Drill" an id that lies in another folder.
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("1 records were updated.")});
    const RecordData updated = storedRecord(hammer);
    EXPECT_EQ(qeGetData(updated, title), QStringLiteral("Hammer v2"));
    EXPECT_EQ(qeGetData(updated, 9002), QStringLiteral("new"));
    EXPECT_EQ(qeGetData(updated, 9003), QString()) << "the old values are gone";
    EXPECT_EQ(updated.FolderId, stock);
    // "Drill" is not added either, since this mode does not create records for ids it cannot
    // match.
    EXPECT_EQ(titlesIn(stock, title), (QStringList{"Hammer v2", "Saw"}));
    EXPECT_EQ(qeGetData(storedRecord(other), title), QStringLiteral("Elsewhere"));
    // An updated record keeps its id, so it is mapped to itself, while the two that were passed
    // over have no entry.
    EXPECT_EQ(txIntMapGet(gImportRecIdMap, hammer, false), hammer);
    EXPECT_EQ(txIntMapGet(gImportRecIdMap, saw, false), intMapAbsent);
    EXPECT_EQ(txIntMapGet(gImportRecIdMap, onlyThere, false), intMapAbsent);

    // No source id in the chosen folder: nothing changes.
    const int32_t unrelated = addFolder(mainFolderId, QStringLiteral("Unrelated"));
    addListedRecordOfForm(unrelated, form, {{title, QStringLiteral("Mine")}});
    chooseFolderIn(stock);
    chooseFolderIn(unrelated);
    ieImportRecords(sourcePath, QStringLiteral("sync"));
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("No record was imported.")});
    EXPECT_EQ(titlesIn(unrelated, title), QStringList{"Mine"});
}

TEST_F(RecordImport, OwnersAndGroupLevelsBecomeTheNamesakesHere)
{
    korva::testing::setGroups({{1, QStringLiteral("Admins"), 3, {}, {}}, {2, QStringLiteral("Staff"), 2, {}, {}}});
    korva::testing::addUser(2, QStringLiteral("Ann"), 2);
    korva::testing::addUser(3, QStringLiteral("Gone"), 2);
    ASSERT_TRUE(neSaveAll());
    // A group's level is kept under -100000 minus the group id, so -100002 belongs to "Staff",
    // group 2 in the source. As "staff" is group 3 here, the level has to move to -100003. Owner 2
    // is "Ann", who is user 4 here, and creator 3 is "Gone", who has no namesake here.
    const int32_t ann = addListedRecordOfForm(stock, form,
        {{title, QStringLiteral("Ann's")}, {fieldOwner, "2"}, {-201, "1"}, {-100002, "2"}, {fieldCreatedBy, "3"},
         {fieldEditingUser, "2"}});
    openTarget();
    // Here the numbers are taken by others: "Staff" is group 3 and "Ann" user 4.
    korva::testing::setGroups({{1, QStringLiteral("Admins"), 3, {}, {}}, {2, QStringLiteral("Guests"), 1, {}, {}},
        {3, QStringLiteral("staff"), 2, {}, {}}});
    // Keeps only the first user, so that the ids 2 and 4 can be given out below: 2 to a stranger
    // and 4 to Ann's namesake.
    gDatabase.users.resize(1);
    korva::testing::addUser(2, QStringLiteral("Guest"), 2);
    korva::testing::addUser(4, QStringLiteral("ANN"), 3);
    // The user at index 0 becomes the importing user, whose id 1 stands in for users unknown here.
    korva::testing::loginAs(0);
    ASSERT_TRUE(neSaveAll());

    chooseFolderIn(stock);
    chooseFolderIn(4);
    ieImportRecords(sourcePath, QStringLiteral("recs"));
    const RecordData copy = storedRecord(txIntMapGet(gImportRecIdMap, ann, false));
    EXPECT_EQ(qeGetData(copy, title), QStringLiteral("Ann's"));
    EXPECT_EQ(qeGetData(copy, fieldOwner), QStringLiteral("4"));
    EXPECT_EQ(qeGetData(copy, -201), QStringLiteral("1"));
    EXPECT_EQ(qeGetData(copy, -100003), QStringLiteral("2")) << "Staff's level";
    EXPECT_EQ(qeGetData(copy, -100002), QString()) << "no level for the guests";
    EXPECT_EQ(qeGetData(copy, fieldCreatedBy), QStringLiteral("1")) << "a user unknown here: the importing user";
    EXPECT_EQ(qeGetData(copy, fieldEditingUser), QString());
}

TEST_F(RecordImport, RecordsTheSourcesUserMayNotReadAreLeft)
{
    korva::testing::setGroups({{1, QStringLiteral("Admins"), 3, {}, {}}, {2, QStringLiteral("Staff"), 2, {}, {}}});
    korva::testing::addUser(2, QStringLiteral("Clerk"), 2);
    // This is the position in the user list, not the user id: the clerk has id 2, but is the last
    // entry at this point.
    const int32_t clerk = int32_t(gDatabase.users.size()) - 1;
    ASSERT_TRUE(neSaveAll());
    addListedRecordOfForm(stock, form, {{title, QStringLiteral("Open")}});
    // The owner is user 1, not the clerk, whose id is 2.
    addListedRecordOfForm(stock, form, {{title, QStringLiteral("Secret")}, {fieldOwner, "1"}, {-201, "1"}});
    openTarget();
    // The source is logged in to as its clerk, who may read only the first record.
    ParSet(gStoreState.importLoginCache, sourcePath + QStringLiteral("*l"), QStringLiteral("Clerk"));
    ParSet(gStoreState.importLoginCache, sourcePath + QStringLiteral("*i"), QString::number(clerk));

    chooseFolderIn(stock);
    chooseFolderIn(4);
    ieImportRecords(sourcePath, QStringLiteral("recs"));
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("1 records were imported.")});
    EXPECT_EQ(titlesIn(4, title), QStringList{"Open"}) << "no empty copy of the secret record";
}

TEST_F(RecordImport, CancelsAndAMismatchImportNothing)
{
    // Each case queues answers only up to the step it cancels. The cases share one target, which
    // works because none of them may leave anything in it.
    const struct {
        const char* name;
        std::function<void(int32_t stock, int32_t form)> answers;
        QStringList messages;
    } cases[] = {
        {"the source folder chooser is cancelled", [](int32_t, int32_t) { cancelFolderPicker(); },
            {"No record was imported."}},
        {"the form question is cancelled",
            [](int32_t stock, int32_t) {
                chooseFolderIn(stock);
                korva::testing::answerList(QString());
            },
            {"No record was imported."}},
        {"the target folder chooser is cancelled",
            [](int32_t stock, int32_t form) {
                chooseFolderIn(stock);
                korva::testing::answerList(formKey(form));
                cancelFolderPicker();
            },
            {"No record was imported."}},
    };
    // Records of two types are needed, or the form question would not come up and the second case
    // would have nothing to cancel.
    addListedRecordOfForm(stock, form, {{title, QStringLiteral("Hammer")}});
    addListedRecordOfForm(stock, otherForm, {{title, QStringLiteral("Acme")}});
    openTarget();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.answers(stock, form);
        ieImportRecords(sourcePath, QStringLiteral("recs"));
        // A chooser shown after the cancelled one would have no answer queued and would be
        // reported here.
        EXPECT_EQ(ui::testing::takeProblems(), QStringList{});
        EXPECT_EQ(takeMessages(), c.messages);
        EXPECT_EQ(storedFolder(4).RecordCount, 0);
        EXPECT_FALSE(suIconExists(folderIcon)) << "the icon queued on the way is not kept";
    }
}

// The target has only the type it was created with; "Supplier" was added to the source alone, and
// the name of its first field differs from the one here.
TEST_F(RecordImport, NoRecordTypeHereWithTheSameFieldsIsSaid)
{
    addListedRecordOfForm(stock, otherForm, {{title, QStringLiteral("Acme")}});
    openTarget();
    // Only the source chooser gets an answer, as the import has to end before it asks for a target
    // folder.
    chooseFolderIn(stock);
    ieImportRecords(sourcePath, QStringLiteral("recs"));
    // The reason comes first, then the usual closing message about the result.
    EXPECT_EQ(takeMessages(),
        (QStringList{"This database has no record type with the same fields as \"Supplier\". Import that record type first.",
            "No record was imported."}));
    EXPECT_EQ(storedFolder(4).RecordCount, 0);
}

TEST_F(RecordImport, AFullDiskHalfWayLeavesTheDatabaseAsItWas)
{
    // Every record brings three files, so 50 of them make 150 stored files besides the records.
    for (int i = 0; i < 50; ++i)
        addRecordWithFiles(QStringLiteral("Item %1").arg(i));
    openTarget();
    // The count to return to: the icon is added before the records, so undoing the records alone
    // would leave it one too high.
    const int32_t iconsBefore = gDatabase.head.IconCount;

    // The disk fills while the user chooses where the records go: the icons were added, the
    // records are being written.
    std::unique_ptr<korva::testing::FileSizeLimit> fullDisk;
    chooseFolderIn(stock);
    // The limit is set when the second chooser is answered, after the source has been read. The
    // pointer lives outside the lambda, so the limit stays in force after the callback returns,
    // until the reset below.
    korva::testing::answerPicker([&fullDisk](SelectRootForm& picker) {
        fullDisk = std::make_unique<korva::testing::FileSizeLimit>(0);
        korva::testing::chooseFolder(picker, 4);
    });
    ieImportRecords(sourcePath, QStringLiteral("recs"));
    fullDisk.reset();
    const QStringList shown = takeMessages();
    // One message and no more: the failure is not followed by a count of imported records. The
    // size is asserted because the text is read by index.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("The change could not be stored"))) << shown[0];

    EXPECT_EQ(storedFolder(4).RecordCount, 0);
    EXPECT_EQ(gDatabase.head.IconCount, iconsBefore);
    EXPECT_FALSE(suIconExists(folderIcon));
    EXPECT_FALSE(gImportRecIdMap.Initialised) << "the maps name no record that is not there";
    // Checks the file as well as the model, since either could keep a part of the import that the
    // other has lost.
    ASSERT_TRUE(reopen(targetPath));
    EXPECT_EQ(storedFolder(4).RecordCount, 0);
    EXPECT_FALSE(suIconExists(folderIcon));
}

TEST_F(RecordImport, AnUndoneStepLeavesTheShownFolderAsTheFileHoldsIt)
{
    openTarget();
    // Makes folder 4 the shown folder, whose copy in memory has to follow the undo along with the
    // file.
    neLoadRoot(4, gDatabase.curFolder, true);
    {
        // The block ends without a commit, so leaving it undoes the step.
        ImportStep step;
        ASSERT_TRUE(step.begun());
        addListedRecordOfForm(4, form, {{title, QStringLiteral("Undone")}});
        // Shows that the addition did reach the shown folder's copy in memory, so that the zero
        // below comes from the undo.
        ASSERT_EQ(gDatabase.curFolder.RecordCount, 1);
    }
    EXPECT_EQ(gDatabase.curFolder.RecordCount, 0)
        << "a later save of the shown folder would list a record that is not there";
    // Saves after the undo, so that a stale list in the shown folder would reach the file and be
    // caught by the next check.
    ASSERT_TRUE(neSaveAll());
    EXPECT_EQ(storedFolder(4).RecordCount, 0);
}

} // namespace
