/*
 * Turns what winapi::fileTimes reports about a path into 32-bit sizes, file-time counts or
 * calendar parts. A failed lookup still fills the result, with a marker size and zero times or
 * with the epoch's date.
 */
#include "common/WinFiles.h"

#include "platform/winapi/WinApi.h"

#include <QDateTime>

namespace korva {

namespace {

const QDateTime& fileTimeEpoch()
{
    static const QDateTime epoch(QDate(1601, 1, 1), QTime(0, 0), Qt::UTC);
    return epoch;
}

// A millisecond holds 10,000 units of 100 ns, so one second past the epoch gives 10,000,000. An
// invalid time gives 0, the same as the epoch itself.
int64_t toFileTime(const QDateTime& time)
{
    if (!time.isValid())
        return 0;
    return fileTimeEpoch().msecsTo(time) * 10000;
}

} // namespace

FileSizeTimes winGetFileInfo(const QString& path)
{
    FileSizeTimes info;
    const winapi::FileTimes times = winapi::fileTimes(path);
    if (!times.found) {
        info.Size = fileSizeUnknown;
        return info;
    }
    info.Size = times.size > INT32_MAX ? fileSizeUnknown : int32_t(times.size);
    info.Created = toFileTime(times.created);
    info.Accessed = toFileTime(times.accessed);
    info.Written = toFileTime(times.written);
    return info;
}

int32_t winFileSize(const QString& path) { return winGetFileInfo(path).Size; }

// Blanks around the path are cut here, which winGetFileInfo does not do.
void winGetFileTimeParts(const QString& path, FileTimeParts& parts)
{
    const winapi::FileTimes times = winapi::fileTimes(path.trimmed());
    const QDateTime written = times.found && times.written.isValid() ? times.written : fileTimeEpoch();
    const QDate date = written.date();
    const QTime time = written.time();
    parts.Year = int16_t(date.year());
    parts.Day = int16_t(date.day());
    parts.Month = int16_t(date.month());
    parts.Hour = int16_t(time.hour());
    parts.Minute = int16_t(time.minute());
    parts.Second = int16_t(time.second());
}

} // namespace korva
