// The Record menu's commands on the shown record's attachments and links.
#pragma once

#include <cstdint>

class QWidget;

namespace korva {

struct RecordData;

// Asks for files and attaches them to the record.
void elsAddFilesToRecord(QWidget* window, RecordData& record);
void elsShowAttachmentManager(QWidget* window, RecordData& record);
// Opens the record's attachment with that number.
void elsOpenAttachment(RecordData& record, int16_t attachment);
// Asks for a record and links it to the record.
void elsAddRecordLink(QWidget* window, RecordData& record);
void elsDeleteRecordLinks(QWidget* window, RecordData& record);
// Rebuilds the window's menus after its record's links changed; the main window also redraws its
// record bar.
void elsRefreshLinkMenus(QWidget* window, RecordData& record);

} // namespace korva
