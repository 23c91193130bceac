// The quick filters of folders: the rules a user set on the record grid's columns.
#pragma once

#include "common/IntMap.h"

#include <vector>

namespace korva {

struct RuleSet;

// Folder id to the index of its filter in gFolderQuickFilters; -1 (absent) for none.
extern IntMap gRootQueryMap;
// Each filter's first rule is an empty placeholder; its conditions are the rules after it, each
// naming the field of a grid column.
extern std::vector<RuleSet> gFolderQuickFilters;

// Forgets every quick filter.
void clearQuickFilters();

} // namespace korva
