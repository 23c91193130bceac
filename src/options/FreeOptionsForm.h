// Taking a settings dialog that is not shown, for a page that opens its mode directly.
#pragma once

#include <cstdint>

namespace korva {

class OptionsForm;

// The first settings dialog not shown, loaded; nullptr, after a beep and the message, when all
// are shown.
OptionsForm* takeFreeOptionsForm();

// Sets the dialog up for the mode directly, as a new text in its activation box would.
void initOptionsMode(OptionsForm& window, int16_t mode);

} // namespace korva
