// The action language's launchers of database tools: outside-database import and export, the
// database properties and the user-toolbar editor.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The outside-database dialog in import mode; needs local mode and right 1. Answers the number
// of records imported.
int32_t pvImportOutsideDb(const QString& defaultDbFile, int32_t presetId, bool showDialog);
// The outside-database dialog in export mode; needs right 1. Answers the number exported.
int32_t pvExportOutsideDb(const QString& defaultDbFile, int32_t presetId, bool showDialog);
// The database-properties dialog at the page; needs full rights and local mode.
void pvShowDatabaseProps(int16_t page);
// The user-toolbar editor for the toolbar and button; needs right 30 and full rights.
void pvEditToolbar(int16_t toolbar, int16_t button);

} // namespace korva
