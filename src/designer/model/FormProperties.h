// The form's own section of the property panel: its settings loaded into the panel and stored
// back.
#pragma once

namespace korva {

void edLoadFormProperties();
void edStoreFormProperties();

} // namespace korva
