// Opening what a value button holds with the desktop's programs, safely: a record's text never
// decides which program runs, and a file is never run as a program.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Starts a new mail to the address (a leading "mailto:" is allowed) in the desktop's mail
// program; the address is encoded so that it cannot add headers or attachments.
void openMailAddress(const QString& address);
// Opens a web address (http, https; "www." alone counts as http) in the desktop's browser, or
// after asking, a local file that is not a program with its program. Anything else is refused
// with a message.
void openWebAddress(const QString& address);
// Writes the stored file of the file value into the temporary folder under a safe form of the
// name it came with and opens it with its program (refusing programs and scripts); a file that
// cannot be opened is reported.
void openStoredFileValue(const QString& value, int32_t recordId);

// Whether the file is a program or a script by its name or content, or is marked executable.
bool isProgramFile(const QString& path);
// The base name of a path written by anyone: no folders, no control characters, no leading
// '-' or '.'; "file" when nothing is left.
QString safeFileName(const QString& path);

} // namespace korva
