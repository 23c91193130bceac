// Spell checking of a text control against the dictionary of the program's language and the
// user's own additions.
#pragma once

class QWidget;

namespace korva {

// Checks the spelling of the text box or rich-text box; corrections are written into the
// control (whose change event stores them).
void checkSpelling(QWidget* control);

} // namespace korva
