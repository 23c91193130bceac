// What must hold before a record shown on a form is saved: pending edits committed, mandatory
// and unique values, the form's confirm action; and the form's action that adds its records.
#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

// Whether the record may be saved: every element's "sys_unique" and "sys_mandatory" rule holds.
// The first element in element order that fails is reported, and when the window shows the
// record the focus goes to its control. An optional mandatory value that is missing only warns.
bool frCheckRecordBeforeSave(QWidget* window, RecordData& record);
// False when the form's confirm action refused; `isOk` is "1" for saving, "0" for cancelling.
bool frRunOnConfirm(RecordData& record, QWidget* window, const QString& isOk);
// -1 when the form has no add action (the caller adds the record itself), 0 when the action ran
// instead; `type` is "menu" or "list".
int16_t frRunOnAdd(int16_t formIndex, const QString& type);
// Commits the pending edits of the window's text and multi-line text elements, when the window
// shows the record.
void frCommitTextElements(QWidget* window, RecordData& record);

} // namespace korva
