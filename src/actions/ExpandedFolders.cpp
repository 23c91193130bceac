#include "actions/ExpandedFolders.h"

#include <algorithm>

namespace korva {

void pvRememberExpandedFolders(int16_t& count, std::array<int32_t, 33>&)
{
    count = std::min<int16_t>(std::max<int16_t>(count, 0), 32);
}

// Stand-in: the folder tree does not keep its nodes' expansion yet, so there is none to restore.
void pvRestoreTreeExpansion() {}

} // namespace korva
