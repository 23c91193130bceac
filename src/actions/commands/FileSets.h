// File sets: collecting the files a file-set text names into a list of paths.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace korva {

struct RecordData;
struct VarStore;

// A collection stops once the list holds this many paths.
inline constexpr int16_t fileSetMaxFiles = 1000;

// Appends the paths of the set's files to paths (count is the number already there, and grows
// with it), entry by entry in the order of the text.
void ieCollectFileSet(const QString& fileSet, RecordData& record, int16_t& count, QStringList& paths, VarStore& vars);

// Writes a "fileset" built from the older attachment keys when the settings hold none.
void ieConvertMailAttachSettings(QString& settings);

} // namespace korva
