// Copying one report style, with its six areas and the pictures they show, from another
// database file into the open database.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Imports the style with the id from the database file at path (-1: the user picks one; the
// chosen id comes back in styleId). The style belongs to the form here that the source form of
// its record area became or matched in this import (text 1830 item 0 and False when there is
// none); with keepRecordType non-zero the form is not looked up and the style gets form 0, for
// the caller to set. When this database has a style with the same id and the same six area ids,
// the user may write the import over it (text 1844; noQuestions non-zero asks nothing); else, or
// when the question is cancelled, a new style with six new areas under new ids is appended. The
// pictures its elements show come into the picture library. False when nothing was imported.
bool ieImportReportStyle(const QString& path, int32_t& styleId, int16_t keepRecordType, int16_t noQuestions);

} // namespace korva
