// The chart components that the charts of a report's page-level areas are fed into: one per fed
// chart element, numbered from 0, kept for the program run and reused by the next print run.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace korva {

// Values of one point: the first series-count entries are used.
inline constexpr int repChartValueSlots = 9;

struct RepChartPoint {
    QString argument; // the label of the point
    QString sortKey;  // the argument's sort key (glSortKey)
    std::array<double, repChartValueSlots> values{};
};

// Stand-in: holds a chart's settings, its dimensions and its points and draws nothing, until the
// program's own chart drawing takes the data.
class RepChartSink {
public:
    void setSettings(const QString& settings) { m_settings = settings; }
    QString settings() const { return m_settings; }
    // Makes room for the points; with closing the point count is the number of points added.
    void setDimensions(int32_t seriesCount, int32_t pointCount, bool closing = false);
    void addPoint(const QString& argument, const QString& sortKey, const std::array<double, repChartValueSlots>& values);

    int32_t seriesCount() const { return m_seriesCount; }
    int32_t pointCount() const { return m_pointCount; }
    const std::vector<RepChartPoint>& points() const { return m_points; }

private:
    QString m_settings;
    int32_t m_seriesCount = 0;
    int32_t m_pointCount = 0;
    std::vector<RepChartPoint> m_points;
};

// The loaded chart components; element i is instance i ("ocx_index" i + 1 of gRepChartIndex).
extern std::vector<RepChartSink> gRepCharts;

} // namespace korva
