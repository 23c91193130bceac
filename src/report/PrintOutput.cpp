#include "report/PrintOutput.h"

#include "report/Printers.h"

#include <QPrinter>

namespace korva {

namespace {

constexpr double printOutputTwipsPerPoint = 20;

} // namespace

bool prnPrintsToPdf() { return currentPrinter().outputFormat() == QPrinter::PdfFormat; }

double prnPageWidth()
{
    return currentPrinter().pageLayout().fullRect(QPageLayout::Point).width() * printOutputTwipsPerPoint;
}

double prnPageHeight()
{
    return currentPrinter().pageLayout().fullRect(QPageLayout::Point).height() * printOutputTwipsPerPoint;
}

QPrinter* prnOpenOutput()
{
    QPrinter& printer = currentPrinter();
    // Drawing starts at the paper's corner, as the preview shows it.
    printer.setFullPage(true);
    return repChoosePrintOutput() ? &printer : nullptr;
}

} // namespace korva
