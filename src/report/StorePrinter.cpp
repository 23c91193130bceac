/*
 * Gives the store a link object that passes its printer settings call on to repStorePrinterPar.
 */
#include "report/StorePrinter.h"

#include "report/PrinterSetup.h"
#include "store/PrinterLink.h"

namespace korva {

namespace {

class StorePrinter final : public PrinterLink {
public:
    void storePrinterSettings(QString& printerPar) override { repStorePrinterPar(printerPar); }
};

} // namespace

void installStorePrinter()
{
    // Static because the registered pointer must outlive this call; repeated installs pass the
    // same object.
    static StorePrinter printer;
    setPrinterLink(&printer);
}

} // namespace korva
