/*
 * Reaches the edition link through one slot shared by getter and setter.
 */
#include "base/EditionLink.h"

#include "common/LinkSlot.h"

namespace korva {

EditionLink& editionLink() { return linkSlot<EditionLink>().get(); }

void setEditionLink(EditionLink* link) { linkSlot<EditionLink>().set(link); }

} // namespace korva
