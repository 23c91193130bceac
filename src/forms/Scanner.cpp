#include "forms/Scanner.h"

namespace korva {

// Stand-in: no scanner is reached yet; a scan asked for takes no picture.
void scanBegin(int16_t, QWidget*, RecordData&) { }

// Stand-in: no scan is ever running, so there is nothing to take over.
void scanPollScanner() { }

} // namespace korva
