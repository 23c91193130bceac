// Editing a rule set in the rule-set editor, through its text form.
#pragma once

#include <QString>

#include <functional>

namespace korva {

struct RuleSet;

// The window of the rule-set editor: it edits the set's text form in place and answers true
// when the user confirmed it.
using RuleSetEditorWindow = std::function<bool(QString& ruleSetText)>;

// Tests put a window of their own in place of the settings dialog's rule-set page here; empty:
// the page.
void setRuleSetEditorWindow(RuleSetEditorWindow window);

// Lets the user edit the set on the settings dialog's rule-set page. True when it was
// confirmed: the set is then replaced by the set read from the edited text. Cancelled, or with
// an edited text that does not hold a whole set (logged), the set stays as it was and the
// answer is false.
bool suEditRuleSet(RuleSet& set);

// Reads the stored text of a set that an editor is about to show. A text cut short (the set
// holds only the rules before the damage) is said once; the answer is then false, and the
// caller keeps the stored text unless the user confirms the edit.
bool suRuleSetToEdit(RuleSet& set, const QString& text, bool nested);

} // namespace korva
