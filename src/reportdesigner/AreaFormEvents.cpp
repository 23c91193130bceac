// The designer window's own events: loading, the set-up of an opening, resizing, the first
// activation, closing, the style tree and the menu commands Exit, Help, Options and Grid.
#include "reportdesigner/AreaForm.h"

#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "common/SafeVal.h"
#include "dialogs/DebugFrame.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/DialogsState.h"
#include "dialogs/Fonts.h"
#include "dialogs/Help.h"
#include "dialogs/OptionsDialogLaunch.h"
#include "dialogs/SmallServices.h"
#include "dialogs/WheelHook.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"
#include "report/DesignMarks.h"
#include "report/ReportState.h"
#include "report/TextDrawing.h"
#include "reportdesigner/ReportDesignerState.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/HeadStream.h"
#include "store/ReportAreas.h"

#include <QTreeWidgetItem>

#include <cmath>

namespace korva {

void AreaForm::Form_Load()
{
    // Every opening comes up as designed; only the run's first activation maximises it.
    setWindowState(0);
    resize(ui::pixelsFromTwips(areaFormDesignWidth), ui::pixelsFromTwips(areaFormDesignHeight));
    CurArea.Elements.resize(1);
    gReportState.VIEW_DY = 0;
    if (DragLab)
        DragLab->setCaption(QString());
    loadTexts();
    // The canvas's border grips reach across the screen.
    if (XBorderLab) {
        XBorderLab->setHeight(ui::Screen::Height());
        XBorderLab->setCaption(QString());
    }
    if (YBorderLab) {
        YBorderLab->setWidth(ui::Screen::Width());
        YBorderLab->setCaption(QString());
    }
    BorderPic->setHeight(ui::Screen::Height());
    glShadeRightEdge(*BorderPic);
    ButtPic->Cls();
    suApplyCharset(TmpList);
    if (ArPropLab)
        suApplyCharset(ArPropLab);
    ClipCount = 0;
    UpdatePasteState();
    for (ui::Control* front : { static_cast<ui::Control*>(ViewPicScroll), static_cast<ui::Control*>(GridXPic),
             static_cast<ui::Control*>(GridYPic) })
        if (front)
            front->ZOrder(0);
    if (!gDialogsState.debugFrameShown)
        winSubclassWheel(this);
}

void AreaForm::actText_Change()
{
    repSetRenderFlags(false);
    SlotRow = { 3, 0, 5, 1, 4, 2 };
    MaxViewHeight = 12000;
    BarHeight = int16_t(18 * gProgram.twipsPerPixelY);
    CurAreaIndex = -1;
    CurStyle = -1;
    repRemoveOrphanAreas();
    OpenArea(int32_t(mathSafeVal(actText->Tag(), true)), true);
    actText->setTag(QStringLiteral("0"));
}

void AreaForm::Form_Resize()
{
    const auto w = int32_t(clientSize().width()) * gProgram.twipsPerPixelX;
    const auto h = int32_t(clientSize().height()) * gProgram.twipsPerPixelY;
    TmpList->setHeight(std::abs(h - TmpList->Top() - 9 * gProgram.twipsPerPixelX));
    BackPic->setWidth(std::abs(w - BackPic->Left() - 1000) + 1000);
    BackPic->setHeight(std::abs(h - BackPic->Top() - 1000) + 1000);
    const double barX = 21 * gProgram.twipsPerPixelX;
    const double barY = 21 * gProgram.twipsPerPixelY;
    // The scroll bars stay above the canvas, which may reach under them.
    if (VScroll1) {
        VScroll1->Move(BackPic->Width() - barX, 0, VScroll1->Width(), BackPic->Height() - barY);
        VScroll1->ZOrder(0);
    }
    if (HScroll1) {
        HScroll1->Move(
            0, BackPic->Height() - barY, BackPic->Width() - barX, VScroll1 ? VScroll1->Width() : barX);
        HScroll1->ZOrder(0);
    }
    PlaceHandles();
    LayoutCanvas();
}

void AreaForm::Form_Activate()
{
    suSafeSetFocus(ViewPic);
    // Only the first activation in a run places the window; later openings keep the place and
    // state the system gives them.
    if (gReportDesignerState.areaFormActivations++ == 0) {
        suCenterOnMainWindow(this);
        setWindowState(2);
    }
}

void AreaForm::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode)
{
    if (UnloadMode == int16_t(ui::CloseReason::ControlMenu) && !gDbClosed) {
        // The user closes: the area goes back into the model and the head, which holds the report
        // styles and areas, is saved; the window only hides, which ends its modal show, and the
        // opener unloads it.
        if (CurAreaIndex >= 0 && CurAreaIndex < gDatabase.reportAreaCount)
            gDatabase.reportAreas[size_t(CurAreaIndex)] = CurArea;
        Cancel = 1;
        (void)neSaveHeadOrTell(); // a refusal was told; the head stays in memory for the next save
        Hide();
        return;
    }
    if (!gDialogsState.debugFrameShown)
        winUnsubclassWheel(this);
}

void AreaForm::TmpList_NodeClick(QTreeWidgetItem* node)
{
    const QString key = ui::TreeView::NodeKey(node);
    if (!key.startsWith(QLatin1String("temp")) || gDatabase.reportStyleCount <= 0)
        return;
    const int32_t k = repStyleIndex(suKeyNumber(key), false);
    OpenArea(gDatabase.reportStyles[size_t(k)].AreaIds[0], false);
}

void AreaForm::TmpList_MouseUp(int16_t button, int16_t, double, double)
{
    if (button == 2)
        PopupMenu(mnuRS);
}

void AreaForm::mnuExit_Click()
{
    close();
}

void AreaForm::mnuHelp2_Click()
{
    suShowHelp(QStringLiteral("area_editor.htm"));
}

void AreaForm::mnuOptions_Click()
{
    suEditAreaEditorOptions();
    LayoutCanvas();
}

void AreaForm::mnuGrid_Click()
{
    gProgram.areaGridOn = !gProgram.areaGridOn;
    LayoutCanvas();
}

} // namespace korva
