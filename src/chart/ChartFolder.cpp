// Stand-in: until charts are computed and drawn, a chart folder shows its chart panel without a
// chart and without the date-interval controls, its button disabled and its boxes at their sizes.
#include "chart/ChartFolder.h"

#include "folderview/ChartIntervalControls.h"
#include "mainwindow/MainForm.h"

namespace korva {

void frShowChartFolder(VarStore&)
{
    frShowChartIntervalControls(false);
    MainForm* main = MainForm::loaded();
    if (!main)
        return;
    main->RootChartButt(0)->setEnabled(false);
    main->RootChartCombo(0)->Move(main->RootChartCombo(0)->Left(), {}, 2000);
    for (int16_t i = 0; i < 2; ++i)
        main->RootChartText(i)->Move(main->RootChartText(i)->Left(), {}, 1500);
}

} // namespace korva
