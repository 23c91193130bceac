// Folder commands chosen from a pop-up menu run once the menu has closed: the menu writes the
// command's name into a request field and the main window's timer carries it out.
#pragma once

#include <QString>

namespace korva {

// The default table style, which cannot be deleted.
inline constexpr int32_t defaultTableStyleId = 1001;

// Takes and clears the request, then runs it: "root_prop" folder properties, "root_propc" the
// same at the calendar page, "query" the query editor for a query folder, "root_ts" the
// table-view settings of the current folder's style. Any other text is dropped.
void popupClickTick(QString& request);

} // namespace korva
