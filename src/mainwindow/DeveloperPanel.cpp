// The main window's developer panel: its controls and their handlers. The logic lives in
// DeveloperTools.
#include "mainwindow/MainForm.h"

#include "base/InputBox.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "base/Paths.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/SafeVal.h"
#include "dialogs/DebugFrame.h"
#include "dialogs/DialogsState.h"
#include "dialogs/FileDialogs.h"
#include "forms/MainRecordShow.h"
#include "mainwindow/DeveloperTools.h"
#include "mainwindow/MainWindowState.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "store/BackupCopy.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DatabaseOpen.h"
#include "store/DbHead.h"
#include "store/EngineStream.h"
#include "store/FolderInfo.h"
#include "store/RecordData.h"
#include "store/UserRights.h"


#include <cmath>

namespace korva {

namespace {

constexpr double debugPanelWidth = 3600;
constexpr double debugStripHeight = 270;
constexpr double debugWindowButtonWidth = 300;
constexpr double debugMargin = 60;
// Two columns with a margin on the left, between them and on the right: (3600 - 3 * 60) / 2 =
// 1710.
constexpr double debugButtonWidth = (debugPanelWidth - 3 * debugMargin) / 2;
constexpr double debugButtonHeight = 285;
constexpr double debugRowGap = 45;
constexpr double debugLabStep = 225;
constexpr double debugCheckStep = 240;

const char* const debugLabCaptions[] = { "RecordNow ID=", "RootNow ID=", "Form ID=" };
const char* const debugCheckCaptions[]
    = { "Don't del in empty db", "Don't del in empty db", "Don't mail/ftp/etc", "No Timers" };
const char* const debugButtCaptions[] = { "Save DB As...", "Go To Rec...", "dudInputBox", "Restore Db..." };

// Member i of an array of the panel, shown at the place: the first member is made with the
// window, the others are loaded like it.
template <class T>
T* placeMember(
    ui::ControlArray<T>& array, int16_t index, double left, double top, double width, double height)
{
    // Load makes a new member, so each index may be placed only once; the lower bound exists
    // already and is just fetched.
    T* member = index == array.LBound() ? array(index) : array.Load(index);
    member->Move(left, top, width, height);
    member->setVisible(true);
    return member;
}

} // namespace

void MainForm::createDeveloperPanel()
{
    DebugFrame->Move(0, 0, debugPanelWidth, debugFrameRestoredHeight);
    DebugFrame->setBorderStyle(1);
    // The panel is built hidden; suShowDebugFrame shows it once the access word has been typed.
    DebugFrame->setVisible(false);

    DebugDragLab = ui::placeControl<ui::Label>(
        DebugFrame, "DebugDragLab", 0, 0, debugPanelWidth - 2 * debugWindowButtonWidth, debugStripHeight);
    DebugDragLab->setCaption(QStringLiteral("Debug Frame"));
    DebugDragLab->setBackColor(0x800000);
    DebugDragLab->setForeColor(0xFFFFFF);
    DebugDragLab->setCursor(Qt::SizeAllCursor);
    // Three button widths are counted from the right edge, but the first place belongs to the drag
    // label, which ends at 3000. The minimise and restore buttons share 3000 and the close button
    // stands at 3300.
    const double buttonsLeft = debugPanelWidth - 3 * debugWindowButtonWidth;
    // The restore button takes the minimise button's place while the panel is minimised.
    DebugMinButt = ui::placeControl<ui::Button>(DebugFrame, "DebugMinButt",
        buttonsLeft + debugWindowButtonWidth, 0, debugWindowButtonWidth, debugStripHeight);
    DebugMinButt->setCaption(QStringLiteral("_"));
    DebugRestoreButt = ui::placeControl<ui::Button>(DebugFrame, "DebugRestoreButt",
        buttonsLeft + debugWindowButtonWidth, 0, debugWindowButtonWidth, debugStripHeight);
    DebugRestoreButt->setCaption(QStringLiteral("[ ]"));
    DebugRestoreButt->setVisible(false);
    DebugCloseButt = ui::placeControl<ui::Button>(DebugFrame, "DebugCloseButt",
        buttonsLeft + 2 * debugWindowButtonWidth, 0, debugWindowButtonWidth, debugStripHeight);
    DebugCloseButt->setCaption(QStringLiteral("X"));

    // top runs down the panel and each block leaves it at its own end. It starts at 270 + 30 =
    // 300, so the labels stand at 300, 525 and 750 and the checks begin at 975 + 30 = 1005.
    double top = debugStripHeight + debugMargin / 2;
    const double innerWidth = debugPanelWidth - 2 * debugMargin;
    for (int16_t i = 0; i < 3; ++i, top += debugLabStep) {
        placeMember(DebugLab, i, debugMargin, top, innerWidth, debugLabStep - 15)
            ->setCaption(QLatin1String(debugLabCaptions[i]));
    }
    top += debugMargin / 2;
    for (int16_t i = 0; i < 4; ++i, top += debugCheckStep) {
        placeMember(DebugCheck, i, debugMargin, top, innerWidth, debugCheckStep - 15)
            ->setText(QLatin1String(debugCheckCaptions[i]));
    }
    top += debugMargin;
    for (int16_t i = 0; i < 4; ++i) {
        // i % 2 picks the column and i / 2 the row. Button 3 gets left 60 + 1710 + 60 = 1830 and
        // the second row, 285 + 45 = 330 below the first.
        const double left = debugMargin + (i % 2) * (debugButtonWidth + debugMargin);
        placeMember(DebugButt, i, left, top + (i / 2) * (debugButtonHeight + debugRowGap), debugButtonWidth,
            debugButtonHeight)
            ->setCaption(QLatin1String(debugButtCaptions[i]));
    }
    top += 2 * (debugButtonHeight + debugRowGap);
    Command1 = ui::placeControl<ui::Button>(
        DebugFrame, "Command1", debugMargin, top, innerWidth, debugButtonHeight);
    Command1->setCaption(QStringLiteral("Export DB To Text"));

    ui::on(DebugCloseButt, &ui::Button::Click, this, &MainForm::DebugCloseButt_Click);
    ui::on(DebugMinButt, &ui::Button::Click, this, &MainForm::DebugMinButt_Click);
    ui::on(DebugRestoreButt, &ui::Button::Click, this, &MainForm::DebugRestoreButt_Click);
    ui::on(Command1, &ui::Button::Click, this, &MainForm::Command1_Click);
    ui::on(DebugDragLab->events(), &ui::ControlEvents::MouseDown, this, &MainForm::DebugDragLab_MouseDown);
    ui::on(DebugDragLab->events(), &ui::ControlEvents::MouseMove, this, &MainForm::DebugDragLab_MouseMove);
    // The array connects its handler for all members at once and passes the member's index, by
    // which DebugCheck_Click and DebugButt_Click tell them apart.
    DebugCheck.on(&ui::CheckBox::Click, this, &MainForm::DebugCheck_Click);
    DebugButt.on(&ui::Button::Click, this, &MainForm::DebugButt_Click);
    installSurfaceDrag();
}

void MainForm::fillDeveloperPanel()
{
    // While the flag is set, DebugCheck_Click ignores clicks, so filling a box is not taken for a
    // user's change and written back to the database. The earlier value is put back at the end,
    // which keeps the flag set if a fill was already running.
    const bool before = gMainWindowState.debugPanelFilling;
    gMainWindowState.debugPanelFilling = true;
    // Ids below 4 are shown as no record, the same limit at which setCurrentRecordKeepFlag refuses
    // to store.
    const bool hasRecord = gDatabase.curRecord.Id >= 4;
    DebugLab(0)->setCaption(QLatin1String(debugLabCaptions[0])
        + (hasRecord ? QString::number(gDatabase.curRecord.Id) : QString()));
    DebugLab(1)->setCaption(QLatin1String(debugLabCaptions[1])
        + (gDatabase.curFolder.Id > 0 ? QString::number(gDatabase.curFolder.Id) : QString()));
    DebugLab(2)->setCaption(QLatin1String(debugLabCaptions[2])
        + (hasRecord ? QString::number(gDatabase.curRecord.FormId) : QString()));
    DebugCheck(0)->setValue(hasRecord && recordKeepFlag() ? 1 : 0);
    DebugCheck(1)->setValue(gDatabase.curFolder.Id > 0 && folderKeepFlag() ? 1 : 0);
    gMainWindowState.debugPanelFilling = before;
}

void MainForm::DebugCheck_Click(int16_t Index)
{
    if (gMainWindowState.debugPanelFilling)
        return;
    // Checks 2 and 3 are read by the mail sender and the user timers when they act.
    if (Index > 1)
        return;
    // Read before anything refills the panel, since fillDeveloperPanel overwrites the box with the
    // stored flag.
    const bool keep = DebugCheck(Index)->Value() == 1;
    if (developerToolsAllowed(true)) {
        if (Index == 0)
            setCurrentRecordKeepFlag(keep);
        else
            setCurrentFolderKeepFlag(keep);
    }
    // The boxes show what is stored, also when nothing could be.
    fillDeveloperPanel();
}

void MainForm::DebugButt_Click(int16_t Index)
{
    // This one check covers all four buttons; the functions called below do not ask for the right
    // again, so a new caller has to ask first.
    if (!developerToolsAllowed(true))
        return;
    // The cases follow the order of debugButtCaptions, so a caption and its case have to be moved
    // together.
    switch (Index) {
    case 0:
        saveDatabaseCopy();
        break;
    case 1:
        goToRecord();
        break;
    case 2:
        runDeveloperCommand();
        break;
    case 3:
        RestoreDBToText();
        break;
    default:
        break;
    }
}

void MainForm::saveDatabaseCopy()
{
    if (gDbClosed != 0)
        return;
    const QString target
        = suSaveFileDialog(QString(), QStringLiteral("File Name:"), gDatabase.head.FilePath, false);
    // The save dialog never answers the open database itself.
    if (target == QLatin1String("cancel") || target.isEmpty())
        return;
    if (!copyOpenDatabase(target)) {
        txLogEvent(QStringLiteral("The copy of the database could not be made: ") + target,
            QStringLiteral("error"), true);
        suMsgBox(QStringLiteral("The copy of the database could not be made: ") + target, MsgBoxExclamation);
    }
}

void MainForm::goToRecord()
{
    const QString answer
        = suInputBox(QStringLiteral("Enter Rec ID"), QString());
    // The number is rounded to a whole id, with halves going to the even one in the default
    // rounding mode: 2.5 gives 2.
    const double value = std::nearbyint(mathSafeVal(answer, true));
    // The range is checked on the double because converting a value outside int32_t is undefined.
    // 2147483647 is the largest int32_t, and a NaN fails both comparisons.
    if (value >= 1 && value <= 2147483647.0)
        frSetRecord(int32_t(value), false, false, false);
}

void MainForm::runDeveloperCommand()
{
    const QString answer
        = suInputBox(QStringLiteral("Enter code:"), QString());
    // The input box reports a cancel through this global, so it is read before another dialog can
    // change it.
    if (!answer.isEmpty() && gProgram.dialogCancelled != QLatin1String("1"))
        suRunDebugCommand(answer);
}

void MainForm::RestoreDBToText()
{
    // The engine's file functions are used directly below and the file is closed at the end, so no
    // database may be open in the program meanwhile.
    if (gDbClosed == 0) {
        suMsgBox(QStringLiteral("Close db first"));
        return;
    }
    const QString source = suOpenFileDialog(QStringLiteral("*|*"), QString(), false, QString());
    if (source == QLatin1String("cancel") || source.isEmpty())
        return;
    // The dump is for files the normal open refuses (a damaged head): the engine reads the file
    // itself, without the format checks and without logging anyone in. The tools were reached by
    // the local administrator, who can read the file anyway.
    QString file = source;
    f2Open(file);
    // Whether the open worked is asked of the engine, since the result of f2Open is not used. On
    // failure nothing is left to close.
    if (!engine::isFileOpen()) {
        suMsgBox(QStringLiteral("The file could not be opened: ") + source, MsgBoxExclamation);
        return;
    }
    const QString target = suSaveFileDialog(QStringLiteral("*.txt|*.txt"), QStringLiteral("File Name:"),
        glFileDir(source) + QStringLiteral("korva_restored.txt"), false);
    if (target != QLatin1String("cancel") && !target.isEmpty()) {
        int32_t elementCount = 0;
        const QString text = recordsDump(elementCount);
        txLogEvent(QStringLiteral("El N=") + QString::number(elementCount), QStringLiteral("debug"));
        // An empty answer means the file was not written; otherwise it is the path.
        if (writePrivateTextFile(target, text).isEmpty())
            suMsgBox(QStringLiteral("The file could not be written: ") + target, MsgBoxExclamation);
    }
    // Reached after a cancelled dialog and after a failed write too. A new early return after the
    // open would leave the engine holding the file.
    engine::ffClose();
}

void MainForm::Command1_Click()
{
    // Unlike RestoreDBToText, this export reads the form definitions of the open database, so it
    // does nothing while that is closed.
    if (!developerToolsAllowed(true) || gDbClosed != 0)
        return;
    const QString target = suSaveFileDialog(
        QStringLiteral("*.txt|*.txt"), QStringLiteral("File Name:"), QStringLiteral("out.txt"), false);
    if (target == QLatin1String("cancel") || target.isEmpty())
        return;
    if (writePrivateTextFile(target, formTextsExport() + QStringLiteral("\r\n")).isEmpty())
        suMsgBox(QStringLiteral("The file could not be written: ") + target, MsgBoxExclamation);
}

void MainForm::DebugCloseButt_Click()
{
    suShowDebugFrame(false);
}

void MainForm::DebugMinButt_Click()
{
    suMinimizeDebugFrame(true);
}

void MainForm::DebugRestoreButt_Click()
{
    suMinimizeDebugFrame(false);
    // The frame is restored before it is measured, so its height is no longer the minimised one.
    // In a window 12000 wide, a frame of 3600 goes to left 4200.
    DebugFrame->Move((ScaleWidth() - DebugFrame->Width()) / 2, (ScaleHeight() - DebugFrame->Height()) / 2);
    DebugFrame->raise();
}

void MainForm::DebugDragLab_MouseDown(int16_t, int16_t, double X, double Y)
{
    if (gDialogsState.debugFrameMinimized)
        suMinimizeDebugFrame(false);
    // The press point is kept in the label's own coordinates, and DebugDragLab_MouseMove measures
    // the drag from it.
    m_debugPressX = X;
    m_debugPressY = Y;
    DebugFrame->raise();
}

void MainForm::DebugDragLab_MouseMove(int16_t Button, int16_t, double X, double Y)
{
    if (Button != 1)
        return;
    // The label moves with the frame, so X minus the press point is the distance still to go.
    // Pressed at 200 and now at 260, the frame moves by 60, and the pointer is at 200 on the label
    // again. The press point therefore stays unchanged during the drag.
    DebugFrame->Move(DebugFrame->Left() + X - m_debugPressX, DebugFrame->Top() + Y - m_debugPressY);
}

} // namespace korva
