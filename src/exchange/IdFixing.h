// Id fixing after an import from another database: the form, record and folder ids stored in
// imported action lines, formulas, rule sets and record-set texts rewritten to the ids they
// became here.
#pragma once

#include <QString>

namespace korva {

struct RuleSet;

// Empties the formula buffer of the record formulas fixed so far.
void ieFormulaBufferClear();

QString korvaImportRestoreAction(const QString& text);
QString korvaImportRestoreMath(const QString& formula, bool buffered);
void korvaImportRestoreRuleset(RuleSet& ruleSet, bool keepForm);
QString ieFixRecSetFolder(const QString& specification);
QString ieFixSortSpecForm(const QString& specification);

} // namespace korva
