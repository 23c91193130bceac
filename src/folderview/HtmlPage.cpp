#include "folderview/HtmlPage.h"

#include "shell/Log.h"

namespace korva {

// The main window has no web views yet: the page is noted in the log.
void frShowHtmlPage(QWidget* view, const QString& pageText, VarStore& vars)
{
    Q_UNUSED(view);
    Q_UNUSED(vars);
    txWriteLogLine(QStringLiteral("HTML page of %1 characters").arg(pageText.size()));
}

} // namespace korva
