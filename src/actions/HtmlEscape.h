// Escaping values for HTML pages.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// The text with "&", "<", ">", the double and the single quote as character references. For
// an image element (kind 0) not asked as text, the escaped text wrapped as "<img src='...'>".
QString ieHtmlEscape(const QString& text, int16_t elementKind, bool asText);
// The text replaced by ieHtmlEscape(text, -1, false).
void ieHtmlEscapeText(QString& text);

} // namespace korva
