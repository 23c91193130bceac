#include "exchange/LibraryCopyQueues.h"

#include "base/Log.h"
#include "base/ProgramFolders.h"
#include "platform/engine/Engine.h"
#include "store/DbHead.h"
#include "store/MenuIcons.h"
#include "store/PictureLibraries.h"
#include "store/PictureLibrary.h"

#include <QFile>

#include <algorithm>
#include <vector>

namespace korva {

namespace {

// A queued copy: the key and, for a picture, its name; the file is numbered by its place.
struct QueuedCopy {
    QString key;
    QString name;
};

// The queues are not bounded by a count: the libraries they feed refuse beyond their own limit
// (with their message), and nothing is written past the end of anything.
std::vector<QueuedCopy>& iconQueue()
{
    static std::vector<QueuedCopy> queue;
    return queue;
}

std::vector<QueuedCopy>& pictureQueue()
{
    static std::vector<QueuedCopy> queue;
    return queue;
}

QString queuedFile(const char* prefix, size_t index)
{
    return suGetTempFolder() + QLatin1String(prefix) + QString::number(index) + QStringLiteral(".bmp");
}

bool queued(const std::vector<QueuedCopy>& queue, const QString& key)
{
    return std::any_of(queue.begin(), queue.end(), [&key](const QueuedCopy& copy) { return copy.key == key; });
}

// Writes the source's element to the queue's next file and queues the copy; a key queued
// already is not written twice.
void enqueue(std::vector<QueuedCopy>& queue, const char* prefix, int32_t elementId, const QueuedCopy& copy)
{
    if (queued(queue, copy.key))
        return;
    const QString file = queuedFile(prefix, queue.size());
    if (!engine::ffInFile(elementId, file)) {
        txLogEvent(QStringLiteral("Import: the source's picture \"") + copy.key
                       + QStringLiteral("\" could not be read: ") + engine::lastError(),
                   QStringLiteral("debug"));
        return;
    }
    queue.push_back(copy);
}

void removeFiles(std::vector<QueuedCopy>& queue, const char* prefix)
{
    for (size_t n = 0; n < queue.size(); ++n)
        QFile::remove(queuedFile(prefix, n));
    queue.clear();
}

} // namespace

void ieClearCopyQueues()
{
    removeFiles(iconQueue(), "imico");
    removeFiles(pictureQueue(), "impic");
}

void ieQueueLibIcon(const QString& key)
{
    if (key.isEmpty())
        return;
    const int32_t element = suIconElementNo(key);
    if (element > 0)
        enqueue(iconQueue(), "imico", element, {key, {}});
}

void ieAddQueuedIcons()
{
    std::vector<QueuedCopy>& queue = iconQueue();
    for (size_t n = 0; n < queue.size(); ++n) {
        if (!suIconExists(queue[n].key))
            (void)glAddLibIcon(queuedFile("imico", n), queue[n].key); // a refusal is told, and that icon is left out
    }
    for (const QueuedCopy& copy : queue)
        suEnsureMenuIcon(copy.key);
    removeFiles(queue, "imico");
}

void ieQueueLibPicture(const QString& key)
{
    if (key.isEmpty())
        return;
    const int32_t index = suPictureIndex(key);
    if (index >= 0)
        enqueue(pictureQueue(), "impic", gDbHead.PictureIds[size_t(index)],
            {key, gDbHead.PictureNames[size_t(index)]});
}

void ieAddQueuedPictures()
{
    std::vector<QueuedCopy>& queue = pictureQueue();
    for (size_t n = 0; n < queue.size(); ++n) {
        if (!suPictureExists(queue[n].key))
            (void)glAddLibPicture(queuedFile("impic", n), queue[n].key, queue[n].name); // a refusal is told, and that picture is left out
    }
    removeFiles(queue, "impic");
}

} // namespace korva
