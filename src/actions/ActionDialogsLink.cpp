/*
 * Keeps a pointer to the installed link without owning it, and answers with a default link while
 * none is installed.
 */
#include "actions/ActionDialogsLink.h"

namespace korva {

namespace {

ActionDialogsLink*& installed()
{
    static ActionDialogsLink* link = nullptr;
    return link;
}

} // namespace

ActionDialogsLink& actionDialogsLink()
{
    static ActionDialogsLink none;
    ActionDialogsLink* link = installed();
    return link ? *link : none;
}

void setActionDialogsLink(ActionDialogsLink* link)
{
    installed() = link;
}

} // namespace korva
