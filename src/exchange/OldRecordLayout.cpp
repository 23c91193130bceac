/*
 * Reads one record element through the engine's stream. The direction is set to reading and the
 * element opened first; the tag then decides whether the rest is read, each call taking up where
 * the last one stopped. Closing the element reports whether the read went wrong, and any damage
 * empties the values but keeps the ids read so far.
 */
#include "exchange/OldRecordLayout.h"

#include "platform/engine/Engine.h"
#include "store/EngineStream.h"
#include "store/RecordData.h"

namespace korva {

namespace {

constexpr int32_t oldFieldIdLimit = 1000000;

bool isOldRecordTag(int32_t tag)
{
    return tag == oldRecordTag || tag == oldRecordTagWithText;
}

void readOldRecordValues(OldRecord& record)
{
    QString unused;
    if (record.Tag > oldRecordTag)
        f2IoStr(unused);
    f2Io4(record.Id);
    f2Io4(record.FormId);
    f2Io4(record.FolderId);
    int32_t unusedNumber = 0;
    f2Io4(unusedNumber);
    int16_t count = 0;
    f2Io2(count);
    if (count < 0 || count > maxRecordValues) {
        record.Damaged = true;
        return;
    }
    record.Values.reserve(size_t(count));
    for (int16_t i = 0; i < count; ++i) {
        int32_t fieldId = 0;
        f2Io4(fieldId);
        if (fieldId < -oldFieldIdLimit || fieldId > oldFieldIdLimit) {
            record.Damaged = true;
            return;
        }
        QString value;
        f2IoStr(value);
        record.Values.emplace_back(fieldId, std::move(value));
    }
}

} // namespace

bool ieReadOldRecord(int32_t elementId, OldRecord& record)
{
    record = OldRecord {};
    f2SetDirection(-1);
    int32_t readable = 0;
    engine::ffReadElBegin(elementId, readable);
    if (!readable)
        return false;
    f2Io4(record.Tag);
    if (isOldRecordTag(record.Tag))
        readOldRecordValues(record);
    // The end call stands left of the &&, so it runs for other tags too, where an unread rest is
    // no damage.
    if (engine::ffReadElEnd() != engine::StreamError::None && isOldRecordTag(record.Tag))
        record.Damaged = true;
    if (record.Damaged)
        record.Values.clear();
    return true;
}

} // namespace korva
