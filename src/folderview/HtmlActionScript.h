// Action links of the program's HTML pages: a marker "<!action!>" in a page becomes a link whose
// click writes the action into the page's hidden request images, where the main window's HTML
// timer picks it up.
#pragma once

#include <QString>

#include <functional>

namespace korva {

// The click script of one action text: "name {par1},{par2},{par3}" writes the name and the
// three parameters into the alt texts of "korvaact" and "korvapar1".."korvapar3".
QString frMakeHtmlActionScript(const QString& actionText);

// Expands a piece of a page (its text formulas) before it goes into the page.
using HtmlPartExpander = std::function<QString(const QString&)>;

// The same with the name and each parameter expanded after the action text was divided, so
// that no value can add a parameter or an action.
QString frMakeHtmlActionScript(const QString& actionText, const HtmlPartExpander& expand);

struct HtmlActionPage {
    QString html;
    qsizetype unclosedMarker = -1; // where a "<!" begins that no "!>" follows (left as written)
};

// The page with every action marker made a link and the four request images appended.
HtmlActionPage htmlActionPage(const QString& pageText);

// The page text with its markers made links and every other part expanded. Markers are found in
// the page text as written, never in expanded values; the names and parameters inside a marker
// are expanded one by one.
HtmlActionPage htmlActionPage(const QString& pageText, const HtmlPartExpander& expand);

} // namespace korva
