// A fresh database file with empty caches for the store's element tests, messages answered
// without a window and kept for the test to read.
#pragma once

#include "common/ParamString.h"
#include "net/DbChangeSend.h"
#include "net/NetMode.h"
#include "platform/engine/Engine.h"
#include "shell/Log.h"
#include "shell/ProgramGlobals.h"
#include "store/ClearCaches.h"
#include "store/DbHead.h"
#include "store/EngineStream.h"
#include "store/FolderInfo.h"
#include "store/OpenRecordPool.h"
#include "store/RecordCache.h"
#include "store/RecordData.h"
#include "store/RecordLocks.h"
#include "support/TestSupport.h"

#include <QByteArray>
#include <QStringList>

#include <gtest/gtest.h>

namespace korva::testing {

// The store keeps its state in globals that outlive a test, so SetUp and TearDown both put them
// back. Whatever a test changes in a further global of the store has to be reset here too, or it
// reaches the next test.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        f2ResetState();
        neClearCaches();
        gRecordCacheLimit = recordCacheDefaultLimit;
        gCurFolder = FolderInfo{};
        gCurRecord = RecordData{};
        gOpenRecs.clear();
        gOpenRecCount = 0;
        gChangingRecs.clear();
        gNetMode = 0;
        gNetSent.clear();
        txResetLog();
        gDbClosed = 0;
        // The params are emptied first, so that "nomessages" is the only setting a test starts
        // with. takeMessages depends on it: the answered messages are read from the log.
        gDbHead.Params.clear();
        ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("1"));
        path = tempPath(QStringLiteral("elements.korva"));
        engine::ffCreate(path);
        ASSERT_TRUE(engine::ffIsOpen());
    }
    void TearDown() override
    {
        engine::ffClose();
        neClearCaches();
        gDbClosed = -1;
        gDbHead.Params.clear();
        gNetMode = 0;
        gNetSent.clear();
        gOpenRecs.clear();
        gOpenRecCount = 0;
        gChangingRecs.clear();
        gCurFolder = FolderInfo{};
        gRecordCacheLimit = recordCacheDefaultLimit;
        f2ResetState();
    }

    // The messages shown since the last call (answered by the "nomessages" setting).
    QStringList takeMessages()
    {
        // Drops the first nine characters of a row and keeps what stands before ". Autoreply: ",
        // so a nine-character lead followed by "Disk full. Autoreply: Cancel" gives "Disk full". A
        // text without that part is kept to its end. Resetting the log also discards rows of other
        // kinds.
        QStringList shown;
        for (const LogRow& row : txLogRows()) {
            if (row.kind == QLatin1String("msg_cancel"))
                shown << row.text.mid(9).section(QStringLiteral(". Autoreply: "), 0, 0);
        }
        txResetLog();
        return shown;
    }

    // A new element holding exactly these bytes; answers its id.
    static int32_t storeBytes(const QByteArray& bytes)
    {
        engine::ffCreateElBegin();
        // Empty content is stored by opening and closing the element with nothing written between.
        if (!bytes.isEmpty())
            engine::xffOutS(bytes.constData(), int32_t(bytes.size()));
        int32_t id = 0;
        engine::ffCreateElEnd(id);
        return id;
    }

    // Replaces the content of an element with these bytes.
    static void replaceBytes(int32_t id, const QByteArray& bytes)
    {
        engine::ffUpdateElBegin();
        if (!bytes.isEmpty())
            engine::xffOutS(bytes.constData(), int32_t(bytes.size()));
        engine::ffUpdateElEnd(id);
    }

    // The bytes of an element.
    static QByteArray elementBytes(int32_t id)
    {
        // An element that cannot be opened gives empty bytes, the same answer as an element
        // without content; its read is not ended, since it never began.
        int32_t ok = 0;
        engine::ffReadElBegin(id, ok);
        if (!ok)
            return {};
        int64_t size = 0;
        int32_t a = 0, b = 0, c = 0, d = 0;
        engine::ffProGetLayoutEl(id, size, a, b, c, d);
        QByteArray bytes(qsizetype(size), '\0');
        if (size > 0)
            engine::xffInS(bytes.data(), int32_t(size));
        engine::ffReadElEnd();
        return bytes;
    }

    QString path;
};

// Little-endian building blocks of hand-written elements.
inline QByteArray le32(int32_t value)
{
    // The lowest byte goes first: 0x01020304 becomes 04 03 02 01. The unsigned cast makes the
    // shift well defined for negative values, so -2 becomes FE FF FF FF.
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((uint32_t(value) >> (8 * i)) & 0xFF);
    return bytes;
}

inline QByteArray le16(int16_t value)
{
    // Same order in two bytes: 0x0102 becomes 02 01, and -2 becomes FE FF.
    QByteArray bytes(2, '\0');
    bytes[0] = char(uint16_t(value) & 0xFF);
    bytes[1] = char(uint16_t(value) >> 8);
    return bytes;
}

inline QByteArray str(const QString& text)
{
    // The length in front counts UTF-8 bytes, not characters: "ä" gives 02 00 00 00 C3 A4. An
    // empty text is four zero bytes.
    const QByteArray utf8 = text.toUtf8();
    return le32(int32_t(utf8.size())) + utf8;
}

} // namespace korva::testing
