// Saving and closing when the disk refuses the writes: the user is told, the edits
// stay in memory and the database stays open until a save succeeds.
#include "actions/RecordEditBegin.h"
#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "folderview/FolderShow.h"
#include "mainwindow/MainForm.h"
#include "platform/engine/Engine.h"
#include "platform/engine/WriteRefusal.h"
#include "platform/ui/testing/Driver.h"
#include "store/BackupCopy.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DbHead.h"
#include "store/EngineStream.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormDef.h"
#include "store/FormStream.h"
#include "store/HeadStream.h"
#include "store/NewFolder.h"
#include "store/NewRecord.h"
#include "support/DatabaseFixture.h"
#include "support/FileSizeLimit.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QAbstractButton>
#include <QMessageBox>

using namespace korva;

namespace {

class FullDisk : public korva::testing::DatabaseFixture {
protected:
    FullDisk()
        : DatabaseFixture(Start::Program)
    {
    }
};

// The messages answered by the "nomessages" setting since the log was last emptied.
QStringList messagesShown()
{
    QStringList shown;
    for (const LogRow& row : logWindowRows())
        if (row.kind == QLatin1String("msg_cancel"))
            shown << row.text;
    resetLog();
    return shown;
}

// The errors written to the log since it was last emptied.
QStringList errorsLogged()
{
    QStringList errors;
    for (const LogRow& row : logWindowRows())
        if (row.kind == QLatin1String("error"))
            errors << row.text;
    return errors;
}

TEST_F(FullDisk, AFailedSaveSaysSoKeepsTheEditsAndLeavesTheDatabaseOpenUntilASaveSucceeds)
{
    const QString path = createDatabase(QStringLiteral("full.korva"));
    neLoadRoot(4, gDatabase.curFolder, true);
    ASSERT_TRUE(neSaveAll());
    messagesShown();
    const QString note(20'000, u'n');
    ParSet(gDbHead.Params, QStringLiteral("note"), note);
    gDatabase.forms[1].Name = QStringLiteral("Item");
    gDatabase.curFolder.Name = QStringLiteral("Stock room");
    {
        const korva::testing::FileSizeLimit fullDisk(0);
        EXPECT_FALSE(neSaveAll());
        EXPECT_FALSE(neCloseDb());
    }
    const QStringList shown = messagesShown();
    ASSERT_EQ(shown.size(), 2);
    for (const QString& message : shown)
        EXPECT_TRUE(message.contains(QStringLiteral("could not be saved"))) << message.toStdString();
    EXPECT_EQ(gDbClosed, 0);
    EXPECT_TRUE(engine::isFileOpen());
    EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("note")), note);
    EXPECT_EQ(gDatabase.forms[1].Name, QStringLiteral("Item"));

    // With room again, the same edits are stored and the file closes cleanly.
    EXPECT_TRUE(neSaveAll());
    ASSERT_TRUE(neCloseDb());
    ASSERT_TRUE(reopen(path));
    EXPECT_NE(gDatabase.engineOpenStatus, engine::OpenStatus::NotClosed);
    EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("note")), note);
    EXPECT_EQ(gDatabase.forms[1].Name, QStringLiteral("Item"));
    FolderInfo folder;
    neLoadRoot(4, folder, true);
    EXPECT_EQ(folder.Name, QStringLiteral("Stock room"));
}

// The head and the forms are written by many commands (a new icon, a password, a table style);
// a refused write tells the user through the log, whichever command asked for it.
TEST_F(FullDisk, ARefusedHeadOrFormsWriteIsReported)
{
    createDatabase(QStringLiteral("head.korva"));
    ParSet(gDbHead.Params, QStringLiteral("note"), QString(20'000, u'n'));
    gDatabase.forms[1].Name = QString(20'000, u's');
    resetLog();
    {
        const korva::testing::FileSizeLimit fullDisk(0);
        EXPECT_FALSE(neSaveHead(gDbHead));
        EXPECT_FALSE(neSaveAllFR());
    }
    const QStringList errors = errorsLogged();
    ASSERT_EQ(errors.size(), 2) << errors.join(u'\n').toStdString();
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("neSaveHead: "))) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].startsWith(QStringLiteral("neSaveAllFR: "))) << errors[1].toStdString();
}

// The copy made before the database is worked on: when it cannot be made the user hears of it
// and no part of it is left.
TEST_F(FullDisk, ABackupCopyTheDiskRefusesIsReportedAndLeavesNothing)
{
    createDatabase(QStringLiteral("stock.korva"));
    resetLog();
    {
        const korva::testing::FileSizeLimit fullDisk(0);
        neMakeBackupCopy();
    }
    EXPECT_TRUE(gDatabase.backupCopyPath.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(korva::testing::tempPath(QStringLiteral("1~stock.korva"))));
    const QStringList errors = errorsLogged();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("1~stock.korva"))) << errors[0].toStdString();
}

// Making a folder or a record writes several elements in one batch: refused, the
// file and the folder as the program holds it stay as they were, and the user is told.
TEST_F(FullDisk, AFolderOrRecordTheDiskRefusesIsNotMadeAndTheFolderStaysAsItWas)
{
    createDatabase(QStringLiteral("operations.korva"));
    const int32_t firstFolder = 4;
    FolderInfo before;
    neLoadRoot(firstFolder, before, true);
    messagesShown();
    {
        const korva::testing::FileSizeLimit fullDisk(0);
        QString name = QStringLiteral("Refused");
        EXPECT_EQ(qeNewFolder(firstFolder, gCurUser, 0, name, true, QString()), -1);
        EXPECT_EQ(qeNewRecord(firstFolder, formAt(0).Id, gCurUser, true, true, QString(), false).Id, 0);
    }
    const QStringList shown = messagesShown();
    ASSERT_EQ(shown.size(), 2);
    for (const QString& message : shown)
        EXPECT_TRUE(message.contains(QStringLiteral("could not be stored"))) << message.toStdString();
    for (const bool bypassCaches : {false, true}) {
        FolderInfo after;
        neLoadRoot(firstFolder, after, bypassCaches);
        EXPECT_EQ(after.SubFolderCount, before.SubFolderCount);
        EXPECT_EQ(after.RecordCount, before.RecordCount);
    }
    // With room again both are made.
    QString name = QStringLiteral("Made");
    EXPECT_GT(qeNewFolder(firstFolder, gCurUser, 0, name, true, QString()), 0);
    EXPECT_GT(qeNewRecord(firstFolder, formAt(0).Id, gCurUser, true, true, QString(), false).Id, 0);
}

} // namespace

// A shown record that cannot be saved does not keep the database from closing for good (issue
// 74): the user may close without its changes. The close is logged once, when it goes ahead.
TEST_F(FullDisk, AShownRecordThatCannotBeSavedMayBeDiscardedToClose)
{
    const QString path = createDatabase(QStringLiteral("shown.korva"));
    const int32_t folder = addFolder(mainFolderId, QStringLiteral("A"));
    const int32_t record = addListedRecordOfForm(folder, 1, {{1, QStringLiteral("as stored")}});
    ASSERT_TRUE(reopen(path));
    MainForm::load();
    frSetRoot(folder, record, false);
    ASSERT_TRUE(pvBeginRecordEdit(QString::number(record)));
    int16_t position = -2;
    qePutData(pooledRecord(gDatabase.curRecord), 1, QStringLiteral("edited"), position);
    pooledRecord(gDatabase.curRecord).Changed = -1;
    const qsizetype logged = ParGet(gDbHead.Params, QStringLiteral("alog")).count(txGetText(6220, 1));
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    QStringList shown;
    const auto answer = [&shown](QMessageBox::StandardButton button) {
        ui::testing::answerNextModal([&shown, button](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            ASSERT_NE(box, nullptr);
            shown << box->text();
            QAbstractButton* pressed = box->button(button);
            ASSERT_NE(pressed, nullptr) << box->text().toStdString();
            pressed->click();
        });
    };

    for (const QMessageBox::StandardButton choice : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(choice == QMessageBox::Yes ? "close anyway" : "stay");
        shown.clear();
        answer(QMessageBox::Ok); // the refused save
        answer(choice);          // close anyway?
        engine::refuseWrites(1, false); // the record's save; the rest of the close is stored
        const bool closed = neCloseDb();
        engine::refuseWrites(0, false);
        EXPECT_EQ(closed, choice == QMessageBox::Yes);
        ASSERT_EQ(shown.size(), 2);
        EXPECT_EQ(shown[1], txGetText(2903, 4));
        if (!closed) {
            EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("alog")).count(txGetText(6220, 1)), logged)
                << "a close that did not happen is not logged";
        }
    }
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
    ASSERT_TRUE(reopen(path));
    RecordData stored;
    ASSERT_TRUE(neLoadQeRec(record, stored, true, true));
    EXPECT_EQ(qeGetData(stored, 1), QStringLiteral("as stored"));
    EXPECT_EQ(ParGet(gDbHead.Params, QStringLiteral("alog")).count(txGetText(6220, 1)), logged + 1);
}
