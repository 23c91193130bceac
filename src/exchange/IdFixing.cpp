#include "exchange/IdFixing.h"

#include "query/RuleSets.h"

namespace korva {

// Stand-in: there is no formula buffer yet.
void ieFormulaBufferClear() {}

// Stand-in: the action line is kept as it is.
QString korvaImportRestoreAction(const QString& text) { return text; }

// Stand-in: the formula is kept as it is.
QString korvaImportRestoreMath(const QString& formula, bool) { return formula; }

// Stand-in: the rule set is kept as it is.
void korvaImportRestoreRuleset(RuleSet&, bool) {}

// Stand-in: the specification is kept as it is.
QString ieFixRecSetFolder(const QString& specification) { return specification; }

// Stand-in: the specification is kept as it is.
QString ieFixSortSpecForm(const QString& specification) { return specification; }

} // namespace korva
