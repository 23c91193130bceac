// Formula functions that read records, fields, folders and variables.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct FormulaContext;
struct RecordData;
struct VarStore;

// The context record's field read raw as a number (dates as day numbers); notes the dependency.
double mathFieldNumber(FormulaContext& context, int32_t fieldId);
// The length of the field's text as shown; notes the dependency.
double mathFieldTextLength(FormulaContext& context, int32_t fieldId);
// Another record's field read raw as a number; 0 when the record is not there for the user.
double mathRecordFieldNumber(FormulaContext& context, int32_t recordId, int32_t fieldId);
// The records of the folder; 0 when the id names no folder.
double mathFolderRecordCount(FormulaContext& context, int32_t folderId);
// The folder of the context record.
int32_t contextRecordFolderId(const FormulaContext& context);
// A number asked from the user, prompted by the variable with that key; 0 without asking once
// a box of this computation was cancelled.
double mathAskValue(FormulaContext& context, double defaultValue, const QString& promptKey);
// The value of the variable with that key read as a number.
double variableNumber(const FormulaContext& context, const QString& key);

// The value of the variable whose digest (for a 13-character key) or hash matches; "" for none.
QString variableValueByKey(const VarStore* vars, const QString& key);
// A variable-key argument as its key text: the number's text padded with "0"s to 13 characters.
QString variableKeyText(double key);

// "Folder: ..., Record Index: ...", a line break, "Form: ..., Field: [...]" for error messages.
QString describeFieldPlace(const RecordData& record, int32_t fieldId);

} // namespace korva
