/*
 * Finds a free file name by testing candidates on the disk one after another.
 */
#include "store/UniquePath.h"

#include <QFileInfo>

namespace korva {

QString txMakeUniquePath(const QString& path)
{
    if (!QFileInfo::exists(path))
        return path;
    const qsizetype dot = path.lastIndexOf(u'.');
    QString base = dot < 0 ? path : path.left(dot);
    const QString extension = dot < 0 ? QString() : path.mid(dot);
    // With report12.txt taken, base becomes "report", so report.txt is tried first, then
    // report1.txt, report2.txt.
    while (!base.isEmpty() && base.back().isDigit() && base.back().unicode() < 128)
        base.chop(1);
    QString candidate = base + extension;
    for (int n = 1; QFileInfo::exists(candidate); ++n)
        candidate = base + QString::number(n) + extension;
    return candidate;
}

} // namespace korva
