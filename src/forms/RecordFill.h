// Showing a record on a host window whose form is built: part by part, each part's values once
// per record, each field in its element's control.
#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

void frFillWindow(QWidget* window, RecordData& record);
// Applies the visibility rules to the part's elements; previousPart -1 when none was shown.
void frApplyPartVisibility(QWidget* window, RecordData& record, int16_t part, int16_t previousPart);
// Shows the values of the part's elements, once per part and record.
void frFillPartValues(QWidget* window, RecordData& record, int16_t part);
// Shows one field in its element's control. For a combo: the text of the item selected after;
// "" for every other kind.
QString frShowFieldValue(QWidget* window, RecordData& record, int16_t formIndex, int32_t fieldId);
// Loads the stored file that the value describes as the control's picture.
void frLoadPictureValue(QWidget* control, const QString& value);

} // namespace korva
