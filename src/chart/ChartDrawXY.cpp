/*
 * Builds the renderer's description of charts with axes: bars, lines and areas. cdBuildXY takes
 * positions from the frame and looks from the keys, picks the layer by chart type, sets up both
 * axes with the same helper and then adds the series as data sets. Stored colours are Windows
 * numbers, so they are shifted in that form and converted by cdLibColor afterwards.
 */
#include "chart/ChartDraw.h"

#include "chart/ChartData.h"
#include "chart/ChartDrawSteps.h"
#include "common/Colors.h"
#include "common/ParamString.h"

namespace korva {

namespace {

chart::Color xyKeyColor(const QString& par, const QString& key)
{
    return cdLibColor(ParGetNum(par, key));
}

// A key's colour when its switch key reads 1, else transparent.
chart::Color switchedColor(const QString& par, const QString& switchKey, const QString& colorKey)
{
    return ParGetNum(par, switchKey) == 1 ? xyKeyColor(par, colorKey) : chart::transparent;
}

// The axis letter ends every key read here: with "x" the font comes from "cd_axis_fontx", with "y"
// from "cd_axis_fonty". Both axes therefore share one set of key names, and a new axis setting
// needs its key stored once per letter.
void setChartAxis(chart::Axis& axis, const QString& par, const QString& a)
{
    const auto key = [&a](const char* name) { return QString::fromLatin1(name).append(a); };
    cdApplyFont(
        axis, ParGet(par, key("cd_axis_font")), QStringLiteral("axis"), ParGet(par, key("cd_axis_angle")));
    cdApplyFont(axis, ParGet(par, key("cd_axis_tfont")), QStringLiteral("axis_title"),
        ParGet(par, key("cd_axis_title")));
    axis.format = cdFormatText(ParGet(par, key("cd_axis_format")));
    axis.tickLength = ParGetNum(par, key("cd_axis_tick")) != 0 ? 4 : 0;
    axis.width = ParGetNum(par, key("cd_axis_bold")) != 0 ? 2 : 1;
    // Kept in a variable because the ticks use this colour even when the axis line itself is
    // switched off; ticks are hidden through their length of 0 instead.
    const chart::Color line = xyKeyColor(par, key("cd_axis_col2"));
    axis.lineColor = ParGetNum(par, key("cd_axis_draw")) == 0 ? chart::transparent : line;
    axis.labelColor
        = ParGetNum(par, key("cd_axis_val")) == 0 ? chart::transparent : xyKeyColor(par, key("cd_axis_col"));
    axis.titleColor = xyKeyColor(par, key("cd_axis_tcol"));
    axis.tickColor = line;
}

// The bar shapes by their stored codes: 0 box, 1 cylinder, 2 diamond, 3 cone, 4 .. 6 prisms of
// 5 .. 7 sides, 7 .. 9 stars of 5 .. 7 points; other codes keep the plain box.
void setChartBarShape(chart::DataSet& set, int32_t code)
{
    if (code == 1)
        set.shape = chart::BarShape::Cylinder;
    else if (code == 2)
        set.shape = chart::BarShape::Diamond;
    else if (code == 3)
        set.shape = chart::BarShape::Cone;
    else if (code >= 4 && code <= 6) {
        set.shape = chart::BarShape::Polygon;
        set.shapeSides = code + 1;
    } else if (code >= 7 && code <= 9) {
        set.shape = chart::BarShape::Star;
        set.shapeSides = code - 2;
    }
}

} // namespace

// Expects a frame worked out for the same keys and data, since the plot area, legend position and
// depth are copied from it unchecked.
chart::XYChart cdBuildXY(const QString& par, const ChartData& data, const ChartFrame& frame)
{
    chart::XYChart xy;
    xy.width = int(frame.width);
    xy.height = int(frame.height);
    xy.background = chart::BoxStyle { chart::Fill { chart::backgroundColor }, chart::transparent, 0 };

    if (ParGetNum(par, QStringLiteral("cd_plot_back")) == 1) {
        xy.plotFill = chart::Fill { xyKeyColor(par, QStringLiteral("cd_plot_backc")) };
        if (ParGetNum(par, QStringLiteral("cd_plot_backg")) == 1) {
            xy.plotFill.gradient = true;
            // The gradient starts at the left margin, 10 pixels below the 3D depth, and ends at
            // the bottom right corner of the picture rather than of the plot area.
            xy.plotFill.from = QPointF(frame.left, frame.depth + 10);
            xy.plotFill.to = QPointF(frame.width, frame.height);
            xy.plotFill.color2 = xyKeyColor(par, QStringLiteral("cd_plot_backgc"));
        }
    }
    xy.plotEdge = switchedColor(par, QStringLiteral("cd_plot_edge"), QStringLiteral("cd_plot_edgec"));
    xy.hGrid = switchedColor(par, QStringLiteral("cd_plot_hgrid"), QStringLiteral("cd_plot_hgridc"));
    xy.vGrid = switchedColor(par, QStringLiteral("cd_plot_vgrid"), QStringLiteral("cd_plot_vgridc"));
    xy.plot = QRectF(frame.left, frame.plotTop, frame.plotWidth, frame.plotHeight);
    // A legend width of 0 means the chart has no legend.
    if (frame.legendWidth > 0)
        cdAddLegend(xy, par, frame.legendX, frame.legendY);

    const int16_t type = frame.type;
    xy.depth = frame.depth;
    // Type 1 is the bar chart of type 0 with its axes exchanged, which is why both share a layer
    // below.
    xy.swapXY = type == 1;
    switch (type) {
    case 0:
    case 1:
        xy.layer = chart::LayerKind::Bar;
        break;
    case 2:
        xy.layer = chart::LayerKind::Line;
        break;
    case 3:
        xy.layer = chart::LayerKind::Area;
        break;
    case 5:
    case 6:
        xy.layer = chart::LayerKind::Area;
        // Areas and bars pair up the same way: 5 and 7 stack the series, 6 and 8 show them as
        // percentages.
        xy.combine = type == 5 ? chart::Combine::Stack : chart::Combine::Percent;
        break;
    case 7:
    case 8:
        xy.layer = chart::LayerKind::Bar;
        xy.combine = type == 7 ? chart::Combine::Stack : chart::Combine::Percent;
        break;
    // Other types, such as 4, keep the layer the description was constructed with; data sets are
    // added only if that is not None.
    default:
        break;
    }
    for (const QString& label : data.Labels)
        xy.x.labels << label;
    setChartAxis(xy.x, par, QStringLiteral("x"));
    setChartAxis(xy.y, par, QStringLiteral("y"));

    if (xy.layer != chart::LayerKind::None) {
        // Both limits count: with a DataSetCount of 3 but two computed series, only sets 0 and 1
        // are added.
        for (int32_t i = 0; i < data.DataSetCount && size_t(i) < data.Series.size(); ++i) {
            // The set's number ends its keys, so set 0 reads "cd_ds_col0" and set 1 "cd_ds_col1".
            const auto key
                = [i](const char* name) { return QString::fromLatin1(name).append(QString::number(i)); };
            const int32_t stored = ParGetNum(par, key("cd_ds_col"));
            const int32_t transparency = ParGetNum(par, key("cd_ds_transp"));
            chart::DataSet set;
            set.values = data.Series[size_t(i)].Values;
            set.color = cdAlphaColor(cdLibColor(stored), transparency);
            set.name = ParGet(par, key("cd_ds_name"));
            if (type == 2) {
                const int32_t dash = ParGetNum(par, key("cd_ds_line"));
                // The stored code is cast straight to the enum, so the values 1 to 3 of
                // chart::Dash must keep their meaning. Other codes leave the default dash.
                if (dash >= 1 && dash <= 3)
                    set.dash = chart::Dash(dash);
                // The stored width counts from 0, so 0 draws a line of width 1 and 2 one of width
                // 3.
                set.lineWidth = ParGetNum(par, key("cd_ds_linew")) + 1;
                const int32_t symbol = ParGetNum(par, key("cd_ds_lines"));
                // Cast like the dash: codes 1 to 4 must match chart::Symbol, and other codes set
                // neither symbol nor size.
                if (symbol >= 1 && symbol <= 4) {
                    set.symbol = chart::Symbol(symbol);
                    set.symbolSize = 11;
                }
            }
            // Lines and areas get an edge derived from their own colour with the same
            // transparency; bars, the only other layer reaching this point, get a shape.
            if (xy.layer == chart::LayerKind::Area || xy.layer == chart::LayerKind::Line)
                set.edge = cdAlphaColor(cdLibColor(glShiftColor(stored, -70)), transparency);
            else
                setChartBarShape(set, ParGetNum(par, key("cd_ds_shape")));
            xy.dataSets.push_back(std::move(set));
        }
    }
    // Any value but 0 switches the labels on, unlike the plot switches above, which need exactly
    // 1.
    if (ParGetNum(par, QStringLiteral("cd_label")) != 0) {
        xy.dataLabels = true;
        xy.dataLabelFormat = cdFormatText(ParGet(par, QStringLiteral("cd_label_format")));
        // The whole key string goes along because the label colour and angle are read from it.
        cdApplyFont(xy, ParGet(par, QStringLiteral("cd_label_font")), par);
    }
    return xy;
}

} // namespace korva
