// Restoring relations after an import from another database: every imported object's stored
// ids made to name the objects they became here, once, when the import session ends.
#pragma once

namespace korva {

struct ReportArea;

// Rewrites the ids in everything imported since the session's marks.
void korvaImportRestoreRelations();
// Queues the library pictures that the area's elements show (while the source is open).
void ieQueueAreaPictures(const ReportArea& area);

} // namespace korva
