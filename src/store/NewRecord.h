// Adding records: creating the record element, filling a new record's initial values (owner,
// stamps, form defaults, first list entries, today, counters, values handed in) and adding it
// to a folder.
#pragma once

#include "store/RecordData.h"

#include <QString>

#include <cstdint>

namespace korva {

struct FolderInfo;

// False at the start of qeNewRecord, true once it has produced a record.
// Set by the record window when the user cancels a new record.

// A new record element of the form: its id (0 when the engine could not make one), that form,
// no values, Changed. The element holds a placeholder until the record is stored.
RecordData qeCreateRecord(int32_t formId);

// Fills the new record's initial values for the acting user (index in gUsers): the form's
// defaults, owner, creation and change stamps, first list entries, today's date or time, the
// values of the initial values text ("el" + element id -> encoded value) and, when that text
// is empty, the counters.
void qeInitNewRecord(RecordData& record, int32_t formId, const QString& initialValues, int32_t userIndex);

// Gives every ID element of the form at the index its next number.
void qeAssignCounters(RecordData& record, int16_t formIndex);

// A folder that holds no record yet takes the first table style of the form, unless the style
// it names already shows that form. Nothing is stored.
void qeChooseTableStyle(FolderInfo& folder, int32_t formId);

// Adds a record of the form to the folder for the acting user (index in gUsers). quiet shows
// no message but the main folder's refusal and does not show the record; doNotShow leaves the
// main window alone; throughWindow lets the user fill the record in the record window, which
// may cancel it. An empty record (Id 0) when refused or cancelled; Id -1 when a sharing server
// made none.
RecordData qeNewRecord(int32_t folderId, int32_t formId, int32_t userIndex, bool quiet, bool doNotShow,
    const QString& initialValues, bool throughWindow);

} // namespace korva
