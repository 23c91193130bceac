/*
 * Finds a file name's extension by scanning back from the end: "a.tar.gz" gives "gz", and
 * "v1.2/readme" gives "".
 */
#include "store/FileNames.h"

namespace korva {

QString qeFileExt(const QString& name)
{
    for (qsizetype i = name.size() - 1; i >= 0; --i) {
        const QChar c = name[i];
        if (c == QLatin1Char('.'))
            return name.mid(i + 1);
        if (c == QLatin1Char('\\') || c == QLatin1Char('/'))
            break;
    }
    return {};
}

} // namespace korva
