// Record-set texts: short texts naming records relative to the moment of use (the
// selected rows, the context record, the current folder, a result list, the ids in a script
// variable, records related through a relation field, a folder, a saved query's result), and
// the services that turn them into record ids or loaded records.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class QWidget;

namespace korva {

struct RecordData;
struct VarStore;

// The kind of a record-set text: its first two characters read as a number (0 when unreadable).
int32_t recordSetTextKind(const QString& recSet);

// The part of a record-set text after the marker (" F ", " Q ", "REL_FORM"...; exact case) up to
// the next blank, or to the end with toEnd; "" without the marker, and "" when a blank must
// follow and none does.
QString recordSetPart(const QString& recSet, const QString& marker, bool toEnd);

// The record ids of the record-set text, in its order; only records the current user may read.
void pvResolveRecSet(const QString& recSet, const RecordData& context, const VarStore& vars, std::vector<int32_t>& ids,
    int32_t& count);

// Resolves the record-set text and loads the records the current user may open. Above 1,000
// records it shows progress every 100 and closes the display when done.
void pvRecSetToHeadersEx(const QString& recSet, std::vector<RecordData>& records, int32_t& count, const VarStore& vars,
    const RecordData& context);
// The same with no variables and the main window's current record as context.
void pvRecSetToHeaders(const QString& recSet, std::vector<RecordData>& records, int32_t& count);
// Appends the record when the current user may open it.
void pvAppendRecHeader(int32_t recordId, std::vector<RecordData>& records, int32_t& count);

// The records of one form, in input order.
void pvFilterHeadersByForm(int32_t formId, const std::vector<RecordData>& records, int32_t count,
    std::vector<RecordData>& out, int32_t& outCount);

// True when the record belongs to the record set.
bool pvRecInRecSet(const QString& recSet, const RecordData& context, const VarStore& vars, const RecordData& record);

// The records linked to the context record through the element fieldId of form formId; the
// caller takes id i of the result as ids[order[i]].
void pvRelatedRecIDs(const RecordData& context, QWidget* holder, int32_t formId, int32_t fieldId,
    const QString& choice, int32_t& count, std::vector<int32_t>& ids, std::vector<int32_t>& order);

// A folder reference: a folder id, or "vari" and the name of a variable holding it. With
// required -1 a number that names no folder gives the current folder's id.
int32_t pvFolderIDFromPar(const QString& value, const VarStore& vars, int32_t& required);

} // namespace korva
