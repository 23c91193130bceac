// The main window's View switches that the database head keeps, and the form area's width.
#pragma once

#include <cstdint>

namespace korva {

extern bool gShowFolderList;
extern bool gShowRecordList;
extern bool gShowResultPane;
extern bool gShowToolbar;
extern int32_t gFormAreaWidth; // twips

} // namespace korva
