/*
 * Collects the points of one report chart, sums those with equal sort keys and paints the result
 * into a rectangle of the target. setDimensions starts a chart, addPoint fills it, a second
 * setDimensions with closing trims it, and sort only records the order wanted. Nothing is grouped
 * or ordered until series() runs, which draw calls each time, so the stored points keep the order
 * they came in. The real chart and the sample share one paint path, which goes through an
 * off-screen picture.
 */
#include "report/ReportChartControl.h"

#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "platform/ui/DrawTarget.h"

#include <QHash>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace korva {

namespace {

// The longest side of a chart's picture in device pixels: a chart across a page printed at
// 1,200 dpi would take over 100 MB; beyond this the picture is drawn stretched.
constexpr double chartPictureMax = 4096;

// Lays the chart out at the size it has on the screen and paints it into the target's rectangle
// grown by the factors, through a picture of the rectangle's device pixels.
void paintChart(ui::DrawTarget& target, const RepChartLook& look, const RepChartSeries& data, double x, double y,
    double width, double height, double scaleX, double scaleY, bool grey)
{
    if (width < 1 || height < 1 || scaleX <= 0 || scaleY <= 0)
        return;
    // The layout is made in unscaled pixels: a rectangle 2400 wide at factor 6 is laid out 400
    // wide, so text and margins keep their share of the chart.
    const RepChartPicture picture
        = repChartPicture(look, data, int(std::lround(width / scaleX)), int(std::lround(height / scaleY)));
    // A longest side of 8192 gives 0.5 and a picture side of 4096; the painter's scale below takes
    // the same factor, so the layout still fills the picture.
    const double shrink = std::min(1.0, chartPictureMax / std::max(width, height));
    QImage image(int(std::lround(width * shrink)), int(std::lround(height * shrink)), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return; // a sliver of a chart, thinner than a pixel once held to the longest side
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the image is converted or drawn.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(scaleX * shrink, scaleY * shrink);
        repPaintChartPicture(painter, picture);
    }
    if (grey)
        image = image.convertToFormat(QImage::Format_Grayscale8);
    target.drawWith([&](QPainter& painter) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(x, y, width, height), image);
    });
}

} // namespace

int16_t repChartSeriesInUse(const QString& elementProps)
{
    int16_t count = 0;
    for (int g = 0; g < repChartSeriesMax; ++g)
        count += mathSafeVal(ParGet(elementProps, QStringLiteral("chart_val%1").arg(g)), false) > 0 ? 1 : 0;
    return count;
}

void RepChartControl::setDimensions(int32_t seriesCount, int32_t pointCount, bool closing)
{
    m_seriesCount = std::clamp<int32_t>(seriesCount, 0, repChartValueSlots);
    m_pointCount = std::max<int32_t>(pointCount, 0);
    if (closing) {
        // Closing only cuts the list; a larger count adds no blank points.
        if (size_t(m_pointCount) < m_points.size())
            m_points.resize(size_t(m_pointCount));
        return;
    }
    // A new start drops the order, so sort has to be called after this.
    m_sorted = false;
    m_points.clear();
    m_points.reserve(size_t(m_pointCount));
}

void RepChartControl::addPoint(const QString& argument, const QString& sortKey,
    const std::array<double, repChartValueSlots>& values)
{
    m_points.push_back({argument, sortKey, values});
}

void RepChartControl::setScale(double horizontal, double vertical)
{
    m_scaleX = horizontal;
    m_scaleY = vertical;
}

void RepChartControl::sort(int16_t series, bool descending)
{
    m_sorted = true;
    // A series past the count falls back to -1, which orders by sort key. The check uses the count
    // from the last setDimensions call.
    m_sortSeries = series < m_seriesCount ? series : int16_t(-1);
    m_descending = descending;
}

RepChartSeries RepChartControl::series() const
{
    // One group per argument, in the order first met.
    std::vector<const RepChartPoint*> firsts;
    std::vector<std::array<double, repChartValueSlots>> sums;
    QHash<QString, size_t> groupOf;
    for (const RepChartPoint& point : m_points) {
        const auto found = groupOf.constFind(point.sortKey);
        if (found == groupOf.cend()) {
            groupOf.insert(point.sortKey, firsts.size());
            firsts.push_back(&point);
            sums.push_back(point.values);
            continue;
        }
        // Values 3 for A, 5 for B and 4 for A end as A 7 and B 5; the label is that of the first
        // point met.
        std::array<double, repChartValueSlots>& sum = sums[*found];
        for (int s = 0; s < m_seriesCount; ++s)
            sum[size_t(s)] += point.values[size_t(s)];
    }

    std::vector<size_t> order(firsts.size());
    std::iota(order.begin(), order.end(), size_t(0));
    if (m_sorted) {
        const auto less = [&](size_t a, size_t b) {
            if (m_sortSeries >= 0)
                return sums[a][size_t(m_sortSeries)] < sums[b][size_t(m_sortSeries)];
            return firsts[a]->sortKey < firsts[b]->sortKey;
        };
        // Descending swaps the arguments instead of reversing the result, so equal groups stay in
        // the order first met either way.
        std::stable_sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return m_descending ? less(b, a) : less(a, b); });
    }

    RepChartSeries data;
    // Up to nine series are summed and can be sorted by, but just the first repChartSeriesMax go
    // to the drawing.
    data.values.resize(size_t(std::min<int32_t>(m_seriesCount, repChartSeriesMax)));
    for (const size_t g : order) {
        data.labels << firsts[g]->argument;
        for (size_t s = 0; s < data.values.size(); ++s)
            data.values[s].push_back(sums[g][s]);
    }
    return data;
}

void RepChartControl::draw(ui::DrawTarget& target, double x, double y, double width, double height) const
{
    paintChart(target, repReadChartLook(m_settings), series(), x, y, width, height, m_scaleX, m_scaleY, false);
}

void RepChartControl::drawSample(const QString& settings, ui::DrawTarget& target, double x, double y, double width,
    double height, int16_t seriesCount, int16_t pointCount, bool grey)
{
    const int series = std::clamp<int>(seriesCount, 0, repChartSeriesMax);
    paintChart(target, repReadChartLook(settings), repChartSampleSeries(series, std::max<int>(pointCount, 0)), x, y,
        width, height, 1, 1, grey);
}

} // namespace korva
