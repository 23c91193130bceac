// What the example database shows besides its folders of records: a table view grouped by a
// field, saved queries, and folders that show a chart or a calendar. Each works on the open
// database being written and is stored with the head or the folder it changes.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {
struct Rule;
}

namespace korva::tools {

// A table style of the record type with the given columns (field ids), its rows grouped by
// groupField; its style id, 0 when the head holds no room for it.
int32_t addGroupedTableStyle(int32_t formId, const QString& name, const std::vector<int32_t>& columns, int32_t groupField);

// Shows the folder's records with the table style.
bool useTableStyle(int32_t folderId, int32_t styleId);

// A saved query of the record type over the folder and its sub-folders, keeping the records that
// pass the rules (none keeps every record); its id.
int32_t addSavedQuery(int32_t formId, const QString& name, int32_t folderId, const std::vector<Rule>& rules);

// A folder showing a bar chart of the records: one bar per value of argumentField, its height
// the sum of valueField; records is a record-set text ("10 Q id" for a saved query's result).
int32_t addChartFolder(int32_t parentId, const QString& name, const QString& records, int32_t formId,
    int32_t argumentField, int32_t valueField);

// A folder showing the folder's records of the record type in a month calendar, each on the
// date of dateField under the text of subjectField.
int32_t addCalendarFolder(int32_t parentId, const QString& name, int32_t recordsFolder, int32_t formId,
    int32_t dateField, int32_t subjectField);

} // namespace korva::tools
