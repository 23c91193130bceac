#include "folderview/QuickFilters.h"

#include "store/RuleSets.h"

namespace korva {

IntMap gRootQueryMap;
std::vector<RuleSet> gFolderQuickFilters;

void clearQuickFilters()
{
    txIntMapClear(gRootQueryMap);
    gFolderQuickFilters.clear();
}

} // namespace korva
