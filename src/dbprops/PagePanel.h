// The panel a page of the database-properties window lays its controls on.
#pragma once

namespace korva {

namespace ui {
class PictureBox;
} // namespace ui

class DBProps;

// A borderless, hidden panel of the window with that name; the window's loading places it in
// the tab strip.
ui::PictureBox* makePagePanel(DBProps& window, const char* name);

} // namespace korva
