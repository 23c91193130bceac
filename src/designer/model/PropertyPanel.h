// The property panel's groups and frames, its title line, the element menus' states, and the
// dispatch that stores an edit and redraws what it changed.
#pragma once

#include <QString>

#include <cstdint>

namespace korva {

namespace ui {
class Frame;
}

// Shows the frames of the current group for the object of the panel.
void edShowPropertyGroup();
void edDrawPanelTitle();
// Top 480, height 2535 twips.
void edFitGroupFrame(ui::Frame& frame);
void edUpdateElementMenus();
// Redraws anchor button ScButt(i) from its tag ("0" free, "1" fixed).
void edShowScaleButton(int16_t i);
// After an edit of the panel: stores the panel and redraws the element or rebuilds the form;
// `what` is "name" for an edited name.
void edPropertyChanged(const QString& what);
// Stores the panel and rebuilds the form on the canvas.
void edApplyFormChanges();

} // namespace korva
