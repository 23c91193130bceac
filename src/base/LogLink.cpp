/*
 * Keeps the installed log link in a shared link slot.
 */
#include "base/LogLink.h"

#include "common/LinkSlot.h"

namespace korva {

LogLink& logLink() { return linkSlot<LogLink>().get(); }

void setLogLink(LogLink* link) { linkSlot<LogLink>().set(link); }

} // namespace korva
