// The HTML page of a script as the line grid shows it: one table row per grid row, numbered,
// in the row's colour, indented by the row's leading blanks.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

struct ScriptHtmlRow {
    QString text; // the text cell, with its indentation; lines separated by CR LF
    int32_t color; // the text colour, a colour number
};

QString scriptHtmlText(const std::vector<ScriptHtmlRow>& rows);
// The page's bytes in Windows-1252; a character outside it is written as an HTML character
// reference so that the browser still shows it.
QByteArray scriptHtmlBytes(const QString& text);

} // namespace korva
