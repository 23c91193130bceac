// A readable account of a rich-text document, one line per paragraph, for comparing
// documents in tests.
#pragma once

#include <QString>

#include <ostream>

class QTextDocument;

namespace korva::richtext::testing {

// Paragraph lines look like
//   p align=center li=720 fi=-360 list=disc | 'Hello'{Arial 10 b fg=#ff0000} ' world'{Arial 10}
// with only the properties that differ from plain left-aligned paragraphs and plain text.
QString describe(const QTextDocument& doc);

} // namespace korva::richtext::testing

// Lets GoogleTest print texts as text.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
