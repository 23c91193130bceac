// Editing one condition of a rule set: on task-wizard page 10, or, for an older nested rule set,
// in the rule-set editor.
#pragma once

#include "store/RuleSets.h"

#include <cstdint>

namespace korva {

extern Rule gWizardRule;          // the rule wizard page 10 edits
extern int16_t gWizardRuleForm;   // the form index handed to that page
extern int16_t gWizardRuleFlag;   // the caller's flag handed to that page (for the formula editor)
extern bool gRuleEditOk;          // true when the last rule-editing dialog was confirmed

// Lets the user edit the rule and answers it as edited; gRuleEditOk tells whether the dialog
// was confirmed. A nested rule set (field -103) is edited in the rule-set editor and written
// back into the rule's left text, confirmed or not; any other rule goes to wizard page 10 with
// the form index (0-based in gForms) and the flag, and comes back as the page left gWizardRule.
Rule suEditRule(const Rule& rule, int16_t formIndex, int16_t flag);

// Back to program start (tests).
void resetRuleEdit();

} // namespace korva
