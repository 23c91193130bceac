// The bridge to VBScript: runs a VBScript with the running script's variables bound as its
// variables, an object "DB" over a copy of the context record, and "korva_res".
#pragma once

#include "store/RecordData.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace korva {

struct VarStore;

// Runs the VBScript text; answers "". On success the store's variables take the final values
// of their VBScript variables and the record takes the copy's changes; after an error the
// user is shown the line and description, and neither the store nor the record change.
QString pvRunVBScript(const QString& code, VarStore& vars, RecordData& record);

// Statements and loop passes a VBScript runs before the user is asked whether it goes on
// (some seconds' worth); 0 brings back that default. Tests shorten it.
void setVBScriptQuestionSteps(qint64 steps);

// The VBScript name of a script variable: the characters that cannot stand in a VBScript name
// ( .,-+*/\!;:&()[]{}' and the backquote) become "_".
QString vbScriptName(const QString& name);

} // namespace korva
