// Parsing a text into a record's fields with a parser's field definitions.
#pragma once

#include <QString>

namespace korva {

struct RecordData;
struct VarStore;

// The results of the last parse: key i the value found for definition i, key "e"+i why none was.
extern QString gParserTestResults;

// Parses the text with the parser into the record; false for an empty text.
bool ieParseText(QString& text, RecordData& record, const QString& parser, VarStore& vars);
// Parses one part of a text; with test set nothing is written and no action runs.
void ieParseFields(const QString& text, RecordData& record, QString& parser, VarStore& vars, bool test);
// The text with every "[BR]", in any letter case, made a line break.
QString ieBrToCrLf(const QString& text);

} // namespace korva
