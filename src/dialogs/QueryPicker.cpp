/*
 * Lets the user choose a saved query by one of two routes and returns its id. The query editor is
 * used when the label or the windows on screen call for it. Otherwise the stored queries are
 * filtered by record type and menu flag into a PickList, whose chosen key is turned back into an
 * id.
 */
#include "dialogs/QueryPicker.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dialogs/EditorLaunch.h"
#include "dialogs/PickList.h"
#include "dialogs/ShownWindows.h"
#include "dialogs/SmallServices.h"
#include "options/OptionsForm.h"
#include "options/OptionsWindow.h"
#include "platform/ui/Button.h"
#include "records/SelectFieldForm.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/ValueType.h"

#include <algorithm>

namespace korva {

namespace {

// While one of these windows is shown, queries are chosen in the query editor, which can make
// a new one as well.
bool chooseInQueryEditor(const QString& label)
{
    // Tested first, so this window being shown rules out the editor route even for the label
    // "edit".
    if (suShownWindow(QStringLiteral("ReportForm")))
        return false;
    if (label == QLatin1String("edit"))
        return true;
    const OptionsForm* options = firstOptionsDialog();
    return suShownWindow(QStringLiteral("CodeForm")) || suShownWindow(QStringLiteral("SelectActForm"))
        || (options && options->isVisible());
}

} // namespace

int32_t suPickQuery(int32_t queryId, const QString& title, const QString& label, int32_t formId, bool skipHidden)
{
    const QString caption = title.isEmpty() ? txGetText(1230, 0) : title;
    if (chooseInQueryEditor(label)) {
        bool cancelled = false;
        const int32_t chosen = suOpenQueryEditor(queryId, true, caption, formId, &cancelled);
        // The editor reports a cancel through its own flag; copying it to this Tag lets callers
        // test for a cancel in the same place on either route.
        gSelectFieldForm().CancelButt->setTag(cancelled ? QStringLiteral("1") : QStringLiteral("0"));
        return chosen;
    }
    // The stored count is kept within the array's slots, so a wrong value cannot make the loop
    // read past its end.
    const int32_t count = std::clamp<int32_t>(gDatabase.head.SavedQueryCount, 0, savedQuerySlots);
    PickList list(count);
    for (int32_t i = 0; i < count; ++i) {
        const SavedQuery& query = gDatabase.head.SavedQueries[size_t(i)];
        if (formId != -1 && query.FormId != formId)
            continue;
        if (skipHidden && ParGetNum(query.Params, QStringLiteral("nomenu")) != 0)
            continue;
        list.add(QString::number(query.Id), query.Name);
    }
    if (list.count == 0) {
        // A negative index means no record type was found for formId, and the message is then
        // filled with an empty name.
        const int16_t formIndex = frFormIndex(formId);
        suMsgBox(glFillPlaceholder(txGetText(1231, 0), formIndex >= 0 ? formAt(formIndex).Name : QString()),
            MsgBoxOkOnly | MsgBoxExclamation);
        return queryId;
    }
    // Query 12 is listed as "ffff12", and suKeyNumber takes the number out of the key again; on a
    // cancel that is the key of queryId.
    return suKeyNumber(list.pick(pickKey(queryId), caption, label));
}

} // namespace korva
