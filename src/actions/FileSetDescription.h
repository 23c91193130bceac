// File sets: the sources of files an operation takes, one entry per line, and their words.
#pragma once

#include <QString>

#include <array>

namespace korva {

// The fields of one file-set entry: 0 the description, 1 the kind ("file", "current_rec",
// "rec_by_id", "recs_by_query"), 2 the value, 3 the file-name mask ("*" for every file).
using FileSetFields = std::array<QString, 4>;

// What separates the fields of an entry: 90 blanks and ">".
QString fileSetFieldSeparator();

// The fields of one entry (one line of a file set); fields the entry lacks are empty.
FileSetFields fileSetFields(const QString& entry);

// Writes the description of the source into field 0: the source in words, after the mask
// ("Mask '*.pdf', ...") unless the mask takes every file. A kind not known keeps field 0.
void pvDescribeFileSet(FileSetFields& fields);

} // namespace korva
