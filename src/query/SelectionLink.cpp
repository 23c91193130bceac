#include "query/SelectionLink.h"

namespace korva {

namespace {

SelectionLink*& installed()
{
    static SelectionLink* link = nullptr;
    return link;
}

} // namespace

SelectionLink& selectionLink()
{
    static SelectionLink none;
    SelectionLink* link = installed();
    return link ? *link : none;
}

void setSelectionLink(SelectionLink* link)
{
    installed() = link;
}

} // namespace korva
