// Records linked to a record through a multi-relational element.
#pragma once

#include <cstdint>
#include <vector>

namespace korva {

struct RecordData;

// The ids of the records linked to the record through the link, restricted to the form; ids
// the user may not see are dropped unless keepHidden.
void neGetRelLinks(const RecordData& record, int32_t formId, int32_t& count, std::vector<int32_t>& ids,
    int32_t linkId, bool keepHidden);

} // namespace korva
