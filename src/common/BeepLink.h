// The warning sound the core gives when it refuses a step (deleting no item, an answer given
// without asking): the window layer installs the link that sounds it; until then, and in
// programs without windows, it is silent.
#pragma once

namespace korva {

class BeepLink {
public:
    virtual ~BeepLink() = default;

    // Sounds the warning; nothing here.
    virtual void beep() { }
};

// The installed link, or the silent one.
BeepLink& beepLink();
// The window layer installs its link; nullptr goes back to none.
void setBeepLink(BeepLink* link);

} // namespace korva
