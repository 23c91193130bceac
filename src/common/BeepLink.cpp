/*
 * Reads and sets the BeepLink through one shared linkSlot.
 */
#include "common/BeepLink.h"

#include "common/LinkSlot.h"

namespace korva {

BeepLink& beepLink() { return linkSlot<BeepLink>().get(); }

void setBeepLink(BeepLink* link) { linkSlot<BeepLink>().set(link); }

} // namespace korva
