#include "platform/winapi/WinApi.h"

#include <QFileInfo>
#include <QStorageInfo>

namespace korva::winapi {

FileTimes fileTimes(const QString& path)
{
    FileTimes times;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return times;
    times.found = true;
    times.size = info.size();
    times.created = info.birthTime().toUTC();
    times.accessed = info.lastRead().toUTC();
    times.written = info.lastModified().toUTC();
    return times;
}

qint64 freeDiskSpace(const QString& path)
{
    if (path.isEmpty())
        return -1;
    QFileInfo info(path);
    // A file that does not exist yet is judged by the folder it would go into.
    while (!info.exists() && !info.isRoot() && info.absolutePath() != info.absoluteFilePath())
        info = QFileInfo(info.absolutePath());
    const QStorageInfo storage(info.absoluteFilePath());
    if (!storage.isValid() || !storage.isReady())
        return -1;
    return storage.bytesAvailable();
}

} // namespace korva::winapi
