#include "mainwindow/UnloadAllForms.h"

#include "mainwindow/MainForm.h"
#include "netwindows/MonitorWindow.h"
#include "platform/ui/Application.h"

#include <QPointer>

namespace korva {

void suUnloadAllForms()
{
    // The monitor's log goes with it, whether or not its window was ever built.
    netUnloadMonitor();
    QList<QPointer<ui::Form>> forms;
    for (ui::Form* form : ui::Forms())
        if (form != MainForm::loaded())
            forms.append(form);
    for (const QPointer<ui::Form>& form : forms) {
        try {
            if (form)
                ui::Unload(form);
        } catch (...) {
            // At the program's end a window that cannot unload is left as it is.
        }
    }
}

} // namespace korva
