/*
 * Turns the action's kind text into a show type and runs a local SlideForm modally when its report
 * could be prepared.
 */
#include "report/SummaryWindow.h"

#include "actions/ScriptVars.h"
#include "report/ReportVars.h"
#include "report/SlideForm.h"

#include <QApplication>

namespace korva {

void pvShowSummaryWindow(int32_t styleId, const QString& kindText, const QString& recordSet, const VarStore& vars)
{
    QString kind = QStringLiteral("summary");
    if (kindText.startsWith(QLatin1String("rep")))
        kind = QStringLiteral("report");
    else if (kindText.startsWith(QLatin1String("prn")))
        kind = QStringLiteral("print");
    // Copied before InitPrint, because that call already builds and draws the report.
    gReportVars = vars;
    SlideForm window;
    QString caption;
    if (window.InitPrint(styleId, kind, recordSet, caption))
        window.Show(true, QApplication::activeWindow());
}

} // namespace korva
