// Commands on the folder the main window shows: renaming, cloning, deleting and sorting.
#pragma once

#include <QString>

namespace korva {

// The right to move folders, by dragging or into the recycle bin.
inline constexpr int rightMoveFolders = 21;

// Asks for a new name of the shown folder (level 2 needed; a queued input answer is taken without
// asking), stores it, updates its tree node and information bar and saves the folder. True when
// renamed; a cancelled or blank answer leaves the name.
bool pvRenameCurrentFolder();

// Asks for a name (level 2 needed) and makes a folder beside the shown one with the shown folder
// as its template (colour, icon, table style and settings; no records, no sub-folders), then
// shows it.
void pvCloneCurrentFolder();

// The recycle bin itself is not deleted (a message says so); a folder inside it is deleted for
// good after a question; any other folder moves into the recycle bin as its last sub-folder,
// without a question, when the user may move folders. True when the store reports it done.
bool pvDeleteCurrentFolder();

// Sorts the shown folder's records by the sort order; an empty one is asked from the user,
// preset with the last one when that was made for the same record type. Nothing for a folder
// shown without records.
void pvSortCurrentFolder(QString& sortSpec);
// Forgets the last sort order: it names the fields of the database that closed.
void forgetLastSortOrder();

// Orders the shown folder's sub-folders by name, A to Z or Z to A; names compare without regard
// to case, and as numbers when most of them are numbers. Only on a database used alone.
void pvSortSubFolders(bool ascending);

} // namespace korva
