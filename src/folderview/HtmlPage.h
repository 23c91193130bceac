// HTML pages shown in the program's web views: the HTML folder view, the folder tree's HTML pane
// and the HTML elements of forms.
#pragma once

#include <QString>

class QWidget;

namespace korva {

struct VarStore;

// Shows the page in the web view: its text formulas expanded for the current record with the
// variables, its action markers made links, and the request cells of its action links added.
// A view that is not a web view shows nothing.
void frShowHtmlPage(QWidget* view, const QString& pageText, VarStore& vars);

// The blank page the views show their pages in: "empty.html" of the edition's folder, else of
// the program's data folder; "" when neither exists.
QString htmlBlankPagePath();

} // namespace korva
