/*
 * Reduces each path to one resolved key and compares the keys.
 */
#include "common/SameFile.h"

#include <QFileInfo>

namespace korva {

bool sameFile(const QString& a, const QString& b)
{
    const auto key = [](const QString& path) {
        const QFileInfo info(path.trimmed());
        const QString canonical = info.canonicalFilePath();
        // The canonical path is empty for a file that does not exist, so the absolute path stands
        // in.
        return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
    };
    return !a.trimmed().isEmpty() && !b.trimmed().isEmpty() && key(a) == key(b);
}

} // namespace korva
