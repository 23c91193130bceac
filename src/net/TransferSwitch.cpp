/*
 * Answers from debug check box 2 of the loaded main form, and gives false when form or box is
 * absent.
 */
#include "net/TransferSwitch.h"

#include "mainwindow/MainForm.h"
#include "platform/ui/CheckBox.h"

namespace korva {

namespace {

constexpr int16_t noMailFtpCheck = 2;

} // namespace

bool mailFtpSwitchedOff()
{
    const MainForm* main = MainForm::loaded();
    const ui::CheckBox* box = main ? main->DebugCheck(noMailFtpCheck) : nullptr;
    return box && box->Value() == 1;
}

} // namespace korva
