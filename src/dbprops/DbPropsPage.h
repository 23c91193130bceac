// One page of the database-properties window: its panel, and what the window asks of it when it
// is opened, when the page is shown, when Apply runs and when the window is to close.
#pragma once

#include <cstdint>

namespace korva {

namespace ui {
class PictureBox;
} // namespace ui

class DbPropsPage {
public:
    virtual ~DbPropsPage() = default;

    // The panel the window places in its tab strip; parented to the window.
    virtual ui::PictureBox* panel() const = 0;
    // An opening in the mode (1, 2 or 3) is being set up: the page fills itself.
    virtual void setUp(int16_t mode) { static_cast<void>(mode); }
    // The page's tab was selected (also when it is selected again, and at the end of every
    // opening's set-up). The toolbar editor's page is also told each time the window is
    // activated, in every mode.
    virtual void shown() { }
    // Apply of the window in the mode.
    virtual void apply(int16_t mode) { static_cast<void>(mode); }
    // OK or Apply was clicked: the page takes what was typed and not yet taken, before anything
    // is stored (Enter presses OK without the box losing the focus).
    virtual void settle() { }
    // True while the page runs work that must end before the window may close.
    virtual bool busy() const { return false; }
    // Asks that work to stop.
    virtual void requestStop() { }
};

} // namespace korva
