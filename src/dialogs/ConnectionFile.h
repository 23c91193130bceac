// Connection files: small text files that name a sharing server to connect to.
#pragma once

#include <QString>

namespace korva {

// Reads the file's first line; when it holds "network", hands it to the task wizard's
// connection page and answers true. False for any other file (errors included).
bool suOpenConnectionFile(const QString& path);

} // namespace korva
