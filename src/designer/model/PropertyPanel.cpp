#include "designer/model/PropertyPanel.h"

namespace korva {

// Stand-in: every frame keeps its visibility.
void edShowPropertyGroup() {}

// Stand-in: the title line is not drawn.
void edDrawPanelTitle() {}

// Stand-in: the frame keeps its place.
void edFitGroupFrame(ui::Frame&) {}

// Stand-in: the menus keep their states.
void edUpdateElementMenus() {}

// Stand-in: the button is not redrawn.
void edShowScaleButton(int16_t) {}

// Stand-in: edits are not stored.
void edPropertyChanged(const QString&) {}

// Stand-in: the form is not rebuilt.
void edApplyFormChanges() {}

} // namespace korva
