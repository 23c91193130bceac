// Each element kind's own section of the property panel: the kind's keys loaded into its frame
// and stored back.
#pragma once

namespace korva {

// Runs after the common part has filled the shared controls.
void edLoadKindProperties();
// Runs after the common keys are written.
void edStoreKindProperties();

} // namespace korva
