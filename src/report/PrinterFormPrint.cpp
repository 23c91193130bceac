/*
 * Prints the previewed report, either every page or just the one on screen. A click on the print
 * button leads to printReport, which checks the printer, applies the style's printer settings,
 * opens the output, renders onto one canvas and then brings the preview back. The current page
 * number in gReportState is moved while all pages print, so it is saved first and put back before
 * the preview is redrawn. Progress goes to the form's own panel while the form is visible and to
 * repShowProgress otherwise.
 */
#include "report/PrinterForm.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Progress.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PageCanvas.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/ProgressBar.h"
#include "report/Pagination.h"
#include "report/PrintOutput.h"
#include "report/PrinterSetup.h"
#include "report/Printers.h"
#include "report/ReportPipeline.h"
#include "report/ReportRunState.h"
#include "report/ReportState.h"

#include <QPrinter>

#include <cmath>

namespace korva {

bool PrinterForm::CheckPrinter()
{
    // The PDF output always answers; a printer must be known to the system.
    const bool ready = prnPrintsToPdf() || (currentPrinter().isValid() && prnPageWidth() > 0);
    if (!ready)
        suMsgBox(txGetText(767, 0), MsgBoxOkOnly | MsgBoxExclamation);
    return ready;
}

void PrinterForm::printReport(bool allPages)
{
    const int32_t shownPage = gReportState.repCurPage;
    if (!CheckPrinter())
        return;
    // Must come before the output is opened, because QPrinter does not take changes such as a new
    // resolution once painting has begun.
    winApplyPrinterPar(gRepStyle.Options);
    QPrinter* output = prnOpenOutput();
    if (!output)
        return;
    bool printed = false;
    {
        ui::PageCanvas canvas(*output);
        printed = canvas.isActive();
        const auto height = int32_t(prnPageHeight());
        if (printed && allPages) {
            for (int32_t page = 0; page < gReportState.repPageCount; ++page) {
                // The share of pages already finished, halves to even: at index 1 of 8 pages, 12.5
                // is shown as 12.
                showProgress(int16_t(std::nearbyint(100.0 * page / gReportState.repPageCount)));
                gReportState.repCurPage = page;
                repRenderPage(canvas, page, true, height);
                // A new page is asked for only between pages, so no blank sheet follows the last
                // one. A failure ends the loop but still passes through the clean-up below.
                if (page < gReportState.repPageCount - 1 && !canvas.newPage()) {
                    printed = false;
                    break;
                }
            }
        } else if (printed) {
            repRenderPage(canvas, shownPage, true, height);
        }
        gReportState.repCurPage = shownPage;
        // end() stands first so that it runs even when a page has already failed.
        printed = canvas.end() && printed;
    }
    winApplyPrinterPar(gRepStyle.Options);
    if (isVisible())
        ShowPage();
    // Any value from 100 up hides the panel and enables the form again.
    showProgress(200);
    SetPreviewEnabled(true);
    ApplyZoom();
    if (!printed)
        suMsgBox(txGetText(767, 0), MsgBoxOkOnly | MsgBoxExclamation);
}

void PrinterForm::PrintButt_Click(int16_t)
{
    printReport(PrintOpt(0)->Value());
}

bool PrinterForm::progressShown() const { return PWPic->isVisible(); }

bool PrinterForm::showProgressPanel(int16_t percent)
{
    if (!isVisible())
        return false;
    if (percent >= 100) {
        PWPic->hide();
        setEnabled(true);
    } else {
        PWPic->show();
        PWPic->raise();
        PWBar->setValue(percent);
        PWLab2->setCaption(QString::number(percent) + QLatin1Char('%'));
        // The form stays disabled while DoEvents below handles waiting events, so a click cannot
        // start a second print.
        setEnabled(false);
        suSafeSetFocus(PWPic);
    }
    for (ui::ComboBox* combo : {WhereCombo, FormCombo, TmpCombo})
        combo->setEnabled(percent >= 100);
    ui::DoEvents();
    return true;
}

void PrinterForm::showProgress(int16_t percent)
{
    if (!showProgressPanel(percent))
        repShowProgress(percent);
}

} // namespace korva
