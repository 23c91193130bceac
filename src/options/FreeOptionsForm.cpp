/*
 * Finds a settings dialog that is not in use and loads it before handing it out, and starts a
 * given mode on a dialog.
 */
#include "options/FreeOptionsForm.h"

#include "base/MsgBox.h"
#include "options/OptionsForm.h"
#include "options/OptionsWindow.h"
#include "platform/ui/Application.h"

namespace korva {

OptionsForm* takeFreeOptionsForm()
{
    OptionsForm* window = suGetFreeOptionsForm();
    if (!window) {
        ui::Beep();
        suMsgBox(QStringLiteral("12 Options form already showed."), MsgBoxOkOnly | MsgBoxExclamation);
        return nullptr;
    }
    window->load();
    return window;
}

void initOptionsMode(OptionsForm& window, int16_t mode)
{
    // The tag is set first, so the mode is in place when Init runs.
    window.actText->setTag(QString::number(mode));
    window.Init();
}

} // namespace korva
