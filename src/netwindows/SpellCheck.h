// Spell checking of a text control against the dictionary of the program's language and the
// user's own words, asking the user about each unknown word with the spelling dialog.
#pragma once

class QWidget;

namespace korva {

// Checks the spelling of the text box or rich-text box; corrections are written into the
// control (whose change event stores them). The first check loads the dictionaries, making the
// user's dictionary file from the program's seed for the language (or empty) when it is missing.
void checkSpelling(QWidget* control);

// Writes the user's words to their dictionary file when the checker was loaded. Each added word
// is written at once as well, so no addition waits for the program's end.
void saveTahSpell();

// Forgets the checker and the words skipped everywhere (the monitor window unloads); the next
// check loads the dictionaries again.
void resetSpellCheck();

} // namespace korva
