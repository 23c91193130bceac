// The logic of the main window's developer panel: who may open it and the access word that
// does, the keep flags of the current record and folder, the text of the forms, and the dump of
// a database's records into a text file.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The program setting that holds the access word, and the word when the setting is empty.
inline constexpr char devAccessWordKey[] = "dev_access_word";
inline constexpr char devAccessWordDefault[] = "quzebt";
QString developerAccessWord();

// The panel and its commands need a database used alone (or none) and full rights in it (or a
// database without users). Tells the user why not when asked to.
bool developerToolsAllowed(bool showMessage);

// A character typed while the user toolbar has the focus. The letters of the access word, typed
// one after the other, show or hide the panel; any other character beeps and starts again.
// True when the character completed the word.
bool devPanelKeyTyped(QChar key);

// The keep flag ("debug_save_in_empty", kept by the emptying of a database) of the current
// record (in its developer field) and of the current folder; set and stored at once. False when
// there is no current record or folder, or storing failed (the user is told, and the current
// folder keeps what is on file).
bool setCurrentRecordKeepFlag(bool keep);
bool setCurrentFolderKeepFlag(bool keep);
bool recordKeepFlag();
bool folderKeepFlag();

// The lines of the texts' file: a group head (two line ends and "[name]") and a line (a line
// end, the id padded with blanks to 10 characters, and the value).
void lssNewGroup(QString& text, const QString& groupName);
void lssNewLine(QString& text, int32_t id, const QString& value);

// The forms' texts: for each form its name and the captions of its elements that hold no value.
QString formTextsExport();

// The records of the open database as text: for each readable record its ids and values, in
// ascending field order. elementCount receives the file's element count.
QString recordsDump(int32_t& elementCount);

// Writes the text into a file that only this user can read; an existing file of that name (the
// user chose to replace it) is replaced. The path written; "" when it could not be written.
QString writePrivateTextFile(const QString& path, const QString& text);

void resetDeveloperTools();

} // namespace korva
