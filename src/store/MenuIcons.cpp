/*
 * Adds missing menu icons on demand, remembering the last key asked for.
 */
#include "store/MenuIcons.h"

#include "store/MenuImages.h"
#include "store/PictureLibraries.h"

namespace korva {

namespace {
QString& lastKey()
{
    static QString key;
    return key;
}
} // namespace

void suEnsureMenuIcon(const QString& key)
{
    if (key == lastKey())
        return;
    // Remembered even when no icon gets added, so repeats do not retry.
    lastKey() = key;
    if (menuImageExists(key))
        return;
    suAddMenuIcon(key);
}

void resetMenuIconCache()
{
    lastKey().clear();
    forgetAddedMenuImages();
}

} // namespace korva
