#include "store/RecordFiles.h"

#include "base/Log.h"
#include "common/ParamString.h"
#include "platform/engine/Engine.h"
#include "store/Attachments.h"
#include "store/ElementKinds.h"
#include "store/FileElements.h"
#include "store/NetMode.h"
#include "store/OpenRecordPool.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/StoredRecordForm.h"
#include "store/TypedValues.h"

#include <algorithm>
#include <string_view>

namespace korva {

bool deleteFileElements(const std::vector<int32_t>& ids)
{
    for (int32_t id : ids) {
        // A file already deleted (or never stored) is left alone.
        if (id <= 0 || !neIsFileElement(id))
            continue;
        int32_t elementId = id;
        if (!neFileElementOp(3, QString(), elementId, false))
            return false;
    }
    return true;
}

namespace {

// Whether the record holds a list of attachments.
bool hasAttachments(const StoredRecordReader& in)
{
    for (int16_t i = 0; i < in.count(); ++i) {
        if (in.fieldId(i) == fieldAttachments)
            return !in.value(i).isEmpty();
    }
    return false;
}

// Adds the stored files one value names to ids, each once.
void addValueFileIds(std::vector<int32_t>& ids, int32_t fieldId, const QString& value)
{
    const auto add = [&ids](int32_t id) {
        if (id > 0 && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    };
    if (fieldId == fieldAttachments) {
        for (int32_t id : attachmentElementIds(value))
            add(id);
    } else if (neIsFileValue(value)) {
        add(ParGetNum(value, QStringLiteral("file_id")));
    }
}

// Whether the record element, as the file holds it and whoever may read it, names the stored
// file; an element that cannot be read or decoded is taken to name it.
bool elementNamesFile(int32_t recordId, int32_t fileId)
{
    int32_t readable = 0;
    engine::ffReadElBegin(recordId, readable);
    QByteArray form;
    if (readable) {
        int32_t tag = 0;
        engine::ffIn4(tag);
        const int32_t left = engine::ffInLeft();
        if (const char* at = engine::xffInView(left))
            form = QByteArray(at, left);
    }
    const bool whole = engine::ffReadElEnd() == engine::StreamError::None && readable;
    const std::optional<std::vector<int32_t>> named = whole ? storedFormFileIds(form) : std::nullopt;
    return !named || std::find(named->begin(), named->end(), fileId) != named->end();
}

// Whether a stored record other than recordId names the file. The id is stored as a settings
// value, after the \7 that ends its key: the records whose bytes hold that are decoded.
bool namedElsewhere(int32_t recordId, int32_t fileId)
{
    const QByteArray stored = QByteArray("\x07") + QByteArray::number(fileId);
    std::vector<int32_t> holding;
    if (!engine::ffRecordsHolding(stored, recordId, holding)) {
        txLogEvent(QStringLiteral("The stored file ") + QString::number(fileId)
                + QStringLiteral(" is kept: its other records could not be looked for: ") + engine::lastError(),
            QStringLiteral("error"));
        return true;
    }
    return std::any_of(holding.begin(), holding.end(), [fileId](int32_t other) { return elementNamesFile(other, fileId); });
}

} // namespace

std::vector<int32_t> unsharedFileIds(int32_t recordId, std::vector<int32_t> ids)
{
    if (gNetMode == 2)
        return ids;
    std::erase_if(ids, [recordId](int32_t id) { return id > 0 && neIsFileElement(id) && namedElsewhere(recordId, id); });
    return ids;
}

std::vector<int32_t> recordFileIds(const RecordData& record)
{
    const RecordData& data = pooledRecord(record);
    std::vector<int32_t> ids;
    const int16_t count = int16_t(std::min<size_t>(size_t(std::max<int16_t>(data.Count, 0)),
        std::min(data.FieldIds.size(), data.Values.size())));
    for (int16_t i = 0; i < count; ++i)
        addValueFileIds(ids, data.FieldIds[size_t(i)], data.Values[size_t(i)]);
    return ids;
}

std::optional<std::vector<int32_t>> storedFormFileIds(const QByteArray& form)
{
    const StoredRecordReader in(form);
    if (!in.valid())
        return std::nullopt;
    std::vector<int32_t> ids;
    // Most records name no file: one search of all their texts passes them over.
    const int16_t count = in.count();
    const QByteArrayView texts = in.allTexts();
    if (std::string_view(texts.data(), size_t(texts.size())).find("file_addedfrom") == std::string_view::npos
        && !hasAttachments(in))
        return ids;
    for (int16_t i = 0; i < count; ++i) {
        const int32_t fieldId = in.fieldId(i);
        const QByteArrayView utf8 = in.value(i);
        // A file value holds this key (neIsFileValue); other values are passed over undecoded.
        if ((fieldId == fieldAttachments && !utf8.isEmpty())
            || std::string_view(utf8.data(), size_t(utf8.size())).find("file_addedfrom")
                != std::string_view::npos)
            addValueFileIds(ids, fieldId, QString::fromUtf8(utf8));
    }
    return ids;
}

std::vector<int32_t> droppedFileIds(std::vector<int32_t> stored, const std::vector<int32_t>& saved)
{
    std::erase_if(
        stored, [&saved](int32_t id) { return std::find(saved.begin(), saved.end(), id) != saved.end(); });
    return stored;
}

void deleteUnsavedFile(int32_t recordId, int32_t fileId)
{
    RecordData saved;
    if (fileId <= 0 || recordId <= 0 || !neLoadQeRec(recordId, saved, true, true))
        return;
    const std::vector<int32_t> named = recordFileIds(saved);
    if (std::find(named.begin(), named.end(), fileId) == named.end())
        deleteFileElements(unsharedFileIds(recordId, {fileId}));
}

bool deleteRecordFiles(const RecordData& record)
{
    return deleteFileElements(unsharedFileIds(record.Id, recordFileIds(record)));
}

} // namespace korva
