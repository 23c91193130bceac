// Importing first-version database files written by our own writer into a new database: a file
// with every element kind, nested folders out of order and every value kind arrives whole;
// damaged files, a wrong password and folders in a circle change nothing.
#include "FirstVersionWriter.h"

#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "exchange/FirstVersionImport.h"
#include "exchange/FirstVersionReader.h"
#include "forms/TextLine.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderAccess.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"
#include "store/TypedValues.h"
#include "support/DatabaseFixture.h"
#include "support/InputBoxAnswers.h"
#include "support/QStringPrinting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QScopedValueRollback>

#include <gtest/gtest.h>

using namespace korva;
using korva::testing::DatabaseFixture;
using korva::testing::V1TestForm;
using korva::testing::V1Writer;

namespace {

// Closes the lines inside one stored text. everyKind() joins its list lines with it and
// everythingRecord() its notes, and the tests expect both to come back with CR LF unchanged.
const QString crlf = QStringLiteral("\r\n");

// Record type 0 holds every kind; record type 1 two text fields and a flag.
V1TestForm everyKind()
{
    V1TestForm f;
    f.name = QStringLiteral("Everything");
    f.iconName = QStringLiteral("old.ico");
    f.backColour = 0x00FF00;
    // The index into groups is the element kind, and blocks are kept in that order whatever their
    // meaning on the form. everythingRecord() has to write its values in the same order, so moving
    // an element to another group means changing both.
    f.groups[0] = { { QStringLiteral("Photo"), {}, 0 } };
    f.groups[1] = { { QStringLiteral("Caption"), QStringLiteral("a tip"), 0 } };
    f.groups[2] = { { QStringLiteral("Title"), {}, 0 }, { QStringLiteral("Secret"), {}, 1 } };
    // The third member is a setting whose meaning depends on the group. For texts it arrives as
    // "ttype", 0 or 1. For these value fields it arrives as "doing", where 5 is turned into 1 but
    // -2 is kept.
    f.groups[3] = { { QStringLiteral("Lookup"), {}, 5 }, { QStringLiteral("Other"), {}, -2 } };
    f.groups[4] = { { QStringLiteral("Colour"),
        QStringLiteral("A") + crlf + QStringLiteral("B") + crlf + QStringLiteral("C"), 0 } };
    f.groups[5] = { { QStringLiteral("Done"), {}, 0 } };
    f.groups[6] = { { QStringLiteral("Notes"), {}, 0 } };
    return f;
}

// A small record type for tests that need a valid one without caring about every kind. Its two
// texts and one flag fix the value layout that pairRecord() writes.
V1TestForm pair()
{
    V1TestForm f;
    f.name = QStringLiteral("Pair");
    f.groups[2] = { { QStringLiteral("First"), {}, 0 }, { QStringLiteral("Second"), {}, 0 } };
    f.groups[5] = { { QStringLiteral("Flag"), {}, 0 } };
    return f;
}

// A record of "Everything": image, two texts, two value fields, list line, flag, notes.
void everythingRecord(
    V1Writer& w, int16_t folder, const QString& image, const QString& title, int16_t line, bool flag)
{
    // The leading 0 is the position of everyKind() in the file, not an id. Caption gets no value,
    // since a label holds none, so the image is followed directly by the two texts. The list field
    // stores a line number counted from 0, not the text of the line.
    w.i16(0).i16(folder).text(image).text(title).text(QStringLiteral("pw")).text(QStringLiteral("v1"));
    w.text(QStringLiteral("v2"))
        .i16(line)
        .i16(flag ? 1 : 0)
        .text(QStringLiteral("line1") + crlf + QStringLiteral("line2"));
}

// The leading 1 means the second record type of the file, so this fits only files that write
// pair() after another type. A file holding pair() alone needs 0 there, as the test with the
// folder circle writes by hand.
void pairRecord(V1Writer& w, int16_t folder, const QString& first, const QString& second, bool flag)
{
    w.i16(1).i16(folder).text(first).text(second).i16(flag ? 1 : 0);
}

// The whole file: the two record types, five records and three folders listed child first.
V1Writer wholeFile(int32_t marker)
{
    // The marker is chosen by the caller and must suit how the bytes are wrapped later: the tests
    // use 11 and 21 for files without a password, 12 and 22 for files with one.
    V1Writer w(marker);
    w.i16(2).form(everyKind()).form(pair()).middle();
    // Both counts come before the blocks they count: five records, then three folders. Adding a
    // record or folder below without raising its count here makes a damaged file.
    w.i16(5).i16(3);
    // The second argument is the position of a folder block written further down, so records point
    // forward: 2 is Grandchild, 0 is Child and 1 is Top.
    everythingRecord(w, 2, QStringLiteral("\\pics\\a.png"), QStringLiteral("Deep"), 2, true);
    pairRecord(w, 0, QStringLiteral("one"), QStringLiteral("two"), false);
    everythingRecord(w, 1, QStringLiteral("pics/b.png"), QStringLiteral("Top one"), 5, false);
    everythingRecord(w, 1, QStringLiteral("\\..\\outside.png"), QStringLiteral("Top two"), 0, false);
    pairRecord(w, 7, QStringLiteral("nowhere"), {}, true); // names no folder block
    // The number after each name is the parent's position in this same list, with -1 for the main
    // folder. Child (0) names Top (1), which comes after it, so an importer creating folders in
    // file order would find no parent yet.
    w.text(QStringLiteral("Child")).i16(1).text({}).i16(0);
    w.text(QStringLiteral("Top")).i16(-1).text({}).i16(0);
    w.text(QStringLiteral("Grandchild")).i16(0).text({}).i16(0);
    return w;
}

// Gives the first element of that name, or nullptr. The pointer leads into the form passed in and
// is good only as long as that form is.
const ElementDef* elementNamed(const FormDef& form, const QString& name)
{
    for (int16_t i = 0; i < form.ElementCount; ++i)
        if (form.Elements[size_t(i)].Name == name)
            return &form.Elements[size_t(i)];
    return nullptr;
}

// Each call loads into a new FolderInfo, so a copy taken before an import keeps its old counts;
// call again to see the change.
FolderInfo folderAt(int32_t id)
{
    FolderInfo folder;
    neLoadRoot(id, folder, true);
    return folder;
}

// The last sub-folder of the folder.
FolderInfo lastSubFolder(int32_t parentId)
{
    const FolderInfo parent = folderAt(parentId);
    // A fatal ASSERT cannot be used in a function that returns a value. The failure is therefore
    // only recorded here, and the condition below keeps an empty folder from being indexed with
    // -1.
    EXPECT_GT(parent.SubFolderCount, 0);
    return parent.SubFolderCount > 0 ? folderAt(parent.SubFolderIds[size_t(parent.SubFolderCount - 1)])
                                     : FolderInfo {};
}

// Keeps the order of RecordIds, which lets tests address records by position. A record that fails
// to load is reported but keeps its place, so the size still equals RecordCount.
std::vector<RecordData> recordsOf(const FolderInfo& folder)
{
    std::vector<RecordData> records;
    for (int32_t i = 0; i < folder.RecordCount; ++i) {
        records.emplace_back();
        EXPECT_TRUE(neLoadQeRec(folder.RecordIds[size_t(i)], records.back(), true, true));
    }
    return records;
}

// Gives each test a new database, a folder "v1" beside it for the old file and its pictures, and
// the counts from before the import. Those counts serve twice: to prove that nothing changed, and
// as the index of the first record type or folder the import adds.
class FirstVersionImport : public DatabaseFixture {
protected:
    FirstVersionImport()
        : DatabaseFixture(Start::NewDatabase)
    {
    }
    // The base SetUp has to run first, because the folders are derived from the path of the
    // database. The counts are taken last, once the database is open, and messages shown so far
    // are dropped so that a test sees only those of its import.
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        const QString base = QFileInfo(path).absolutePath();
        v1Folder = base + QStringLiteral("/v1");
        QDir().mkpath(v1Folder + QStringLiteral("/pics"));
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(v1Folder + QStringLiteral("/pics/a.png"));
        picture.save(v1Folder + QStringLiteral("/pics/b.png"));
        // Lies one level above v1, just where "\..\outside.png" leads. Since the picture really
        // exists, an empty Photo value cannot be explained by a missing file.
        picture.save(base + QStringLiteral("/outside.png"));
        v1Path = v1Folder + QStringLiteral("/old.9kq");
        formsBefore = gDatabase.head.FormCount;
        nextFormIdBefore = gDbHead.NextFormId;
        mainSubFoldersBefore = folderAt(mainFolderId).SubFolderCount;
        takeMessages();
    }

    // Writes to the same path every time, replacing the previous file, so relative picture names
    // always resolve against v1. Gives back the importer's own result and leaves its messages for
    // the test to take.
    bool importBytes(const QByteArray& bytes)
    {
        EXPECT_TRUE(korva::testing::writeFile(v1Path, bytes));
        return ieImportV1FromPath(v1Path);
    }

    // Looks at the open database first and only then reopens it, because reopening replaces the
    // state in memory and would hide leftovers there. The ids are compared too: a failed import
    // must not use any up. Afterwards the database is open again, so a loop can go on with its
    // next case.
    void expectNothingChanged()
    {
        EXPECT_EQ(gDatabase.head.FormCount, formsBefore);
        EXPECT_EQ(gDbHead.NextFormId, nextFormIdBefore);
        EXPECT_EQ(formAt(formsBefore).Id, 0) << "no staged form is left behind";
        EXPECT_EQ(folderAt(mainFolderId).SubFolderCount, mainSubFoldersBefore);
        ASSERT_TRUE(reopen(path));
        EXPECT_EQ(gDatabase.head.FormCount, formsBefore) << "nothing reached the file";
    }

    QString v1Folder;
    QString v1Path;
    int32_t formsBefore = 0;
    int32_t nextFormIdBefore = 0;
    int32_t mainSubFoldersBefore = 0;
};

} // namespace

TEST_F(FirstVersionImport, AFileWithEveryKindArrivesWhole)
{
    // Marker 21 without a password, so no input box answer is prepared.
    ASSERT_TRUE(importBytes(wholeFile(21).file()));
    EXPECT_TRUE(takeMessages().isEmpty());

    // Record types: consecutive new ids, the dropped block of each group left out.
    ASSERT_EQ(gDatabase.head.FormCount, formsBefore + 2);
    const FormDef& all = formAt(formsBefore);
    const FormDef& two = formAt(formsBefore + 1);
    EXPECT_EQ(all.Id, nextFormIdBefore);
    EXPECT_EQ(two.Id, nextFormIdBefore + 1);
    EXPECT_EQ(all.Name, QStringLiteral("Everything"));
    EXPECT_EQ(all.IconKey, QStringLiteral("<ico>record"));
    EXPECT_EQ(all.Width, 5000);
    EXPECT_EQ(all.Height, 3000);
    // everyKind() sets 0x00FF00 for the form itself; getting another colour shows that the image's
    // takes precedence.
    EXPECT_EQ(all.BackColor, 0x405060) << "an image's back colour becomes the form's";
    // One image, one label, two texts, two value fields, one list, one flag and one notes field
    // make 9; pair() has two texts and a flag, so 3. A dropped block that slipped through would
    // raise these counts.
    EXPECT_EQ(all.ElementCount, 9);
    EXPECT_EQ(two.ElementCount, 3);
    EXPECT_EQ(elementNamed(all, QStringLiteral("dropped")), nullptr);
    const ElementDef* title = elementNamed(all, QStringLiteral("Title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(all.MainFieldId, title->Id);
    EXPECT_EQ(title->Font.Name, QStringLiteral("Arial"));
    EXPECT_TRUE(title->Font.Bold);
    EXPECT_EQ(title->Width, 1500);
    // Settings that were separate numbers or texts in the old file and are now entries of the
    // element's Params. Values are compared as text, since that is how ParGet returns them.
    const struct {
        const char* element;
        int16_t kind;
        const char* key;
        QString value;
    } params[] = {
        { "Caption", ElLabel, "tip", QStringLiteral("a tip") },
        { "Title", ElText, "ttype", QStringLiteral("0") },
        { "Secret", ElText, "ttype", QStringLiteral("1") },
        { "Lookup", ElValueButton, "doing", QStringLiteral("1") },
        { "Other", ElValueButton, "doing", QStringLiteral("-2") },
        { "Colour", ElCombo, "liststr", QStringLiteral("A\r\nB\r\nC") },
    };
    for (const auto& c : params) {
        SCOPED_TRACE(c.element);
        const ElementDef* e = elementNamed(all, QString::fromUtf8(c.element));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Kind, c.kind);
        EXPECT_EQ(ParGet(e->Params, QString::fromUtf8(c.key)), c.value);
    }
    // Needs no null check: the loop above has already ended the test if Lookup is missing.
    const ElementDef* lookup = elementNamed(all, QStringLiteral("Lookup"));
    EXPECT_EQ(lookup->ForeColor, 0xFF0000) << "blue, whatever the file held";
    EXPECT_EQ(lookup->TextAlign, 2);

    // Folders: Top under the main folder, Child under Top, Grandchild under Child.
    const FolderInfo top = lastSubFolder(mainFolderId);
    EXPECT_EQ(folderAt(mainFolderId).SubFolderCount, mainSubFoldersBefore + 1);
    EXPECT_EQ(top.Name, QStringLiteral("Top"));
    EXPECT_EQ(top.IconKey, QStringLiteral("<ico>root"));
    // Child and Grandchild are each the only sub-folder of their parent, so following the last one
    // at every level walks the whole chain.
    const FolderInfo child = lastSubFolder(top.Id);
    EXPECT_EQ(child.Name, QStringLiteral("Child"));
    const FolderInfo grandchild = lastSubFolder(child.Id);
    EXPECT_EQ(grandchild.Name, QStringLiteral("Grandchild"));

    // Records with their values; the record of a folder that does not exist is left out.
    const auto field = [&](const char* name) { return elementNamed(all, QString::fromUtf8(name))->Id; };
    const std::vector<RecordData> deep = recordsOf(grandchild);
    ASSERT_EQ(deep.size(), 1u);
    EXPECT_EQ(deep[0].FormId, all.Id);
    EXPECT_EQ(qeGetData(deep[0], field("Title")), QStringLiteral("Deep"));
    EXPECT_EQ(qeGetData(deep[0], field("Secret")), QStringLiteral("pw"));
    EXPECT_EQ(qeGetData(deep[0], field("Lookup")), QStringLiteral("v1"));
    EXPECT_EQ(qeGetData(deep[0], field("Other")), QStringLiteral("v2"));
    EXPECT_EQ(qeGetData(deep[0], field("Colour")), QStringLiteral("C"));
    EXPECT_EQ(qeGetData(deep[0], field("Done")), QStringLiteral("1"));
    EXPECT_EQ(qeGetData(deep[0], field("Notes")), QStringLiteral("line1\r\nline2"));
    const QString photo = qeGetData(deep[0], field("Photo"));
    EXPECT_TRUE(neIsFileValue(photo)) << photo;
    // The stored name was "\pics\a.png". Its leading backslash does not make it absolute: the path
    // starts at the folder of the old file.
    EXPECT_EQ(ParGet(photo, QStringLiteral("file_addedfrom")), v1Folder + QStringLiteral("/pics/a.png"));
    EXPECT_GT(ParGetNum(photo, QStringLiteral("file_id")), 0);

    const std::vector<RecordData> inTop = recordsOf(top);
    ASSERT_EQ(inTop.size(), 2u);
    EXPECT_EQ(qeGetData(inTop[0], field("Title")), QStringLiteral("Top one"));
    EXPECT_EQ(ParGet(qeGetData(inTop[0], field("Photo")), QStringLiteral("file_addedfrom")),
        v1Folder + QStringLiteral("/pics/b.png"))
        << "a relative path is found beside the file";
    EXPECT_EQ(qeGetData(inTop[0], field("Colour")), QString()) << "list line 5 does not exist";
    // A cleared flag is kept as an empty value, not as "0".
    EXPECT_EQ(qeGetData(inTop[0], field("Done")), QString());
    EXPECT_EQ(qeGetData(inTop[1], field("Photo")), QString())
        << "a picture outside the file's folder is not read";
    EXPECT_EQ(qeGetData(inTop[1], field("Colour")), QStringLiteral("A"));

    const std::vector<RecordData> inChild = recordsOf(child);
    ASSERT_EQ(inChild.size(), 1u);
    EXPECT_EQ(inChild[0].FormId, two.Id);
    EXPECT_EQ(qeGetData(inChild[0], elementNamed(two, QStringLiteral("First"))->Id), QStringLiteral("one"));
    EXPECT_EQ(qeGetData(inChild[0], elementNamed(two, QStringLiteral("Second"))->Id), QStringLiteral("two"));

    // All of it is in the file.
    const int32_t allId = all.Id;
    // The id was copied beforehand so that this comparison does not rest on a reference taken
    // before the database was reopened.
    ASSERT_TRUE(reopen(path));
    EXPECT_EQ(gDatabase.head.FormCount, formsBefore + 2);
    EXPECT_EQ(formAt(formsBefore).Id, allId);
    EXPECT_EQ(lastSubFolder(mainFolderId).Name, QStringLiteral("Top"));
}

// Three names for the same picture, differing in case, must lead to one new icon shared by the
// record type and two folders. The stored names end in .bmp while the library holds star.gif, so
// the import has to match them without their extension.
TEST_F(FirstVersionImport, AnOldLibraryIconIsAddedOnceAndOnlyFromTheLibrary)
{
    const QString program = QFileInfo(path).absolutePath() + QStringLiteral("/program/");
    QDir().mkpath(program + QStringLiteral("icons/lib"));
    QImage star(16, 16, QImage::Format_RGB32);
    star.fill(Qt::yellow);
    ASSERT_TRUE(star.save(program + QStringLiteral("icons/lib/star.gif"), "PNG"));
    // From icons/lib, "..\..\secret" leads exactly here. The file exists, so only a refusal of the
    // name explains the default icon of folder Three.
    ASSERT_TRUE(star.save(program + QStringLiteral("secret.gif"), "PNG"));
    const QScopedValueRollback appPath(gProgram.appPath, program);

    V1TestForm form = pair();
    form.iconName = QStringLiteral("DEFAULT\\Star.bmp");
    V1Writer w(11);
    w.i16(1).form(form).middle().i16(0).i16(3);
    w.text(QStringLiteral("One")).i16(-1).text(QStringLiteral("default\\star.bmp")).i16(0);
    w.text(QStringLiteral("Two")).i16(-1).text(QStringLiteral("default\\star.bmp")).i16(0);
    w.text(QStringLiteral("Three")).i16(-1).text(QStringLiteral("default\\..\\..\\secret.bmp")).i16(0);
    const int32_t iconsBefore = gDatabase.head.IconCount;
    ASSERT_TRUE(importBytes(w.file()));

    EXPECT_EQ(gDatabase.head.IconCount, iconsBefore + 1);
    const QString key = gDbHead.IconKeys[size_t(gDatabase.head.IconCount - 1)];
    EXPECT_EQ(formAt(formsBefore).IconKey, key);
    const FolderInfo main = folderAt(mainFolderId);
    ASSERT_EQ(main.SubFolderCount, mainSubFoldersBefore + 3);
    EXPECT_EQ(folderAt(main.SubFolderIds[size_t(mainSubFoldersBefore)]).IconKey, key);
    EXPECT_EQ(folderAt(main.SubFolderIds[size_t(mainSubFoldersBefore + 1)]).IconKey, key);
    EXPECT_EQ(
        folderAt(main.SubFolderIds[size_t(mainSubFoldersBefore + 2)]).IconKey, QStringLiteral("<ico>root"))
        << "a name leading out of the icon library gives the default icon";
}

// The answer must be set before the import starts, because the password is asked for while it
// runs.
TEST_F(FirstVersionImport, APasswordProtectedFileIsReadWithItsPasswordOnly)
{
    V1Writer w = wholeFile(22);
    korva::testing::answerInputBox(QStringLiteral("s3cret"));
    ASSERT_TRUE(importBytes(w.file(QStringLiteral("s3cret"))));
    EXPECT_EQ(gDatabase.head.FormCount, formsBefore + 2);
    EXPECT_EQ(lastSubFolder(mainFolderId).Name, QStringLiteral("Top"));
}

TEST_F(FirstVersionImport, AWrongPasswordChangesNothing)
{
    korva::testing::answerInputBox(QStringLiteral("guess"));
    EXPECT_FALSE(importBytes(wholeFile(12).file(QStringLiteral("s3cret"))));
    const QStringList shown = takeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(txGetText(500, 2))) << shown[0];
    expectNothingChanged();
}

// No answer stands for a cancelled box. It still counts as a failed import, but the user chose it,
// so unlike a wrong password it shows no message.
TEST_F(FirstVersionImport, ACancelledPasswordQuestionEndsWithoutAMessage)
{
    korva::testing::answerInputBox(std::nullopt);
    EXPECT_FALSE(importBytes(wholeFile(12).file(QStringLiteral("s3cret"))));
    EXPECT_TRUE(takeMessages().isEmpty());
    expectNothingChanged();
}

TEST_F(FirstVersionImport, DamagedFilesChangeNothing)
{
    // The bare content, before V1Writer::file() wraps it with a marker. Cutting it here and
    // wrapping it afterwards puts the damage inside the content rather than in the wrapping.
    const QByteArray whole = wholeFile(11).values();
    V1Writer longText(11);
    longText.i16(1).i16(0).i32(0).i16(1).i16(3000).i32(100001);
    V1Writer negativeText(11);
    negativeText.i16(1).i16(0).i32(0).i16(1).i16(3000).i32(-4);
    // The record names type 3, while the file holds a single type, number 0.
    V1Writer missingType(11);
    missingType.i16(1).form(pair()).middle().i16(1).i16(0).i16(3).i16(0).text({}).i16(-1).text({}).i16(0);
    // -1 is the main folder and the lowest valid parent, so -2 is the first number out of range.
    V1Writer badParent(11);
    badParent.i16(0).middle().i16(0).i16(1).text(QStringLiteral("F")).i16(-2).text({}).i16(0);
    const struct {
        const char* name;
        QByteArray file;
    } cases[] = {
        { "unknown marker", V1Writer::file(13, whole) },
        { "cut after the record types", V1Writer::file(11, whole.left(whole.size() / 2)) },
        { "cut in the last folder", V1Writer::file(11, whole.chopped(3)) },
        { "empty file", QByteArray() },
        { "text longer than allowed", longText.file() },
        { "negative text length", negativeText.file() },
        { "record of a missing record type", missingType.file() },
        { "parent number below -1", badParent.file() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(importBytes(c.file));
        const QStringList shown = takeMessages();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith(txGetText(500, 0))) << shown[0];
        EXPECT_FALSE(shown[0].contains(txGetText(500, 2))) << "no password was asked";
        expectNothingChanged();
    }
}

// The file is read whole: one larger than any first-version database is refused unread.
TEST_F(FirstVersionImport, AFileLargerThanTheLimitIsRefusedUnread)
{
    // Importing the unchanged file first proves it is good, which leaves its size as the only
    // reason for the refusal below.
    ASSERT_TRUE(importBytes(wholeFile(11).file()));
    takeMessages();
    QFile file(v1Path);
    ASSERT_TRUE(file.resize(firstVersionMaxBytes + 1)); // sparse: nothing is written
    EXPECT_FALSE(ieImportV1FromPath(v1Path));
    EXPECT_EQ(takeMessages(),
        QStringList{txGetText(500, 0) + QChar(13) + glFillPlaceholder(txGetText(6763, 0), firstVersionMaxBytes >> 20)});
}

// Ring A (1) names Ring B (2) as its parent and Ring B names Ring A, so neither ever reaches -1.
// Fine could be created by itself, yet it must not stay either: the import is all or nothing.
TEST_F(FirstVersionImport, FoldersInACircleStopWithAMessage)
{
    V1Writer w(11);
    w.i16(1).form(pair()).middle().i16(1).i16(3);
    w.i16(0).i16(0).text(QStringLiteral("a")).text(QStringLiteral("b")).i16(0);
    w.text(QStringLiteral("Fine")).i16(-1).text({}).i16(0);
    w.text(QStringLiteral("Ring A")).i16(2).text({}).i16(0);
    w.text(QStringLiteral("Ring B")).i16(1).text({}).i16(0);
    EXPECT_FALSE(importBytes(w.file()));
    const QStringList shown = takeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(glFillPlaceholder(txGetText(500, 3), QStringLiteral("2")))) << shown[0];
    expectNothingChanged();
}

TEST_F(FirstVersionImport, AFolderTheStoreRefusesUndoesTheRecordTypesWrittenBeforeIt)
{
    // A user who may only read the main folder: the record types are written, then the first
    // folder is refused.
    gDatabase.groups.push_back(GroupDef { 77, QStringLiteral("Readers"), accessRead, {}, {} });
    // The count is held apart from the vector and has to follow it before the new group is used.
    gDatabase.groupCount = int32_t(gDatabase.groups.size());
    korva::testing::addUser(77, QStringLiteral("Reader"), 77);
    korva::testing::loginAs(gUserCount - 1);
    EXPECT_FALSE(importBytes(wholeFile(21).file()));
    // Other messages may come before the importer's own, so only the last one is checked.
    const QStringList shown = takeMessages();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.back().startsWith(txGetText(500, 0))) << shown.back();
    EXPECT_FALSE(shown.back().contains(txGetText(500, 1))) << "the file is not damaged";
    expectNothingChanged();
}

// The file ends right after the count, so reading even one type would fail as damage instead.
// Added to the types already present, the count gives formLimit - 1, which is already refused.
TEST_F(FirstVersionImport, TooManyRecordTypesAreRefusedBeforeAnyIsRead)
{
    V1Writer w(11);
    w.i16(int16_t(formLimit - gDatabase.head.FormCount - 1));
    EXPECT_FALSE(importBytes(w.file()));
    const QStringList shown = takeMessages();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], txGetText(349, 0));
    expectNothingChanged();
}

// Lines count from 0. An empty line, one past the end and a negative number all give an empty
// text, so a caller cannot tell them apart by the result.
TEST(FirstVersionText, LinesOfAListText)
{
    const QString list = QStringLiteral("A\r\nB\r\n\r\nD");
    const struct {
        const char* name;
        QString text;
        int n;
        QString line;
    } cases[] = {
        { "first", list, 0, QStringLiteral("A") },
        { "middle", list, 1, QStringLiteral("B") },
        { "empty line", list, 2, QString() },
        { "last", list, 3, QStringLiteral("D") },
        { "beyond the last", list, 4, QString() },
        { "after a closing CR LF", QStringLiteral("A\r\n"), 1, QString() },
        { "empty text", QString(), 0, QString() },
        { "negative", list, -1, QString() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frGetTextLine(c.text, c.n), c.line);
    }
}

// Only the text of the path is worked out; none of these files needs to exist. A leading slash of
// either kind still means the old file's folder, a drive letter keeps the path absolute with its
// slashes turned, and an empty name stays empty instead of becoming the folder.
TEST(FirstVersionText, PathsOfAttachedFiles)
{
    const QString file = QStringLiteral("/data/old/base.9kq");
    const struct {
        const char* stored;
        const char* resolved;
    } cases[] = {
        { "\\pics\\a.bmp", "/data/old/pics/a.bmp" },
        { "/pics/a.bmp", "/data/old/pics/a.bmp" },
        { "pics\\a.bmp", "/data/old/pics/a.bmp" },
        { "C:\\pics\\a.bmp", "C:/pics/a.bmp" },
        { "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(ieV1ResolvePath(QString::fromUtf8(c.stored), file), QString::fromUtf8(c.resolved));
    }
}
