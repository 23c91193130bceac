// The per-form field caches: ready values built from the elements' parameter strings after the
// forms are loaded and whenever the form designer closes.
#pragma once

#include <cstdint>

namespace korva {

struct ElementDef;

// The record whose edit and visibility rule results the input forms hold; 0 makes them
// evaluate again.

// The field id of the link list of a relation to records of that form.
int32_t linkListFieldId(int32_t linkId, int32_t formId);

// Whether the element holds a value. storedOnly leaves out the elements that only show values
// stored elsewhere (relational lookups, multi-relational grids).
bool neElementHoldsData(const ElementDef& element, bool storedOnly);

// Rebuilds the field caches of every form.
void ieRebuildFieldCache();

} // namespace korva
