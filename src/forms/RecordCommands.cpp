#include "forms/RecordCommands.h"

namespace korva {

// Stand-in: attaching files, the attachment manager and record links from the Record menu are
// not built yet; choosing one changes nothing.
void elsAddFilesToRecord(QWidget*, RecordData&) { }
void elsShowAttachmentManager(QWidget*, RecordData&) { }
void elsOpenAttachment(RecordData&, int16_t) { }
void elsAddRecordLink(QWidget*, RecordData&) { }
void elsDeleteRecordLinks(QWidget*, RecordData&) { }
void elsRefreshLinkMenus(QWidget*, RecordData&) { }

} // namespace korva
