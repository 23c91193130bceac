// The chart panel's two date boxes: the from and the to date of a chart's interval.
#include "mainwindow/MainForm.h"

namespace korva {

void MainForm::createChartDateBoxes()
{
    RootChartText(0)->hide();
    RootChartText.Load(1);
}

} // namespace korva
