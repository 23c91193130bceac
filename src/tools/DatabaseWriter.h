// What the build's database writers share: the program set up without a user, a message box
// taken for a failure, and a file put in place only when the whole of it was stored.
#pragma once

#include <QString>

#include <functional>

namespace korva::tools {

// Sets the program up from KORVA_HOME with a throwaway per-user folder and the English texts.
// False (with the reason printed) when the texts are missing. Needs a QApplication.
bool prepareProgram(const char* toolName);

// Creates a new database through the store's creation routine, lets fill add to it (false
// from fill is a failure), closes it and puts it at target. Any message box shown meanwhile
// is printed, dismissed and makes the write fail; a failed write leaves no file at target.
bool writeDatabase(const char* toolName, const QString& target, const std::function<bool()>& fill);

} // namespace korva::tools
