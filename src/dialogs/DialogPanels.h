// The shared look of the dialogs: page panels in tab strips, section headers with a caption,
// an icon and an etched line, captions that take their panel's colour, colour swatches,
// icon buttons and shaded side-bar edges. Drawing is persistent, in twips.
#pragma once

#include <QString>

#include <cstdint>

class QAbstractButton;
class QWidget;

namespace korva {

namespace ui {
class Control;
class PictureBox;
} // namespace ui

// The handle by which a panel's colour is recorded.
QString panelHandle(const QWidget* panel);

void glPlaceTabPanel(ui::PictureBox& panel, const ui::Control& tabStrip);
void glSetThemePanel(ui::PictureBox& panel);
// Sets the caption; a control inside a recorded panel also takes the panel's colour. Labels
// take their caption only.
void glSetCaptionOnPanel(ui::Control& control, const QString& caption);
void SetSeparator(ui::PictureBox& box, const QString& caption, bool noLine, bool noIcon, bool framed,
    const QString& iconKey, int32_t textColor);
void glDrawColorBox(ui::PictureBox& box, int32_t color, bool noArrow);
// The picture of the menu image key ("" for none); a button over twice as wide as high shows
// the caption of icon buttons.
void glSetButtonIcon(ui::Control& button, const QString& imageKey);
void glShadeRightEdge(ui::PictureBox& box);
void glShadeBottomEdge(ui::PictureBox& box);

} // namespace korva
