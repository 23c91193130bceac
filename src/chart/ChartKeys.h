// The keys of a chart definition: "cd_" entries of the chart folder's own parameter string. A key
// that is absent reads "" and 0. Keys of one data set end in the set's number ("cd_ds_src0",
// "cd_ds_src10"); keys of one axis end in "x" or "y" ("cd_axis_fontx").
//
// Value forms: numbers and flags ("1" on) as decimal text; colours as red + 256 green + 65536
// blue; fonts as the text form of a FontSpec; formats as label formats with "{value}", "{label}"
// and "[br]" for a line break.
#pragma once

#include <QLatin1String>
#include <QString>

namespace korva::chartkey {

// Chart type and depth.
inline constexpr QLatin1String type { "cd_type" }; // 0 bars, 1 horizontal bars, 2 lines, 3 areas, 4 pie,
                                                   // 5 stacked areas, 6 percentage areas, 7 stacked
                                                   // bars, 8 percentage bars
inline constexpr QLatin1String depthOn { "cd_3d" };
inline constexpr QLatin1String depthLevel { "cd_3dval" };

// Data sets: "cd_ds_n" of them, numbered from 0.
inline constexpr QLatin1String dataSetCount { "cd_ds_n" }; // absent in a chart never saved
inline constexpr QLatin1String dsName { "cd_ds_name" };
inline constexpr QLatin1String dsSource { "cd_ds_src" }; // record-set text
inline constexpr QLatin1String dsForm { "cd_ds_form" };
inline constexpr QLatin1String dsFilter { "cd_ds_filter" }; // rule set in its text form
inline constexpr QLatin1String dsArgument { "cd_ds_arg" }; // field id of the argument
inline constexpr QLatin1String dsValue { "cd_ds_val" }; // field id of the value, 0: count records
inline constexpr QLatin1String dsOperation { "cd_ds_op" }; // 0 sum, 1 minimum, 2 maximum, 3 average
inline constexpr QLatin1String dsColor { "cd_ds_col" };
inline constexpr QLatin1String dsTransparency { "cd_ds_transp" };
inline constexpr QLatin1String dsShape { "cd_ds_shape" };
inline constexpr QLatin1String dsLine { "cd_ds_line" };
inline constexpr QLatin1String dsLineWidth { "cd_ds_linew" };
inline constexpr QLatin1String dsSymbol { "cd_ds_lines" };

// Time-based charts.
inline constexpr QLatin1String dateBased { "cd_date" };
inline constexpr QLatin1String dateInterval { "cd_date_interval" }; // 0 days, 1 months, 2 years, 3 weekdays
inline constexpr QLatin1String dateFormat { "cd_date_format" };
inline constexpr QLatin1String dateIntervalCount { "cd_date_intervaln" };
inline constexpr QLatin1String dateUser { "cd_date_user" };

// Order and number of points.
inline constexpr QLatin1String order { "cd_order" }; // -2 as met, -1 by argument, k by data set k
inline constexpr QLatin1String orderDescending { "cd_orderza" };
inline constexpr QLatin1String maxPoints { "cd_maxval" };
inline constexpr QLatin1String otherLabel { "cd_other" };
inline constexpr QLatin1String labelLength { "cd_arglen" };

// Plot area.
inline constexpr QLatin1String plotBack { "cd_plot_back" };
inline constexpr QLatin1String plotBackColor { "cd_plot_backc" };
inline constexpr QLatin1String plotGradient { "cd_plot_backg" };
inline constexpr QLatin1String plotGradientColor { "cd_plot_backgc" };
inline constexpr QLatin1String plotEdge { "cd_plot_edge" };
inline constexpr QLatin1String plotEdgeColor { "cd_plot_edgec" };
inline constexpr QLatin1String plotHGrid { "cd_plot_hgrid" };
inline constexpr QLatin1String plotHGridColor { "cd_plot_hgridc" };
inline constexpr QLatin1String plotVGrid { "cd_plot_vgrid" };
inline constexpr QLatin1String plotVGridColor { "cd_plot_vgridc" };

// Axes, each with "x" or "y" appended.
inline constexpr QLatin1String axisFont { "cd_axis_font" };
inline constexpr QLatin1String axisAngle { "cd_axis_angle" };
inline constexpr QLatin1String axisFormat { "cd_axis_format" };
inline constexpr QLatin1String axisTitle { "cd_axis_title" };
inline constexpr QLatin1String axisTitleFont { "cd_axis_tfont" };
inline constexpr QLatin1String axisColor { "cd_axis_col" };
inline constexpr QLatin1String axisLineColor { "cd_axis_col2" };
inline constexpr QLatin1String axisTitleColor { "cd_axis_tcol" };
inline constexpr QLatin1String axisLabels { "cd_axis_val" };
inline constexpr QLatin1String axisLine { "cd_axis_draw" };
inline constexpr QLatin1String axisTicks { "cd_axis_tick" };
inline constexpr QLatin1String axisBold { "cd_axis_bold" };

// Legend.
inline constexpr QLatin1String legend { "cd_legend" };
inline constexpr QLatin1String legendPosition { "cd_legend_pos" };
inline constexpr QLatin1String legendFont { "cd_legend_font" };
inline constexpr QLatin1String legendFore { "cd_legend_fore" };
inline constexpr QLatin1String legendBack { "cd_legend_back" };
inline constexpr QLatin1String legendBorder { "cd_legend_border" };

// Data labels.
inline constexpr QLatin1String label { "cd_label" };
inline constexpr QLatin1String labelFormat { "cd_label_format" };
inline constexpr QLatin1String labelFont { "cd_label_font" };
inline constexpr QLatin1String labelColor { "cd_label_col" };
inline constexpr QLatin1String labelRotate { "cd_label_rotate" };

// Pie.
inline constexpr QLatin1String pieSize { "cd_pie_size" };
inline constexpr QLatin1String pieAngle { "cd_pie_angle" };
inline constexpr QLatin1String pieGlass { "cd_pie_transp" };
inline constexpr QLatin1String pieLabelPlace { "cd_pie_location" };
inline constexpr QLatin1String pieJoinLines { "cd_pie_line" };
inline constexpr QLatin1String pieLabelBox { "cd_pie_backstyle" };
inline constexpr QLatin1String pieLabelBoxColor { "cd_pie_labcol" };
inline constexpr QLatin1String pieFont { "cd_pie_font" };
inline constexpr QLatin1String pieTextColor { "cd_pie_col" };
inline constexpr QLatin1String pieFormat { "cd_pie_format" };

// The key of data set n: the key followed at once by the number.
inline QString dataSetKey(QLatin1String key, int n)
{
    return QString(key) + QString::number(n);
}

// The key of an axis: the key followed by 'x' or 'y'.
inline QString axisKey(QLatin1String key, char axis)
{
    return QString(key) + QLatin1Char(axis);
}

} // namespace korva::chartkey

namespace korva {

// Chart types the definition and the pipeline tell apart.
inline constexpr int16_t chartTypeHorizontalBars = 1;
inline constexpr int16_t chartTypePie = 4;

// Date intervals of a time-based chart.
inline constexpr int16_t chartIntervalDays = 0;
inline constexpr int16_t chartIntervalMonths = 1;
inline constexpr int16_t chartIntervalYears = 2;
inline constexpr int16_t chartIntervalWeekdays = 3;

} // namespace korva
