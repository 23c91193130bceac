// Parsing a text into records with a parser's field definitions.
#pragma once

#include <QString>

namespace korva {

struct RecordData;
struct VarStore;

// The results of the last parse: key i the value found for definition i (test mode only), key
// "e"+i why none was found ("" when one was). Every parse empties key i before definition i.
extern QString gParserTestResults;

// Parses the text with the parser: split into parts at its separator, each part into the given
// record or a new one. False for an empty text.
bool ieParseText(QString& text, RecordData& record, const QString& parser, VarStore& vars);
// Parses one part. With test set no field is written and no action runs; the values found go
// to gParserTestResults (and the variables).
void ieParseFields(const QString& text, RecordData& record, QString& parser, VarStore& vars, bool test);
// The part of a sample text that a test of the field definitions reads: the whole text, or, when
// the parser splits it and skips the part before the first separator, the text after that
// separator, so that the test never shows a value a run would not take.
QString ieTestedText(const QString& text, const QString& parser);
// The text with every "[BR]", in any letter case, made a line break (CR LF).
QString ieBrToCrLf(const QString& text);

} // namespace korva
