// The defaults every new object of the store starts from: forms, elements, sheets, folders,
// records, saved queries, the default toolbar button and the head of a new database. Only
// the in-memory records are filled; the callers store them.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct DbHead;
struct FolderInfo;
struct FormDef;
struct RecordData;
struct ToolbarButton;

// The form at the 0-based index: one sheet "Sheet A" and one text field, its title field.
void neInitNewForm(int32_t formIndex);
// Element c (0-based) of the form at the index, of that kind, taking the form's next element
// id; the first three value elements are ticked for the table.
void neInitElement(int32_t formIndex, int16_t elementIndex, int16_t kind);
// A sheet taking the form's next sheet id; the caller sizes the list and raises the count.
void neInitSheet(FormDef& form, int16_t sheetIndex);
// A folder under the main folder owned by the user (index in gUsers, as text), taking the
// head's next folder serial.
void neInitFolder(FolderInfo& folder, const QString& userIndex);
// An empty Recycle Bin under the main folder, with its own name and icon.
void neInitRecycleBin(FolderInfo& folder, int32_t id, const QString& userIndex);
RecordData& neInitRecord(RecordData& record);
// Saved query k for the form, with a new empty rule set; the caller raises the count.
void neInitSavedQuery(DbHead& head, int16_t k, int32_t formId);
// A database without saved queries gets its first one, over all records of the form and named
// for what it shows; nothing changes when one exists.
void neAddFirstSavedQuery(int32_t formId);
void neInitDefaultButton(ToolbarButton& button);
void neInitHead(DbHead& head);

} // namespace korva
