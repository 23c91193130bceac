// Data dropped onto the main window: files become attachments of the shown record, texts go to
// the text parsers, and the program's own dragged record lists are told apart from both.
#pragma once

#include <QString>

class QMimeData;

namespace korva {

// A dragged record list is a text beginning with this marker, carried beside the program's own
// data type, so that a text from another program that happens to begin the same way stays text.
inline constexpr char16_t recordListMarker[] = u"korva_records";
inline constexpr char recordListMimeType[] = "application/x-korva-records";

// The data of a drag of the program's own record list (text beginning with the marker).
QMimeData* recordListData(const QString& text);
// True for a record list dragged from this program: its data type and the whole marker.
bool isRecordListDrag(const QMimeData& data);

// Attaches the dropped files to the main window's current record, when the user holds the
// rights to change records and add attachments and all of them fit. Files that cannot be read
// are skipped. True when the data carried files that were handled.
bool qeDropFilesOnRecord(const QMimeData& data);

// A drop on the main window (sourceName "mainlist" for the record grid): files are attached to
// the shown record, a text that is no record list goes to the parsers. Without force nothing
// happens while no record is shown.
void qeOleDrop(const QMimeData& data, bool force, const QString& sourceName);

} // namespace korva
