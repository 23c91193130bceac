// Applying fonts and the program's character set to windows and controls, and the stand-in
// fonts for the Windows font names.
#pragma once

#include <QFont>
#include <QString>

#include <cstdint>

class QWidget;

namespace korva {

struct FontSpec;

// Qt fonts carry no character set: the one applied is kept on the widget under this property.
inline constexpr char fontCharsetProperty[] = "FontCharset";

// Sets name, bold, italic and size, and the character set gCharset once per drawing surface,
// character set and font name.
void suApplyFont(const FontSpec& font, QWidget* target);
// The base font with the font's name (when it names one), size (when above 0), bold and italic.
QFont fontOver(const FontSpec& font, QFont base);
void suApplyCharset(QWidget* target);
// Applies a font text; the same text with the same non-negative key as last time does nothing.
int32_t suApplyFontText(const QString& fontText, QWidget* target, int32_t key);

// Maps Arial, Times New Roman and Courier New onto the metric-compatible Liberation fonts.
// Called once at start-up.
void installFontSubstitutes();

// Forgets the applied fonts (the character set changed, or tests).
void resetFontCaches();

} // namespace korva
