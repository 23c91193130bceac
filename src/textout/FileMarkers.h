// File markers in expanded texts: "<FILE=" + a stored file value + ">", which the text-formula
// engine writes for the file and image fields of a record. Their files become the attachments
// of mails and the pictures of documents.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace korva {

struct RecordData;

// A mail text yields at most this many attachments from its markers; later markers are only
// removed.
inline constexpr int16_t maxMarkerAttachments = 256;

// Writes the stored file that a marker's value names into a folder of its own in the
// temporary folder, under the name it was added with, and answers that path. "" when the value
// names no stored file, when the record (whose text the marker came from) does not name that
// file, or when the user may not read the record: a marker that came from a value cannot reach
// another record's files.
QString ieMarkedFileCopy(const QString& value, const RecordData& owner);

// The text without its markers. paths starts afresh and gets the copies of the marked files
// (count with it). A marker without its closing ">" ends the search and stays in the text.
QString ieExtractFileMarkers(
    const QString& text, int16_t& count, QStringList& paths, const RecordData& owner);

} // namespace korva
