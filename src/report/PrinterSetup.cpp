#include "report/PrinterSetup.h"

#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "report/Printers.h"
#include "shell/LanguageTexts.h"
#include "shell/MsgBox.h"

#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

namespace korva {

namespace {

// The orientations as the stored settings number them.
constexpr int portraitSetting = 1;
constexpr int landscapeSetting = 2;

int settingOf(const QString& printerPar, const QString& key)
{
    const double value = std::nearbyint(mathSafeVal(ParGet(printerPar, key), true));
    return value >= INT16_MIN && value <= INT16_MAX ? int(value) : 0;
}

// The installed printer whose name begins with the name, ignoring case; the current one keeps
// its place when its own name matches.
QString printerNamed(const QString& name)
{
    if (currentPrinter().printerName().compare(name, Qt::CaseInsensitive) == 0)
        return currentPrinter().printerName();
    for (const QString& installed : QPrinterInfo::availablePrinterNames())
        if (!name.isEmpty() && installed.startsWith(name, Qt::CaseInsensitive))
            return installed;
    return {};
}

// The printer of "prn_name" and the orientation of "prn_orient"; what the keys do not name stays.
void presetPrinter(QPrinter& printer, const QString& printerPar)
{
    if (const QString name = printerNamed(ParGet(printerPar, QStringLiteral("prn_name"))); !name.isEmpty())
        printer.setPrinterName(name);
    const int orientation = settingOf(printerPar, QStringLiteral("prn_orient"));
    if (orientation == portraitSetting || orientation == landscapeSetting)
        printer.setPageOrientation(orientation == landscapeSetting ? QPageLayout::Landscape : QPageLayout::Portrait);
}

} // namespace

QPrinter& currentPrinter()
{
    // Made on first use and kept to the end of the run, as the printer object of the toolkit is.
    static QPrinter* printer = [] {
        auto* made = new QPrinter(QPrinter::HighResolution);
        qAddPostRoutine([] { delete printer; });
        return made;
    }();
    return *printer;
}

// Stand-in: the print set-up (the printing dialog of the system, which edits the program's
// printer in place) chooses the printer, the orientation and the number of copies; the
// other "prn_" keys (duplex, colour, quality, paper size and source) are kept as they are until
// the report engine's printer settings are built.
int32_t winPrinterDialog(QWidget* owner, QString& printerPar)
{
    if (!repPrinterAvailable()) {
        suMsgBox(txGetText(1567, 1), MsgBoxOkOnly | MsgBoxExclamation);
        return 0;
    }
    QPrinter& printer = currentPrinter();
    presetPrinter(printer, printerPar);
    QPrintDialog dialog(&printer, owner);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog"));
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    ParSet(printerPar, QStringLiteral("prn_name"), printer.printerName());
    ParSet(printerPar, QStringLiteral("prn_orient"),
        QString::number(printer.pageLayout().orientation() == QPageLayout::Landscape ? landscapeSetting : portraitSetting));
    ParSet(printerPar, QStringLiteral("prn_copies"), QString::number(printer.copyCount()));
    return 1;
}

// Stand-in: applies the printer, the orientation and the number of copies; see winPrinterDialog.
void winApplyPrinterPar(const QString& printerPar)
{
    QPrinter& printer = currentPrinter();
    presetPrinter(printer, printerPar);
    if (const int copies = settingOf(printerPar, QStringLiteral("prn_copies")); copies > 0)
        printer.setCopyCount(copies);
}

} // namespace korva
