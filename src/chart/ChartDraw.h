// Drawing a chart from its computed points: the chart's keys and points turned into a chart
// description for the renderer (platform/chart), and the colour, font and text helpers of that.
#pragma once

#include "platform/chart/ChartSpec.h"

#include <QString>

#include <cstdint>

namespace korva {

// The points of a chart, computed from the records of its folder.
struct ChartData;

namespace ui {
class PictureBox;
}

// Draws the chart of the chart parameter string with the points into the picture box, width by
// height pixels, as the box's picture. Without points (nullptr) it draws those of the main
// window's chart panel, gFolderChartData. Points that carry a message are not drawn; points not
// computed to the end get the message "Data not inited".
void cdDrawChart(
    ui::PictureBox& box, const QString& chartParams, ChartData* data, double width, double height);

// A Windows colour (red in the low byte) as the renderer's colour (red in the third byte).
chart::Color cdLibColor(int32_t windowsColor);
// The colour with a transparency of 0 (opaque) .. 10 (invisible): 25 alpha steps a level.
chart::Color cdAlphaColor(chart::Color color, int32_t transparency);
// Every "[br]", in any case, becomes a line feed.
QString cdFormatText(const QString& text);
// The text's height (heightFlag true) or width in pixels in the font of the font text.
double cdMeasureText(const QString& fontText, const QString& text, bool heightFlag);

// Font texts (stored FontSpec texts) set on the parts of a chart description; an empty name or a
// size of 0 keeps what the part had.
// "legend": the legend's font and size.
void cdApplyFont(chart::Legend& legend, const QString& fontText);
// "axis": the labels' font and angle (extra: the angle in degrees, as text); "axis_title": the
// title's font and the title (extra).
void cdApplyFont(chart::Axis& axis, const QString& fontText, const QString& kind, const QString& extra);
// "label": the data labels' font, colour ("cd_label_col") and angle ("cd_label_rotate" × 90)
// from the chart parameter string.
void cdApplyFont(chart::XYChart& layer, const QString& fontText, const QString& chartParams);
// "pie": the sector labels' font and colour (a Windows colour number, as text).
void cdApplyFont(chart::PieChart& pie, const QString& fontText, const QString& colorText);

// Shows the chart's legend at (x, y) in the look of the chart's legend keys.
chart::Legend& cdAddLegend(chart::XYChart& chart, const QString& chartParams, double x, double y);

struct ChartLegendSize {
    int32_t width = 0;
    int32_t height = 0;
};
// The legend's size when laid out on a chart of the available width.
ChartLegendSize cdMeasureLegend(const QString& chartParams, const ChartData& data, double width);

} // namespace korva
