/*
 * Reads and replaces the window layer's link in the slot for its type.
 */
#include "net/NetWindowsLink.h"

#include "common/LinkSlot.h"

namespace korva {

NetWindowsLink& netWindowsLink() { return linkSlot<NetWindowsLink>().get(); }

void setNetWindowsLink(NetWindowsLink* link) { linkSlot<NetWindowsLink>().set(link); }

} // namespace korva
