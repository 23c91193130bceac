#include "report/Printers.h"

#include <QPrinterInfo>

namespace korva {

bool repPrinterAvailable() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

} // namespace korva
