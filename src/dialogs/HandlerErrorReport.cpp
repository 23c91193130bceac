#include "dialogs/HandlerErrorReport.h"

#include "base/ErrorTrace.h"
#include "base/Log.h"
#include "base/Progress.h"
#include "platform/ui/Handlers.h"

#include <QScopedValueRollback>

namespace korva {

void installHandlerErrorReport()
{
    ui::setErrorSink([](const ui::HandlerError& error) {
        static bool reporting = false;
        const QString line = error.where + QStringLiteral(": ") + error.what;
        txWriteLogLine(line, QStringLiteral("error"));
        txLogEvent(line, QStringLiteral("error"), true);
        if (reporting)
            return;
        const QScopedValueRollback guard(reporting, true);
        ehReportError(error.where, QString(), 0, handlerErrorNumber, error.what);
        // The failed handler never reached the end of its work: a progress display it put up
        // would hold the main window and its timers as if the work still ran.
        suShowProgress(200);
    });
}

} // namespace korva
