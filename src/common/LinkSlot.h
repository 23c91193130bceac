// The place of one link from the core to the windows: the installed link, or while none is
// installed the link's own default, which answers as a program without windows.
#pragma once

namespace korva {

template <class Link>
class LinkSlot {
public:
    Link& get() { return m_installed ? *m_installed : m_none; }
    // nullptr goes back to the default.
    void set(Link* link) { m_installed = link; }

private:
    Link m_none;
    Link* m_installed = nullptr;
};

// The one place of the links of that kind.
template <class Link>
LinkSlot<Link>& linkSlot()
{
    static LinkSlot<Link> slot;
    return slot;
}

} // namespace korva
