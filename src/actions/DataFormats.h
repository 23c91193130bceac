// The formats of outside data files that the exchange window offers, read at start-up from
// data/dataformats.ini of the program folder.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

struct DataFormat {
    QString Name;      // shown in the file dialog's filter
    QString Connect;   // the backend selector of openOutsideDb ("" a SQLite file)
    QString Extension; // the filter's pattern, such as "*.csv"; its last three characters identify a file's format
};

// At most this many formats are loaded; further groups of the file are ignored.
constexpr int32_t dataFormatSlots = 8001;

// Loads the formats: groups of four lines (name, connect, extension, a separator line that is
// ignored). A missing file gives an empty list, an incomplete last group is dropped. Also
// resets the record list of the text output being run.
void ieDataFormatsLoad();
// Loads the formats from the file (the loader's reading, apart for tests).
void ieDataFormatsLoadFrom(const QString& path);

// The index of the format of a file: the last whose Extension ends in the same three characters
// as the path (without regard to case), else 0; -1 when no format is loaded.
int32_t ieDataFormatOfFile(const QString& path);

// The file dialog's filter of all formats in order: "Name (Extension)" joined by ";;".
QString ieDataFormatsFilter();

} // namespace korva
