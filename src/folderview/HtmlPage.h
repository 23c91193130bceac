// HTML pages shown in the main window's web views.
#pragma once

#include <QString>

class QWidget;

namespace korva {

struct VarStore;

// Shows the page in the web view after expanding its text formulas with the variables.
void frShowHtmlPage(QWidget* view, const QString& pageText, VarStore& vars);

} // namespace korva
