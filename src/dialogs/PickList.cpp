/*
 * Collects keys, captions and icons in parallel lists under one count, then hands them to the list
 * picker together.
 */
#include "dialogs/PickList.h"

#include "dialogs/ListPicker.h"

#include <algorithm>

namespace korva {

PickList::PickList(int32_t expected) { suSizeListArrays(keys, captions, icons, expected, false); }

void PickList::add(const QString& code, const QString& caption, const QString& icon)
{
    suAddListItem(keys, captions, icons, count, pickKey(code), caption, icon);
}

QString PickList::pick(const QString& currentKey, const QString& title, const QString& label)
{
    // The picker takes a 16-bit count, so a longer list is cut at 32767 instead of wrapping to a
    // negative number.
    return suPickFromList(
        captions, keys, icons, int16_t(std::min<int32_t>(count, INT16_MAX)), false, currentKey, title, label);
}

QString pickKey(const QString& code) { return QStringLiteral("ffff") + code; }

QString pickKey(int32_t code) { return pickKey(QString::number(code)); }

// With 20 entries available, a count of 50 gives 20 and a count of -3 gives 0.
int32_t listedCount(int32_t count, size_t available) { return std::clamp<int32_t>(count, 0, int32_t(available)); }

} // namespace korva
