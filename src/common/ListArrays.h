// The arrays of a list to choose from: keys (what a choice answers), captions (what is shown)
// and icons (keys of images in the main window's menu image list), of equal length, with a
// count of the items stored.
#pragma once

#include <QStringList>

#include <cstdint>

namespace korva {

// Gives the three arrays count + 1 entries; keep keeps what they hold, else they are emptied.
void suSizeListArrays(QStringList& keys, QStringList& captions, QStringList& icons, int32_t count, bool keep);

// Stores the item at position count and adds 1 to count; arrays too short grow to take it.
void suAddListItem(QStringList& keys, QStringList& captions, QStringList& icons, int32_t& count,
    const QString& key, const QString& caption, const QString& icon);

} // namespace korva
