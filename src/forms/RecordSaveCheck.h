// What must hold before a record shown on a form is saved: pending edits committed, mandatory
// and unique values, the form's confirm action.
#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

// Whether the record may be saved.
bool frCheckRecordBeforeSave(QWidget* window, RecordData& record);
// False when the form's confirm action refused; `isOk` is "1" for saving, "0" for cancelling.
bool frRunOnConfirm(RecordData& record, QWidget* window, const QString& isOk);
// -1 when the form has no add action (the caller adds the record itself), 0 when the action ran
// instead; `type` is "menu" or "list".
int16_t frRunOnAdd(int16_t formIndex, const QString& type);
// Commits the pending edits of the window's text and multi-line text elements.
void frCommitTextElements(QWidget* window, RecordData& record);

} // namespace korva
