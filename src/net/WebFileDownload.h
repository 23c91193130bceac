// Downloading a file from the web into a local file.
#pragma once

#include <QString>

namespace korva {

// Whether the text names a web address: it begins with "www.", "http:" or "https:" (any case).
bool ieIsWebAddress(const QString& text);

// Downloads the web address (a "www." address is fetched over https) into the file at path,
// replacing it. False, after an error line in the log, when the address is not http(s), the
// transfer fails, the file is larger than the program takes, or the file cannot be written.
bool ieDownloadWebFile(const QString& address, const QString& path);

} // namespace korva
