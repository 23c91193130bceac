// The main window's formula-error bar (ccErrPic): a red strip shown while a formula error is
// pending; its Tag keeps the last error message for the more-information button.
#pragma once

#include <QString>

namespace korva {

// The bar's state, kept also while no main window is loaded; the window's bar follows it.
struct CalcErrorBar {
    bool Visible = false;
    QString Tag;
};

extern CalcErrorBar gCalcErrorBar;

// Shows the bar in front of the panes; a non-empty message replaces its Tag.
void showCalcErrorBar(const QString& message);
void hideCalcErrorBar();

} // namespace korva
