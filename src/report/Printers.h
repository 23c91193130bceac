// Whether anything can be printed on this computer.
#pragma once

namespace korva {

// True when the system knows at least one printer.
bool repPrinterAvailable();

} // namespace korva
