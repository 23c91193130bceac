// The databases a new user finds in the per-user data folder: the example and the demo
// inventory, and the templates file of record types, written through the store's own routines.
// Also a large inventory of generated items, for measurements.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace korva::tools {

// Text, Number and Date are one-line boxes, Notes a box of several lines, Flag a check box that
// is its own caption, Choice a drop-down list of the choices.
enum class FieldKind { Text, Number, Notes, Date, Flag, Choice };

struct FieldSpec {
    const char* name;
    FieldKind kind;
    const char* choices = nullptr; // a Choice's entries, separated by "|"
};

struct RecordTypeSpec {
    const char* name;
    std::vector<FieldSpec> fields;
};

// Gives the open new database these record types, the first in place of its blank one, each
// field a caption and a box (a check box is its own caption); answers their form ids in the
// same order.
std::vector<int32_t> defineRecordTypes(const std::vector<RecordTypeSpec>& types);

// A new folder at the end of the parent's sub-folders; its id.
int32_t addFolder(int32_t parentId, const QString& name);

// Appends records of the form to the folder, one per row, each value to the field of its
// position, as one transaction. False when the store refused.
bool addRecords(int32_t folderId, int32_t formId, const std::vector<QStringList>& rows);

bool writeExampleDatabase(const QString& target);
bool writeDemoDatabase(const QString& target);
// Items in groups of 100 folders under the first folder, recordsPerFolder in each folder.
bool writeLargeDatabase(const QString& target, int32_t folders, int32_t recordsPerFolder);

} // namespace korva::tools
