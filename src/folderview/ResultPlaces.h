// Showing and hiding the main window's result places and captioning their bars.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Shows or hides the result pane on the left and notes it in gShowResultPane.
void frSetReport(bool visible, bool noRelayout);
// Switches the large result area on or off with its list-only mode; nothing changes when it is
// already in that state.
void frSetResultWindow(bool shown, bool listOnly);
// Captions the bar of the pane (0) or of the large area (1).
void frSetReportBarText(int16_t which, const QString& caption, const QString& iconKey);

} // namespace korva
