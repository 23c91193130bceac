// The records an import run makes from outside rows. Each starts with what a new record of its
// type gets (owner, stamps, defaults, first list entries, today's date or time, the next counter
// numbers) and takes the row's values in the stored form of their fields, each in the place of
// the field's default. What the start holds changes only with the clock's second, so it is
// worked out once a second rather than once a record; the fields' value types once a run.
#pragma once

#include "actions/OutsideDb.h"
#include "store/RecordData.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

class ImportedRecords {
public:
    // Records of the form at formIndex (none: -1) for the acting user; column i of a row goes
    // into the field columnFields[i] (0: nowhere).
    ImportedRecords(int16_t formIndex, std::vector<int32_t> columnFields);

    // Makes record the new record of the row in the folder, not stored yet; its Id is 0 or
    // below when the store could hand out no id. What record held before goes.
    void make(const OutsideRow& row, int32_t folderId, RecordData& record);

private:
    void startAgain(const QString& stamp);

    int16_t m_formIndex;
    int32_t m_formId;
    std::vector<int32_t> m_fields;
    std::vector<int> m_types; // the value type of each column's field
    size_t m_pairedColumns = 0; // the columns with a field
    RecordData m_start; // the initial values of a record made within m_startStamp's second
    QString m_startStamp;
};

} // namespace korva
