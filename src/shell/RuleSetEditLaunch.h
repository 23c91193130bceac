// Editing a rule set in the rule-set editor, through its text form.
#pragma once

#include <QString>

#include <functional>

namespace korva {

struct RuleSet;

// The window of the rule-set editor: it edits the set's text form in place and answers true
// when the user confirmed it.
using RuleSetEditorWindow = std::function<bool(QString& ruleSetText)>;

// The editor window installs itself here; while none is installed every edit counts as
// cancelled.
void setRuleSetEditorWindow(RuleSetEditorWindow window);

// Lets the user edit the set. True when the editor was confirmed: the set is then replaced by
// the set read from the edited text. Cancelled, with no editor, or with an edited text that
// does not hold a whole set (logged), the set stays as it was and the answer is false.
bool suEditRuleSet(RuleSet& set);

} // namespace korva
