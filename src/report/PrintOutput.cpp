#include "report/PrintOutput.h"

#include "report/PrinterSetup.h"
#include "shell/FileDialogs.h"
#include "shell/LanguageTexts.h"

#include <QPdfWriter>
#include <QPrinter>

namespace korva {

namespace {

constexpr double printOutputTwipsPerPoint = 20;

} // namespace

bool prnPrintsToPdf()
{
    const QPrinter& printer = currentPrinter();
    return printer.outputFormat() == QPrinter::PdfFormat || printer.printerName().isEmpty();
}

QString prnPrinterName() { return prnPrintsToPdf() ? txGetText(479, 3) : currentPrinter().printerName(); }

double prnPageWidth()
{
    return currentPrinter().pageLayout().fullRect(QPageLayout::Point).width() * printOutputTwipsPerPoint;
}

double prnPageHeight()
{
    return currentPrinter().pageLayout().fullRect(QPageLayout::Point).height() * printOutputTwipsPerPoint;
}

std::optional<PrintOutput> prnOpenOutput()
{
    QPrinter& printer = currentPrinter();
    // Drawing starts at the paper's corner, as the preview shows it.
    printer.setFullPage(true);
    if (!prnPrintsToPdf())
        return PrintOutput{&printer, nullptr, {}};
    const QString file = suSaveFileDialog(QStringLiteral("PDF (*.pdf)|*.pdf"), txGetText(479, 4),
        QStringLiteral("report.pdf"), false);
    if (file.isEmpty() || file == QLatin1String("cancel"))
        return std::nullopt;
    PrintOutput output{nullptr, std::make_unique<QPdfWriter>(file), file};
    output.pdf->setResolution(printer.resolution());
    output.pdf->setPageLayout(printer.pageLayout());
    output.pdf->setCreator(QStringLiteral("KORVA"));
    output.device = output.pdf.get();
    return output;
}

} // namespace korva
