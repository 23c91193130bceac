// Which formula fields of an open record use which of its fields, noted while its form is filled,
// so that a change of a field recomputes the formula fields that use it.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace korva {

struct RecordData;

struct FieldDependency {
    int32_t FieldId = 0;
    std::vector<int32_t> FormulaFieldIds; // the formula fields that use FieldId
};

// Notes that the formula field uses the field of the record; nothing for a record that is not
// open. False when nothing was noted.
bool qeNoteFieldUse(const RecordData& record, int32_t fieldId, int32_t formulaFieldId);

// The dependencies noted for the open record (empty for one that is not open).
const std::vector<FieldDependency>& qeFieldDependencies(int32_t recordId);

// While gCollectRecordDeps is set, notes that the formula field being computed depends on the
// record (field -2: on the record as a whole).
extern bool gCollectRecordDeps;
void qeNoteDependency(const RecordData& record, int32_t fieldId);
// The (record id, field id) pairs noted since collecting began.
const std::vector<std::pair<int32_t, int32_t>>& qeNotedRecordDependencies();

// Forgets every noted dependency (closing a database).
void qeClearFieldDependencies();

} // namespace korva
