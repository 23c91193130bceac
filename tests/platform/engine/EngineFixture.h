// Helpers of the engine tests: a fresh file per test and elements built from plain bytes.
#pragma once

#include "platform/engine/Engine.h"
#include "support/TestSupport.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace korva::engine::testing {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = korva::testing::tempPath(QStringLiteral("test.korva"));
        ffCreate(path);
        ASSERT_TRUE(isFileOpen()) << lastError().toStdString();
    }
    void TearDown() override { ffClose(); }

    // Closes the file and opens it again; answers the open status.
    int32_t reopen()
    {
        ffClose();
        int32_t a = 0, b = 0, status = 0;
        ffOpen(path, a, b, status);
        return status;
    }

    QString path;
};

inline int32_t createElement(const QByteArray& bytes)
{
    ffCreateElBegin();
    xffOutS(bytes.constData(), int32_t(bytes.size()));
    int32_t id = 0;
    ffCreateElEnd(id);
    return id;
}

inline bool updateElement(int32_t id, const QByteArray& bytes)
{
    ffUpdateElBegin();
    xffOutS(bytes.constData(), int32_t(bytes.size()));
    return ffUpdateElEnd(id);
}

// Writes a new element at id, an id ffReserveElId gave.
inline bool writeAt(int32_t id, const QByteArray& bytes) { return ffCreateElAt(id, bytes); }

// The whole content of an element; empty when it cannot be read.
inline QByteArray readElement(int32_t id)
{
    int32_t ok = 0;
    ffReadElBegin(id, ok);
    int64_t size = 0;
    int32_t second, free, freeKind, allocated;
    ffProGetLayoutEl(id, size, second, free, freeKind, allocated);
    QByteArray bytes(ok ? qsizetype(size) : 0, '\0');
    xffInS(bytes.data(), int32_t(bytes.size()));
    (void)ffReadElEnd(); // an element that cannot be read gives no bytes, which the caller compares
    return bytes;
}

// A record element in the store's layout: values are (field id, UTF-8 text) in ascending order.
inline QByteArray recordBytes(int32_t id, int32_t formId, int32_t folderId,
                              const std::vector<std::pair<int32_t, QByteArray>>& values)
{
    QByteArray out;
    auto put32 = [&](int32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    put32(0x30000003);
    put32(id);
    put32(formId);
    put32(folderId);
    const int16_t count = int16_t(values.size());
    out.append(reinterpret_cast<const char*>(&count), 2);
    for (const auto& v : values)
        put32(v.first);
    int32_t end = 0;
    for (const auto& v : values)
        put32(end += int32_t(v.second.size()));
    for (const auto& v : values)
        out.append(v.second);
    return out;
}

// Creates a record element whose stored id is its element id.
inline int32_t createRecord(int32_t formId, int32_t folderId, std::vector<std::pair<int32_t, QByteArray>> values)
{
    const int32_t id = createElement(recordBytes(0, formId, folderId, values));
    updateElement(id, recordBytes(id, formId, folderId, values));
    return id;
}

} // namespace korva::engine::testing
