// Copying a record type of the templates database into the open database.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Adds a copy of the record type with the id in the database file at path as the last record
// type of the open database, with a new id and with its table styles; asks whether to keep its
// text outputs when it has any. The forms and the head are saved as one transaction. Answers the
// new record type's index in gForms, or -1 when nothing was added (the reason was shown: the
// file cannot be opened, holds no such record type, the table is full or the save failed).
int32_t wzImportTemplateForm(const QString& path, int32_t templateId);

} // namespace korva
