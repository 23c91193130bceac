// Element rules: whether an element shows and whether it may be edited, by its visibility and
// edit rules and the record's access.
#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

// The element's rule named `ruleName` ("visible" or "edit") for the record.
bool frEvalElementRule(const RecordData& record, const QString& elementParams, int16_t elementIndex,
    const QString& ruleName);
// Shows or hides the element's control by its visibility rule; whether it is shown.
bool frApplyElementVisibility(QWidget* window, const RecordData& record, QWidget* control, int16_t elementIndex);
// Whether the element may be edited: the record's access (asked quietly) when `checkRecordAccess`,
// then the element's edit rule.
bool frCanEditElement(const RecordData& record, int16_t formIndex, int16_t elementIndex, bool checkRecordAccess);

} // namespace korva
