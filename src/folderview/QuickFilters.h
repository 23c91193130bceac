// The quick filters of folders: the rules a user set on the record grid's columns.
#pragma once

#include "common/IntMap.h"

#include <vector>

namespace korva {

struct RuleSet;

// Forgets every quick filter.
void clearQuickFilters();

} // namespace korva
