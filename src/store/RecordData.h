// A record in memory (its values as pairs of field id and text, sorted by field id), and the
// main window's current record.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace korva {

inline constexpr int16_t maxRecordValues = 10000;
// The value lists keep this many spare entries beyond Count.
inline constexpr int16_t recordValueSpare = 3;

struct RecordData {
    int32_t Id = -1;                // -1 no record, -88 the script input record
    int32_t FolderId = 0;
    int32_t FormId = 0;
    int16_t Count = 0;              // values in use, 0..10,000
    std::vector<int32_t> FieldIds;  // ascending; entries 0..Count-1 in use
    std::vector<QString> Values;    // parallel to FieldIds
    int32_t PoolSlot = -1;          // open-record pool slot holding the data; -1 own data
    int32_t OwnSlot = -1;           // in a pool slot's copy: that slot; -1 elsewhere
    int16_t Changed = 0;            // -1 changed since loaded or committed
    int16_t NoAccess = 0;           // -1 the current user may not read it (values empty)
    bool Bare = false;              // its id was reserved and its element is not written yet
};

// Empties the values and sizes both lists for count values (count + the spare entries), with room
// for that many more values to be put without growing them.
void sizeRecordValues(RecordData& record, int16_t count, size_t room = 0);
// The values a record's stored and packed forms hold: Count, at most maxRecordValues and as many
// as both lists hold.
int16_t packableValueCount(const RecordData& record);

} // namespace korva
