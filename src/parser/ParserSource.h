// Where a parser's text comes from: a web page, a file, a document, a mail or the record itself.
#pragma once

#include <QString>

namespace korva {

struct RecordData;
struct VarStore;

// The text of the parser's source with its line breaks normalised; "" when cancelled or empty.
QString ieParserSourceText(const QString& parser, RecordData& record, VarStore& vars);
// The text without Chr(7) and with every line break as CR LF.
QString ieNormalizeLineBreaks(const QString& text);

} // namespace korva
