/*
 * Maps a form index to the slot one above it.
 */
#include "tableview/StyleBuffer.h"

#include "store/Database.h"
#include "store/FormDef.h"

namespace korva {

QString& styleBufferOf(int32_t formIndex)
{
    // With 5 slots, index 3 gives slot 4, while -1 and 4 give slot 0.
    const int32_t slot
        = formIndex < 0 || formIndex + 1 >= int32_t(gDatabase.forms.size()) ? 0 : formIndex + 1;
    return gDatabase.forms[size_t(slot)].TableStyleBuffer;
}

} // namespace korva
