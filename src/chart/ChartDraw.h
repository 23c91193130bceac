// Drawing a chart from its computed points.
#pragma once

#include <QString>

namespace korva {

// The points of a chart, computed from the records of its folder.
struct ChartData;

namespace ui {
class PictureBox;
}

// Draws the chart of the chart parameter string with the points into the picture box, width by
// height pixels, as the box's picture.
void cdDrawChart(ui::PictureBox& box, const QString& chartParams, ChartData* data, double width, double height);

} // namespace korva
