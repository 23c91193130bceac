// The import of record types (forms) from another database of ours, and the map of the source's
// form ids to the equal forms here.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Rebuilds gImportFormIdMap from the source's forms whose signatures equal forms here. False
// (map empty) when the source cannot be opened.
bool ieFormIdMapBuild(const QString& sourcePath);
// formId -1 lets the user choose. True only when the form was added as a new form.
bool ieImportForm(const QString& sourcePath, int32_t formId, bool mergeAllowed, bool silent, bool noRedraw,
    bool takeTextOutputs);

} // namespace korva
