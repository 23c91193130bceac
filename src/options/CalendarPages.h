// The calendar view pages of a calendar folder's properties: the time-scale list and how its
// entries stand for the stored "xcal_timescale".
#pragma once

#include <QString>
#include <QStringList>

namespace korva {

// The ten entries of the time-scale list, 1 to 120 minutes a slot, each number with its unit.
QStringList calendarTimeScaleEntries();

// The entry whose number equals the stored time scale; -1 when none does.
int calendarTimeScaleEntry(const QStringList& entries, const QString& stored);

// The time scale an entry stands for, as stored: its number; "0" for no entry.
QString calendarTimeScaleValue(const QString& entry);

} // namespace korva
