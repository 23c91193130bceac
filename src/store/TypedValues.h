// Values that carry structure inside their text: stored files and action lists.
#pragma once

#include "common/WinFiles.h"

#include <QString>

namespace korva {

// True for a value that holds Chr(8) "*math:" and "*opt:" (a stored formula).
bool neIsFormulaValue(const QString& value);
// The formula text of a formula value; for any other value the number at its start, written
// with "." as the decimal point.
QString neFormulaText(const QString& value);

// A file value: a parameter string with "file_id", "file_addedfrom" and, when the file
// exists, "file_modified".
bool neIsFileValue(const QString& value);
QString neMakeFileValue(const QString& path, int32_t elementId);
// "yyyy-mm-dd hh:mm:ss" of a file time.
QString neFileTimeText(const FileTimeParts& time);

// True for an action list: longer than 5 characters, starting with Chr(8) "ACT".
bool neIsActionScript(const QString& text);

} // namespace korva
