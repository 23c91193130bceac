// The database's text parsers: their list, choosing one, its editor and running it.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace korva {

struct RecordData;

// The parsers of the open database as parameter strings ("src_type": 1 web page, 2 file,
// 3 word-processor document, 4 mail; 0 the kind the editor offers besides).
extern QStringList gParsers;
extern int32_t gParserCount;

// Lets the user choose a parser of the source type; answers its id, 0 when none was chosen.
int32_t ieParserChoose(int16_t sourceType, int16_t flag, const QString& prompt);
// The parser editor for the source type (0 for all); needs full rights.
void ieParserEditorOpen(int16_t sourceType, int16_t flag);
// The parser's index in gParsers, -1 when absent.
int32_t ieParserFind(int32_t parserId);
// Runs the parser at the index on its source with the record as context.
void ieParserRun(int32_t parserIndex, RecordData& record);

// The id the next new parser gets, less one.
extern int32_t gParserNextId;

// Appends the parser (the form's defaults when empty) under a new id.
void ieParserAdd(int32_t formId, QString& parser);
// Makes the parser the defaults for the form.
void ieParserDefaults(QString& parser, int32_t formId);
// Appends a field definition to the parser.
void ieParserAddField(QString& parser, int32_t fieldId, const QString& left, const QString& right);
// Removes the field definition at the index from the parser.
void ieParserRemoveField(QString& parser, int32_t index);

} // namespace korva
