/*
 * Reads whole files into memory. The bytes of a stored file come by way of disk: the engine writes
 * the element into a temporary folder, and the copy is read back from there.
 */
#include "store/FileBytes.h"

#include "common/ParamString.h"
#include "platform/engine/Engine.h"
#include "store/ElementKinds.h"
#include "store/TypedValues.h"

#include <QFile>
#include <QTemporaryDir>

namespace korva {

QByteArray neFileValueBytes(const QString& value)
{
    if (!neIsFileValue(value))
        return {};
    const int32_t elementId = ParGetNum(value, QStringLiteral("file_id"));
    if (!neIsFileElement(elementId))
        return {};
    // Deletes itself with the copy when the function returns, by which time the bytes are in
    // memory.
    const QTemporaryDir folder;
    if (!folder.isValid())
        return {};
    const QString path = folder.filePath(QStringLiteral("file"));
    return engine::ffInFile(elementId, path) ? neReadFileBytes(path) : QByteArray();
}

QByteArray neReadFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace korva
