/*
 * Picks the folder for a form's new records: the form's own default if it is switched on and is
 * still a folder, otherwise the caller's fallback.
 */
#include "designer/model/NewRecordFolder.h"

#include "common/ParamString.h"
#include "platform/engine/Engine.h"
#include "store/DbHead.h"
#include "store/FormDef.h"

namespace korva {

namespace {
bool isFolder(int32_t id)
{
    // Starting from 0 means that an id for which the call sets nothing counts as no folder.
    int32_t kind = 0;
    engine::ffProGetElType(id, kind);
    return (kind & 0xf0000000) == 0x40000000;
}
} // namespace

int32_t glNewRecordFolder(int32_t formId, int32_t fallbackFolderId)
{
    for (int32_t i = 0; i < gFormCount && i < formSlots - 1; ++i) {
        const FormDef& form = formAt(i);
        if (form.Id != formId)
            continue;
        // Ids are taken as unique, so the search ends at this form.
        if (ParGetNum(form.Params, QStringLiteral("root_default_use")) != 1)
            break;
        const int32_t folder = ParGetNum(form.Params, QStringLiteral("root_default_id"));
        return folder > 0 && isFolder(folder) ? folder : fallbackFolderId;
    }
    return fallbackFolderId;
}

} // namespace korva
