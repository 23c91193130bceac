// The resident memory of the benchmark's process, for the benchmarks of what a step holds.
#pragma once

#include <QByteArray>
#include <QFile>

#include <cstring>

namespace korva::bench {

// Bytes of a size field of /proc/self/status: "VmRSS:" what the process holds now, "VmHWM:"
// its peak since it started its program (or since the peak was reset), "RssAnon:" its heap.
inline double residentBytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toDouble() * 1024;
    return 0;
}

// Starts the process's peak afresh from what it holds now, so that "VmHWM:" is the peak of
// what follows.
inline void resetPeakResident()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

} // namespace korva::bench
