/*
 * Checks the logic behind the developer panel without its window: the text export of forms, the
 * typed access word, the rights, the keep flags, the record dump and the private text files. The
 * export tests run without the database fixture and fill the global form list themselves; the
 * others start from a new database. Flags are set through the current record or folder and then
 * loaded again from the file, so both copies are compared. The access word is matched across
 * single key calls, so what was typed earlier in a test affects what follows.
 */
#include "mainwindow/DeveloperTools.h"

#include "base/OptionsFile.h"
#include "base/Program.h"
#include "dialogs/DebugFrame.h"
#include "dialogs/DialogsState.h"
#include "store/Database.h"
#include "store/FormDef.h"
#include "support/DatabaseFixture.h"
#include "support/FileSizeLimit.h"

#include <QFile>
#include <QFileInfo>

namespace korva {
namespace {

using namespace korva::testing;

TEST(FormTexts, ALineIsTheIdPaddedToTenCharactersAndTheValue)
{
    // The id is padded on the right to ten characters and never cut: 5 gets nine blanks, -117 gets
    // six, and -1234567890, with eleven characters, runs straight into the value.
    const struct {
        int32_t id;
        const char* line;
    } cases[] = {
        { 5, "\r\n5         Price" },
        { -117, "\r\n-117      Price" },
        { 1234567890, "\r\n1234567890Price" }, // ten digits: no blank
        { -1234567890, "\r\n-1234567890Price" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        QString text;
        // The line break comes before the line and not after it, so even the first line of an
        // empty text starts with one.
        lssNewLine(text, c.id, QStringLiteral("Price"));
        EXPECT_EQ(text, QString::fromUtf8(c.line));
    }
    QString text = QStringLiteral("x");
    // A group puts two line breaks before its header, which leaves a blank line after the text
    // already there.
    lssNewGroup(text, QStringLiteral("form12"));
    EXPECT_EQ(text, QStringLiteral("x\r\n\r\n[form12]"));
}

ElementDef element(int32_t id, ElementKind kind, const char* name)
{
    ElementDef e;
    e.Id = id;
    e.Kind = kind;
    e.Name = QString::fromUtf8(name);
    return e;
}

TEST(FormTexts, EachFormGivesItsNameAndTheCaptionsOfItsValuelessElements)
{
    // No fixture prepares the global database here, so the count and both forms are set by hand.
    gDatabase.head.FormCount = 2;
    FormDef& items = formAt(0);
    items.Id = 12;
    items.Name = QStringLiteral("Items");
    // The label and the button have only a caption and are exported. The text element holds a
    // record's value, so its line is left out.
    items.Elements
        = { element(5, ElLabel, "Price"), element(6, ElText, "price value"), element(8, ElButton, "Buy") };
    // The count is kept apart from the list and has to be set to match it.
    items.ElementCount = 3;
    FormDef& empty = formAt(1);
    empty.Id = 7;
    empty.Name = QStringLiteral("Notes");
    empty.Elements = { element(2, ElMultiLine, "text") };
    empty.ElementCount = 1;

    // Id 0 carries the form's own name, so a form whose elements all hold values still gives its
    // header and one line.
    EXPECT_EQ(formTextsExport(),
        QStringLiteral("\r\n\r\n[form12]\r\n0         Items\r\n5         Price\r\n8         Buy"
                       "\r\n\r\n[form7]\r\n0         Notes"));
}

class DeveloperToolsTest : public testing::DatabaseFixture {
protected:
    DeveloperToolsTest()
        : DatabaseFixture(Start::NewDatabase)
    {
    }
    // Sends one character per call, as key presses arrive. Progress through the word is kept
    // outside this helper, so a word may be split over several calls.
    static void type(const QString& keys)
    {
        for (QChar key : keys)
            devPanelKeyTyped(key);
    }
};

TEST_F(DeveloperToolsTest, TheAccessWordTogglesThePanelAndAMistypeStartsAgain)
{
    type(QStringLiteral("quzebt"));
    EXPECT_TRUE(gDialogsState.debugFrameShown);
    type(QStringLiteral("quzebt"));
    EXPECT_FALSE(gDialogsState.debugFrameShown);

    // After q, u, z an e is due. The second q resets the match without counting as a new first
    // letter, so the z, e, b, t that follow match nothing.
    type(QStringLiteral("quzqzebt")); // the second q breaks the word and does not start it again
    EXPECT_FALSE(gDialogsState.debugFrameShown);
    type(QStringLiteral("QUZEBT"));
    EXPECT_FALSE(gDialogsState.debugFrameShown) << "letter case counts";

    ParSet(gProgram.settingsPar, QLatin1String(devAccessWordKey), QStringLiteral("open"));
    // With the setting in place the built-in word no longer works, so the panel stays hidden until
    // the new word is typed.
    type(QStringLiteral("quzebt"));
    EXPECT_FALSE(gDialogsState.debugFrameShown) << "the setting replaces the word";
    type(QStringLiteral("open"));
    EXPECT_TRUE(gDialogsState.debugFrameShown);
}

TEST_F(DeveloperToolsTest, ThePanelNeedsADatabaseUsedAloneAndFullRights)
{
    EXPECT_TRUE(developerToolsAllowed(false)) << "the administrator of a database used alone";
    gNetMode = 2;
    EXPECT_FALSE(developerToolsAllowed(false));
    type(QStringLiteral("quzebt"));
    EXPECT_FALSE(gDialogsState.debugFrameShown);
    // Put back so that the checks below depend on the user's rights alone.
    gNetMode = 0;

    setGroups({ { 1, QStringLiteral("Admins"), 3, {}, {} }, { 2, QStringLiteral("Staff"), 2, {}, {} } });
    addUser(1, QStringLiteral("Admin"), 1);
    addUser(2, QStringLiteral("Clerk"), 2);
    // loginAs counts the added users from zero and does not take their ids: 1 is Clerk, who is
    // refused, and 0 is Admin.
    loginAs(1);
    EXPECT_FALSE(developerToolsAllowed(false));
    type(QStringLiteral("quzebt"));
    EXPECT_FALSE(gDialogsState.debugFrameShown);
    loginAs(0);
    EXPECT_TRUE(developerToolsAllowed(false));
}

TEST_F(DeveloperToolsTest, KeepFlagsAreStoredWithTheRecordAndTheFolder)
{
    const int32_t recordId = addRecord(mainFolderId, { { 1, "first" } });
    ASSERT_TRUE(neLoadQeRec(recordId, gDatabase.curRecord, true, true));
    EXPECT_FALSE(recordKeepFlag());
    ASSERT_TRUE(setCurrentRecordKeepFlag(true));
    RecordData stored;
    ASSERT_TRUE(neLoadQeRec(recordId, stored, true, true));
    EXPECT_EQ(ParGet(qeGetData(stored, -117), QStringLiteral("debug_save_in_empty")), QStringLiteral("1"));
    // Clearing the flag stores a 0 and keeps the key, unlike a record that never had the flag.
    ASSERT_TRUE(setCurrentRecordKeepFlag(false));
    ASSERT_TRUE(neLoadQeRec(recordId, stored, true, true));
    EXPECT_EQ(ParGet(qeGetData(stored, -117), QStringLiteral("debug_save_in_empty")), QStringLiteral("0"));

    neLoadRoot(mainFolderId, gDatabase.curFolder, true);
    ASSERT_TRUE(setCurrentFolderKeepFlag(true));
    EXPECT_TRUE(folderKeepFlag()) << "the current folder takes what was stored";
    FolderInfo folder;
    neLoadRoot(mainFolderId, folder, true);
    EXPECT_EQ(ParGet(folder.Params, QStringLiteral("debug_save_in_empty")), QStringLiteral("1"));

    // An empty record stands for having none open; the setter must report failure and not success.
    gDatabase.curRecord = RecordData {};
    EXPECT_FALSE(setCurrentRecordKeepFlag(true)) << "no current record";
}

// A folder flag the file refuses is told, and the panel's box, which shows the current folder,
// does not show it as set.
TEST_F(DeveloperToolsTest, ARefusedFolderFlagIsToldAndNotKeptInTheCurrentFolder)
{
    neLoadRoot(mainFolderId, gDatabase.curFolder, true);
    silenceMessages();
    // Empties the list of messages, so that the single one counted below belongs to the refused
    // write.
    takeMessages();
    {
        // The limit lasts for this block only. It has to end before the folder is read back and
        // the messages are counted.
        const testing::FileSizeLimit fullDisk(0);
        EXPECT_FALSE(setCurrentFolderKeepFlag(true));
    }
    EXPECT_EQ(takeMessages().size(), 1);
    EXPECT_FALSE(folderKeepFlag());
    FolderInfo folder;
    neLoadRoot(mainFolderId, folder, true);
    EXPECT_EQ(ParGet(folder.Params, QStringLiteral("debug_save_in_empty")), QString());
}

TEST_F(DeveloperToolsTest, TheDumpListsEveryReadableRecordUpToTheLastElement)
{
    // The fields are given as 1, then -5, but the dump sorts by id, so -5 comes first. The line
    // break inside the value is written as it is.
    const int32_t first = addRecord(mainFolderId, { { 1, "alpha" }, { -5, "two\r\nlines" } });
    const int32_t damaged = addRecord(mainFolderId, { { 1, "beta" } });
    // The element still exists and carries its own id, but its content stops after a 16-bit -3, so
    // it cannot be read as a record.
    ASSERT_TRUE(
        replaceBytes(damaged, le32(0x30000003) + le32(damaged) + le32(1) + le32(mainFolderId) + le16(-3)));
    // Added after the damaged record, so it appears only if the dump carries on past the bad one.
    const int32_t last = addRecord(mainFolderId, { { 1, "omega" } });

    int32_t elementCount = 0;
    const QString dump = recordsDump(elementCount);
    // Element ids count from zero, so with 12 as the last id the count is 13. A loop that stopped
    // one early would lose this record.
    EXPECT_EQ(elementCount, last + 1);
    EXPECT_TRUE(
        dump.startsWith(QStringLiteral("*** ID=%1, Form=1, Root=%2\r\n").arg(first).arg(mainFolderId)))
        << dump.toStdString();
    EXPECT_TRUE(dump.contains(QStringLiteral("\r\n-5=two\r\nlines\r\n1=alpha\r\n\r\n")))
        << "ascending field ids";
    EXPECT_FALSE(dump.contains(QStringLiteral("*** ID=%1,").arg(damaged)))
        << "a damaged record adds no lines";
    EXPECT_TRUE(dump.contains(QStringLiteral("*** ID=%1,").arg(last))) << "the last element is dumped too";
}

TEST_F(DeveloperToolsTest, TextFilesAreWrittenForTheUserAlone)
{
    const QString target = testing::tempPath(QStringLiteral("out.txt"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old content");
    old.close();
    // The old file is readable by others and longer than the new text, so both its permissions and
    // its leftover bytes would show if they survived.
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));

    EXPECT_EQ(writePrivateTextFile(target, QStringLiteral("new")), target);
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "new");
    EXPECT_EQ(
        QFileInfo(target).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFileDevice::Permissions());
    // The missing folders are not created; failure is reported by an empty path, where success
    // returns the path written.
    EXPECT_EQ(writePrivateTextFile(
                  testing::tempPath(QStringLiteral("no/such/folder/out.txt")), QStringLiteral("x")),
        QString());
}

} // namespace
} // namespace korva
