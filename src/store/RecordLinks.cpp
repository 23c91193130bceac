// Until relation lists are read from records, no record has links.
#include "store/RecordLinks.h"

namespace korva {

void neGetRelLinks(const RecordData&, int32_t, int32_t& count, std::vector<int32_t>& ids, int32_t, bool)
{
    count = 0;
    ids.clear();
}

} // namespace korva
