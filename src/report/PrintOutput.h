// Where a report is printed: the program's printer, or a PDF file that the user names when the
// chosen printer is the PDF output (always offered, also on a computer without printers).
#pragma once

#include <QString>

#include <memory>
#include <optional>

class QPagedPaintDevice;
class QPdfWriter;
class QWidget;

namespace korva {

struct PrintOutput {
    QPagedPaintDevice* device = nullptr; // the printer, or pdf
    std::unique_ptr<QPdfWriter> pdf;     // the file's writer when printing to PDF
    QString fileName;                    // the PDF file, "" on a printer
};

// True when the program's printer is the PDF output: it is set to PDF, or no printer is
// installed.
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
