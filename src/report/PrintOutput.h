// Where a report is printed: the program's printer, or a PDF file that the user names when the
// chosen printer is the PDF output (always offered, also on a computer without printers).
#pragma once

#include <QString>

#include <optional>

class QPagedPaintDevice;
class QWidget;

namespace korva {

struct PrintOutput {
    QPagedPaintDevice* device = nullptr; // the program's printer, writing the PDF file if it is the PDF one
    QString fileName;                    // the PDF file, "" on a system printer
};

// True when the program's printer is the PDF output.
bool prnPrintsToPdf();
// The name of the program's printer as the user knows it.
QString prnPrinterName();
// The page size of the program's printer in twips, the whole paper.
double prnPageWidth();
double prnPageHeight();
// Opens the output for a print job with the program's printer settings; for PDF it asks for the
// file first. Nothing when the user cancelled.
std::optional<PrintOutput> prnOpenOutput();

} // namespace korva
