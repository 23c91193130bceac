// The preview of a text-output template: a test run over sample records into the run's
// temporary folder.
#pragma once

#include <QString>

namespace korva {

struct TextOutput;

// "preview." and the template's extension, in the run's temporary folder. The extension is the
// template's own setting, so it keeps no separators or control characters: the preview never
// leaves that folder.
QString textOutputPreviewPath(const TextOutput& output);

// Runs the template in test mode over five sample records of its record type (ids 1 to 5, no
// values) with no variables.
void previewTextOutput(TextOutput& output, int32_t formId);

} // namespace korva
