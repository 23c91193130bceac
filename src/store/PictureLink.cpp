/*
 * Keeps one pointer to the installed link, which it does not own, with a do-nothing default for
 * null.
 */
#include "store/PictureLink.h"

namespace korva {

namespace {

PictureLink*& installed()
{
    static PictureLink* link = nullptr;
    return link;
}

} // namespace

PictureLink& pictureLink()
{
    static PictureLink none;
    PictureLink* link = installed();
    return link ? *link : none;
}

void setPictureLink(PictureLink* link)
{
    installed() = link;
}

} // namespace korva
