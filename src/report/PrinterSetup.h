// The printer settings of a parameter string (the "prn_" keys): stored from the current
// printer, chosen by the user in the print set-up, and applied to the printer before printing.
#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace korva {

// Makes the printer whose name begins with the name (ignoring case) current, the first in the
// order of repPrinterNames; true when it is current afterwards. The current printer stays when
// its own name equals the name or when none matches.
bool winSelectPrinter(const QString& name);

// With a usable printer, writes its settings into the keys: "prn_name", "prn_orient",
// "prn_copies" "1", "prn_duplex", "prn_color", "prn_quality", "prn_size" "9", "prn_source", and
// "orient" "0". Without one it writes nothing.
void repStorePrinterPar(QString& printerPar);

// Shows the print set-up over the owner, preset from the "prn_" keys, and stores the choice back
// into them; 0 when cancelled or when there is no printer (the user is told so), above 0 when
// confirmed. The choice is not applied: winApplyPrinterPar does that.
int32_t winPrinterDialog(QWidget* owner, QString& printerPar);

// Makes the printer of "prn_name" current and applies the other "prn_" keys to it in their
// order. A key the printer refuses is skipped, and when it held a value the log says so.
void winApplyPrinterPar(const QString& printerPar);

} // namespace korva
