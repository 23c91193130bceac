// Action links of the program's HTML pages: a marker "<!action!>" in a page becomes a link whose
// click writes the action into the page's hidden request images, where the main window's HTML
// timer picks it up.
#pragma once

#include <QString>

namespace korva {

// The click script of one action text: "name {par1},{par2},{par3}" writes the name and the
// three parameters into the alt texts of "korvaact" and "korvapar1".."korvapar3".
QString frMakeHtmlActionScript(const QString& actionText);

struct HtmlActionPage {
    QString html;
    qsizetype unclosedMarker = -1; // where a "<!" begins that no "!>" follows (left as written)
};

// The page with every action marker made a link and the four request images appended.
HtmlActionPage htmlActionPage(const QString& pageText);

} // namespace korva
