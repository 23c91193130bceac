// The texts the text-formula editor inserts: bare names for name-only boxes, the placeholder
// that encloses a caret, and HTML action links.
#pragma once

#include <QString>
#include <QStringList>

namespace korva {

// The reference without its brackets and prefix: "[$total]" and "[%2*3]" give "total" and
// "2*3", "[Price]" gives "Price"; too short a text gives "".
QString tfBareName(const QString& reference);

// The placeholder around a caret (characters before it): the innermost "[" ... "]" pair with
// the "[" before the caret and the "]" at or after it; open < 0 when no pair encloses it.
struct EnclosingBrackets {
    qsizetype open = -1;  // 0-based position of "["
    qsizetype close = -1; // 0-based position of its "]"
};
EnclosingBrackets tfEnclosingBrackets(const QString& text, qsizetype caret);

// One function of an action link: its name and one value per parameter.
struct ActionLinkCall {
    QString name;
    QStringList values;
};

// "<!" + click call [+ "/" + double-click call] + "!>" + link text + "</a>", a call being the
// name followed by " {v0},{v1}..." when it has values.
QString tfActionLink(const ActionLinkCall& click, const ActionLinkCall* doubleClick, const QString& linkText);

} // namespace korva
