#include "chart/ChartDraw.h"

#include "chart/ChartData.h"
#include "common/ParamString.h"
#include "platform/chart/ChartLayout.h"

namespace korva {

namespace {

// The legend call the chart's look makes besides its font: room of 3 pixels inside the box.
constexpr int chartLegendMargin = 3;
// The legend's own font size before the chart's legend font is applied.
constexpr double chartLegendFontSize = 10;

} // namespace

chart::Legend& cdAddLegend(chart::XYChart& chart, const QString& chartParams, double x, double y)
{
    chart::Legend& legend = chart.legend;
    legend.shown = true;
    legend.pos = QPointF(x, y);
    legend.vertical = ParGetNum(chartParams, QStringLiteral("cd_legend_pos")) < 2;
    legend.text.font = chart::Font { QString(), chartLegendFontSize };
    const QString font = ParGet(chartParams, QStringLiteral("cd_legend_font"));
    cdApplyFont(legend, font);
    legend.margin = chartLegendMargin;
    cdApplyFont(legend, font);
    const chart::Color fore = cdLibColor(ParGetNum(chartParams, QStringLiteral("cd_legend_fore")));
    const chart::Color back = cdLibColor(ParGetNum(chartParams, QStringLiteral("cd_legend_back")));
    legend.text.color = fore;
    legend.box = chart::BoxStyle { chart::Fill { back }, chart::defaultColor, 0 };
    switch (ParGetNum(chartParams, QStringLiteral("cd_legend_border"))) {
    case 0:
        legend.box.edge = back;
        break;
    case 1:
        legend.box.edge = fore;
        break;
    case 2:
        legend.box.edge = fore;
        legend.box.raised = 1;
        break;
    case 3:
        legend.box.edge = fore;
        legend.box.raised = -1;
        break;
    default:
        break;
    }
    return legend;
}

ChartLegendSize cdMeasureLegend(const QString& chartParams, const ChartData& data, double width)
{
    // A throw-away chart of the available width, laid out only for its legend.
    chart::XYChart chart;
    chart.width = int(width);
    chart.height = 200;
    chart.background = chart::BoxStyle { chart::Fill { chart::backgroundColor }, chart::transparent, 0 };
    chart.plot = QRectF(0, 0, width, 200);
    chart.plotFill = chart::Fill { chart::transparent };
    chart.plotEdge = chart::defaultColor;
    chart.hGrid = 0xC0C0C0;
    chart.vGrid = chart::transparent;
    chart.layer = chart::LayerKind::Bar;
    chart.combine = chart::Combine::Side;
    for (int32_t i = 0; i < data.DataSetCount && size_t(i) < data.DataSets.size(); ++i) {
        chart::DataSet set;
        set.values = data.DataSets[size_t(i)].Values;
        // The stored colour as it stands: only the entries' sizes are wanted.
        set.color = chart::Color(ParGetNum(chartParams, QStringLiteral("cd_ds_col%1").arg(i)));
        set.name = ParGet(chartParams, QStringLiteral("cd_ds_name%1").arg(i));
        chart.dataSets.push_back(std::move(set));
    }
    cdAddLegend(chart, chartParams, 1, 1);
    const QRectF box = chart::layoutLegend(chart).box;
    return { repRoundToLong(box.width()), repRoundToLong(box.height()) };
}

} // namespace korva
