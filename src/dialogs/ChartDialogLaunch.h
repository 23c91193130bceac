// The chart dialog as other windows open it: set up from a chart's settings, shown modally.
#pragma once

#include <QString>

namespace korva {

struct ChartDialogAnswer {
    bool hasDataSource = false; // the settings (or the dialog's defaults) name a first data source
    bool cancelled = true;
    QString params; // the chart settings the dialog returns ("cd_" keys)
    QString chartType; // the text of its chart-type list
    QString argument; // the text of its argument list
};

// Sets the dialog up with the settings and shows it; a new chart (settings the dialog never
// saved) first asks for its first data source and, when the user chooses none, is not shown.
ChartDialogAnswer cdEditChart(const QString& params);

} // namespace korva
