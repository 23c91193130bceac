// The read-only states of a form's element controls, by part and by element.
#pragma once

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

// Sets the read-only state of the part's elements, once per part and record: on a record the user
// may change (access level 2 or more) an element is read-only when its edit rule forbids it; on
// any other record every element is, except buttons, which follow their edit rule. An access
// level of -1 is replaced by the record's level.
void frApplyPartEditStates(QWidget* window, const RecordData& record, int16_t part, int16_t& accessLevel);
// Makes one element's control read-only or editable, as its kind allows. A text field showing a
// formula common to all records is always read-only.
void frSetElementReadOnly(QWidget* window, const RecordData& record, int16_t elementIndex, bool readOnly);

} // namespace korva
