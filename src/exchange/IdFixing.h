// Id fixing after an import from another database: the form, record and folder ids stored in
// imported action lines, formulas, rule sets and record-set texts rewritten to the ids they
// became here.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct RuleSet;

// Empties the session's formula buffer (the record formulas converted so far).
void ieFormulaBufferClear();

// An action line with the ids of its parameters rewritten by the types the action catalogue
// gives them; a script has its action lines and conditions rewritten line by line. A text that
// is no action line, and a script that cannot be read, come back unchanged.
QString korvaImportRestoreAction(const QString& text);
// A stored formula value with the form, folder and record ids of its function arguments
// rewritten. buffered: a formula met before in this session is answered from the buffer.
// formIndex: the form whose fields the formula names (-1 none: a formula naming fields then
// cannot be converted and keeps its ids).
QString korvaImportRestoreMath(const QString& formula, bool buffered, int16_t formIndex = -1);
// The rule set's form (unless keepForm) and the formulas of its rules rewritten.
void korvaImportRestoreRuleset(RuleSet& ruleSet, bool keepForm);
// A record-set specification of a folder's records ("9 F " and the folder id) naming the folder
// here; other kinds come back unchanged.
QString ieFixRecSetFolder(const QString& specification);
// A sort specification naming the form here; a bare form id gets that form's main field.
QString ieFixSortSpecForm(const QString& specification);

} // namespace korva
