#include "folderview/QuickFilters.h"

#include "query/RuleSets.h"

namespace korva {

IntMap gRootQueryMap;
std::vector<RuleSet> gFolderQuickFilters;

void clearQuickFilters()
{
    txIntMapClear(gRootQueryMap);
    gFolderQuickFilters.clear();
}

} // namespace korva
