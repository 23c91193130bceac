#include "forms/TextElements.h"

namespace korva {

int16_t gLastTextKey = 0;

// Stand-in: typed text is not stored yet.
void elsTextChanged(QWidget*, RecordData&, int16_t, int16_t) {}

// Stand-in: every text matches.
bool elsTextMatchesFormat(ui::TextBox*, int16_t, int16_t) { return true; }

// Stand-in: no value editor opens yet.
void elsEditTextValue(QWidget*, RecordData&, int16_t, int16_t, bool&) {}

// Stand-in: focus changes do nothing yet.
void elsTextGotFocus(QWidget*, RecordData&, int16_t, int16_t) {}

// Stand-in: focus changes do nothing yet.
void elsTextLostFocus(QWidget*, RecordData&, int16_t, int16_t) {}

// Stand-in: the key is only remembered.
void elsTextKeyPress(QWidget*, RecordData&, int16_t, int keyCode) { gLastTextKey = int16_t(keyCode); }

// Stand-in: there is no pending change to spread yet.
void elsCommitText(QWidget*, RecordData&, int16_t, int16_t) {}

} // namespace korva
