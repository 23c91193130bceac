// The printers a report can go to: the installed printers of the system and the PDF printer the
// program always offers, the one current printer, and the file a PDF printout goes to.
#pragma once

#include <QString>
#include <QStringList>

class QPrinter;

namespace korva {

// The printer that printing draws on, for the run of the program.
QPrinter& currentPrinter();

// True when the current printer's name and resolution can be read (kept in gRepPrinterOk). The
// PDF printer needs no system printer, so this holds on a computer without any.
bool repPrinterAvailable();

// The name of the PDF printer, a language text.
QString repPdfPrinterName();
// The printers in their order: the installed ones in the system's order, then the PDF printer.
QStringList repPrinterNames();
// The name of the printer; the PDF printer's name while it writes PDF.
QString repPrinterName(const QPrinter& printer);
// Makes the printer of that name (exactly as listed) the one the QPrinter prints on.
void repUsePrinter(QPrinter& printer, const QString& name);

// Readies the current printer for a printout: the PDF printer asks for the file to write
// (gRepPdfOutputPath answers without asking); false when the user cancelled. A system printer
// is ready as it is.
bool repChoosePrintOutput();

} // namespace korva
