// Opening a damaged database. The input does not hold a database: it damages one that the
// program makes, so that the corpus stays a few bytes of our own.
//   byte 0            bit 0 set: the file is cut short to the length in bytes 1..4
//   bytes 1..4        that length (little-endian, taken modulo the file's size)
//   then any number of patches: offset (4 bytes, little-endian, modulo the file's size),
//   count (1 byte), count bytes written there.
#include "FuzzTargets.h"

#include "base/Log.h"
#include "base/ProgramGlobals.h"
#include "platform/engine/Engine.h"
#include "platform/ui/testing/Driver.h"
#include "store/ClearCaches.h"
#include "store/DatabaseClose.h"
#include "store/DatabaseCreate.h"
#include "store/DatabaseOpen.h"
#include "store/EngineStream.h"

#include <QFile>
#include <QTemporaryDir>

namespace korva::fuzz {

namespace {

const QTemporaryDir& folder()
{
    static const QTemporaryDir dir;
    return dir;
}

uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// Leaves no database open, even one whose save the engine refuses.
void closeDatabase()
{
    if (!neCloseDb()) {
        f2CloseDb();
        gDbClosed = -1;
        neClearCaches();
    }
    if (engine::isFileOpen())
        engine::ffClose();
}

// A new database as the program makes it, read back as bytes.
const QByteArray& pristineDatabase()
{
    static const QByteArray bytes = [] {
        QString path = folder().filePath(QStringLiteral("pristine.korva"));
        neCreateDatabase(path);
        closeDatabase();
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    return bytes;
}

QByteArray damaged(QByteArray bytes, const uint8_t* data, size_t size)
{
    if (bytes.isEmpty() || size < 5)
        return bytes;
    const auto length = uint32_t(bytes.size());
    if (data[0] & 1)
        bytes.truncate(qsizetype(le32(data + 1) % length));
    for (size_t at = 5; at + 5 <= size && !bytes.isEmpty();) {
        const auto offset = qsizetype(le32(data + at) % uint32_t(bytes.size()));
        const size_t count = std::min<size_t>(data[at + 4], size - at - 5);
        at += 5;
        for (size_t i = 0; i < count && offset + qsizetype(i) < bytes.size(); ++i)
            bytes[offset + qsizetype(i)] = char(data[at + i]);
        at += count;
    }
    return bytes;
}

} // namespace

void openDamagedDatabase(const uint8_t* data, size_t size)
{
    prepareProgram();
    const QString path = folder().filePath(QStringLiteral("damaged.korva"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        file.write(damaged(pristineDatabase(), data, size));
    }
    (void)neOpenDb(path, true); // the driver looks for crashes, not for answers
    closeDatabase();
    QFile::remove(path);
    resetLog();
    ui::testing::takeProblems();
}

} // namespace korva::fuzz
