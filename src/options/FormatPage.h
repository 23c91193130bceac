// The value-format page of the settings dialog: which format tabs a field kind offers, the tab a
// format opens on, the example list of a tab, the test values, and the record-set format start.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace korva {

inline constexpr int16_t recordSetFormatKind = 5;

// The tab keys "form0".."form5" offered for a field kind: 1 (text) or 2 (number or formula) all
// six, 3 date "form1", 4 time "form2", 5 check box "form3"; none for other kinds.
QStringList formatTabKeys(int16_t formatType);

// The key of the tab whose kind starts the format ("math", "date", "time", "bool", "text",
// "rset"); "form0" for any other format.
QString formatTabForFormat(const QString& format);

// The example list of a kind 0..4: "no format", "current: " + the format, then the kind's
// examples; entry 1 is the one selected.
QStringList formatExampleEntries(int16_t kind, const QString& currentFormat);
inline constexpr int formatExampleSelected = 1;

// The format an entry of the example list stands for: entry 0 none, entry 1 the current format,
// any other its own text.
QString formatOfExample(int entry, const QString& entryText, const QString& currentFormat);

// The value the test box starts with for the kind.
QString formatTestValue(int16_t kind);

// The record-set format the page starts with: the current one when it is a record-set format,
// else one listing the first field.
QString recordSetFormatStart(const QString& currentFormat, const QString& firstField);

} // namespace korva
