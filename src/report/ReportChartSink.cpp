/*
 * Collects chart points between an opening setDimensions, which discards the old ones, and a
 * closing one, which trims the list.
 */
#include "report/ReportChartSink.h"

#include <algorithm>

namespace korva {

std::vector<RepChartSink> gRepCharts;

void RepChartSink::setDimensions(int32_t seriesCount, int32_t pointCount, bool closing)
{
    m_seriesCount = std::clamp<int32_t>(seriesCount, 0, repChartValueSlots);
    m_pointCount = std::max<int32_t>(pointCount, 0);
    // Closing drops surplus points; a count above the points stored adds none.
    if (closing) {
        if (size_t(m_pointCount) < m_points.size())
            m_points.resize(size_t(m_pointCount));
        return;
    }
    m_points.clear();
    m_points.reserve(size_t(m_pointCount));
}

void RepChartSink::addPoint(const QString& argument, const QString& sortKey,
    const std::array<double, repChartValueSlots>& values)
{
    m_points.push_back({argument, sortKey, values});
}

} // namespace korva
