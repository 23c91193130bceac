#include "shell/QueryPicker.h"

#include "shell/EditorLaunch.h"

namespace korva {

int32_t suPickQuery(int32_t queryId, const QString& title, const QString& mode, int32_t formId, bool skipHidden)
{
    // Stand-in: the list of saved queries is not built yet; every choice is made in the query
    // editor in its choose mode, as it is while a settings dialog is shown.
    Q_UNUSED(mode);
    Q_UNUSED(skipHidden);
    bool cancelled = false;
    const int32_t chosen = suOpenQueryEditor(queryId, true, title, formId, &cancelled);
    if (chosen == 0)
        return 0;
    return cancelled ? -1 : chosen;
}

} // namespace korva
