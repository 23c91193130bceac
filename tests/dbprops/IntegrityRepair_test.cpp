// The integrity check and the restore of the advanced page, on a database damaged from outside
// the program while it was closed: what they mend, what they keep aside, and what they say.
#include "MaintenanceFixture.h"
#include "support/FileSizeLimit.h"
#include "support/QStringPrinting.h"

#include "base/LanguageTexts.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "dbprops/DatabaseRepair.h"
#include "dialogs/ProgramEnd.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "store/Database.h"
#include "store/FolderElement.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordValues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace korva {
namespace {

namespace driver = ui::testing;

const QString garbage = QStringLiteral("0300003007");

class IntegrityRepair : public testing::MaintenanceFixture {
protected:
    void SetUp() override
    {
        MaintenanceFixture::SetUp();
        other = addFolder(mainFolderId, QStringLiteral("Other"));
        kept = addListedRecordOfForm(stock, formId, { { 1, QStringLiteral("kept") } });
        damaged = addListedRecordOfForm(stock, formId, { { 1, QStringLiteral("damaged") } });
        negative = addListedRecordOfForm(stock, formId,
            { { -10, testing::params({ { "filen", "-1" } }) }, { 1, QStringLiteral("negative") } });
        // A record of the other folder that only the stock folder lists.
        stray = storeRecord(other, formId, std::map<int32_t, QString> { { 1, QStringLiteral("stray") } });
        // The stock folder also lists the other folder's record and two ids that lead nowhere.
        changeFolder(stock, [&](FolderInfo& folder) {
            folder.RecordIds.resize(size_t(folder.RecordCount));
            folder.RecordIds.insert(folder.RecordIds.end(), { stray, 0, 999999 });
            folder.RecordCount += 3;
        });
        ASSERT_TRUE(neCloseDb());
        damageClosedFile(path, QStringLiteral("UPDATE elements SET data = X'%1' WHERE id = %2").arg(garbage).arg(damaged));
        ASSERT_TRUE(reopen(path));
        ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    }

    // Clicks the button of the advanced page, answering its messages; answers their texts.
    QStringList clickAnswering(const char* button, int messages)
    {
        DBProps window;
        QStringList warning;
        answerMessages(1, warning);
        openPage(window, QStringLiteral("advanced"));
        QStringList texts;
        answerMessages(messages, texts);
        driver::click(driver::find<ui::Button>(QStringLiteral("DBProps.") + QLatin1String(button)));
        EXPECT_EQ(driver::takeProblems(), QStringList());
        return texts;
    }

    // The folders of the file, as the check walks them.
    static int32_t folderCount()
    {
        int32_t n = 0, folders = 0;
        engine::ffProGetElN(n);
        std::vector<engine::ElementSlot> slots;
        engine::ffProGetLayoutRange(1, n - 1, slots);
        for (const engine::ElementSlot& slot : slots)
            folders += slot.live && (slot.kind == folderTag || slot.kind == folderTagWithoutParams) ? 1 : 0;
        return folders;
    }

    static RecordData record(int32_t id)
    {
        RecordData loaded;
        EXPECT_TRUE(neLoadQeRec(id, loaded, true, true));
        return loaded;
    }

    int32_t other = 0, kept = 0, damaged = 0, negative = 0, stray = 0;
};

TEST_F(IntegrityRepair, TheCheckDropsDeadIdsMendsRecordsAndKeepsTheDamagedFileAside)
{
    const QString question = QStringLiteral("Are you sure to check the database integrity?");
    const int32_t folders = folderCount();
    // The last word says what was found and mended, not only that the check ended.
    EXPECT_EQ(clickAnswering("CheckButt", 4),
        (QStringList { question, QStringLiteral("12Attachemnts <0 fixed for rec %1").arg(negative),
            QStringLiteral("12Incorrect Root ID for records with ID %1. Fixed.").arg(stray),
            QStringLiteral("Check done: %1 folders checked.\r\nRecord ids that led nowhere, taken out of their "
                           "folders: 3\r\nNegative attachment counts set to 0: 1\r\nRecords given back the folder "
                           "that lists them: 1")
                .arg(folders) }));

    EXPECT_EQ(listedRecords(folderOnFile(stock)), (std::vector<int32_t> { kept, negative, stray }));
    EXPECT_EQ(record(stray).FolderId, stock);
    EXPECT_EQ(ParGet(qeGetData(record(negative), -10), QStringLiteral("filen")), QStringLiteral("0"));
    EXPECT_EQ(qeGetData(record(kept), 1), QStringLiteral("kept"));
    // The file as it was stays beside the database, damage and all; the element itself is kept.
    ASSERT_TRUE(QFileInfo::exists(path + QStringLiteral("-c")));
    EXPECT_EQ(elementHex(path + QStringLiteral("-c"), damaged), garbage);
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-c.work")));

    // Once mended, a second check finds nothing.
    EXPECT_EQ(clickAnswering("CheckButt", 2),
        (QStringList { question, QStringLiteral("Check done: %1 folders checked, nothing needed repair.").arg(folders) }));
    EXPECT_EQ(listedRecords(folderOnFile(stock)), (std::vector<int32_t> { kept, negative, stray }));
}

// The mended file takes the database's place with the database's owner-only mode, and no
// working file stays beside it.
TEST_F(IntegrityRepair, TheMendedFileKeepsTheModeAndLeavesNoWorkingFiles)
{
    const QFileDevice::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    const QFileDevice::Permissions userFlags = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    ASSERT_TRUE(QFile::setPermissions(path, ownerOnly));
    silenceMessages();
    ASSERT_TRUE(checkDatabaseIntegrity());
    for (const QString& file : { path, QString(path + QStringLiteral("-c")) })
        EXPECT_EQ(QFile::permissions(file) & ~userFlags, ownerOnly) << file.toStdString();
    const QString name = QFileInfo(path).fileName();
    const QStringList left = QFileInfo(path).dir().entryList({ name + QStringLiteral("-c*") });
    EXPECT_EQ(left, QStringList { name + QStringLiteral("-c") });
}

TEST_F(IntegrityRepair, ARecordListedInTwoFoldersEndsInTheLastOneVisited)
{
    changeFolder(other, [&](FolderInfo& folder) {
        folder.RecordIds.resize(size_t(folder.RecordCount));
        folder.RecordIds.push_back(kept);
        folder.RecordCount += 1;
    });
    silenceMessages();
    takeMessages();
    ASSERT_TRUE(checkDatabaseIntegrity());
    EXPECT_GT(other, stock);
    EXPECT_EQ(record(kept).FolderId, other);
    EXPECT_TRUE(takeMessages().contains(QStringLiteral("12Incorrect Root ID for records with ID %1. Fixed.").arg(kept)));
}

TEST_F(IntegrityRepair, AFolderListingOnlyDeadIdsEndsEmpty)
{
    FolderInfo folder;
    folder.Id = other;
    folder.RecordIds = { 0, damaged, 999999 };
    folder.RecordCount = 3;
    EXPECT_EQ(repairFolderRecords(folder, 1000).droppedIds, 3);
    EXPECT_EQ(folder.RecordCount, 0);
    EXPECT_TRUE(folder.RecordIds.empty());
}

// A mend the store refuses (a full disk) is counted as a failed save, never as mended, and the
// report says so.
TEST_F(IntegrityRepair, ARefusedRecordSaveIsCountedAndReportedNotTakenForMended)
{
    FolderInfo folder = folderOnFile(stock);
    int32_t n = 0;
    engine::ffProGetElN(n);
    silenceMessages();
    takeMessages();
    IntegrityRepairs repairs;
    {
        const testing::FileSizeLimit fullDisk(0);
        repairs = repairFolderRecords(folder, n);
    }
    EXPECT_EQ(repairs.failedSaves, 2);
    EXPECT_EQ(repairs.attachmentCounts, 0);
    EXPECT_EQ(repairs.folderIds, 0);
    EXPECT_EQ(repairs.droppedIds, 3);
    EXPECT_EQ(takeMessages(), QStringList()) << "nothing is said to be fixed";
    EXPECT_EQ(record(stray).FolderId, other);
    EXPECT_FALSE(repairs.nothingFound());
    EXPECT_TRUE(integrityReport(repairs).endsWith(
        QStringLiteral("\r\nRecords that could not be saved and are as they were: 2")))
        << integrityReport(repairs).toStdString();
}

TEST_F(IntegrityRepair, TheRestoreGathersEveryReadableRecordOfAKnownFormIntoOneFolderAndEndsTheProgram)
{
    const int32_t unknownForm = storeRecord(other, 9999, std::map<int32_t, QString> { { 1, QStringLiteral("lost") } });
    EXPECT_EQ(clickAnswering("RestoreButt", 2).value(1),
        QStringLiteral("Restore complete. The software will be closed now. The backup copy is saved as ") + path
            + QStringLiteral("-r\r\n3 records were restored."));
    EXPECT_TRUE(programEnding());
    driver::runEvents(); // the end asked for reaches no event loop here
    resetProgramEnd();

    // The records gather in a folder of their own; the Recycle Bin comes back empty under its
    // id, so that emptying it cannot reach them.
    const FolderInfo main = folderOnFile(mainFolderId);
    ASSERT_EQ(main.SubFolderCount, 2);
    const int32_t restoredId = main.SubFolderIds[0];
    EXPECT_GT(restoredId, unknownForm);
    EXPECT_EQ(main.SubFolderIds[1], gDatabase.head.RecycleBinId);
    EXPECT_EQ(main.RecordCount, 0);
    const FolderInfo bin = folderOnFile(gDatabase.head.RecycleBinId);
    EXPECT_EQ(bin.Name, QStringLiteral("Recycle Bin"));
    EXPECT_EQ(bin.RecordCount, 0);
    EXPECT_EQ(bin.SubFolderCount, 0);
    const FolderInfo restoredFolder = folderOnFile(restoredId);
    EXPECT_EQ(restoredFolder.Name, QStringLiteral("Restored records"));
    EXPECT_EQ(restoredFolder.ParentId, mainFolderId);
    const std::vector<int32_t> restored = listedRecords(restoredFolder);
    for (int32_t id : { kept, negative, stray }) {
        EXPECT_NE(std::find(restored.begin(), restored.end(), id), restored.end()) << id;
        EXPECT_EQ(record(id).FolderId, restoredId);
    }
    for (int32_t id : { damaged, unknownForm })
        EXPECT_EQ(std::find(restored.begin(), restored.end(), id), restored.end()) << id;
    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("-r")));
}

// A record the store refuses to save would be left in no folder: the restore stops, says so and
// leaves the database as it was, every record where it was.
TEST_F(IntegrityRepair, ARestoreThatCannotSaveARecordChangesNothingAndSaysSo)
{
    ASSERT_TRUE(neCloseDb());
    damageClosedFile(path, QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON elements WHEN NEW.id = %1 "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                               .arg(stray));
    ASSERT_TRUE(reopen(path));
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    const QString told = clickAnswering("RestoreButt", 2).value(1);
    EXPECT_TRUE(told.startsWith(QStringLiteral("The database could not be repaired: "))) << told.toStdString();
    EXPECT_FALSE(programEnding());
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-r")));
    const std::vector<int32_t> listed = listedRecords(folderOnFile(stock));
    for (int32_t id : { kept, negative, stray })
        EXPECT_NE(std::find(listed.begin(), listed.end(), id), listed.end()) << id;
}

// The restore stops between records at its button (which reads "Stop" while it runs) or at the
// window's close box: the records gathered until then stay in their folder, saved, the others
// where the restore did not reach them, and the message says how many (issue 79).
TEST_F(IntegrityRepair, AStoppedRestoreKeepsTheRecordsGatheredSoFarAndSaysHowMany)
{
    const struct {
        const char* name;
        void (*stop)(DBProps&);
    } cases[] = {
        { "the stop button", [](DBProps&) { driver::click(driver::find<ui::Button>(QStringLiteral("DBProps.RestoreButt"))); } },
        { "the close box", [](DBProps& window) { window.close(); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = QDir(QFileInfo(path).path()).filePath(QStringLiteral("%1.korva").arg(c.name));
        ASSERT_TRUE(neCloseDb());
        ASSERT_TRUE(QFile::copy(path, file));
        ASSERT_TRUE(reopen(file));
        ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
        std::vector<int32_t> ids;
        for (int i = 0; i < 30; ++i)
            ids.push_back(addListedRecordOfForm(other, formId, { { 1, QStringLiteral("item %1").arg(i) } }));

        DBProps window;
        QStringList texts;
        answerMessages(1, texts);
        openPage(window, QStringLiteral("advanced"));
        // A clock that runs a second a reading: from the third one, each lets window events
        // through. At the twentieth, some records on, the user stops the restore.
        double now = 0;
        int readings = 0;
        QStringList whileRunning;
        setProgressClock([&] {
            if (++readings == 20) {
                whileRunning << driver::find<ui::Button>(QStringLiteral("DBProps.RestoreButt"))->Caption()
                             << driver::find<ui::Label>(QStringLiteral("DBProps.AdvLab(1)"))->Caption();
                EXPECT_FALSE(window.OkButt->isVisible());
                EXPECT_FALSE(driver::find<ui::Button>(QStringLiteral("DBProps.CheckButt"))->isEnabled());
                driver::screenshot(&window, QStringLiteral(KORVA_SCREENSHOT_DIR "/restore-running.png"));
                QTimer::singleShot(0, &window, [&window, &c] { c.stop(window); });
            }
            return now += 1;
        });
        answerMessages(2, texts);
        driver::click(driver::find<ui::Button>(QStringLiteral("DBProps.RestoreButt")));
        setProgressClock({});
        EXPECT_EQ(driver::takeProblems(), QStringList());
        ASSERT_EQ(whileRunning.size(), 2);
        EXPECT_EQ(whileRunning[0], QStringLiteral("Stop"));
        EXPECT_TRUE(whileRunning[1].contains(QStringLiteral(" records restored. "))) << whileRunning[1].toStdString();
        EXPECT_TRUE(programEnding());
        driver::runEvents();
        resetProgramEnd();

        const FolderInfo main = folderOnFile(mainFolderId);
        ASSERT_GE(main.SubFolderCount, 1);
        const FolderInfo restoredFolder = folderOnFile(main.SubFolderIds[0]);
        const std::vector<int32_t> restored = listedRecords(restoredFolder);
        EXPECT_GT(restored.size(), 0u);
        EXPECT_LT(restored.size(), size_t(3 + ids.size())) << "the stop ends the restore between records";
        for (int32_t id : restored)
            EXPECT_EQ(record(id).FolderId, restoredFolder.Id) << id;
        EXPECT_EQ(record(ids.back()).FolderId, other) << "a record not reached is left as it was";
        ASSERT_EQ(texts.size(), 3);
        EXPECT_EQ(texts[2],
            QStringLiteral("The restore was stopped: %1 records were restored, the others are in no folder until the "
                           "restore runs again. The software will be closed now. The backup copy is saved as %2-r")
                .arg(restored.size())
                .arg(file));
        // The copy kept aside has every folder as it was.
        ASSERT_TRUE(reopen(file + QStringLiteral("-r")));
        const FolderInfo keptMain = folderOnFile(mainFolderId);
        EXPECT_NE(std::find(keptMain.SubFolderIds.begin(), keptMain.SubFolderIds.end(), other), keptMain.SubFolderIds.end());
        EXPECT_EQ(listedRecords(folderOnFile(other)).size(), ids.size());
    }
}

TEST_F(IntegrityRepair, NoAnswerYesNoRepair)
{
    DBProps window;
    QStringList texts;
    answerMessages(1, texts);
    openPage(window, QStringLiteral("advanced"));
    driver::answerNextModal([](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        box->button(QMessageBox::No)->click();
    });
    driver::click(driver::find<ui::Button>(QStringLiteral("DBProps.CheckButt")));
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-c")));
    EXPECT_EQ(listedRecords(folderOnFile(stock)).size(), 6u);
}

} // namespace
} // namespace korva
