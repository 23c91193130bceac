// Parsing a text handed over by the caller (dropped, pasted, fetched by an action) with the
// source-type-0 parser whose keywords fit it, and offering administrators to make one.
#pragma once

#include <QString>

namespace korva {

struct RecordData;

// True when every non-blank line of the parser's "kw_good" occurs in the text and none of
// "kw_bad" does (case-sensitive; "[BR]" in a line is a line break).
bool parserKeywordsFit(const QString& parser, const QString& text);

// Parses with the fitting parser, the user choosing among several: false when none fits,
// else the result of the parse, or true when the user cancelled the choice.
bool ieParseWithMatchingParser(QString& text, RecordData& record);
// The same for a text that is not blank; when no parser fits, an administrator is offered to
// make one from the text. True when the text was parsed (or the choice cancelled).
bool ieParseByKeywords(const QString& text, RecordData& record);

} // namespace korva
