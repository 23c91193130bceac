/*
 * Searches the rows of the log window and reads or writes whole files for the tests, telling of
 * failure through the returned value rather than by an assertion.
 */
#include "TestHelpers.h"

#include "base/Log.h"

#include <QFile>

namespace korva::testing {

bool logHas(const QString& kind, const QString& start)
{
    for (const LogRow& row : logWindowRows()) {
        if (row.kind == kind && row.text.startsWith(start))
            return true;
    }
    return false;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A write that takes fewer bytes than given counts as a failure too.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace korva::testing
