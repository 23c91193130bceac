// Another database file made the "source" for a while: its head, record types and report model
// take the place of the open database's in the global model, and the open database comes back
// unchanged afterwards.
#pragma once

#include <QString>

namespace korva {

// Makes the database file at path the source: its head and forms are read and its user logged in
// (a login given to it earlier in the import session is taken again without asking), and at the
// session's first switch the paths of its folders are mapped. The open database is set aside as
// it is: its file stays open and nothing of it is written, so giving it back is instant and loses
// nothing. Refuses (False) while the database is shared or opened from a server, and when the
// file cannot be opened, is not a database of the current format (text 1068), has a damaged head
// or forms, or its login is cancelled; the open database is then current again. A source
// already open is closed first.
bool ieSourceDbOpen(const QString& path);
// Closes the source and makes the open database current again, with its menus set after its
// user's rights, and adds the icons queued from the source; nothing without a source.
void ieSourceDbClose();
// Whether a source is open now.
bool ieSourceDbIsOpen();

} // namespace korva
