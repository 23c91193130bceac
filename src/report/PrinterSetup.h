// The program's printer and its print set-up: the printer settings of a parameter string ("prn_"
// keys), chosen by the user and applied before printing.
#pragma once

#include <QString>

#include <cstdint>

class QPrinter;
class QWidget;

namespace korva {

// The printer that printing draws on, for the run of the program.
QPrinter& currentPrinter();

// Shows the print set-up over the owner, preset from the "prn_" keys, and stores the choice back
// into them; 0 when cancelled or when there is no printer (the user is told so), above 0 when
// confirmed. The choice is not applied: winApplyPrinterPar does that.
int32_t winPrinterDialog(QWidget* owner, QString& printerPar);
// Makes the printer of "prn_name" current and applies the other "prn_" keys to it.
void winApplyPrinterPar(const QString& printerPar);

} // namespace korva
