// Which formula fields of an open record use which of its fields, noted while its form is filled,
// so that a change of a field recomputes the formula fields that use it.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

struct RecordData;

struct FieldDependency {
    int32_t FieldId = 0;
    std::vector<int32_t> FormulaFieldIds; // the formula fields that use FieldId
};

// Notes that the formula field uses the field of the record; nothing for a record that is not
// open. False when nothing was noted.
bool noteFieldUse(const RecordData& record, int32_t fieldId, int32_t formulaFieldId);

// The dependencies noted for the open record (empty for one that is not open).
const std::vector<FieldDependency>& fieldDependencies(int32_t recordId);

// The dependencies of one table cell, collected while the table view computes it: set
// gDepRecordId and gDepTargetField to the cell's record and field, gDepCollecting to -1, and read
// gDepText afterwards. Each value read then adds "*" record ":" field "*" for another record, or
// "&" field ":" target "&" for another field of the cell's record, once.
void qeNoteDependency(const RecordData& record, int32_t fieldId);

// Forgets every noted dependency (closing a database).
void clearFieldDependencies();

} // namespace korva
