#include "report/Printers.h"

#include "base/LanguageTexts.h"
#include "dialogs/DialogsState.h"
#include "dialogs/FileDialogs.h"
#include "report/ReportState.h"
#include "store/OutputFiles.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QPrinterInfo>

namespace korva {

QPrinter& currentPrinter()
{
    // Made on first use and kept to the end of the run, as the printer object of the toolkit is.
    // Without a system printer Qt makes it write PDF: the PDF printer is then current.
    static QPrinter* printer = [] {
        auto* made = new QPrinter(QPrinter::HighResolution);
        qAddPostRoutine([] { delete printer; });
        return made;
    }();
    return *printer;
}

QString repPdfPrinterName()
{
    return txGetText(1567, 2);
}

QStringList repPrinterNames()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    names << repPdfPrinterName();
    return names;
}

QString repPrinterName(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat ? repPdfPrinterName() : printer.printerName();
}

void repUsePrinter(QPrinter& printer, const QString& name)
{
    if (name == repPdfPrinterName()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        return;
    }
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(name);
}

bool repPrinterAvailable()
{
    const QPrinter& printer = currentPrinter();
    gReportState.repPrinterOk = !repPrinterName(printer).isEmpty() && printer.resolution() > 0;
    return gReportState.repPrinterOk;
}

bool repChoosePrintOutput()
{
    QPrinter& printer = currentPrinter();
    if (printer.outputFormat() != QPrinter::PdfFormat)
        return true;
    QString path = gReportState.repPdfOutputPath;
    if (path.isEmpty()) {
        path = suSaveFileDialog(txGetText(1567, 4), txGetText(1567, 5), QString(), false);
        if (gDialogsState.saveDialogCancelled || path.isEmpty())
            return false;
    }
    // The printed pages come from the database: the file gets its permissions before the
    // printer writes it.
    if (!readyOutputFile(path))
        return false;
    printer.setOutputFileName(path);
    return true;
}

} // namespace korva
