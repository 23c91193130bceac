/*
 * Offers the database's visible forms in a PickList and turns the picked key back into a form id.
 * The list is built first, because its count decides whether the user is asked at all.
 */
#include "dialogs/FormPick.h"

#include "base/LanguageTexts.h"
#include "dialogs/PickList.h"
#include "dialogs/SmallServices.h"
#include "platform/ui/Button.h"
#include "records/SelectFieldForm.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"

#include <algorithm>

namespace korva {

int32_t suPickForm(int32_t currentFormId, const QString& title, const QString& label)
{
    // Keeps a negative count away from PickList and the loop within formLimit.
    const int32_t count = std::clamp<int32_t>(gDatabase.head.FormCount, 0, formLimit);
    PickList list(count);
    int32_t shownForm = 0;
    for (int32_t i = 0; i < count; ++i) {
        const FormDef& form = formAt(i);
        if (form.Hidden != 0)
            continue;
        list.add(QString::number(form.Id), form.Name, form.IconKey);
        shownForm = form.Id;
    }
    if (list.count == 1) {
        // No window opens on this path, so a "1" left by an earlier cancel would otherwise be read
        // as this call's answer.
        gSelectFieldForm().CancelButt->setTag(QString());
        return shownForm;
    }
    return suKeyNumber(list.pick(pickKey(currentFormId), title.isEmpty() ? txGetText(1090, 1) : title, label));
}

} // namespace korva
