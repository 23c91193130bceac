#include "forms/CanvasArrange.h"

#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "common/NumberText.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderViewState.h"
#include "forms/CanvasElements.h"
#include "forms/FormHost.h"
#include "forms/FormWindowState.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/Color.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Screen.h"
#include "report/RichTextToolbar.h"
#include "store/FormDef.h"

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

// Moves a control given in the coordinates of the frame's container. A control that lies inside
// the frame (the main window's scroll bars) is moved by the same amount in the frame's own.
void moveBesideFrame(ui::Control& control, const FormHost& host, double left, double top, double width, double height)
{
    if (control.widget()->parentWidget() == host.BackPic) {
        left -= host.BackPic->Left();
        top -= host.BackPic->Top();
    }
    control.Move(left, top, std::max(0.0, width), std::max(0.0, height));
}

// The designer's canvas: a margin all round, both bars, and room to grow the form by a fifth.
void arrangeDesignCanvas(FormHost& host, const FormDef& form, double& left, double& top)
{
    const double px = gProgram.twipsPerPixelX;
    const double py = gProgram.twipsPerPixelY;
    const double bl = host.BackPic->Left();
    const double bt = host.BackPic->Top();
    const double bw = host.BackPic->Width();
    const double bh = host.BackPic->Height();
    const double barHeight = host.HScroll1->Height();
    const double barWidth = host.VScroll1->Width();
    moveBesideFrame(*host.HScroll1, host, bl + 2 * px, bt + bh - 1 * py - barHeight, bw - 4 * px - barWidth, barHeight);
    moveBesideFrame(*host.VScroll1, host, bl + bw - 1 * px - barWidth, bt + 2 * py, barWidth, bh - 4 * py - barHeight);
    host.HScroll1->show();
    host.VScroll1->show();
    host.HScroll1->raise();
    host.VScroll1->raise();
    const auto steps = [](double design, double frame) {
        return int(std::floor(std::max(0.0, (1.2 * design - frame) / canvasScrollStep))) + 2;
    };
    host.VScroll1->setMax(steps(form.Height, bh));
    host.HScroll1->setMax(steps(form.Width, bw));
    left = canvasScrollStep - canvasScrollStep * host.HScroll1->Value();
    top = (host.FormsSwitch ? host.FormsSwitch->Height() : 0) + canvasScrollStep - canvasScrollStep * host.VScroll1->Value();
}

// A scroll bar shows while the form exceeds its frame, with one step for each 150 twips of excess.
void setRunScrollBar(ui::ScrollBar& bar, double excess)
{
    if (excess > 0) {
        bar.setMax(int(roundHalfEven(excess / canvasScrollStep + 1)));
        bar.show();
        bar.raise();
    } else {
        bar.hide();
    }
}

// The designer's place-here marker lies along the bottom of the form.
void placeDesignMarker(QWidget* window, const FormDef& form)
{
    auto* marker = window->findChild<ui::PictureBox*>(QStringLiteral("PlaceHerePic"));
    if (!marker)
        return;
    const double px = gProgram.twipsPerPixelX;
    marker->Move(10 * px, form.Height - marker->Height() - 10 * px, std::max(0.0, form.Width - 20 * px));
}

} // namespace

double frFormTopOffset(QWidget* window)
{
    double offset = 0;
    if (MainForm* main = MainForm::loaded(); main && window == main && main->RecordBarPic && !main->RecordBarPic->isHidden())
        offset += main->RecordBarPic->Height();
    const FormHost* host = formHost(window);
    if (host && host->FormsSwitch && !host->FormsSwitch->isHidden())
        offset += double(gProgram.tabHeightPx) * gProgram.twipsPerPixelY;
    return offset;
}

void frArrangeCanvas(QWidget* window, bool designMode)
{
    FormHost* host = formHost(window);
    if (!host)
        return;
    if (isMainWindow(window) && gFolderViewState.noMainFormArea) {
        host->HScroll1->hide();
        host->VScroll1->hide();
        return;
    }
    const int16_t formIndex = formWindowState(window).FormFormI;
    if (formIndex < 0)
        return;
    const FormDef& form = formAt(formIndex);
    const double px = gProgram.twipsPerPixelX;
    const double py = gProgram.twipsPerPixelY;
    const double W = form.Width;
    const double H = form.Height;
    const double off = frFormTopOffset(window);
    const double bw = host->BackPic->Width();
    const double bh = host->BackPic->Height();

    // The form's excess over its frame; a bar that shows takes room from the other direction.
    double ex = W + 3 * px - bw;
    double ey = H + 3 * py + off - bh;
    const bool nx = ex > 0;
    const bool ny = ey > 0;
    if (nx)
        ey += host->HScroll1->Height();
    if (ny)
        ex += host->VScroll1->Width();
    if (ex > 0 && !nx)
        ey += host->HScroll1->Height();
    if (ey > 0 && !ny)
        ex += host->VScroll1->Width();

    double left = 0;
    double top = off;
    double width = W;
    double height = H;
    if (designMode) {
        arrangeDesignCanvas(*host, form, left, top);
    } else {
        setRunScrollBar(*host->HScroll1, ex);
        setRunScrollBar(*host->VScroll1, ey);
        if (isMainWindow(window))
            frPlaceMainScrollBars();
        if (form.SizeMode == 1) {
            left = std::max(150.0, bw / 2 - W / 2 - 30);
            top = bh / 2 - H / 2 + off / 2 - 2 * py;
            if (top < 150)
                top = off + 150;
        }
        if (!host->HScroll1->isHidden())
            left = -canvasScrollStep * host->HScroll1->Value();
        if (!host->VScroll1->isHidden())
            top = off + 15 - canvasScrollStep * host->VScroll1->Value();
        if (form.SizeMode == 2) {
            // The canvas takes the whole screen; the elements are spread over the part in view.
            width = ui::Screen::Width();
            height = ui::Screen::Height();
            frPlaceElements(window, formIndex, false);
        }
    }
    host->MainPic->Move(left, top, width, height);
    // The record bar, the tab strip and the scroll bars lie over a canvas scrolled up under them.
    host->MainPic->lower();
    if (designMode)
        placeDesignMarker(window, form);
    else
        rtfPlaceToolbar(window);
}

void frPlaceMainScrollBars()
{
    MainForm* main = MainForm::loaded();
    FormHost* host = formHost(main);
    if (!host)
        return;
    const double px = gProgram.twipsPerPixelX;
    const double py = gProgram.twipsPerPixelY;
    const double off = frFormTopOffset(main);
    const double bl = host->BackPic->Left();
    const double bt = host->BackPic->Top();
    const double bw = host->BackPic->Width();
    const double bh = host->BackPic->Height();
    ui::ScrollBar& hBar = *host->HScroll1;
    ui::ScrollBar& vBar = *host->VScroll1;

    // A bar with no room is put out of sight rather than drawn a pixel wide.
    double h = bh - 3 * py - off - (hBar.isHidden() ? 0 : hBar.Height());
    double vLeft = bl + bw - vBar.Width();
    if (h < 1) {
        h = 1;
        vLeft = bl - 20000 + 4 * px;
    }
    moveBesideFrame(vBar, *host, vLeft, bt + off, vBar.Width(), h + 2 * py);

    double w = !vBar.isHidden() ? bw - vBar.Width() - 4 * px : (bw > 4 * px ? bw - 3 * px : 0);
    double t = bh - hBar.Height() - 50;
    if (w < 1 || h < 10) {
        w = 1;
        t = -20000;
    }
    moveBesideFrame(hBar, *host, bl + px, t + bt + 3 * py, w + 4 * px, hBar.Height());

    // The box that fills the corner between the two bars, made with the first pair of bars.
    auto* corner = host->BackPic->findChild<ui::PictureBox*>(QStringLiteral("CornerPic"));
    if (hBar.isHidden() || vBar.isHidden()) {
        if (corner)
            corner->hide();
        return;
    }
    if (!corner) {
        corner = new ui::PictureBox(host->BackPic);
        corner->setObjectName(QStringLiteral("CornerPic"));
        corner->setBorderStyle(0);
        corner->setBackColor(ui::sys::ButtonFace);
    }
    corner->Move(vBar.Left(), vBar.Top() + vBar.Height(), vBar.Width(), hBar.Height());
    corner->show();
    corner->raise();
}

void frMainScrollChanged()
{
    MainForm* main = MainForm::loaded();
    if (!main)
        return;
    frArrangeCanvas(main, false);
    suSafeSetFocus(main);
}

} // namespace korva
