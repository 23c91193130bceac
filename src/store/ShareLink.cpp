/*
 * Keeps a pointer to the installed sharing link, or answers with one shared default object.
 */
#include "store/ShareLink.h"

namespace korva {

namespace {

ShareLink* installedSharing = nullptr;

} // namespace

ShareLink& shareLink()
{
    static ShareLink none;
    return installedSharing ? *installedSharing : none;
}

void setShareLink(ShareLink* link) { installedSharing = link; }

} // namespace korva
