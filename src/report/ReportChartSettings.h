// The settings text of a report chart: what the chart draws and how it looks, kept in a chart
// element's extra string in the older parameter form. One reader and one writer, and the
// settings a new chart element starts with.
//
// Keys (every one optional; an absent key takes the default of RepChartLook):
//   type         "bar", "line" or "pie"            bar_orient  "1" horizontal bars
//   title        text above the chart              x_title, y_title  axis titles
//   ser0_text .. ser3_text  series names           ser0_col .. ser3_col  series colours
//   legend, labels, grid    "1" on, "0" off        depth  3D depth in pixels, 0 to 30
//   bkcol        background colour                 font   font text (base/FontText.h)
// Colours are colour numbers (red + 256 green + 65,536 blue) as decimal texts.
#pragma once

#include "base/FontText.h"

#include <QString>

#include <array>
#include <cstdint>

namespace korva {

inline constexpr int repChartSeriesMax = 4;
inline constexpr int repChartDepthMax = 30;

struct RepChartLook {
    QString type = QStringLiteral("bar");
    bool horizontal = false;
    QString title;
    QString xTitle;
    QString yTitle;
    std::array<QString, repChartSeriesMax> seriesNames;
    std::array<int32_t, repChartSeriesMax> seriesColors{0xB4773A, 0x3C8CE6, 0x5AB45A, 0x4040C8};
    bool legend = true;
    bool dataLabels = false;
    bool grid = true;
    int32_t depth = 0;
    int32_t background = 0xFFFFFF;
    FontSpec font{QStringLiteral("Arial"), 8, false, false};

    bool isPie() const { return type == u"pie"; }
};

RepChartLook repReadChartLook(const QString& settings);
// Writes the look into the settings, keeping their other keys; the result is in the older form.
void repWriteChartLook(const RepChartLook& look, QString& settings);

// The chart control's default settings text: the first line of the program's data/chart.txt, in
// either form; "" (every key at its default) when the file is missing or empty.
QString repChartDefaultSettings();

} // namespace korva
