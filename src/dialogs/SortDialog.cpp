#include "dialogs/SortDialog.h"

#include "base/InputBox.h"
#include "base/Program.h"
#include "forms/MainRecordShow.h"
#include "platform/ui/Button.h"
#include "records/SortForm.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"

#include <QApplication>

namespace korva {

QString suShowSortDialog(const QString& sortText, int32_t& formId, bool noSystemFields)
{
    // An empty sort opens on the form alone: the given one, or with -1 the form last built on
    // screen. The caller's form id stays as it gave it.
    QString text = sortText;
    if (text.isEmpty()) {
        if (formId != -1)
            text = QString::number(formId);
        else if (gCurFormIndex >= 0 && gCurFormIndex < gDatabase.head.FormCount)
            text = QString::number(formAt(gCurFormIndex).Id);
    }
    SortForm form;
    form.NoSystemFields = noSystemFields;
    form.Init(text, formId);
    form.Show(true, QApplication::activeWindow());
    const QString answer = form.OutSortSS;
    gProgram.dialogCancelled = form.CancelButt->Tag();
    form.unload();
    return answer;
}

} // namespace korva
