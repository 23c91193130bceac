/*
 * Runs the sort form on a sort text and hands back the text it leaves, with the cancel mark in
 * gDialogCancelled.
 */
#include "shell/SortDialog.h"

#include "platform/ui/Button.h"
#include "records/SortForm.h"
#include "shell/InputBox.h"
#include "store/RecordData.h"

#include <QApplication>

namespace korva {

QString suShowSortDialog(const QString& sortText, int32_t& formId, bool noSystemFields)
{
    QString text = sortText;
    if (text.isEmpty()) {
        // The resolved id also goes back to the caller through the reference.
        if (formId == -1)
            formId = gCurRecord.FormId;
        text = QString::number(formId);
    }
    SortForm form;
    form.NoSystemFields = noSystemFields;
    form.Init(text, formId);
    form.Show(true, QApplication::activeWindow());
    // Answer and cancel mark are both fetched before the form is unloaded.
    const QString answer = form.OutSortSS;
    gDialogCancelled = form.CancelButt->Tag();
    form.unload();
    return answer;
}

} // namespace korva
