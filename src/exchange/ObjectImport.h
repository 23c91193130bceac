// The import of single objects from another database of ours: a text output, a query, a parser,
// a timer, a user function or an outside-database preset. An id of -1 lets the user choose.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

bool ieImportTextOutput(const QString& sourcePath);
bool ieImportQuery(const QString& sourcePath);
bool ieImportParser(const QString& sourcePath, int32_t& parserId);
bool ieImportTimer(const QString& sourcePath, int32_t& timerId);
bool ieImportUserFunction(const QString& sourcePath, int32_t& userFuncId);
// importPresets: True for import presets, False for export presets.
bool ieImportImExPreset(const QString& sourcePath, bool importPresets);

} // namespace korva
