// The File menu's commands that decide something before they open another window: sharing,
// importing through a parser, the recent databases and the first database-options item.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Stops network work when the database is served or opened from a server (a server asks first
// when clients are connected); otherwise opens the task wizard at its sharing page.
void shareOrStopSharing();
// The task wizard at a page, with the tag it gets.
void openWizardPage(int16_t page, const QString& tag = {});
// Synchronising with another database of the program: local mode and right 1, then the wizard.
void synchronizeWithDatabase();
// The parsers of the open database whose source type is t.
int32_t parserCountOfType(int16_t sourceType);
// Import through a parser of the source type (1 to 4). With none of that type, the parser
// editor opens for the type when the Designer menu offers it (parserEditorOffered), else the
// choice list, which offers to create one. A chosen parser runs on the current record.
void importThroughParser(int16_t sourceType, bool parserEditorOffered);
// Opens entry i of the recent-files list (a file or a server address).
void openRecentDatabase(int16_t index);
// The first item of the database-options menu: the password change when its caption is that
// of the password change, else the database properties.
void databasePropertiesOrPassword(const QString& caption);

} // namespace korva
