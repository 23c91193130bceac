// Special folders of the main window: making an HTML page, chart, calendar or query folder, and
// editing the special content of the shown one.
#pragma once

#include <cstdint>

namespace korva {

// Folder content types ("root_content_type"); 0 is a folder of records.
inline constexpr int16_t contentHtml = 1;
inline constexpr int16_t contentQuery = 2;
inline constexpr int16_t contentCalendar = 3;
inline constexpr int16_t contentChart = 4;

// Makes a special folder beside the shown one (item 0 HTML page, 1 chart, 2 calendar, 3 query)
// from what the user enters in the kind's dialog, and shows it; only for an administrator of a
// database used alone. Answers the new folder's id, 0 when nothing was made.
int32_t newSpecialFolder(int16_t item);

// Edits the special content of the shown folder (full rights needed) and shows it again.
void editFolderContent();

} // namespace korva
