// The launchers of the record picker: one record, or several.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

struct RecordData;

// Lets the user pick records, starting in the default folder, or in the folder of the given
// record when the user may read that one; the context record is what the picker's rule
// filter, comment and query read. Answers the picked id as text ("0" when none, the given id
// when cancelled), or with several the picked ids joined by CR LF. gPickerCancelTag is "1"
// after a cancel. With "inputrec_remember_root" 1 in the settings, the folder shown at the end
// is remembered for the same settings, form filter and default folder, and opened next time.
QString suPickRecord(int32_t& recordId, const RecordData& context, int32_t& formFilterId, const QString& caption,
    int32_t& defaultFolderId, bool several, bool newRecordButton, const QString& inputRecordSettings,
    QString& recordList);

// suPickRecord for several records unless "inputrec_one_only" is 1; "" when none was picked.
QString suPickRecords(const RecordData& context, int32_t& formFilterId, const QString& caption,
    int32_t& defaultFolderId, bool newRecordButton, const QString& inputRecordSettings, QString& recordList);

} // namespace korva
