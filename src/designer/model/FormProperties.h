// The form's own section of the property panel: its settings loaded into the panel and stored
// back, and the checking of its name.
#pragma once

#include <QString>

namespace korva {

// Clears `secondColour`: the form has one colour.
void edLoadFormProperties(bool& secondColour);
void edStoreFormProperties();

// A form name as typed is stored only while it is clean (trimmed, not empty, none of the
// characters names may not hold); the typing is ended by edCommitFormName, which cleans the
// box's text, says what it changed, stores it and shows it in the box.
bool edFormNameIsClean(const QString& name);
void edCommitFormName();

} // namespace korva
