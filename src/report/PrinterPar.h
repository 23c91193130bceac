// The "prn_" settings of a parameter string and the printer: each setting is stored as the
// number the Windows printer settings (DEVMODE) give it, which stays the stored format, and is
// mapped here to Qt's printer settings and back.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class QPrinter;

namespace korva {

// The seven settings after the printer's name, in the order they are applied.
enum class PrinterSetting { Orientation, Copies, Duplex, Color, Quality, PaperSize, PaperSource };

struct PrinterSettingKey {
    PrinterSetting setting;
    const char* key;
};
inline constexpr std::array<PrinterSettingKey, 7> printerSettingKeys { {
    { PrinterSetting::Orientation, "prn_orient" },
    { PrinterSetting::Copies, "prn_copies" },
    { PrinterSetting::Duplex, "prn_duplex" },
    { PrinterSetting::Color, "prn_color" },
    { PrinterSetting::Quality, "prn_quality" },
    { PrinterSetting::PaperSize, "prn_size" },
    { PrinterSetting::PaperSource, "prn_source" },
} };

// The key's number taken to the nearest whole number (halves to even); nothing when the key is
// missing or its number does not fit 16 bits.
std::optional<int16_t> printerSettingNumber(const QString& printerPar, const QString& key);

// Gives the printer the stored number of the setting; false (the printer unchanged) when the
// number names no such setting or the printer refuses it. The PDF printer takes every duplex
// mode and prints one side.
bool applyPrinterSetting(QPrinter& printer, PrinterSetting setting, int16_t number);

// The printer's setting as its stored number. A print quality code (a negative number) is kept
// when the printer still has the resolution it stands for, and the PDF printer, which takes no
// duplex mode, keeps the stored one.
int32_t printerSettingOf(const QPrinter& printer, PrinterSetting setting, int32_t storedBefore = 0);

} // namespace korva
