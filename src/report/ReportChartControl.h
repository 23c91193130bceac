// The report chart control: one chart of a report with its settings and its data, fed by the
// print pipeline (report/ReportChartData) and drawn by the element renderer. The controls of the
// page-level charts are numbered from 0, kept for the program run and reused by the next print run.
#pragma once

#include "report/ReportChartLayout.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace korva {

namespace ui {
class DrawTarget;
}

// Values of one point: the first series-count entries are used.
inline constexpr int repChartValueSlots = 9;
// The number of points the designer's sample chart shows.
inline constexpr int16_t repChartSamplePoints = 5;

struct RepChartPoint {
    QString argument; // the label of the point
    QString sortKey;  // the argument's sort key (glSortKey)
    std::array<double, repChartValueSlots> values{};
};

class RepChartControl {
public:
    void setSettings(const QString& settings) { m_settings = settings; }
    QString settings() const { return m_settings; }
    // Makes room for the points and forgets the order asked for; with closing the point count is
    // the number of points added.
    void setDimensions(int32_t seriesCount, int32_t pointCount, bool closing = false);
    void addPoint(const QString& argument, const QString& sortKey, const std::array<double, repChartValueSlots>& values);

    int32_t seriesCount() const { return m_seriesCount; }
    int32_t pointCount() const { return m_pointCount; }
    const std::vector<RepChartPoint>& points() const { return m_points; }

    // The factors by which the drawing grows: target pixels per pixel of the chart's layout, so
    // that a chart on a printer page looks as it does on the screen. 1 and 1 are the normal state.
    void setScale(double horizontal, double vertical);
    // Orders the points by the values of the series (0 the first used one), or by their
    // arguments' sort keys when the series is below 0, descending when asked.
    void sort(int16_t series, bool descending);

    // The data as drawn: the points of one argument (equal sort keys) make one point whose values
    // are their sums, in the order asked for by sort, else in the order first met.
    RepChartSeries series() const;

    // Draws the chart with its data into the rectangle (the target's pixels).
    void draw(ui::DrawTarget& target, double x, double y, double width, double height) const;
    // Draws a sample chart of the settings, without report data, into the rectangle (the
    // target's pixels); grey draws it in greys.
    static void drawSample(const QString& settings, ui::DrawTarget& target, double x, double y, double width,
        double height, int16_t seriesCount, int16_t pointCount, bool grey);

private:
    QString m_settings;
    int32_t m_seriesCount = 0;
    int32_t m_pointCount = 0;
    std::vector<RepChartPoint> m_points;
    double m_scaleX = 1;
    double m_scaleY = 1;
    int16_t m_sortSeries = -1;
    bool m_sorted = false;
    bool m_descending = false;
};

// The number of series a chart element's properties name: its keys "chart_val" followed by 0 to 3
// that are above 0.
int16_t repChartSeriesInUse(const QString& elementProps);

} // namespace korva
