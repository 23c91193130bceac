/*
 * Builds a page's panel at one fixed place and size and leaves showing it to others.
 */
#include "dbprops/PagePanel.h"

#include "dbprops/DBProps.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"

namespace korva {

ui::PictureBox* makePagePanel(DBProps& window, const char* name)
{
    auto* panel = ui::placeControl<ui::PictureBox>(&window, name, 150, 450, 8910, 5605);
    panel->setBorderStyle(0);
    panel->hide();
    return panel;
}

} // namespace korva
