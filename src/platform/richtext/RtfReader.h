// Reading RTF into a QTextDocument.
#pragma once

#include <QStringView>

class QTextDocument;

namespace korva::richtext {

// Replaces the content of `doc` with the rich text `rtf`. A text that does not start
// with "{\rtf" is taken as plain text, as the rich-edit control does. Reading never
// fails: damaged or truncated RTF gives what could be read up to the damage, unknown
// destinations are skipped, and groups nested deeper than the reader keeps state for
// are read in their parent's state.
//
// Characters of `rtf` at or above 0x80 are taken as the Unicode characters they are;
// RTF written by the rich-edit control escapes all of them anyway.
void readRtf(QStringView rtf, QTextDocument& doc);

// True when `text` starts, after blanks, with "{\rtf".
bool looksLikeRtf(QStringView text);

} // namespace korva::richtext
