/*
 * Changes a toolbar's fixed array of items in place and answers questions about them. The items
 * fill the slots from 0 to ButtonCount - 1 without gaps, and adding or removing keeps it so by
 * shifting neighbours before the new count is stored. Nothing is redrawn here, so a caller must
 * refresh its view and the indexes it holds after a change.
 */
#include "dbprops/ToolbarItems.h"

#include "actions/ActionsState.h"
#include "actions/KeyNames.h"
#include "common/ParamString.h"
#include "mainwindow/UserButtonBars.h"
#include "platform/ui/Keys.h"
#include "store/DbHead.h"

#include <algorithm>
#include <utility>

namespace korva {

namespace {

// A stored count outside the array is brought into range, so loops over it stay inside Buttons.
int itemCount(const ToolbarDef& bar) { return std::clamp(int(bar.ButtonCount), 0, toolbarButtonSlots); }

} // namespace

int16_t toolbarItemKind(const ToolbarButton& item)
{
    return item.Kind == 1 || item.Kind == 2 ? item.Kind : int16_t(0);
}

bool toolbarItemOpensMenu(const ToolbarDef& bar, int index)
{
    return index >= 0 && index < itemCount(bar) && toolbarItemKind(bar.Buttons[size_t(index)]) == 0
        && barButtonHasDropDown(bar, index);
}

bool insertToolbarItem(ToolbarDef& bar, int after, const ToolbarButton& item)
{
    const int count = itemCount(bar);
    if (count >= toolbarItemLimit)
        return false;
    // With 4 items and after = 1 the new one is written to slot 4 and swapped down to slot 2; an
    // `after` out of range lands at one of the ends.
    const int at = std::clamp(after + 1, 0, count);
    bar.Buttons[size_t(count)] = item;
    for (int j = count; j > at; --j)
        std::swap(bar.Buttons[size_t(j)], bar.Buttons[size_t(j - 1)]);
    bar.ButtonCount = int16_t(count + 1);
    return true;
}

bool removeToolbarItem(ToolbarDef& bar, int index)
{
    const int count = itemCount(bar);
    if (count <= 1 || index < 0 || index >= count)
        return false;
    for (int j = index; j < count - 1; ++j)
        bar.Buttons[size_t(j)] = bar.Buttons[size_t(j + 1)];
    bar.ButtonCount = int16_t(count - 1);
    return true;
}

bool moveToolbarItem(ToolbarDef& bar, int index, int step)
{
    const int other = index + step;
    if (index < 0 || index >= itemCount(bar) || other < 0 || other >= itemCount(bar) || other == index)
        return false;
    std::swap(bar.Buttons[size_t(index)], bar.Buttons[size_t(other)]);
    return true;
}

int32_t capturedHotKey(int16_t keyCode, int16_t shift)
{
    if (keyCode == ui::vk::Back || keyCode == ui::vk::Escape)
        return 0;
    // The range test must come first, as keyCode indexes keyNames.
    if (keyCode <= 0 || keyCode > 255 || gActionsState.keyNames[size_t(keyCode)].isEmpty())
        return -1;
    // Key 116 with Shift and Ctrl gives 116 + 256 + 2048 = 2420; other bits of the mask are
    // ignored.
    int32_t code = keyCode;
    if (shift & ui::shiftmask::Shift)
        code += hotKeyShift;
    if (shift & ui::shiftmask::Ctrl)
        code += hotKeyCtrl;
    return code;
}

int toolbarHotKeyUser(const ToolbarDef& bar, int32_t hotKey, int skip)
{
    for (int i = 0; i < itemCount(bar); ++i)
        if (i != skip && bar.Buttons[size_t(i)].HotKey == hotKey)
            return i;
    return -1;
}

QString toolbarItemGroups(const ToolbarButton& item) { return ParGet(item.Params, QStringLiteral("groups")); }

bool toolbarItemOnlyForGroups(const ToolbarButton& item)
{
    return ParGetNum(item.Params, QStringLiteral("only_for_groups")) == 1;
}

} // namespace korva
