// The main window's menus and record bar that show the current record's attachments and links.
#pragma once

class QWidget;

namespace korva {

struct RecordData;

// Rebuilds the window's Attachments and Links menus for the record.
void frBuildRecordMenus(QWidget* window, const RecordData& record);
// Redraws the record bar of the main window for the record.
void frDrawRecordBar(const RecordData& record);

} // namespace korva
