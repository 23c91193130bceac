/*
 * Turns a pie chart's keys and computed points into a description for the renderer, without
 * drawing anything itself. The frame gives the picture size and the depth, the data gives sector
 * values and labels, and the keys decide the rest. Label settings build on each other: the chosen
 * style resets text and box, then the font key refines that text.
 */
#include "chart/ChartDraw.h"

#include "chart/ChartData.h"
#include "chart/ChartDrawSteps.h"
#include "common/Colors.h"
#include "common/ParamString.h"

#include <algorithm>

namespace korva {

namespace {

chart::Color pieKeyColor(const QString& par, const char* key)
{
    return cdLibColor(ParGetNum(par, QLatin1String(key)));
}

} // namespace

chart::PieChart cdBuildPie(const QString& par, const ChartData& data, const ChartFrame& frame)
{
    chart::PieChart pie;
    pie.width = int(frame.width);
    pie.height = int(frame.height);
    pie.background = chart::BoxStyle { chart::Fill { chart::backgroundColor }, chart::transparent, 0 };
    pie.semiTransparent = ParGetNum(par, QStringLiteral("cd_pie_transp")) == 1;
    // This fill covers the whole picture, not only the pie, and replaces the background set above.
    // The gradient runs from the top left corner to the bottom right one.
    if (ParGetNum(par, QStringLiteral("cd_plot_back")) == 1) {
        chart::Fill fill { pieKeyColor(par, "cd_plot_backc") };
        if (ParGetNum(par, QStringLiteral("cd_plot_backg")) == 1) {
            fill.gradient = true;
            fill.from = QPointF(1, 1);
            fill.to = QPointF(frame.width, frame.height);
            fill.color2 = pieKeyColor(par, "cd_plot_backgc");
        }
        pie.background = chart::BoxStyle { fill, chart::defaultColor, 0 };
    }
    const double side = std::min(frame.width, frame.height);
    // The size key is a percentage of half the shorter side: 80 on a 400 by 300 picture gives 80 *
    // 300 / 200 = 120 pixels.
    const double r = ParGetNum(par, QStringLiteral("cd_pie_size")) * side / 200;
    pie.radius = r;
    pie.center = QPointF(frame.width / 2, frame.height / 2);
    pie.depth = frame.depth;
    pie.tilt = ParGetNum(par, QStringLiteral("cd_pie_angle"));
    // A pie shows one series, so further ones are ignored; without a series the values stay unset.
    if (!data.Series.empty())
        pie.values = data.Series[0].Values;
    for (const QString& label : data.Labels)
        pie.labels << label;

    switch (ParGetNum(par, QStringLiteral("cd_pie_location"))) {
    case 0:
        pie.labelLayout = chart::PieLabelLayout::Side;
        break;
    case 1:
        pie.labelLayout = chart::PieLabelLayout::Circular;
        // The distance grows with the pie: a radius of 120 gives about 21 here, and about -44 in
        // the next case.
        pie.labelDistance = r / 9 + 8;
        break;
    case 2:
        pie.labelLayout = chart::PieLabelLayout::Circular;
        pie.labelDistance = -r / 2.7;
        break;
    default:
        break;
    }
    pie.sectorEdge = chart::transparent;
    pie.joinLine
        = ParGetNum(par, QStringLiteral("cd_pie_line")) == 1 ? chart::Color(0x000000) : chart::transparent;

    const int32_t labelColour = ParGetNum(par, QStringLiteral("cd_pie_labcol"));
    const int32_t style = ParGetNum(par, QStringLiteral("cd_pie_backstyle"));
    // This must come before cdApplyFont, which keeps the size 8 set here when the font text has
    // none. Other style codes leave text and box as constructed.
    if (style >= 0 && style <= 4) {
        pie.labelStyle = chart::TextStyle { chart::Font { QString(), 8 }, chart::textColor, 0 };
        pie.labelBox = chart::BoxStyle { chart::Fill { chart::transparent }, chart::transparent, 0 };
        if (style == 1)
            pie.labelBox = chart::BoxStyle { chart::Fill { cdLibColor(labelColour) },
                cdLibColor(glShiftColor(labelColour, -70)), 0 };
        pie.labelBoxSectorColor = style >= 2;
        pie.labelEffect = style == 3 ? chart::LabelBoxEffect::Glass
            : style == 4             ? chart::LabelBoxEffect::SoftLighting
                                     : chart::LabelBoxEffect::None;
    }
    cdApplyFont(pie, ParGet(par, QStringLiteral("cd_pie_font")), ParGet(par, QStringLiteral("cd_pie_col")));
    pie.labelFormat = cdFormatText(ParGet(par, QStringLiteral("cd_pie_format")));
    pie.startAngle = 135;
    pie.clockwise = true;
    return pie;
}

} // namespace korva
