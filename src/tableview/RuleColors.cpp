// Until table styles hold colour rules, no rule colours a cell.
#include "tableview/RuleColors.h"

namespace korva {

void tsGetRuleColors(const RecordData&, const QString&, int32_t, int32_t& colorA, int32_t& colorB, int32_t& ruleCount)
{
    colorA = -1;
    colorB = -1;
    ruleCount = 0;
}

} // namespace korva
