/*
 * Reads the format list into gActionsState and answers lookups by file ending from it. A load
 * replaces the whole list, so an index obtained earlier must not be used after it.
 */
#include "actions/DataFormats.h"

#include "actions/ActionsState.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "formula/OutputRunState.h"

#include <QFile>
#include <QStringList>

namespace korva {

void ieDataFormatsLoadFrom(const QString& path)
{
    gActionsState.dataFormats.clear();
    gActionsState.dataFormatCount = 0;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        // The break that ends the last line starts no further line.
        if (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();
        // Takes off the CR that splitting at LF leaves on lines ending in CR LF.
        for (QString& line : lines)
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
        // A group counts once its first three lines are there: 7 lines give two formats, the last
        // without its separator line, while 6 lines give one.
        for (qsizetype i = 0;
             i + 2 < lines.size() && gActionsState.dataFormats.size() < size_t(dataFormatSlots); i += 4)
            gActionsState.dataFormats.push_back({ lines[i], lines[i + 1], lines[i + 2] });
        gActionsState.dataFormatCount = int16_t(gActionsState.dataFormats.size());
    }
    // Done even when the file could not be opened.
    gOutputRecCount = 0;
    gOutputRecIds.clear();
}

void ieDataFormatsLoad() { ieDataFormatsLoadFrom(gProgram.appPath + QStringLiteral("data/dataformats.ini")); }

int32_t ieDataFormatOfFile(const QString& path)
{
    if (gActionsState.dataFormats.empty())
        return -1;
    const QString ending = path.right(3);
    // Runs from the end so that the last match wins; i is tested before it is lowered, so the
    // unsigned index is never used below 0.
    for (size_t i = gActionsState.dataFormats.size(); i-- > 0;)
        if (gActionsState.dataFormats[i].Extension.right(3).compare(ending, Qt::CaseInsensitive) == 0)
            return int32_t(i);
    return 0;
}

QString ieDataFormatsFilter()
{
    QStringList entries;
    for (const DataFormat& format : gActionsState.dataFormats)
        entries << QStringLiteral("%1 (%2)").arg(format.Name, format.Extension);
    return entries.join(QStringLiteral(";;"));
}

} // namespace korva
