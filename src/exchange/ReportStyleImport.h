// Copying one report style, with its six areas and the pictures they show, from another
// database file into the open database.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Imports the style with the id from the database file at path (-1: the user picks one; the
// chosen id comes back in styleId). A new style is appended with the source style's name and
// options, and six new areas with the contents of its areas, all under new ids. With
// keepRecordType -1 the style keeps no record type (0, "formid" "0"); otherwise the user picks
// the record type here (text 1830 item 0 and False when the open database has none). The
// pictures its elements show are copied into the picture library unless a picture of the same
// key is there already. noQuestions -1 asks nothing. False when nothing was imported: the file
// could not be opened (its own message), has no such style, or the choice was cancelled.
bool ieImportReportStyle(const QString& path, int32_t& styleId, int16_t keepRecordType, int16_t noQuestions);

} // namespace korva
