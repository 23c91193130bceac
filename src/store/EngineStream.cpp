/*
 * Moves values between memory and the storage engine and wraps its file and element calls. One
 * shared flag in gDatabase decides whether the f2Io routines read or write, so f2SetDirection must
 * run before them, and both directions must visit the fields in the same order. Creating,
 * reserving or deleting an element also updates the id maps, so that nothing remembered under an
 * id outlives its element. Temporary file copies live in a folder that is made when first asked
 * for.
 */
#include "store/EngineStream.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/ProgramFolders.h"
#include "common/AsciiText.h"
#include "common/IntMap.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/FileNames.h"
#include "store/IdMaps.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace korva {

namespace {

// Makes the map answer "absent" for a new element's id, adding no pair where none was held: a
// run that creates a million elements would otherwise fill the maps with them.
void forgetId(IntMap& map, int32_t id)
{
    if (!txIntMapAbove(map, id) && txIntMapGet(map, id, false) != intMapAbsent)
        txIntMapSet(map, id, intMapAbsent);
}

} // namespace

void f2SetDirection(int16_t reading) { gDatabase.serializeReading = reading; }

QString f2FileCopyFolder()
{
    // A failed attempt stores nothing, so the next call tries again.
    if (!gDatabase.fileCopies) {
        const QString run = suGetTempFolder();
        if (run.isEmpty())
            return {};
        auto folder = std::make_unique<QTemporaryDir>(run + QStringLiteral("db-XXXXXX"));
        if (!folder->isValid())
            return {};
        gDatabase.fileCopies = std::move(folder);
    }
    return gDatabase.fileCopies->path() + u'/';
}

void f2DropFileCopies() { gDatabase.fileCopies.reset(); }

void f2CacheFileCopy(int32_t id, const QString& source)
{
    // Failures are ignored: a copy that could not be made is simply absent.
    const QString folder = f2FileCopyFolder();
    if (folder.isEmpty())
        return;
    const QDir temp(folder);
    const QString stem = QStringLiteral("f") + QString::number(id);
    // The extension may have changed, so every "f" + id + ".*" goes: f12.png must not stay beside
    // a new f12.pdf. The dot in the pattern keeps id 1 from matching f12.
    for (const QString& name : temp.entryList({stem + QStringLiteral(".*")}, QDir::Files))
        QFile::remove(temp.filePath(name));
    // QFile::copy does not overwrite, so this works only after the removal above. An empty source
    // just leaves the old copies removed.
    if (!source.isEmpty())
        QFile::copy(source, temp.filePath(stem + u'.' + qeFileExt(source)));
}

void f2Io2(int16_t& value)
{
    if (gDatabase.serializeReading)
        engine::ffIn2(value);
    else
        engine::ffOut2(value);
}

void f2Io4(int32_t& value)
{
    if (gDatabase.serializeReading)
        engine::ffIn4(value);
    else
        engine::ffOut4(value);
}

void f2IoArr(int32_t* first, int32_t length)
{
    if (gDatabase.serializeReading)
        engine::ffInArr(first, length);
    else
        engine::ffOutArr(first, length);
}

void f2IoBool(int16_t& flag)
{
    if (gDatabase.serializeReading)
        f2ReadBool(flag);
    else
        f2WriteBool(flag);
}

void f2IoStr(QString& text)
{
    if (gDatabase.serializeReading)
        f2ReadStr(text);
    else
        f2WriteStr(text);
}

void f2WriteBool(int16_t flag) { engine::ffOut2(flag); }

void f2ReadBool(int16_t& flag)
{
    // Read into a local first, so that a stored 1 or any other non-zero value reaches the caller
    // as -1.
    int16_t stored = 0;
    engine::ffIn2(stored);
    flag = stored ? -1 : 0;
}

void f2WriteStr(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    // The count is in UTF-8 bytes, not characters: "é" is stored as 2. An empty text is the count
    // 0 alone, which the reader handles without asking for bytes.
    engine::ffOut4(int32_t(bytes.size()));
    if (!bytes.isEmpty())
        engine::xffOutS(bytes.constData(), int32_t(bytes.size()));
}

void f2ReadStr(QString& text)
{
    int32_t length = 0;
    engine::ffIn4(length);
    // The count is checked before it sizes or reads anything; a refused one leaves the text empty
    // and tells the user.
    if (length < 0 || length > f2MaxStringBytes) {
        text.clear();
        suMsgBox(QStringLiteral("Too large string: ") + QString::number(length) + QStringLiteral(" bytes")
                     + txGetText(535, 0),
                 48, QString(), false);
        return;
    }
    if (length == 0) {
        text.clear();
        return;
    }
    // A text within the element is read where it lies.
    const int32_t left = engine::ffInLeft();
    if (length <= left) {
        text = textOfUtf8(QByteArrayView(engine::xffInView(length), length));
        return;
    }
    // A damaged length beyond the element's end sizes nothing beyond it: one byte past the end
    // is still read, so that the read is marked damaged, and the text keeps what is there.
    const auto readable = int32_t(std::min<int64_t>(length, int64_t(left) + 1));
    QByteArray bytes(readable, Qt::Uninitialized);
    engine::xffInS(bytes.data(), readable);
    bytes.truncate(std::min(length, left));
    text = QString::fromUtf8(bytes);
}

void f2Open(QString& path)
{
    int32_t unused1 = 0, unused2 = 0;
    engine::ffOpen(path, unused1, unused2, gDatabase.engineOpenStatus);
}

void f2OpenDb(QString& path)
{
    // f2CloseDb goes by this flag alone; the outcome of the open is kept apart in
    // engineOpenStatus.
    gDatabase.engineFileOpen = -1;
    f2Open(path);
}

void f2CloseDb()
{
    // Makes a second close do nothing.
    if (!gDatabase.engineFileOpen)
        return;
    gDatabase.engineFileOpen = 0;
    engine::ffClose();
}

bool f2DeleteEl(int32_t id)
{
    // The maps below are changed even when the engine refuses; only the return value tells the two
    // cases apart.
    const bool deleted = engine::ffDeleteEl(id);
    gDatabase.cacheSlotMap.forget(id);
    txIntMapSet(gDatabase.elementKindMap, id, -1);
    txIntMapSet(gDatabase.recVisibleMap, id, 0);
    return deleted;
}

void f2CreateElEnd(int32_t& id)
{
    // Comes first, because the id held after this call is the one the maps must forget.
    engine::ffCreateElEnd(id);
    gDatabase.cacheSlotMap.forget(id);
    forgetId(gDatabase.elementKindMap, id);
}

int32_t f2ReserveElId()
{
    const int32_t id = engine::ffReserveElId();
    gDatabase.cacheSlotMap.forget(id);
    forgetId(gDatabase.elementKindMap, id);
    return id;
}

void f2ForgetOpenedFile(int32_t id)
{
    for (int slot = 0; slot < gDatabase.openedFileCount; ++slot) {
        if (gDatabase.openedFiles[size_t(slot)].ElementId != id)
            continue;
        // Closes the gap so that the used slots stay contiguous: removing B from A, B, C moves C
        // to slot 1, blanks slot 2 and leaves a count of 2.
        for (int later = slot; later + 1 < gDatabase.openedFileCount; ++later)
            gDatabase.openedFiles[size_t(later)] = gDatabase.openedFiles[size_t(later + 1)];
        gDatabase.openedFiles[size_t(gDatabase.openedFileCount - 1)] = OpenedFile{};
        // A next position just behind the last entry moves back with the count, or it would skip a
        // slot. This must be tested before the count drops.
        if (gDatabase.openedFileNext == gDatabase.openedFileCount)
            --gDatabase.openedFileNext;
        --gDatabase.openedFileCount;
        return;
    }
}

} // namespace korva
