// Running a text output: a template expanded over records into a file, a file per record with
// an index page, documents, the clipboard or mails.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace korva {

struct RecordData;
struct TextOutput;
struct VarStore;

// Runs the template over the first count records into path, as its kind says, with the
// variables; test shows sample values. A file result is opened unless the settings say
// "noopen". Paths built from record values stay inside the folder the path names.
void ieRunTextOutput(const QString& path, std::vector<RecordData>& records, int32_t count, TextOutput& output,
    const VarStore& vars, bool test);

// Appends the files of the template's file set (older attachment settings converted first)
// for the record to a mail's attachment list.
void ieAddFileSetAttachments(
    RecordData& record, QString& settings, int16_t& count, QStringList& paths, VarStore& vars);

} // namespace korva
