// The families of commands of the action language that the core runs; each enters its commands
// into the table the executor dispatches through. The commands that are window work are entered
// by the window layer at start-up.
#pragma once

#include "actions/ActionExecutor.h"

#include <QHash>
#include <QString>

namespace korva {

using CommandMap = QHash<QString, ActionCommand>;

// Files, folders on disk, messages, sounds, programs, outside libraries, window messages,
// notifications, scripts and parsers, sharing and FTP, web pages.
void addFileCommands(CommandMap& table);
// Variables, record-set variables and user functions.
void addVariableCommands(CommandMap& table);
// Record creation, copy, move and deletion, and the record commands of the menus.
void addRecordCommands(CommandMap& table);
// Field values and changes to the values, form and access of selected records.
void addFieldCommands(CommandMap& table);
// Folders, and the folder commands of the menus.
void addFolderCommands(CommandMap& table);
// The backup of the database; record links and attachments.
void addDatabaseCommands(CommandMap& table);
// Exchanges with outside databases, the special command and committing the record.
void addOutputCommands(CommandMap& table);

} // namespace korva
