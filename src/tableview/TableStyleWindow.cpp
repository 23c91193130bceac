/*
 * Runs the shared style editor modally for one request and copies the edited style back unless the
 * window was cancelled.
 */
#include "tableview/TableStyleWindow.h"

#include "dialogs/EditorLaunch.h"
#include "platform/ui/Button.h"
#include "platform/ui/TabStrip.h"
#include "tableview/TableStyleForm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>

namespace korva {

tsForm& sharedTableStyleForm()
{
    static QPointer<tsForm> form;
    if (!form) {
        form = new tsForm;
        // Post routines run while the application object is being destroyed, so the window goes
        // before it does.
        qAddPostRoutine([] { delete form; });
    }
    return *form;
}

bool openTableStyleWindow(TableStyleRequest& request)
{
    tsForm& form = sharedTableStyleForm();
    if (!form.isLoaded())
        form.load();
    form.tsParSS = request.params;
    form.tsBuffButt(tsForm::deleteButton)->setEnabled(request.bufferButton);
    form.Init(request.showSort ? -1 : 0, request.showGroup ? -1 : 0, request.forPrint ? -1 : 0);
    form.CancelButt->setTag(QString());
    // The request counts tabs from 0 and the strip from 1, so tab 0 selects index 1; a tab out of
    // range leaves the selection alone.
    if (request.tab >= 0 && request.tab < form.MainTab->TabCount())
        form.MainTab->setSelectedIndex(request.tab + 1);
    form.Show(true, QApplication::activeWindow());
    if (form.CancelButt->Tag() == QLatin1String("1"))
        return false;
    request.params = form.tsParSS;
    return true;
}

void installTableStyleWindow() { setTableStyleWindow(openTableStyleWindow); }

} // namespace korva
