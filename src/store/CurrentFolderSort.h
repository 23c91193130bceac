// Sorting the records of the folder the main window shows.
#pragma once

#include <QString>

namespace korva {

// Puts the shown folder's records into the order of the sort text and shows them so in the
// record grid, the current record's row selected. The new order reaches the file when the
// folder is next stored. Nothing happens while the progress display is shown or when the
// folder holds fewer than two records. With progress the display is hidden at the end.
void qeSortCurrentFolder(const QString& sortText, bool progress);

} // namespace korva
