/*
 * Holds the one installed link pointer, which the installer still owns; while it is null, callers
 * get a static default object.
 */
#include "actions/RecordViewsLink.h"

namespace korva {

namespace {

RecordViewsLink*& installed()
{
    static RecordViewsLink* link = nullptr;
    return link;
}

} // namespace

RecordViewsLink& recordViewsLink()
{
    static RecordViewsLink none;
    RecordViewsLink* link = installed();
    return link ? *link : none;
}

void setRecordViewsLink(RecordViewsLink* link)
{
    installed() = link;
}

} // namespace korva
