// File sizes and times in the Windows forms the stored data and the scripts use.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

// Times are Windows file times: 100-nanosecond units since 1601-01-01, UTC.
struct FileSizeTimes {
    int32_t Size = 0;
    int64_t Created = 0;
    int64_t Accessed = 0;
    int64_t Written = 0;
};

struct FileTimeParts {
    int16_t Year = 0;
    int16_t Day = 0;
    int16_t Month = 0;
    int16_t Hour = 0;
    int16_t Minute = 0;
    int16_t Second = 0;
};

// A size that does not fit 32 bits, and the size of a file that cannot be opened.
inline constexpr int32_t fileSizeUnknown = 1900000000;

FileSizeTimes winGetFileInfo(const QString& path);
int32_t winFileSize(const QString& path);
// The last-write time in UTC; 1601-01-01 00:00:00 for a file that cannot be opened.
void winGetFileTimeParts(const QString& path, FileTimeParts& parts);

} // namespace korva
