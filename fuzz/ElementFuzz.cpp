// The element readers. Byte 0 of the input chooses the reader, the rest is the element's
// content (its kind tag first): 0 the head, 1 the forms, 2 a folder, 3 a record, 4 a record
// packed for sharing.
#include "FuzzTargets.h"

#include "base/Log.h"
#include "base/ProgramGlobals.h"
#include "platform/engine/Engine.h"
#include "platform/ui/testing/Driver.h"
#include "store/ClearCaches.h"
#include "store/DbHead.h"
#include "store/FolderElement.h"
#include "store/FolderInfo.h"
#include "store/FormStream.h"
#include "store/HeadStream.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordPacking.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace korva::fuzz {

namespace {

constexpr int32_t folderElementId = 4;
constexpr int32_t recordElementId = 6;

// A file of six elements (the head and forms at their fixed ids) made current. It stays open
// from one input to the next (closing it is the slow part) unless another entry point closed it.
bool openScratchFile()
{
    static const QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("elements.korva"));
    if (engine::isFileOpen() && engine::currentFilePath() == path)
        return true;
    if (QFileInfo::exists(path)) {
        int32_t layout = 0, highest = 0, status = 0;
        engine::ffOpen(path, layout, highest, status);
        return status == engine::OpenStatus::Opened || status == engine::OpenStatus::NotClosed;
    }
    engine::ffCreate(path);
    for (int32_t i = 1; i <= recordElementId; ++i) {
        int32_t id = 0;
        engine::ffCreateElBegin();
        engine::ffOut4(0);
        engine::ffCreateElEnd(id);
    }
    return engine::isFileOpen();
}

void replaceElement(int32_t id, const uint8_t* data, size_t size)
{
    engine::ffUpdateElBegin();
    if (size > 0)
        engine::xffOutS(reinterpret_cast<const char*>(data), int32_t(size));
    (void)engine::ffUpdateElEnd(id); // the driver looks for crashes, not for answers
}

} // namespace

void readElement(const uint8_t* data, size_t size)
{
    prepareProgram();
    if (size == 0 || !openScratchFile())
        return;
    const int reader = data[0] % 5;
    ++data;
    --size;
    gDbClosed = 0;
    switch (reader) {
    case 0:
        replaceElement(headElementId, data, size);
        (void)neLoadHead(gDbHead); // the driver looks for crashes, not for answers
        break;
    case 1:
        replaceElement(formsElementId, data, size);
        (void)neLoadAllFR(true, true); // the driver looks for crashes, not for answers
        break;
    case 2: {
        replaceElement(folderElementId, data, size);
        FolderInfo folder;
        neLoadRoot(folderElementId, folder, true);
        break;
    }
    case 3: {
        replaceElement(recordElementId, data, size);
        RecordData record;
        (void)neLoadQeRec(recordElementId, record, true, false); // the driver looks for crashes, not for answers
        break;
    }
    default: {
        RecordData record;
        (void)unpackRecordQuietly(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), record); // crashes only
        break;
    }
    }
    neClearCaches();
    gDbClosed = -1;
    resetLog();
    ui::testing::takeProblems();
}

} // namespace korva::fuzz
