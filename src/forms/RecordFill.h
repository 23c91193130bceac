// Showing a record on a host window whose form is built: part by part, each part's values once
// per record, each field in its element's control.
#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

// Shows the record on the window: the first part that can be shown for it when the window's part
// cannot, its elements shown or hidden by their rules, their values, the access state and the
// edit states; then the record's menus and, on the main window, the record bar and count.
void frFillWindow(QWidget* window, RecordData& record);
// Applies the visibility rules to the part's elements (and those on all parts); the elements of
// the previous part (-1 when none) are hidden first.
void frApplyPartVisibility(QWidget* window, const RecordData& record, int16_t part, int16_t previousPart);
// Shows the values of the part's elements (and those on all parts), once per part and record.
void frFillPartValues(QWidget* window, RecordData& record, int16_t part);
// Shows one field in its element's control, when the window shows that record. For a combo: the
// text of the item selected after; "" for every other kind.
QString frShowFieldValue(QWidget* window, RecordData& record, int16_t formIndex, int32_t fieldId);
// Loads the stored file that the value describes as the control's picture. A file that is not a
// readable picture is reported and leaves the picture as it was.
void frLoadPictureValue(QWidget* control, const QString& value);

} // namespace korva
