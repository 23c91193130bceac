// Fonts as records and as their stored text: bold, italic, name and size separated by CR.
#pragma once

#include <QString>

#include <cstdint>
#include <ostream>

namespace korva {

struct FontSpec {
    QString Name;
    int16_t Size = 0;  // points
    bool Bold = false;
    bool Italic = false;
};

inline bool operator==(const FontSpec& a, const FontSpec& b)
{
    return a.Name == b.Name && a.Size == b.Size && a.Bold == b.Bold && a.Italic == b.Italic;
}

inline std::ostream& operator<<(std::ostream& os, const FontSpec& f)
{
    return os << f.Name.toStdString() << " " << f.Size << (f.Bold ? " bold" : "") << (f.Italic ? " italic" : "");
}

// The empty font text stands for this font.
FontSpec defaultFont();

QString suFontToText(const FontSpec& font);
// Each part is read on its own: a missing or unreadable part leaves "", 0 or false.
FontSpec suTextToFont(const QString& text);
// "Font: Arial, 12 Bold" (long form) or "Arial, 12 Bold" (short form); names over 18
// characters are cut to 16 and "... ".
QString suFontCaption(const FontSpec& font, bool shortForm);

} // namespace korva
