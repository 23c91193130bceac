// The families of commands of the action language; each enters its commands into the table the
// executor dispatches through.
#pragma once

#include "actions/ActionExecutor.h"

#include <QHash>
#include <QString>

namespace korva {

using CommandMap = QHash<QString, ActionCommand>;

// Files, folders on disk, messages, sounds, programs, outside libraries, window messages,
// notifications, scripts and parsers, sharing and FTP, web pages and mail intake.
void addFileCommands(CommandMap& table);
// Variables, record-set variables and user functions.
void addVariableCommands(CommandMap& table);
// Record creation, copy, move and deletion, and the record commands of the menus.
void addRecordCommands(CommandMap& table);
// Field values and changes to the values, form and access of selected records.
void addFieldCommands(CommandMap& table);
// Record selection and navigation, and the elements of the shown form.
void addNavigationCommands(CommandMap& table);
// Folders and layouts, and the folder commands of the menus.
void addFolderCommands(CommandMap& table);
// The database, windows, editors and the dialogs of the menus; record links and attachments.
void addDatabaseCommands(CommandMap& table);
// Printing, reports, export and the special command.
void addOutputCommands(CommandMap& table);

} // namespace korva
