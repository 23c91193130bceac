// Where a parser's text comes from: a web page, a text file, a word-processor document or a
// mail, by its "src_type", at "src_url" or where the user says.
#pragma once

#include <QString>

namespace korva {

struct RecordData;
struct VarStore;

// The text of the parser's source with its line breaks normalised; "" when the user cancelled,
// there is no source or it could not be read (the reader has reported why).
QString ieParserSourceText(const QString& parser, RecordData& record, VarStore& vars);
// The text without Chr(7) and with every line break as CR LF.
QString ieNormalizeLineBreaks(const QString& text);

} // namespace korva
