/*
 * Maps a form index to its slot, index 0 to slot 1; callers must pass an index within the table.
 */
#include "store/FormDef.h"

#include "store/Database.h"

namespace korva {

FormDef& formAt(int32_t index)
{
    return gDatabase.forms[size_t(index + 1)];
}

} // namespace korva
