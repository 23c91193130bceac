/*
 * Reaches the display link through one slot shared by getter and setter.
 */
#include "base/DisplayLink.h"

#include "common/LinkSlot.h"

namespace korva {

DisplayLink& displayLink() { return linkSlot<DisplayLink>().get(); }

void setDisplayLink(DisplayLink* link) { linkSlot<DisplayLink>().set(link); }

} // namespace korva
