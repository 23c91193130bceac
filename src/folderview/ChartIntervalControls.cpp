/*
 * Switches the chart's interval controls on the loaded main window as one group, passing over a
 * control that is null; without a main window it does nothing.
 */
#include "folderview/ChartIntervalControls.h"

#include "mainwindow/MainForm.h"

namespace korva {

void frShowChartIntervalControls(bool visible)
{
    MainForm* main = MainForm::loaded();
    if (!main)
        return;
    const QList<QWidget*> controls{main->RootChartCombo(0), main->RootChartLab(0), main->RootChartLab(1),
        main->RootChartLab(2), main->RootChartText(0), main->RootChartText(1), main->RootChartButt(0)};
    for (QWidget* control : controls)
        if (control)
            control->setVisible(visible);
}

} // namespace korva
