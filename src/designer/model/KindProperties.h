// Each element kind's own section of the property panel: the kind's keys loaded into its frame
// and stored back, and what the kind changes in the shared controls, groups and action rows.
#pragma once

namespace korva {

// Runs after the common part has filled the shared controls and the action rows, for the
// element the panel shows. secondColour comes in set; it is cleared for the kinds that show no
// fore colour box.
void edLoadKindProperties(bool& secondColour);
// Runs after the common keys are written: writes the kind's keys from its frame.
void edStoreKindProperties();

} // namespace korva
