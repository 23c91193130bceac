#include "actions/HtmlEscape.h"

namespace korva {

QString ieHtmlEscape(const QString& text, int16_t elementKind, bool asText)
{
    // The ampersand goes first so the references made here are not escaped again.
    QString escaped = text;
    escaped.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    escaped.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    escaped.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    escaped.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    escaped.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    if (elementKind == 0 && !asText)
        return QLatin1String("<img src='") + escaped + QLatin1String("'>");
    return escaped;
}

void ieHtmlEscapeText(QString& text) { text = ieHtmlEscape(text, -1, false); }

} // namespace korva
