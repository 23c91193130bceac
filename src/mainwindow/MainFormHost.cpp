#include "mainwindow/MainForm.h"

#include "forms/CanvasArrange.h"
#include "forms/FormHost.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/ScrollBar.h"

namespace korva {

MainForm::~MainForm() = default;

void MainForm::createFormHost()
{
    Host = std::make_unique<FormHost>(this, BackPic, MainPic, FormsSwitch, HScroll1, VScroll1, false);
    ui::on(VScroll1, &ui::ScrollBar::Change, this, &MainForm::VScroll1_Change);
    ui::on(VScroll1, &ui::ScrollBar::Scroll, this, &MainForm::VScroll1_Change);
}

void MainForm::VScroll1_Change() { frMainScrollChanged(); }

} // namespace korva
