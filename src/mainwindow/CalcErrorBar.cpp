// The bar's state; the main window draws it from here once its panes are built.
#include "mainwindow/CalcErrorBar.h"

namespace korva {

CalcErrorBar gCalcErrorBar;

void showCalcErrorBar(const QString& message)
{
    gCalcErrorBar.Visible = true;
    if (!message.isEmpty())
        gCalcErrorBar.Tag = message;
}

void hideCalcErrorBar() { gCalcErrorBar.Visible = false; }

} // namespace korva
