#include "mainwindow/MainForm.h"

#include "forms/FormHost.h"

namespace korva {

MainForm::~MainForm() = default;

void MainForm::createFormHost()
{
    Host = std::make_unique<FormHost>(this, BackPic, MainPic, FormsSwitch, HScroll1, VScroll1, false);
}

} // namespace korva
