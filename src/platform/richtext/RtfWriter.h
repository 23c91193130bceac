// Writing a QTextDocument as RTF.
#pragma once

#include <QString>

class QTextDocument;

namespace korva::richtext {

// The document as RTF in the rich-edit control's dialect: 7-bit text, a font table
// whose entries carry the charset of the text set in them (Western text as \'hh in
// Windows-1252, Cyrillic in Windows-1251, and so on), \uN with a "?" fallback for
// characters no single-byte code page holds, a colour table, \pn bullets and
// numbering, and pictures as PNG or JPEG data.
QString writeRtf(const QTextDocument& doc);

} // namespace korva::richtext
