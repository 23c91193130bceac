/*
 * Writes the stored file to a temporary folder and decodes the picture from its bytes in memory,
 * so the folder can be removed on return.
 */
#include "forms/StoredPictures.h"

#include "platform/engine/Engine.h"
#include "store/ElementKinds.h"
#include "store/FileBytes.h"

#include <QTemporaryDir>

namespace korva {

QImage storedPicture(int32_t elementId)
{
    if (elementId <= 0 || !neIsFileElement(elementId))
        return {};
    const QTemporaryDir folder;
    if (!folder.isValid())
        return {};
    const QString path = folder.filePath(QStringLiteral("picture"));
    if (!engine::ffInFile(elementId, path))
        return {};
    return QImage::fromData(neReadFileBytes(path));
}

} // namespace korva
