// Opening the print dialog for a set of records.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace korva {

struct RecordData;
struct VarStore;

// What the print dialog is opened with: which records (a record-set text), the report style,
// whether to print at once without showing the dialog, and whether the dialog opens this once
// without its first panel (HideFrame1).
struct PrintRequest {
    QString Where;
    int32_t StyleId = 0;
    bool AtOnce = false;
    bool HideFrame1 = false;
};

// Tests of the callers may take the requests here instead of the print dialog; an empty
// function gives the print dialog back.
using PrintWindow = std::function<void(const PrintRequest&)>;
void setPrintWindow(PrintWindow window);

// Tests may say whether a printer is usable; an empty function asks the system again.
void setPrinterCheck(std::function<bool()> check);

// Hands the variables and the context record to the report run and opens the print dialog
// (or prints at once); without a printer the user is told so instead.
void suShowPrintDialog(const VarStore& vars, const RecordData& context, const QString& where, int32_t styleId,
    int32_t atOnce, bool hideFrame1 = false);

} // namespace korva
