// Data dropped onto the main window: files become attachments of the shown record, texts go to
// the text parsers, and the program's own dragged record lists are told apart from both.
#pragma once

#include <QString>

class QMimeData;

namespace korva {

// A drag of the selected records carries no text: only the program's own data type, whose bytes
// are a token made afresh for each run of the program, so that no other program (and no other
// run) can hand over a drag that moves records. The receivers take the records from the main
// grid's selection.
inline constexpr char recordListMimeType[] = "application/x-korva-records";

// Marks the data as a drag of the selected records of this program.
void markRecordListDrag(QMimeData& data);
// New data marked as a drag of the selected records.
QMimeData* recordListData();
// True for a drag of the selected records that this run of the program started.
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
