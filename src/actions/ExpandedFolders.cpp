/*
 * Passes both calls on to the record views link and keeps no state itself.
 */
#include "actions/ExpandedFolders.h"

#include "actions/RecordViewsLink.h"

namespace korva {

void pvRememberExpandedFolders(int16_t& count, std::array<int32_t, 33>& ids)
{
    recordViewsLink().rememberExpandedFolders(count, ids);
}

void pvRestoreExpandedFolders()
{
    recordViewsLink().restoreExpandedFolders();
}

} // namespace korva
