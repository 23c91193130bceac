/*
 * Drives the developer panel through widget clicks and direct events, then checks the panel, its
 * saved state and the files it writes. Each test starts with a new database and a shown main
 * window with the panel open. Dialogs are answered by handlers queued before the click that opens
 * them, so the queue must follow the order in which the boxes appear. Stored results are read back
 * from the database or from disk, which proves that a click was written and not just displayed.
 */
#include "mainwindow/MainForm.h"

#include "dialogs/DebugFrame.h"
#include "dialogs/DialogsState.h"
#include "mainwindow/DeveloperTools.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/FolderInfo.h"
#include "support/DatabaseFixture.h"
#include "support/DialogAnswers.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

namespace korva {
namespace {

using namespace korva::testing;

// Presses the button of the next message box and keeps its text.
void answerMessage(const QString& button, QString* text = nullptr)
{
    // The handler runs later, while the box is open, so the caller's string behind the text
    // pointer must outlive the click that opens the box.
    ui::testing::answerNextModal([button, text](QWidget* window) {
        if (text)
            *text = static_cast<QMessageBox*>(window)->text();
        // Pressed after the text is read, since the press ends the box.
        ui::testing::clickButton(window, button);
    });
}

// Holds the window under test. Its base creates the database, so a test needs only to add the
// records it wants.
class DeveloperPanelTest : public testing::DatabaseFixture {
protected:
    DeveloperPanelTest()
        : DatabaseFixture(Start::NewDatabase)
    {
    }
    void SetUp() override
    {
        // The base set-up goes first because the window is loaded on top of the database it
        // prepares.
        DatabaseFixture::SetUp();
        main = &MainForm::load();
        main->resize(1024, 700);
        // Child widgets of a hidden window report themselves as not visible, so the visibility
        // checks in the tests need the window shown.
        main->show();
        suShowDebugFrame(true);
    }
    // Points at the form that MainForm::load hands out by reference; the fixture does not delete
    // it.
    MainForm* main = nullptr;
};

TEST_F(DeveloperPanelTest, ShowsTheCurrentRecordAndStoresItsKeepFlagOnlyWhenTheUserChecksIt)
{
    const int32_t recordId = addRecord(mainFolderId, { { 1, "first" } });
    ASSERT_TRUE(neLoadQeRec(recordId, gDatabase.curRecord, true, true));
    neLoadRoot(mainFolderId, gDatabase.curFolder, true);
    // SetUp opened the panel before this record and folder were loaded, so it is shown again
    // before its labels are read.
    suShowDebugFrame(true);
    ASSERT_TRUE(main->DebugFrame->isVisible());
    EXPECT_EQ(main->DebugLab(0)->text(), QStringLiteral("RecordNow ID=%1").arg(recordId));
    EXPECT_EQ(main->DebugLab(1)->text(), QStringLiteral("RootNow ID=3"));
    EXPECT_EQ(main->DebugLab(2)->text(), QStringLiteral("Form ID=1"));
    ui::testing::screenshot(main->DebugFrame, QStringLiteral(KORVA_SCREENSHOT_DIR "/developer_panel.png"));
    ui::testing::screenshot(main, QStringLiteral(KORVA_SCREENSHOT_DIR "/developer_panel_in_main_window.png"));

    // Filling the panel sets its boxes from the record. That must not count as a click by the
    // user, or merely looking at a record would store a flag in it.
    main->fillDeveloperPanel();
    RecordData stored;
    ASSERT_TRUE(neLoadQeRec(recordId, stored, true, true));
    EXPECT_EQ(qeGetData(stored, -117), QString()) << "showing a record writes nothing into it";

    ui::testing::click(main->DebugCheck(0));
    // Loaded afresh into a separate record, so the flag is seen in the database and not only in
    // the current record.
    ASSERT_TRUE(neLoadQeRec(recordId, stored, true, true));
    EXPECT_EQ(ParGet(qeGetData(stored, -117), QStringLiteral("debug_save_in_empty")), QStringLiteral("1"));
}

TEST_F(DeveloperPanelTest, MinimisesToItsStripRestoresCentredAndCloses)
{
    suShowDebugFrame(true);
    ui::testing::click(main->DebugMinButt);
    EXPECT_TRUE(gDialogsState.debugFrameMinimized);
    EXPECT_FALSE(gDialogsState.debugFrameShown) << "a minimised panel is no longer pulled to the front";
    EXPECT_EQ(main->DebugFrame->Height(), 270);
    EXPECT_TRUE(main->DebugRestoreButt->isVisible());
    EXPECT_FALSE(main->DebugMinButt->isVisible());
    ui::testing::screenshot(
        main->DebugFrame, QStringLiteral(KORVA_SCREENSHOT_DIR "/developer_panel_minimised.png"));

    ui::testing::click(main->DebugRestoreButt);
    EXPECT_FALSE(gDialogsState.debugFrameMinimized);
    EXPECT_EQ(main->DebugFrame->Height(), 3000);
    // Centred means half of the free width on the left: a form 15000 wide with a panel of 9000
    // gives 3000, and 2985 to 3015 passes.
    EXPECT_NEAR(main->DebugFrame->Left(), (main->ScaleWidth() - main->DebugFrame->Width()) / 2, 15);

    ui::testing::click(main->DebugCloseButt);
    EXPECT_FALSE(main->DebugFrame->isVisible());
}

TEST_F(DeveloperPanelTest, TheDumpAsksToCloseTheOpenDatabaseFirst)
{
    suShowDebugFrame(true);
    QString message;
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    // The lambda writes to the local string by reference, which works because the click below
    // returns only after the box is answered.
    ui::testing::answerNextModal([&message](QWidget* window) {
        message = static_cast<QMessageBox*>(window)->text();
        ui::testing::clickButton(window, QStringLiteral("OK"));
    });
    ui::testing::click(main->DebugButt(3));
    EXPECT_EQ(message, QStringLiteral("Close db first"));
}

TEST_F(DeveloperPanelTest, SaveDbAsCopiesTheDatabaseButNeverOntoItself)
{
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    const QString copy = tempPath(QStringLiteral("copy.korva"));
    answerFileDialog(copy);
    ui::testing::click(main->DebugButt(0));
    EXPECT_TRUE(QFileInfo(copy).size() > 0);

    // Taken before the second attempt, so that a copy onto the open file which truncates or
    // rewrites it would show as a changed size.
    const qint64 sizeBefore = QFileInfo(path).size();
    QString refusal;
    answerFileDialog(path);
    answerMessage(QStringLiteral("OK"), &refusal);
    // One click uses three answers here: the open database's own path, OK on the refusal, and then
    // a second file dialog that gets no name.
    answerFileDialog(QString());
    ui::testing::click(main->DebugButt(0));
    EXPECT_TRUE(refusal.contains(QStringLiteral("is the open database"))) << refusal.toStdString();
    EXPECT_EQ(QFileInfo(path).size(), sizeBefore);
    EXPECT_EQ(gDbClosed, 0);
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

// The dump is for a file whose head the normal open refuses; what it writes no one else may read.
TEST_F(DeveloperPanelTest, TheDumpReadsAFileWithADamagedHeadIntoAPrivateFile)
{
    const int32_t recordId = addRecord(mainFolderId, {{1, "kept value"}});
    // The dump refuses to run while a database is open, so it is closed first.
    ASSERT_TRUE(neCloseDb());
    {
        QString file = path;
        int32_t layout = 0, highest = 0, status = 0;
        // Opened at engine level just to overwrite the head element, and closed again before the
        // dump opens the same file by itself.
        engine::ffOpen(file, layout, highest, status);
        ASSERT_TRUE(replaceBytes(headElementId, "damaged"));
        engine::ffClose();
    }
    const QString target = tempPath(QStringLiteral("records.txt"));
    answerFileDialog(path);   // the database to dump
    answerFileDialog(target); // where the text goes
    ui::testing::click(main->DebugButt(3));

    QFile dump(target);
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(dump.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("*** ID=%1,").arg(recordId)));
    EXPECT_TRUE(text.contains(QStringLiteral("1=kept value")));
    // Masks out the group and other read bits and expects neither to remain; the owner's bits are
    // not looked at.
    EXPECT_EQ(QFileInfo(target).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFileDevice::Permissions());
    EXPECT_NE(gDbClosed, 0) << "the program is left without an open database, as it was";
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

TEST_F(DeveloperPanelTest, TheTitleStripDragsThePanel)
{
    suShowDebugFrame(true);
    main->DebugFrame->Move(1500, 1500);
    // The events are emitted directly, without a real pointer. From 300,100 to 450,160 is a shift
    // of 150 and 60, which takes the panel from 1500,1500 to 1650,1560.
    Q_EMIT main->DebugDragLab->events()->MouseDown(1, 0, 300, 100);
    Q_EMIT main->DebugDragLab->events()->MouseMove(1, 0, 450, 160);
    EXPECT_EQ(main->DebugFrame->Left(), 1650);
    EXPECT_EQ(main->DebugFrame->Top(), 1560);
    // The first argument says which button is held. With 0 the panel must stay, although the
    // pointer is 600 away from where the drag began.
    Q_EMIT main->DebugDragLab->events()->MouseMove(0, 0, 900, 900);
    EXPECT_EQ(main->DebugFrame->Left(), 1650) << "moves only with the left button held";
}

} // namespace
} // namespace korva
