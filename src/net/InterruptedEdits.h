// A client's edits that the server did not take: those a lost connection interrupted, and saves
// the server refused. What the user typed is never dropped without a word: it is taken up again
// when it can be, and otherwise kept in a text file that the message to the user names.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct RecordData;

// Before the close of a connection that ended without this client asking: the records it was
// changing are kept as typed, each also written to its file at once (so that nothing is lost
// should the user never reconnect).
void netKeepInterruptedEdits();
// After a connect has read the server's database: each kept edit asks the server for its lock
// again. Granted on a record nobody changed meanwhile, the typed record is saved and its file
// removed; otherwise the edit is given up and the user told where the typed text is kept. A
// connect to another server or as another user leaves them waiting (their files stay).
void netTakeUpInterruptedEdits();
// The server refused to store this client's change of the record: the change as typed (the
// copy this client cached when it sent it) is kept in a file, the record is shown again as
// the server holds it, and the user is told why and where the text is.
void netTellRefusedSave(int32_t recordId, const QString& why);

// Writes the record's values, each under its element's name, to a new file of the per-user
// data folder's "Unsaved changes" folder; the file's path, or "" when it could not be written
// (error says why).
QString netKeepTypedText(const RecordData& record, QString& error);

} // namespace korva
