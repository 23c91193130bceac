#include "shell/PrintDialogLaunch.h"

#include "forms/UpdateBatch.h"
#include "report/Printers.h"
#include "report/ReportVars.h"
#include "shell/LanguageTexts.h"
#include "shell/Log.h"
#include "shell/MsgBox.h"

namespace korva {

namespace {

PrintWindow& printWindow()
{
    static PrintWindow window;
    return window;
}

} // namespace

void setPrintWindow(PrintWindow window) { printWindow() = std::move(window); }

void suShowPrintDialog(const VarStore& vars, const RecordData& context, const QString& where, int32_t styleId,
    int32_t atOnce, bool hideFrame1)
{
    gReportVars = vars;
    gRepContextRecord = context;
    if (!repPrinterAvailable()) {
        suMsgBox(txGetText(1567, 1), MsgBoxOkOnly | MsgBoxExclamation);
        return;
    }
    const PrintRequest request{where, styleId, atOnce == 1, hideFrame1};
    if (!request.AtOnce)
        frFlushUpdateBatch();
    // Stand-in: the print dialog of the report work installs itself here once it is built;
    // until then the request is logged and nothing is printed.
    if (!printWindow()) {
        txLogEvent(QStringLiteral("The print dialog is not available; nothing was printed."), QStringLiteral("warning"),
            true);
        return;
    }
    printWindow()(request);
}

} // namespace korva
