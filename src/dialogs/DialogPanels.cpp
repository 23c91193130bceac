/*
 * Colours the panels of dialogs and draws their separators, colour boxes, button icons and shaded
 * edges. Panel colours are kept as text in the shared dialogs state, under a key made from the
 * widget's address, and controls look up the entry of their direct parent to match it. A panel
 * therefore has to be coloured before the captions and separators on it are set up. Drawing works
 * in twips, and distances meant in pixels are converted first.
 */
#include "dialogs/DialogPanels.h"

#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/Colors.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/DialogsState.h"
#include "dialogs/PanelColors.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Color.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Screen.h"
#include "report/TextDrawing.h"
#include "store/MenuImages.h"

#include <QCursor>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>

#include <cmath>

namespace korva {

namespace {

// At 15 twips per pixel, px(4) is 60.
double px(int pixels) { return double(pixels) * gProgram.twipsPerPixelX; }
double py(int pixels) { return double(pixels) * gProgram.twipsPerPixelY; }

void recordPanelColor(const QWidget* panel, int32_t color)
{
    ParSet(gDialogsState.panelColorsPar, panelHandle(panel), QString::number(color));
}

// The recorded colour of the panel a widget sits in; 0 when it sits on its form or the panel
// has no colour recorded.
int32_t panelColorAround(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    // Only the direct parent is looked at; a colour recorded further out is not found.
    if (!parent || parent == widget->window())
        return 0;
    return int32_t(mathSafeVal(ParGet(gDialogsState.panelColorsPar, panelHandle(parent)), false));
}

void setCaption(ui::Control& control, const QString& caption)
{
    // Tries the control kinds that have a caption; a widget of another kind is left unchanged.
    QWidget* widget = control.widget();
    if (auto* label = dynamic_cast<ui::Label*>(widget))
        label->setCaption(caption);
    else if (auto* button = dynamic_cast<ui::Button*>(widget))
        button->setCaption(caption);
    else if (auto* check = dynamic_cast<ui::CheckBox*>(widget))
        check->setCaption(caption);
    else if (auto* option = dynamic_cast<ui::OptionButton*>(widget))
        option->setCaption(caption);
    else if (auto* frame = dynamic_cast<ui::Frame*>(widget))
        frame->setCaption(caption);
}

void startDrawing(ui::PictureBox& box)
{
    // Both callers set the background colour before this, and the clearing comes last. The scale
    // must be twips because px and py give twips.
    box.setAutoRedraw(true);
    box.setBorderStyle(0);
    box.setScaleMode(ui::Unit::Twips);
    box.Cls();
}

// Lines in b shifted by +10, +20, -40, -20, -10 at 5..1 pixels inside the far edge.
constexpr int32_t edgeShifts[] = {10, 20, -40, -20, -10};

} // namespace

QString panelHandle(const QWidget* panel)
{
    return QStringLiteral("pic") + QString::number(reinterpret_cast<quintptr>(panel));
}

void glPlaceTabPanel(ui::PictureBox& panel, const ui::Control& tabStrip)
{
    panel.setBorderStyle(0);
    panel.setBackColor(winPanelBackColor());
    // The insets leave the strip's tabs and border visible. A strip lower than 395 twips gives a
    // height of 0, not a negative one.
    panel.Move(tabStrip.Left() + 30, tabStrip.Top() + 330, tabStrip.Width() - 90,
        std::max(0.0, tabStrip.Height() - 395));
    recordPanelColor(&panel, panel.BackColor());
}

void glSetThemePanel(ui::PictureBox& panel)
{
    panel.setBackColor(winPanelBackColor());
    recordPanelColor(&panel, panel.BackColor());
}

void glSetCaptionOnPanel(ui::Control& control, const QString& caption)
{
    setCaption(control, caption);
    // A label draws on its container and has no background of its own to colour.
    if (dynamic_cast<ui::Label*>(control.widget()))
        return;
    const int32_t color = panelColorAround(control.widget());
    // 0 stands for no recorded colour, and the control then keeps its own background.
    if (color > 0)
        control.setBackColor(color);
}

void SetSeparator(ui::PictureBox& box, const QString& caption, bool noLine, bool noIcon, bool framed,
    const QString& iconKey, int32_t textColor)
{
    box.setAutoRedraw(true);
    const int32_t panelColor = panelColorAround(&box);
    if (panelColor > 0) {
        box.setBackColor(panelColor);
        // Recorded under the separator's own key too, so that controls placed inside it find a
        // colour at their direct parent.
        recordPanelColor(&box, panelColor);
    }
    startDrawing(box);
    box.setFocusPolicy(Qt::NoFocus);

    // x is the running left edge of what comes next; a framed box keeps 5 pixels for its left
    // border.
    double x = framed ? px(5) : 0;
    if (!noIcon) {
        box.PaintPicture(menuImage(iconKey), x + px(1), py(1));
        // The "arsel" image takes less room than the others: in a framed box the caption starts at
        // 5 + 14 = 19 pixels instead of 23.
        x += iconKey == QLatin1String("arsel") ? px(14) : px(18);
    }
    double y = py(5);
    double lineStart = x;
    if (!caption.isEmpty()) {
        // Puts the line level with the middle of the caption, while lineStart leaves a gap of 4
        // pixels after the text.
        y = std::floor(box.TextHeight(caption) / 2);
        lineStart = x + box.TextWidth(caption) + px(4);
    }
    const double width = box.ScaleWidth();
    const double height = box.ScaleHeight();
    const int32_t shadow = ui::resolveColor(ui::sys::ButtonShadow);
    const int32_t light = ui::resolveColor(ui::sys::Highlight3D);
    if (!noLine) {
        // A dark line with a light one a pixel below it looks engraved; the frame repeats the pair
        // on its sides.
        box.Line(lineStart, y, width - px(1), y, shadow);
        box.Line(lineStart, y + py(1), width - px(1), y + py(1), light);
    }
    if (framed) {
        const double bottom = height - py(3);
        box.Line(px(2), y, px(2), bottom, shadow);
        box.Line(px(3), y, px(3), bottom, light);
        // The main line begins only after the icon and caption, so this short piece closes the
        // frame's top left corner.
        box.Line(px(2), y, px(6), y, shadow);
        box.Line(px(3), y + py(1), px(6), y + py(1), light);
        box.Line(width - px(1), y, width - px(1), bottom, shadow);
        box.Line(width - px(2), y + py(1), width - px(2), bottom, light);
        box.Line(px(2), bottom, width, bottom, shadow);
        box.Line(px(3), height - py(4), width - px(1), height - py(4), light);
    }
    if (!caption.isEmpty())
        repDrawText(box, x, 0, caption, QString(), textColor, 0);
}

void glDrawColorBox(ui::PictureBox& box, int32_t color, bool noArrow)
{
    box.setAutoRedraw(true);
    box.setBackColor(color);
    startDrawing(box);
    const double width = box.ScaleWidth();
    const double height = box.ScaleHeight();
    // The white outline lies one pixel inside the dark one, so the edge stands out against both
    // light and dark colours.
    box.Line(0, 0, width - px(1), height - py(1), 0, ui::LineKind::Box);
    box.Line(px(1), py(1), width - px(2), height - py(2), ui::rgb(255, 255, 255), ui::LineKind::Box);
    const QPixmap cursor(gProgram.appPath + QStringLiteral("icons/www.ico"));
    // The pixmap is null when the icon file cannot be loaded, and the system's hand is used
    // instead.
    box.setCursor(cursor.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(cursor));
    if (!noArrow)
        box.PaintPicture(menuImage(QStringLiteral("down")), width - px(14), height / 2 - py(2));
}

void glSetButtonIcon(ui::Control& button, const QString& imageKey)
{
    if (auto* push = dynamic_cast<QAbstractButton*>(button.widget())) {
        const QImage image = imageKey.isEmpty() ? QImage() : menuImage(imageKey);
        // An empty key or an image that is not found also removes the icon the button had.
        push->setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
    }
    // Only a button more than twice as wide as it is high gets a caption: 900 by 400 does, 800 by
    // 400 does not.
    if (button.Width() > 2 * button.Height())
        setCaption(button, txGetText(848, 0));
}

void glShadeRightEdge(ui::PictureBox& box)
{
    box.setAutoRedraw(true);
    // The box is made as high as the screen before its height is read, so the lines run the full
    // length.
    box.setHeight(ui::Screen::Height());
    box.Cls();
    // Sampled after clearing, so the shades start from the plain background and not from lines
    // drawn by an earlier call.
    const int32_t back = box.Point(0, 0);
    const double width = box.ScaleWidth();
    const double height = box.ScaleHeight();
    for (int i = 0; i < 5; ++i) {
        // Runs outwards: i = 0 is 5 pixels from the edge and i = 4 is 1 pixel from it, in the
        // order of edgeShifts.
        const double x = width - px(5 - i);
        box.Line(x, 0, x, height, glShiftColor(back, edgeShifts[i]));
    }
}

// The same shading as on the right edge, turned: the box is stretched to the screen's width and
// the lines run across.
void glShadeBottomEdge(ui::PictureBox& box)
{
    box.setAutoRedraw(true);
    box.setWidth(ui::Screen::Width());
    box.Cls();
    const int32_t back = box.Point(0, 0);
    const double width = box.ScaleWidth();
    const double height = box.ScaleHeight();
    for (int i = 0; i < 5; ++i) {
        const double y = height - py(5 - i);
        box.Line(0, y, width, y, glShiftColor(back, edgeShifts[i]));
    }
}

} // namespace korva
