// What the store asks of the printing layer: the current printer's settings, which a new report
// style starts with. The printing layer installs its link at start-up; until then the link
// answers as a program without a printer.
#pragma once

#include <QString>

namespace korva {

class PrinterLink {
public:
    virtual ~PrinterLink() = default;

    // With a usable printer, writes its settings into the parameter text; else nothing.
    virtual void storePrinterSettings(QString& /*printerPar*/) { }
};

// The installed link, or the one without a printer.
PrinterLink& printerLink();
// The printing layer installs its link at start-up; nullptr goes back to none.
void setPrinterLink(PrinterLink* link);

} // namespace korva
