// Running a text output: a template expanded over records into a file, files or the clipboard.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

struct RecordData;
struct TextOutput;
struct VarStore;

// Runs the template over the first count records into path, as its kind says, with the
// variables; test shows sample values. The result is opened unless the settings say "noopen".
void ieRunTextOutput(const QString& path, std::vector<RecordData>& records, int32_t count, TextOutput& output,
    const VarStore& vars, bool test);

} // namespace korva
