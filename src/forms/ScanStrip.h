// The main window's scan strip, shown while pages are taken from a scanner.
#pragma once

namespace korva {

// Asks whether to stop taking pages; Yes hides the strip, so the scanner's pages are no longer
// taken (the scanner itself is not told).
void scanAskCancel();

} // namespace korva
