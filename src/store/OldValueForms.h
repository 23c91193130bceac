// Values that older versions of the program stored in marker forms, each beginning with Chr(8)
// and its first token: dates (Chr(8) "*d:" day "*m:" month "*y:" year), times (Chr(8) "*h:"
// hour "*m:" minute "*s:" second), relations (Chr(8) "*recid:" record id "*realid:" ...
// "*name:" ...) and file descriptors (Chr(8) "*comment:" ... "*addedfrom:" path "*fileid:"
// element id "*modified:" time). Tokens are found anywhere in the value and compared exactly,
// letter case included; numbers inside them are read as whole numbers.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct OldDate {
    int16_t year = 0;
    int16_t month = 0;
    int16_t day = -1; // above 0 when a date was read
};

struct OldTime {
    int16_t hour = -1; // 0 or more when a time was read
    int16_t minute = 0;
    int16_t second = 0;
};

struct OldFileDesc {
    QString comment;
    QString addedFrom; // the path the file was added from
    QString fileId; // the stored file element, as written
    QString modified;
};

// True when every token of that form is present.
bool ieIsOldDateValue(const QString& value);
bool ieIsOldTimeValue(const QString& value);
bool ieIsOldFileDesc(const QString& value);

// A date of the marker form, of a whole date serial other than 0, or of a date text.
OldDate ieParseOldDate(const QString& value);
// A time of the marker form, or of a text the platform reads as a time (or a date).
OldTime ieParseOldTime(const QString& value);
// "yyyy-mm-dd" and "hh:mm:ss" of what was read.
QString oldDateText(const OldDate& date);
QString oldTimeText(const OldTime& time);

// The record id of a relation value; -1 for an empty value and for one without its tokens.
int32_t ieOldRelationRecId(const QString& value);

// The four parts of a descriptor; missing parts are empty, the tokens are found in any case.
OldFileDesc ieSplitOldFileDesc(const QString& descriptor);

// The file element id after "*fileid:" (up to "*modified:"); 0 when it has none.
int32_t ieOldDescFileId(const QString& descriptor);

} // namespace korva
