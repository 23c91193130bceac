/*
 * Hands out the installed link, which it does not own, or a do-nothing default when null.
 */
#include "store/PrinterLink.h"

namespace korva {

namespace {

PrinterLink* installedPrinter = nullptr;

} // namespace

PrinterLink& printerLink()
{
    static PrinterLink none;
    return installedPrinter ? *installedPrinter : none;
}

void setPrinterLink(PrinterLink* link) { installedPrinter = link; }

} // namespace korva
