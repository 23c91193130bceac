/*
 * Appends to a buffer kept larger than its count, setting the list up on its first use.
 */
#include "dialogs/LongList.h"

namespace korva {

void suAppendLong(LongList& list, int32_t value)
{
    if (!list.Initialised) {
        list.Initialised = true;
        list.Count = 0;
        list.Items.assign(21, 0);
    } else if (int32_t(list.Items.size()) - 1 < list.Count + 2) {
        // A list of 21 places first grows at Count 19, to 35 places.
        list.Items.resize(size_t(list.Count) + 16, 0);
    }
    list.Items[size_t(list.Count)] = value;
    ++list.Count;
}

} // namespace korva
