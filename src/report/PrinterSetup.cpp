#include "report/PrinterSetup.h"

#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "report/PrinterPar.h"
#include "report/Printers.h"

#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

namespace korva {

namespace {

const QString printerNameKey = QStringLiteral("prn_name");
// The copies and the paper size every stored printer setting starts with (A4).
const QString storedCopies = QStringLiteral("1");
const QString storedPaperSize = QStringLiteral("9");

// Gives the printer every setting of the keys that it takes; answers the keys it refused
// although they held a value, as "key = value" texts.
QStringList presetPrinter(QPrinter& printer, const QString& printerPar)
{
    QStringList refused;
    for (const PrinterSettingKey& entry : printerSettingKeys) {
        const QString key = QString::fromLatin1(entry.key);
        const std::optional<int16_t> number = printerSettingNumber(printerPar, key);
        if (!(number && applyPrinterSetting(printer, entry.setting, *number))
            && !ParGet(printerPar, key).isEmpty())
            refused << QStringLiteral("%1 = \"%2\"").arg(key, ParGet(printerPar, key));
    }
    return refused;
}

// The printer's name and its seven settings into the keys, in their order.
void storePrinterSettings(const QPrinter& printer, QString& printerPar)
{
    const QString before = printerPar;
    ParSet(printerPar, printerNameKey, repPrinterName(printer));
    for (const PrinterSettingKey& entry : printerSettingKeys) {
        const QString key = QString::fromLatin1(entry.key);
        const int32_t stored = printerSettingNumber(before, key).value_or(0);
        ParSet(printerPar, key, QString::number(printerSettingOf(printer, entry.setting, stored)));
    }
}

} // namespace

bool winSelectPrinter(const QString& name)
{
    QPrinter& printer = currentPrinter();
    if (repPrinterName(printer).compare(name, Qt::CaseInsensitive) == 0)
        return true;
    for (const QString& listed : repPrinterNames()) {
        if (listed.startsWith(name, Qt::CaseInsensitive)) {
            repUsePrinter(printer, listed);
            return repPrinterName(printer) == listed;
        }
    }
    return false;
}

void repStorePrinterPar(QString& printerPar)
{
    if (!repPrinterAvailable())
        return;
    storePrinterSettings(currentPrinter(), printerPar);
    ParSet(printerPar, QStringLiteral("prn_copies"), storedCopies);
    ParSet(printerPar, QStringLiteral("prn_size"), storedPaperSize);
    ParSet(printerPar, QStringLiteral("orient"), QStringLiteral("0"));
}

int32_t winPrinterDialog(QWidget* owner, QString& printerPar)
{
    if (!repPrinterAvailable()) {
        suMsgBox(txGetText(1567, 1), MsgBoxOkOnly | MsgBoxExclamation);
        return 0;
    }
    // The set-up opens on the printer of "prn_name", or on the current printer when that name is
    // not installed; the keys change only when the user confirms.
    winSelectPrinter(ParGet(printerPar, printerNameKey));

    // The dialog edits a printer of its own: the choice becomes current only when applied.
    QPrinter chosen(QPrinter::HighResolution);
    repUsePrinter(chosen, repPrinterName(currentPrinter()));
    presetPrinter(chosen, printerPar);
    QPrintDialog dialog(&chosen, owner);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    const int answer = dialog.exec();
    if (answer != QDialog::Accepted)
        return 0;
    QCoreApplication::processEvents();
    storePrinterSettings(chosen, printerPar);
    return answer;
}

void winApplyPrinterPar(const QString& printerPar)
{
    winSelectPrinter(ParGet(printerPar, printerNameKey));
    const QStringList refused = presetPrinter(currentPrinter(), printerPar);
    for (const QString& setting : refused)
        txLogEvent(glFillPlaceholder(txGetText(1567, 3), setting), QStringLiteral("warning"));
}

} // namespace korva
