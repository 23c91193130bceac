/*
 * Sorts the slots of the database file into counts and turns the totals into a verdict and a
 * report. The caller fills in the element number and the file size and passes the slots through
 * countSlot before it asks for either.
 */
#include "dbprops/FileStatistics.h"

#include "base/LanguageTexts.h"
#include "platform/engine/Engine.h"
#include "store/FolderElement.h"
#include "store/RecordElement.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace korva {

namespace {

constexpr int32_t verdictMinElements = 100;

} // namespace

SlotClass countSlot(FileStatistics& stats, const engine::ElementSlot& slot)
{
    // Tested before live, so a freed slot counts as free whatever its live flag says.
    if (slot.freed) {
        ++stats.freeA;
        return SlotClass::FreeA;
    }
    if (!slot.live)
        return SlotClass::NotAllocated;
    // A live element of some other kind is counted here alone, so the three kinds may add up to
    // less than used.
    ++stats.used;
    if (slot.kind >= 0x30000001 && slot.kind <= recordTag)
        ++stats.records;
    else if (slot.kind == folderTag || slot.kind == folderTagWithoutParams)
        ++stats.folders;
    else if (slot.kind == engine::storedFileKind)
        ++stats.storedFiles;
    return SlotClass::Used;
}

int16_t defragVerdict(const FileStatistics& stats)
{
    if (stats.elementNumber < verdictMinElements)
        return 1;
    const double free = double(stats.freeA) * 0.7 + double(stats.freeB);
    // With 100 used slots, 200 freed ones give 140 / 100 = 1.4 and the verdict 2, while 100 freed
    // ones give 0.7 and 1. With no used slot, one free slot is enough.
    const bool advisable = stats.used > 0 ? free / double(stats.used) >= 1 : free > 0;
    return advisable ? 2 : 1;
}

QString kilobytesText(double bytes)
{
    // Cutting to whole tenths first keeps the formatting from rounding up: 1023 bytes are 9.99
    // tenths, shown as 0.9.
    const double tenths = std::floor(bytes / 102.4);
    return QLocale::system().toString(tenths / 10, 'f', 1) + QStringLiteral(" Kb");
}

QString statisticsReport(const FileStatistics& stats)
{
    const auto line = [](int16_t group, int16_t item, const QString& value) -> QString {
        return txGetText(group, item) + QStringLiteral(": ") + value;
    };
    const auto number = [](int64_t value) { return QString::number(value); };
    const QStringList lines {
        line(433, 0, txGetText(432, defragVerdict(stats))),
        QString(),
        line(430, 7, kilobytesText(stats.fileBytes)),
        QString(),
        line(435, 0, number(stats.records)),
        line(435, 1, number(stats.folders)),
        line(435, 2, number(stats.storedFiles)),
        QString(),
        line(430, 6, number(stats.freeA + stats.used + stats.freeB)),
        line(430, 4, number(stats.freeA)),
        line(430, 5, number(stats.freeB)),
        QString(),
        line(427, 0, number(stats.elementNumber)),
    };
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace korva
