// The main window's translated texts.
#pragma once

#include <QString>

#include <array>

namespace korva {

// Puts the language texts into every menu item, label and button of the main window.
void suSetCaptions();
// Sets the date input's texts; an empty title becomes the standard one, which the caller's
// variable then holds.
void suSetInputHelperTexts(QString& title);

} // namespace korva
