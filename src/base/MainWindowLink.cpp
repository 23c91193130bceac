/*
 * Holds a plain pointer to the installed link, which it does not own, and answers with a
 * do-nothing link while it is null.
 */
#include "base/MainWindowLink.h"

namespace korva {

namespace {

MainWindowLink*& installed()
{
    static MainWindowLink* link = nullptr;
    return link;
}

} // namespace

MainWindowLink& mainWindowLink()
{
    static MainWindowLink none;
    MainWindowLink* link = installed();
    return link ? *link : none;
}

void setMainWindowLink(MainWindowLink* link)
{
    installed() = link;
}

} // namespace korva
