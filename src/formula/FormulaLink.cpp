/*
 * Keeps a pointer to the installed FormulaLink, without owning it, and answers with a plain static
 * one while the pointer is null.
 */
#include "formula/FormulaLink.h"

namespace korva {

namespace {

FormulaLink*& installed()
{
    static FormulaLink* link = nullptr;
    return link;
}

} // namespace

const std::vector<int32_t>& FormulaLink::reportRecordIds()
{
    static const std::vector<int32_t> none;
    return none;
}

FormulaLink& formulaLink()
{
    static FormulaLink none;
    FormulaLink* link = installed();
    return link ? *link : none;
}

void setFormulaLink(FormulaLink* link)
{
    installed() = link;
}

} // namespace korva
