// Whether two paths name one file.
#pragma once

#include <QString>

namespace korva {

// True when both paths name one file or folder, however each is written (links, "..", a relative
// path, blanks around it); letter case counts. Paths that do not exist compare as absolute paths;
// an empty path names nothing.
bool sameFile(const QString& a, const QString& b);

} // namespace korva
