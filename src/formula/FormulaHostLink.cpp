/*
 * Gives access to the installed FormulaHostLink through a link slot and supplies the empty default
 * list of report records.
 */
#include "formula/FormulaHostLink.h"

#include "common/LinkSlot.h"

namespace korva {

const std::vector<int32_t>& FormulaHostLink::reportRecordIds()
{
    static const std::vector<int32_t> none;
    return none;
}

FormulaHostLink& formulaHostLink() { return linkSlot<FormulaHostLink>().get(); }

void setFormulaHostLink(FormulaHostLink* link) { linkSlot<FormulaHostLink>().set(link); }

} // namespace korva
