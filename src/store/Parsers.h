// The database's text parsers: their list, the keys of a parser string, choosing one and
// running it.
//
// A parser is one parameter string. Keys: "id", "name", "src_type" (0 a text the caller gives,
// chosen by keywords; 1 web page, 2 text file, 3 word-processor document, 4 mail folder),
// "src_ask", "src_url" (a text formula), "form_id", "sep", "sep_text" ("[BR]" a line break),
// "skip_first", "kw_good" and "kw_bad" (lines), "new_rec" (0 the given record, 1 a new record
// per part, 2 variables only), "root_set", "root_id", "parse_depend", "text" (the sample),
// "act_use", "act_value", the mail keys "out_subjectf", "out_subject", "out_movetof",
// "out_moveto", "out_attf", and "field_n" field definitions, definition i being "field_id",
// "field_bl", "field_br", "field_var" and "field_format" followed by i.
#pragma once

#include "store/DbHead.h"

#include <QString>

#include <array>
#include <cstdint>

namespace korva {

struct RecordData;
struct VarStore;

// The parsers of the open database, held with its head: entries 0 .. gParserCount - 1 are in
// use in the order they were added; the entry after the last is saved with them, so at most
// maxParsers are kept.
// The last id handed out; ids are never reused within a database.

inline constexpr int16_t maxParsers = headListSlots - 1;

// Lets the user choose a parser of the source type (-1: of every type), the parser of currentId
// chosen first; its id, the current id when cancelled, 0 when there is none to choose (the user
// is told), -1 after the entry that makes a new parser.
int32_t ieParserChoose(int16_t sourceType, int32_t currentId, const QString& label);
// The parser editor for the source type (0 for all); needs full rights. The editor shows the
// last parser of the type whatever the id.
void ieParserEditorOpen(int16_t sourceType, int32_t parserId);
// The index in gParsers of the parser with the id, -1 when absent.
int32_t ieParserFind(int32_t parserId);
// Runs the parser on its source: the result of the parse, false for a mail source (whose mails
// are parsed one by one) and when nothing was parsed.
[[nodiscard]] bool ieParserRun(VarStore& vars, RecordData& record, QString& parser);

// The number of the parser's field definitions: "field_n", never below 0 and never above the
// number of the string's entries (a damaged count names no definitions that are not there).
int32_t parserFieldCount(const QString& parser);

// Appends the parser (the form's defaults when empty) under a new id, which it also sets in
// the given string. False, with a message, when the list is full.
[[nodiscard]] bool ieParserAdd(int32_t formId, QString& parser);
// Makes the parser the defaults for the form: "form_id", "sep_text" and "name".
void ieParserDefaults(QString& parser, int32_t formId);
// Appends a field definition to the parser, without variable or format.
void ieParserAddField(QString& parser, int32_t fieldId, const QString& left, const QString& right);
// Removes the field definition at the index: the later ones move down by one.
void ieParserRemoveField(QString& parser, int32_t index);

} // namespace korva
