#include "forms/SimpleElements.h"

namespace korva {

// Stand-in: typed text is not stored yet.
void elsMultiTextChanged(QWidget*, RecordData&, int16_t) {}

// Stand-in: there is no pending change to spread yet.
void elsCommitMultiText(QWidget*, RecordData&, int16_t, int16_t) {}

} // namespace korva
