#include "chart/ChartDraw.h"

#include "base/FontText.h"
#include "chart/ChartData.h"
#include "chart/ChartDrawSteps.h"
#include "chart/ChartState.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "platform/chart/ChartRender.h"
#include "platform/chart/LabelFormat.h"
#include "platform/ui/PictureBox.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

constexpr int16_t chartPointsSelected = 6; // the pipeline's last stage
constexpr int16_t pieChartType = 4;
constexpr double chartFontBaseSide = 700; // pictures larger than this grow their fonts
constexpr double dateControlsRoom = 40; // above the chart while the panel shows its date boxes
constexpr double radiansPerDegree = 1 / 57.295;

double chartKeyNumber(const QString& par, const QString& key)
{
    return ParGetNum(par, key);
}

// The largest size a value reaches on the value axis: the largest value of an argument, a drawn
// point's (the point after the limit sums the arguments beyond it) and, stacked, a point's sum
// above and below zero; 100 for percentage types.
double valueReach(int16_t type, const ChartData& data)
{
    if (type == 6 || type == 8)
        return data.MaxValue;
    const bool stacked = type == 5 || type == 7;
    const size_t sets = std::min(size_t(std::max(0, data.DataSetCount)), data.Series.size());
    size_t points = 0;
    for (size_t i = 0; i < sets; ++i)
        points = std::max(points, data.Series[i].Values.size());
    double reach = data.MaxValue;
    for (size_t p = 0; p < points; ++p) {
        double up = 0, down = 0;
        for (size_t i = 0; i < sets; ++i) {
            const std::vector<double>& values = data.Series[i].Values;
            const double v = p < values.size() && std::isfinite(values[p]) ? values[p] : 0;
            if (stacked)
                (v < 0 ? down : up) += v;
            else
                reach = std::max(reach, std::abs(v));
        }
        reach = std::max({ reach, up, -down });
    }
    return roundHalfEven(reach, 2);
}

// The widest value label the value axis may show, in the axis' label format: a sign, the digits
// of the largest value and one more.
QString valueLabelSample(const QString& format, double reach, ChartData& data)
{
    data.ValueSample = QStringLiteral("-") + chart::formatNumber(reach, -1);
    if (reach < 10)
        data.ValueSample.prepend(QStringLiteral("0.0"));
    QString sample = format;
    for (int n = 1; n <= 10; ++n)
        glReplaceNoCase(sample, QStringLiteral("{value|%1}").arg(n),
            data.ValueSample + QString(n, QLatin1Char('0')), false);
    glReplaceNoCase(sample, QStringLiteral("{value}"), data.ValueSample, false);
    glReplaceNoCase(sample, QStringLiteral("value"), data.ValueSample, false);
    sample.remove(QLatin1Char('{'));
    sample.remove(QLatin1Char('}'));
    return sample + QLatin1Char('0');
}

// How far the argument labels reach out from their axis when turned by the angle (radians from
// level): the most of any label as the axis' format shows it.
double argumentExtent(const QString& par, const ChartData& data, double angle)
{
    const QString font = ParGet(par, QStringLiteral("cd_axis_fontx"));
    QString format = cdFormatText(ParGet(par, QStringLiteral("cd_axis_formatx")));
    if (format.isEmpty())
        format = QStringLiteral("{label}");
    const double across = std::cos(angle), along = std::sin(angle);
    const auto extent = [&](const QString& label) {
        const QString text = chart::expandLabel(format, chart::LabelFields { false, 0, label, {}, 0 });
        return (across != 0 ? cdMeasureText(font, text, true) * across : 0)
            + (along != 0 ? cdMeasureText(font, text, false) * along : 0);
    };
    // Without points an empty label keeps one line's room.
    double widest = data.Labels.empty() ? extent(QString()) : 0;
    for (const QString& label : data.Labels)
        widest = std::max(widest, extent(label));
    return widest;
}

double axisTitleHeight(const QString& par, const QString& axis)
{
    const QString title = ParGet(par, QStringLiteral("cd_axis_title") + axis);
    return title.isEmpty() ? -1
                           : cdMeasureText(ParGet(par, QStringLiteral("cd_axis_tfont") + axis), title, true);
}

} // namespace

QString cdScaleFonts(const QString& chartParams, double width, double height)
{
    QString par = chartParams;
    const double larger = std::max(width, height);
    if (larger <= chartFontBaseSide)
        return par;
    QStringList keys, values;
    int32_t count = 0;
    ParSplit(chartParams, keys, values, count);
    for (int32_t i = 0; i < count; ++i) {
        if (!keys[i].contains(QLatin1String("font")) || !values[i].contains(QChar(13)))
            continue;
        FontSpec font = suTextToFont(values[i]);
        font.Size = int16_t(roundHalfEven(font.Size * (larger / chartFontBaseSide)));
        ParSet(par, keys[i], suFontToText(font));
    }
    return par;
}

ChartFrame cdLayoutFrame(const QString& par, ChartData& data, double width, double height)
{
    ChartFrame f;
    f.width = width;
    f.height = height;
    // A damaged type beyond 16 bits is no type the drawing knows, as any other unknown one.
    f.type = int16_t(std::clamp(chartKeyNumber(par, QStringLiteral("cd_type")), double(INT16_MIN), double(INT16_MAX)));
    if (f.type == 6 || f.type == 8)
        data.MaxValue = 100;
    const double side = std::min(width, height);
    // The settings window stores levels 0 to 20; a damaged or imported level keeps the depth
    // within the picture, since a line's depth band is swept back one pixel at a time.
    const double depth = chartKeyNumber(par, QStringLiteral("cd_3dval"))
        * chartKeyNumber(par, QStringLiteral("cd_3d")) * side / 300;
    f.depth = repRoundToLong(std::clamp(depth, 0.0, std::max(side, 0.0)));

    // Room for the value labels (a sample of the widest) and the argument labels (the widest).
    const QString sample
        = valueLabelSample(ParGet(par, QStringLiteral("cd_axis_formaty")), valueReach(f.type, data), data);
    double angleY = chartKeyNumber(par, QStringLiteral("cd_axis_angley"));
    double angleX = chartKeyNumber(par, QStringLiteral("cd_axis_anglex"));
    if (f.type == 1) {
        angleY = 90 - angleY;
        angleX = 90 - angleX;
    }
    angleY *= radiansPerDegree;
    angleX *= radiansPerDegree;
    const QString fontY = ParGet(par, QStringLiteral("cd_axis_fonty"));
    const double yExtent = cdMeasureText(fontY, sample, true) * std::sin(angleY)
        + cdMeasureText(fontY, sample, false) * std::cos(angleY);
    const double xExtent = argumentExtent(par, data, angleX);

    const double valX = chartKeyNumber(par, QStringLiteral("cd_axis_valx")),
                 valY = chartKeyNumber(par, QStringLiteral("cd_axis_valy"));
    const double tickX = chartKeyNumber(par, QStringLiteral("cd_axis_tickx")),
                 tickY = chartKeyNumber(par, QStringLiteral("cd_axis_ticky"));
    const double titleX = axisTitleHeight(par, QStringLiteral("x")),
                 titleY = axisTitleHeight(par, QStringLiteral("y"));
    if (f.type == 1) {
        f.left = xExtent * valX * 1.12 + tickX * 6 + 6 + (titleX >= 0 ? 1.05 * titleX + 2 : 0);
        f.bottom = yExtent * valY * 1.12 + tickY * 6 + 6 + (titleY >= 0 ? 1.05 * titleY + 2 : 0);
    } else {
        f.left = yExtent * valY * 1.05 + tickY * 6 + (titleY >= 0 ? 1.3 * titleY : 0);
        f.bottom = xExtent * valX * 1.12 + tickX * 6 + 6 + (titleX >= 0 ? 1.05 * titleX + 2 : 0);
    }

    f.top = gChartState.folderChartData.UserDates == -1 ? dateControlsRoom : 0;
    f.plotTop = f.top + f.depth + 10;
    f.plotWidth = width - f.left - (f.depth + 10);
    f.plotHeight = height - f.plotTop - f.bottom;

    if (chartKeyNumber(par, QStringLiteral("cd_legend")) != 1)
        return f;
    const ChartLegendSize legend = cdMeasureLegend(par, data, f.plotWidth);
    f.legendWidth = legend.width;
    f.legendHeight = legend.height;
    const double lw = legend.width, lh = legend.height;
    switch (ParGetNum(par, QStringLiteral("cd_legend_pos"))) {
    case 0:
        f.legendX = repRoundToLong(width - lw - 4);
        f.legendY = repRoundToLong(f.plotTop);
        f.plotWidth -= lw + 1;
        break;
    case 1:
        f.legendX = 2;
        f.legendY = repRoundToLong(f.plotTop);
        f.plotWidth -= lw + 3;
        f.left += lw + 3;
        break;
    case 2:
        f.legendX = repRoundToLong((f.plotWidth - lw) / 2 + f.left + f.depth);
        f.legendY = repRoundToLong(f.top + 2);
        f.plotTop += lh;
        f.plotHeight -= lh;
        break;
    case 3:
        f.legendX = repRoundToLong((f.plotWidth - lw) / 2 + f.left);
        f.legendY = repRoundToLong(height - lh - 2);
        f.plotHeight -= lh + 1;
        break;
    default:
        break;
    }
    return f;
}

void cdDrawChart(
    ui::PictureBox& box, const QString& chartParams, ChartData* data, double width, double height)
{
    ChartData& d = data ? *data : gChartState.folderChartData;
    if (!d.Message.isEmpty())
        return;
    if (d.Stage != chartPointsSelected) {
        d.Message = QStringLiteral("Data not inited");
        return;
    }
    const QString par = cdScaleFonts(chartParams, width, height);
    const ChartFrame frame = cdLayoutFrame(par, d, width, height);
    QImage picture(std::max(1, int(std::lround(width))), std::max(1, int(std::lround(height))),
        QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    if (frame.type == pieChartType)
        chart::drawChart(painter, cdBuildPie(par, d, frame));
    else
        chart::drawChart(painter, cdBuildXY(par, d, frame));
    painter.end();
    box.setPicture(picture);
}

} // namespace korva
