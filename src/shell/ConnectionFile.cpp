#include "shell/ConnectionFile.h"

#include "shell/Log.h"

#include <QFile>

namespace korva {

// The task wizard is not built yet: its connection page is announced in the log only.
bool suOpenConnectionFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QString firstLine = QString::fromUtf8(file.readLine()).trimmed();
    if (!firstLine.contains(QLatin1String("network")))
        return false;
    txWriteLogLine(QStringLiteral("Connection file: ") + firstLine);
    return true;
}

} // namespace korva
