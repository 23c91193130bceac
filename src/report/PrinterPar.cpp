/*
 * Translates between the stored printer numbers and the settings of a QPrinter, in both
 * directions. A number is read from the parameter string by printerSettingNumber and handed to
 * applyPrinterSetting, which checks it against the known values before touching the printer;
 * printerSettingOf goes the other way when settings are stored. Both directions share the same
 * constants and tables, so a new value has to be added there to survive a round trip. No state is
 * kept between calls.
 */
#include "report/PrinterPar.h"

#include "common/ParamString.h"
#include "common/SafeVal.h"

#include <QPageSize>
#include <QPrinter>

#include <cmath>

namespace korva {

namespace {

// Orientation: 1 portrait, 2 landscape.
constexpr int16_t portraitSetting = 1;
constexpr int16_t landscapeSetting = 2;
// Duplex: 1 one side, 2 turned on the long edge (vertical), 3 on the short edge (horizontal).
constexpr int16_t simplexSetting = 1;
constexpr int16_t longSideSetting = 2;
constexpr int16_t shortSideSetting = 3;
// Colour: 1 monochrome, 2 colour.
constexpr int16_t monochromeSetting = 1;
constexpr int16_t colourSetting = 2;
// The largest resolution taken as a print quality in dots per inch.
constexpr int16_t printerHighestDpi = 9600;

// The print quality codes (draft, low, medium, high) and the resolution each stands for.
struct PrinterQualityCode {
    int16_t code;
    int dpi;
};
// Codes are negative and resolutions positive, so one stored number can hold either without
// confusion.
constexpr std::array<PrinterQualityCode, 4> printerQualityCodes { { { -1, 150 }, { -2, 300 }, { -3, 600 },
    { -4, 1200 } } };

// Positive numbers up to the limit are taken as they are, negative ones only through the table:
// 600 and -3 both give 600, while 0, -5 and 9601 give nothing.
std::optional<int> dpiOfQuality(int32_t number)
{
    if (number > 0 && number <= printerHighestDpi)
        return number;
    for (const PrinterQualityCode& quality : printerQualityCodes)
        if (quality.code == number)
            return quality.dpi;
    return std::nullopt;
}

// The paper bins (DMBIN numbers) and Qt's paper sources; a source missing here is left alone.
struct PrinterBin {
    int16_t bin;
    QPrinter::PaperSource source;
};
// Both directions search this table from the top and take the first match, so each bin and each
// source should stay listed once. Bins without a row, such as 12 and 13, are refused.
constexpr std::array<PrinterBin, 13> printerBins { {
    { 1, QPrinter::OnlyOne }, // also the upper bin
    { 2, QPrinter::Lower },
    { 3, QPrinter::Middle },
    { 4, QPrinter::Manual },
    { 5, QPrinter::Envelope },
    { 6, QPrinter::EnvelopeManual },
    { 7, QPrinter::Auto },
    { 8, QPrinter::Tractor },
    { 9, QPrinter::SmallFormat },
    { 10, QPrinter::LargeFormat },
    { 11, QPrinter::LargeCapacity },
    { 14, QPrinter::Cassette },
    { 15, QPrinter::FormSource },
} };

bool applyPaperSize(QPrinter& printer, int16_t number)
{
    // QPageSize::id answers Custom for a number it does not know, so such a number is refused
    // before the printer is touched. The stored 9 gives A4.
    const QPageSize::PageSizeId id = QPageSize::id(number);
    return id != QPageSize::Custom && printer.setPageSize(QPageSize(id));
}

bool applyPaperSource(QPrinter& printer, int16_t number)
{
    for (const PrinterBin& bin : printerBins) {
        if (bin.bin == number) {
            printer.setPaperSource(bin.source);
            // setPaperSource returns nothing, so reading the source back is the way to learn
            // whether the printer took it.
            return printer.paperSource() == bin.source;
        }
    }
    return false;
}

int32_t paperSourceOf(const QPrinter& printer)
{
    for (const PrinterBin& bin : printerBins)
        if (bin.source == printer.paperSource())
            return bin.bin;
    // No row has bin 0, so a source stored as 0 is refused when applied later and the printer
    // keeps its own.
    return 0;
}

} // namespace

std::optional<int16_t> printerSettingNumber(const QString& printerPar, const QString& key)
{
    const QString text = ParGet(printerPar, key);
    // A key that is present but blank counts as missing.
    if (text.isEmpty())
        return std::nullopt;
    // Rounded and range-checked as a double, before the cast: 2.5 becomes 2, 3.5 becomes 4, and
    // 40000 is dropped instead of wrapping to a negative number.
    const double number = std::nearbyint(mathSafeVal(text, true));
    if (number < INT16_MIN || number > INT16_MAX)
        return std::nullopt;
    return int16_t(number);
}

bool applyPrinterSetting(QPrinter& printer, PrinterSetting setting, int16_t number)
{
    switch (setting) {
    case PrinterSetting::Orientation:
        if (number != portraitSetting && number != landscapeSetting)
            return false;
        return printer.setPageOrientation(
            number == landscapeSetting ? QPageLayout::Landscape : QPageLayout::Portrait);
    case PrinterSetting::Copies:
        if (number < 1)
            return false;
        printer.setCopyCount(number);
        // Read back because the setter reports nothing; a printer that keeps another count makes
        // this false.
        return printer.copyCount() == number;
    case PrinterSetting::Duplex: {
        // The range is checked before the PDF case, so 0 or 4 is refused for a PDF file too.
        if (number < simplexSetting || number > shortSideSetting)
            return false;
        if (printer.outputFormat() == QPrinter::PdfFormat)
            return true; // a PDF file has no sides to print on: the setting is kept for a printer
        // Only 1, 2 and 3 get this far, so the last branch stands for the short edge alone.
        const QPrinter::DuplexMode mode = number == simplexSetting ? QPrinter::DuplexNone
            : number == longSideSetting                            ? QPrinter::DuplexLongSide
                                                                   : QPrinter::DuplexShortSide;
        printer.setDuplex(mode);
        return printer.duplex() == mode;
    }
    case PrinterSetting::Color:
        if (number != monochromeSetting && number != colourSetting)
            return false;
        printer.setColorMode(number == colourSetting ? QPrinter::Color : QPrinter::GrayScale);
        return true;
    case PrinterSetting::Quality: {
        const std::optional<int> dpi = dpiOfQuality(number);
        if (!dpi)
            return false;
        printer.setResolution(*dpi);
        // A printer may settle on another resolution than the one asked for, which then counts as
        // refused.
        return printer.resolution() == *dpi;
    }
    case PrinterSetting::PaperSize:
        return applyPaperSize(printer, number);
    case PrinterSetting::PaperSource:
        return applyPaperSource(printer, number);
    }
    return false;
}

int32_t printerSettingOf(const QPrinter& printer, PrinterSetting setting, int32_t storedBefore)
{
    switch (setting) {
    case PrinterSetting::Orientation:
        return printer.pageLayout().orientation() == QPageLayout::Landscape ? landscapeSetting
                                                                            : portraitSetting;
    case PrinterSetting::Copies:
        return printer.copyCount();
    case PrinterSetting::Duplex:
        // A PDF printer cannot report the duplex mode it was given, so a stored 2 comes back as 2.
        // A stored 0, as for a missing key, falls through to the printer's own mode.
        if (printer.outputFormat() == QPrinter::PdfFormat && storedBefore >= simplexSetting
            && storedBefore <= shortSideSetting)
            return storedBefore;
        switch (printer.duplex()) {
        case QPrinter::DuplexLongSide:
            return longSideSetting;
        case QPrinter::DuplexShortSide:
            return shortSideSetting;
        // Modes without a stored number of their own, such as DuplexAuto, are stored as one side.
        default:
            return simplexSetting;
        }
    case PrinterSetting::Color:
        return printer.colorMode() == QPrinter::Color ? colourSetting : monochromeSetting;
    case PrinterSetting::Quality:
        // With -3 stored and the printer at 600 dpi the answer stays -3; at 1200 dpi it becomes
        // 1200. A negative number outside the table gives an empty optional, which equals no
        // resolution.
        if (storedBefore < 0 && dpiOfQuality(storedBefore) == printer.resolution())
            return storedBefore;
        return printer.resolution();
    case PrinterSetting::PaperSize:
        return printer.pageLayout().pageSize().windowsId();
    case PrinterSetting::PaperSource:
        return paperSourceOf(printer);
    }
    return 0;
}

} // namespace korva
