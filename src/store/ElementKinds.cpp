/*
 * Finds the kind tag of an element and answers questions about it. The engine is asked once per
 * element; later calls take the kind from the open database's map.
 */
#include "store/ElementKinds.h"

#include "base/ProgramGlobals.h"
#include "common/IntMap.h"
#include "platform/engine/Engine.h"
#include "store/Database.h"
#include "store/FolderElement.h"
#include "store/IdMaps.h"
#include "store/ImportSource.h"

namespace korva {

int32_t neElementKind(int32_t elementId)
{
    if (gDbClosed != 0 || elementId < 1)
        return 0;
    // The map belongs to the open database, so while an import source is open it is neither read
    // nor filled.
    if (!gImportSourceOpen) {
        const int32_t known = txIntMapGet(gDatabase.elementKindMap, elementId, false);
        if (known != intMapAbsent)
            return known;
    }
    int64_t size = 0;
    int32_t second = 0;
    int32_t free = 0;
    int32_t freeKind = 0;
    int32_t allocated = 0;
    engine::ffProGetLayoutEl(elementId, size, second, free, freeKind, allocated);
    int32_t kind = 0;
    // A free or unallocated element keeps kind 0, without its type being asked for.
    if (allocated != 0 && free == 0)
        engine::ffProGetElType(elementId, kind);
    if (!gImportSourceOpen)
        txIntMapSet(gDatabase.elementKindMap, elementId, kind);
    return kind;
}

bool neElementIs(int32_t elementId, int32_t kindTag)
{
    const int32_t kind = neElementKind(elementId);
    // Folders carry one of two tags, so asking for either accepts both.
    if (kindTag == folderTag || kindTag == folderTagWithoutParams)
        return kind == folderTag || kind == folderTagWithoutParams;
    return kind == kindTag;
}

bool neIsFileElement(int32_t elementId)
{
    const int32_t kind = neElementKind(elementId);
    return kind == fileElementTag || kind == fileElementTag2;
}

} // namespace korva
