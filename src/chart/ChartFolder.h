// The chart view of a chart folder: computing its points when the folder is shown and drawing
// them into the main window's chart panel, with the row of date-window controls on top when the
// user picks the chart's dates.
#pragma once

namespace korva {

struct VarStore;

// Computes the chart of the shown folder (its parameter string is the chart definition) into
// gFolderChartData with the variables the folder's script ran with, and sets up the panel's
// date-window controls. The panel itself is drawn by the window layout.
void frShowChartFolder(VarStore& vars);

// Draws the chart panel from gFolderChartData at the panel's size: the chart, or the message of a
// failed computation in its place.
void frDrawFolderChart();

} // namespace korva
