// Downloading a file from the web into a local file.
#pragma once

#include <QString>

namespace korva {

// Whether the text names a web address: it begins with "www.", "http:" or "https:" (any case).
bool ieIsWebAddress(const QString& text);

// Downloads the web address (a "www." address is fetched over https) into the file at path,
// replacing it once the whole file has come. False, after the error line "Can not load file
// from URL: " with the address in the log, when the address is not http(s), the transfer fails
// or brings nothing, the file is larger than the program takes, or it cannot be written; an
// existing file of that name is then left as it was.
bool ieDownloadWebFile(const QString& address, const QString& path);

} // namespace korva
