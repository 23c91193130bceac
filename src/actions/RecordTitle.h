// The title of a record, as lists, menus, messages and the record bar name it.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct RecordData;

// The display text of the form's title field when the form has that element, else the form's
// "title_tf" text formula expanded for the record; "" when the form has neither.
QString frRecordTitle(const RecordData& record);
// The title of the record with that id; "" when it is missing or not visible (gTitleLookupFound
// says which).
QString frRecordTitleById(int32_t recordId);

} // namespace korva
