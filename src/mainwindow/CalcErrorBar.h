// The main window's formula-error bar (ccErrPic): shown while a formula error is pending; its Tag
// keeps the last error message for the more-information button.
#pragma once

#include <QString>

namespace korva {

struct CalcErrorBar {
    bool Visible = false;
    QString Tag;
};

extern CalcErrorBar gCalcErrorBar;

// Shows the bar; a non-empty message replaces its Tag.
void showCalcErrorBar(const QString& message);
void hideCalcErrorBar();

} // namespace korva
