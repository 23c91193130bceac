// Showing and hiding the main window's result places and captioning their bars. The state lives
// in the result places (mainwindow/ResultPanes.h): ResultAreaShown is whether the large result
// area is shown, ResultAreaListOnly whether it is shown without the record form area.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Shows or hides the result pane on the left, notes it in gShowResultPane and checks its menu
// items; showing it restores the default caption. Without noRelayout the window is rearranged.
void frSetReport(bool visible, bool noRelayout);
// Switches the large result area on or off: listOnly 1 shows it without the record form area
// (any other value keeps the form area). Closing it hides the saved-query toolbar. Nothing
// changes when it is already shown or hidden as asked.
void frSetResultWindow(bool shown, int32_t listOnly);
// Captions the bar of the pane (0) or of the large area (any other value).
void frSetReportBarText(int16_t which, const QString& caption, const QString& iconKey);

} // namespace korva
