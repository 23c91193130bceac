// The import of record types (forms) from another database of ours, and the map of the source's
// form ids to the equal forms here.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Rebuilds gImportFormIdMap: every source form is paired with the form here of the same
// signature (the last in table order when several have it). False, with the map empty, when the
// source cannot be opened.
bool ieFormIdMapBuild(const QString& sourcePath);

// Imports one form of the source: formId -1 lets the user choose. With mergeAllowed, a form here
// with the same id is offered for merging (the user may add the import as a new form instead, and
// a field whose values cannot be carried over adds it anyway); silent merges without asking. An
// added form keeps its id when no form here has it, takes copies of its table styles, and the id
// map is built again. The ids of the user groups its fields name are translated by the groups'
// names. Everything is written at once or not at all. True only when the form was added as a new
// form; a merge, a cancellation or a failure answers False.
bool ieImportForm(const QString& sourcePath, int32_t formId, bool mergeAllowed, bool silent, bool noRedraw,
    bool takeTextOutputs);

} // namespace korva
