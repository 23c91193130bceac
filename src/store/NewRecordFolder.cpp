/*
 * Reads a form's parameters to choose the folder for its new records and returns the fallback
 * unchecked when any step fails.
 */
#include "store/NewRecordFolder.h"

#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "store/FolderRecordList.h"
#include "store/FormDef.h"
#include "store/ValueType.h"

namespace korva {

int32_t glNewRecordFolder(int32_t formId, int32_t fallbackFolderId)
{
    const int16_t index = frFormIndex(formId);
    if (index < 0)
        return fallbackFolderId;
    const QString& params = formAt(index).Params;
    if (mathSafeVal(ParGet(params, QStringLiteral("root_default_use")), true) != 1)
        return fallbackFolderId;
    const int32_t folder = ParGetNum(params, QStringLiteral("root_default_id"));
    // The parameters can hold an id that no longer names a folder.
    return neIsFolder(folder) ? folder : fallbackFolderId;
}

} // namespace korva
