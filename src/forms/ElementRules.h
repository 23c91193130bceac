// Element rules: whether an element shows and whether it may be edited, by its visibility and
// edit rules and the record's access.
#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

// The element's rule named `ruleName` ("visible" or "edit") for the record. Its "_i" parameter
// chooses the kind: 0 (or none) always, 1 never, 2 the rule set in "_rule" holds for the record,
// 3 the logged-in user's group is one of the ids in "_groups"; other kinds never hold. Rule sets
// are prepared once per element and record.
bool frEvalElementRule(
    const RecordData& record, const QString& elementParams, int16_t elementIndex, const QString& ruleName);
// Shows or hides the element's control: shown when it lies on the window's part (or on all parts)
// and, except in the designer, its visibility rule holds. Whether it is shown.
bool frApplyElementVisibility(
    QWidget* window, const RecordData& record, QWidget* control, int16_t elementIndex);
// Whether the element may be edited: the record's access (asked quietly) when `checkRecordAccess`,
// then the element's edit rule.
bool frCanEditElement(
    const RecordData& record, int16_t formIndex, int16_t elementIndex, bool checkRecordAccess);

// Forgets the prepared rules and the hidden grids.
void resetElementRules();
// Forgets the rule sets prepared for the record last shown: the next database's record of that
// id is another record, its elements' rules other rules.
void forgetPreparedRules();

} // namespace korva
