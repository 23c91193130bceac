// The report menu of the small multipurpose window: rename, quick print, refresh and quit.
#include "report/SlideForm.h"

#include "base/FontText.h"
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "dialogs/Fonts.h"
#include "platform/ui/PageCanvas.h"
#include "report/PrinterSetup.h"
#include "report/Printers.h"
#include "report/ReportRunState.h"

#include <QPrinter>

namespace korva {

namespace {

constexpr int32_t slideQuickPrintOrigin = 700; // twips from the page's top-left corner

} // namespace

void SlideForm::mnuRename_Click() { setCaption(suInputBox(txGetText(1671, 0), Caption())); }

void SlideForm::mnuPrint_Click() { QuickPrint(); }

void SlideForm::mnuRefresh_Click() { RenderReport(false); }

void SlideForm::mnuClose_Click() { unload(); }

// Prints the caption and the report as the window shows it, without page breaks: the summary
// area, or the continuous report; the first page of the print show type gets the caption only.
// A missing printer or a print job the printer refuses is told, never passed over.
void SlideForm::QuickPrint()
{
    if (!RenderReport(false))
        return;
    QPrinter& printer = currentPrinter();
    // Without an installed printer the toolkit's printer turns to PDF output, which needs a file.
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    if (!toFile && !repPrinterAvailable()) {
        suMsgBox(txGetText(1567, 1), MsgBoxOkOnly | MsgBoxExclamation);
        return;
    }
    ui::PageCanvas page(printer);
    if (!page.isActive()) {
        suMsgBox(txGetText(1671, 1), MsgBoxOkOnly | MsgBoxExclamation);
        return;
    }
    page.setDrawFont(fontOver(
        gProgram.barFont.isEmpty() ? defaultFont() : suTextToFont(gProgram.barFont), page.drawFont()));
    page.setCurrentX(0);
    page.setCurrentY(0);
    page.Print(Caption());
    if (ShowType == QLatin1String("summary"))
        drawSlot(page, RepSlot::Summary, slideQuickPrintOrigin, slideQuickPrintOrigin, false);
    else if (ShowType == QLatin1String("report"))
        DrawContinuous(page, slideQuickPrintOrigin, slideQuickPrintOrigin);
    if (!page.end())
        suMsgBox(txGetText(1671, 1), MsgBoxOkOnly | MsgBoxExclamation);
}

} // namespace korva
