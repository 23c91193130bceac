/*
 * Keeps one installed link that it does not own, with a shared do-nothing link as fallback.
 */
#include "store/FormulaLink.h"

namespace korva {

namespace {

FormulaLink* installedFormulas = nullptr;

} // namespace

FormulaLink& formulaLink()
{
    static FormulaLink none;
    return installedFormulas ? *installedFormulas : none;
}

void setFormulaLink(FormulaLink* link) { installedFormulas = link; }

} // namespace korva
