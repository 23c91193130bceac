// The record bar as controls: the strip's image sheet and the mouse on the strip and the
// record information label.
#include "mainwindow/MainForm.h"
#include "mainwindow/RecordLinks.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"

namespace korva {

namespace {

constexpr int16_t leftButton = 1;

} // namespace

void MainForm::createRecordBar()
{
    RecBarBkPic = new ui::PictureBox(this);
    RecBarBkPic->setObjectName(QStringLiteral("RecBarBkPic"));
    RecBarBkPic->setBorderStyle(0);
    RecBarBkPic->setAutoRedraw(true);
    RecBarBkPic->setVisible(false);
    RecordBarPic->setAutoRedraw(true);
    RecLinkPic->setBorderStyle(0);
    RecLinkPic->setAutoRedraw(true);
    RecLinkPic->setMouseTracking(true);
    RecLinkPic->raise();
    ui::on(RecLinkPic->events(), &ui::ControlEvents::MouseDown, this, &MainForm::RecLinkPic_MouseDown);
    ui::on(RecLinkPic->events(), &ui::ControlEvents::MouseMove, this, &MainForm::RecLinkPic_MouseMove);
    ui::on(RecLinkPic->events(), &ui::ControlEvents::MouseUp, this, &MainForm::RecLinkPic_MouseUp);
    ui::on(RecInfoLab->events(), &ui::ControlEvents::MouseDown, this, &MainForm::RecInfoLab_MouseDown);
}

void MainForm::RecLinkPic_MouseDown(int16_t, int16_t, double X, double Y) { pvRecordLinksHover(X, Y, 1); }

void MainForm::RecLinkPic_MouseMove(int16_t Button, int16_t, double X, double Y)
{
    pvRecordLinksHover(X, Y, (Button & leftButton) != 0 ? 1 : 0);
}

void MainForm::RecLinkPic_MouseUp(int16_t, int16_t, double X, double Y) { pvRecordLinksHover(X, Y, 0); }

// A press on the access text counts as a click on the form's background.
void MainForm::RecInfoLab_MouseDown(int16_t, int16_t, double, double) { BackPic_Click(); }

} // namespace korva
