#include "dialogs/ContextMenuHook.h"

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QWidget>

namespace korva {

namespace {

struct HookedBox {
    QPointer<QWidget> box;
    Qt::ContextMenuPolicy ownPolicy = Qt::DefaultContextMenu;
};

// Slot number to its box; ordered, so the first slot found for a box is its lowest.
QMap<int32_t, HookedBox>& hookSlots()
{
    static QMap<int32_t, HookedBox> table;
    return table;
}

bool letsMenuThrough(int32_t slot) { return slot >= 20001 && slot <= 29999; }

// Applies what the lowest slot of the box says, or the box's own policy when none holds it.
void applyPolicy(QWidget* box, Qt::ContextMenuPolicy ownPolicy)
{
    if (!box)
        return;
    for (auto it = hookSlots().cbegin(); it != hookSlots().cend(); ++it) {
        if (it->box == box) {
            box->setContextMenuPolicy(letsMenuThrough(it.key()) ? it->ownPolicy : Qt::PreventContextMenu);
            return;
        }
    }
    box->setContextMenuPolicy(ownPolicy);
}

Qt::ContextMenuPolicy ownPolicyOf(QWidget* box)
{
    for (const HookedBox& hooked : std::as_const(hookSlots())) {
        if (hooked.box == box)
            return hooked.ownPolicy;
    }
    return box->contextMenuPolicy();
}

} // namespace

void winHookNoContextMenu(QWidget* window, int32_t slot)
{
    if (!window || slot < 0 || slot >= contextMenuSlotCount)
        return;
    const auto found = hookSlots().constFind(slot);
    if (found != hookSlots().cend() && found->box)
        return;
    const Qt::ContextMenuPolicy own = ownPolicyOf(window);
    hookSlots().insert(slot, HookedBox{window, own});
    applyPolicy(window, own);
}

void winUnhookNoContextMenu(QWidget* window, int32_t slot)
{
    const auto found = hookSlots().find(slot);
    if (found == hookSlots().end())
        return;
    const HookedBox hooked = *found;
    hookSlots().erase(found);
    applyPolicy(hooked.box, hooked.ownPolicy);
    if (window && window != hooked.box)
        applyPolicy(window, ownPolicyOf(window));
}

} // namespace korva
