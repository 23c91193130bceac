#include "mainwindow/MainForm.h"

#include "forms/FormHost.h"
#include "platform/ui/ControlEvents.h"

namespace korva {

// The window's own members go first, its controls after them: a control that loses the focus
// as it goes must find no handler of this window to report to.
MainForm::~MainForm()
{
    for (ui::ControlEvents* events : findChildren<ui::ControlEvents*>())
        QObject::disconnect(events, nullptr, this, nullptr);
}

void MainForm::createFormHost()
{
    Host = std::make_unique<FormHost>(this, BackPic, MainPic, FormsSwitch, HScroll1, VScroll1, false);
}

} // namespace korva
