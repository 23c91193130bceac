/*
 * Gives out and replaces the SelectionLink that the link slot holds.
 */
#include "query/SelectionLink.h"

#include "common/LinkSlot.h"

namespace korva {

SelectionLink& selectionLink() { return linkSlot<SelectionLink>().get(); }

void setSelectionLink(SelectionLink* link) { linkSlot<SelectionLink>().set(link); }

} // namespace korva
