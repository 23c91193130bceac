/*
 * Stores the report's variables and context record globally, checks for a printer, then passes a
 * PrintRequest to the installed window function or to the printer form. The form gets the request
 * through control Tags and the HideFrame1 field. Both the print window and the printer check can
 * be replaced by functions, and an empty function selects the built-in way.
 */
#include "dialogs/PrintDialogLaunch.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "dialogs/FormActivation.h"
#include "forms/UpdateBatch.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/TextBox.h"
#include "report/PrinterForm.h"
#include "report/Printers.h"
#include "report/ReportState.h"
#include "report/ReportVars.h"

namespace korva {

namespace {

PrintWindow& printWindow()
{
    static PrintWindow window;
    return window;
}

std::function<bool()>& printerCheck()
{
    static std::function<bool()> check;
    return check;
}

void showPrinterForm(const PrintRequest& request)
{
    PrinterForm& form = gPrinterForm();
    form.WhereCombo->setTag(request.Where);
    form.TmpCombo->setTag(QString::number(request.StyleId));
    form.PrintButt(0)->setTag(request.AtOnce ? QStringLiteral("1") : QString());
    form.HideFrame1 = request.HideFrame1;
    QString stamp = activationStamp();
    // Adding a "0" makes sure the new text differs from the one the box already holds.
    if (stamp == form.actText->Text())
        stamp += QLatin1Char('0');
    // For a request to print at once this is the last call made on the form, so the Tags and
    // HideFrame1 are filled in before it.
    form.actText->setText(stamp);
    if (!request.AtOnce)
        form.Show(true, MainForm::loaded());
}

} // namespace

void setPrintWindow(PrintWindow window) { printWindow() = std::move(window); }

void setPrinterCheck(std::function<bool()> check) { printerCheck() = std::move(check); }

void suShowPrintDialog(const VarStore& vars, const RecordData& context, const QString& where, int32_t styleId,
    int32_t atOnce, bool hideFrame1)
{
    // Both globals are replaced before the printer check, so they hold the new values even when no
    // printer is found.
    gReportVars = vars;
    gReportState.repContextRecord = context;
    if (!(printerCheck() ? printerCheck()() : repPrinterAvailable())) {
        suMsgBox(txGetText(1567, 1), MsgBoxOkOnly | MsgBoxExclamation);
        return;
    }
    // Only the value 1 prints at once; 0 or 2 shows the dialog.
    const PrintRequest request{where, styleId, atOnce == 1, hideFrame1};
    if (!request.AtOnce)
        frFlushUpdateBatch();
    if (printWindow())
        printWindow()(request);
    else
        showPrinterForm(request);
}

} // namespace korva
