#include "formula/FormulaHostLink.h"

namespace korva {

namespace {

FormulaHostLink*& installed()
{
    static FormulaHostLink* link = nullptr;
    return link;
}

} // namespace

const std::vector<int32_t>& FormulaHostLink::reportRecordIds()
{
    static const std::vector<int32_t> none;
    return none;
}

FormulaHostLink& formulaHostLink()
{
    static FormulaHostLink none;
    FormulaHostLink* link = installed();
    return link ? *link : none;
}

void setFormulaHostLink(FormulaHostLink* link)
{
    installed() = link;
}

} // namespace korva
