/*
 * Keeps one installed link, which it does not own, and answers with a shared do-nothing link
 * otherwise.
 */
#include "store/DeviceLink.h"

namespace korva {

namespace {

DeviceLink*& installed()
{
    static DeviceLink* link = nullptr;
    return link;
}

} // namespace

DeviceLink& deviceLink()
{
    static DeviceLink none;
    DeviceLink* link = installed();
    return link ? *link : none;
}

void setDeviceLink(DeviceLink* link)
{
    installed() = link;
}

} // namespace korva
