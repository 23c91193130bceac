// The words that describe one source of a file set.
#pragma once

#include <QString>

#include <array>

namespace korva {

// The fields of one file-set line: 0 the description, 1 the kind ("file", "current_rec",
// "rec_by_id", "recs_by_query"), 2 the value, 3 the file-name mask.
using FileSetFields = std::array<QString, 4>;

// Writes the description of the source into field 0.
void pvDescribeFileSet(FileSetFields& fields);

} // namespace korva
