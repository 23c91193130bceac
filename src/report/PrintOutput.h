// Where a report is printed: the program's printer, or a PDF file that the user names when the
// chosen printer is the PDF output (always offered, also on a computer without printers).
#pragma once

class QPrinter;

namespace korva {

// True when the program's printer is the PDF output.
bool prnPrintsToPdf();
// The page size of the program's printer in twips, the whole paper.
double prnPageWidth();
double prnPageHeight();
// Readies the program's printer for a print job, drawing from the paper's corner; for PDF it asks
// for the file first. Null when the user cancelled.
QPrinter* prnOpenOutput();

} // namespace korva
