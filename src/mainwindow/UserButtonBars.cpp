/*
 * Lays out the user-button bars and draws them. pvLayoutButtonBar sets the row height and font,
 * lets layoutBarItems place the items, stores the rectangles in gMainWindowState and has
 * pvDrawBarButton draw each button three times into a hidden sheet, one row for each look. Row 0
 * then becomes the visible bar, while the pointer code copies from the other rows as needed. The
 * definitions in gButtonBars are read here and changed elsewhere, so a bar must be laid out again
 * after a change. Placement takes visibility and measuring as functions and touches neither window
 * nor sheet.
 */
#include "mainwindow/UserButtonBars.h"

#include "base/FontText.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "common/Colors.h"
#include "dialogs/Fonts.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/UserButtonBarKeys.h"
#include "mainwindow/UserButtonBarPointer.h"
#include "platform/ui/Color.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Screen.h"
#include "report/TextDrawing.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/MenuIcons.h"
#include "store/MenuImages.h"
#include "store/UserRights.h"

#include <algorithm>

namespace korva {

std::array<ToolbarDef, userButtonBarCount> gButtonBars;

namespace {

// Pixel counts become twips here, the unit of all bar coordinates. At 15 twips a pixel, 7 pixels
// are 105 twips.
double pixelsX(double n) { return n * ui::Screen::TwipsPerPixelX(); }
double pixelsY(double n) { return n * ui::Screen::TwipsPerPixelY(); }

// Widths of a button's parts, pixels.
constexpr int iconWidth = 21;
constexpr int captionPadding = 5;
constexpr int arrowWidth = 9;
constexpr int separatorGap = 7;
constexpr int menuIconSize = 16;

// Adds up the parts that the item has, in twips. An icon with a drop-down arrow and no caption
// takes 21 + 9 + 1 = 31 pixels, or 465 twips at 15 a pixel. The sheet must already have the bar's
// font, since TextWidth depends on it.
int32_t measureButton(ui::PictureBox& sheet, const ToolbarButton& item, bool dropDown)
{
    double width = 0;
    if (!item.IconKey.isEmpty()) {
        // Asked for while measuring, which comes before drawIcon looks the image up.
        suEnsureMenuIcon(item.IconKey);
        width += pixelsX(iconWidth);
    }
    if (!item.Caption.isEmpty())
        width += sheet.TextWidth(item.Caption) + pixelsX(captionPadding);
    if (dropDown)
        width += pixelsX(arrowWidth);
    return int32_t(width + pixelsX(1));
}

// An icon fills the image list's 16-pixel cell at (x, y).
void drawIcon(ui::PictureBox& sheet, const QString& key, double x, double y)
{
    const QImage image = menuImage(key);
    // A missing image leaves its place empty; the button keeps the width measured for it.
    if (!image.isNull())
        sheet.PaintPicture(image, x, y, pixelsX(menuIconSize), pixelsY(menuIconSize));
}

// The drop-down arrow keeps its own size, centred in a 16-pixel cell whose top-left is (x, y).
void drawArrow(ui::PictureBox& sheet, double x, double y)
{
    const QImage image = menuImage(QStringLiteral("down"));
    if (!image.isNull())
        sheet.PaintPicture(image, x, y + pixelsY((menuIconSize - image.height()) / 2));
}

// Bar 1 takes the folder's own colour. The value may be a system colour, which the caller resolves
// before drawing.
int32_t barBackColor(int bar)
{
    switch (bar) {
    case 0:
        return ui::sys::ButtonFace;
    case 1:
        return gDatabase.curFolder.Colour;
    default:
        return ui::rgb(240, 240, 240);
    }
}

} // namespace

bool validUserBar(int bar) { return bar >= 0 && bar < userButtonBarCount; }

// Returns a copy, so the text stays good if the bar's definition changes while the actions run.
QString userButtonActions(int bar, int button)
{
    if (!validUserBar(bar))
        return {};
    const ToolbarDef& def = gButtonBars[size_t(bar)];
    if (button < 0 || button >= def.ButtonCount)
        return {};
    return def.Buttons[size_t(button)].Actions;
}

bool barItemVisible(const ToolbarButton& item) { return neAllowedForGroups(item.Params, false); }

bool barButtonHasDropDown(const ToolbarDef& def, int slot)
{
    // Both limits are tested so that looking one slot ahead stays inside the count and inside the
    // array.
    return slot >= 0 && slot + 1 < def.ButtonCount && slot + 1 < toolbarButtonSlots
        && def.Buttons[size_t(slot + 1)].Kind == 1;
}

// A separator belongs to a menu only when a drop-down item comes right after it. For the kinds 0,
// 1, 2, 1, 2, 0 the separator in slot 2 is in the menu and the one in slot 4 is on the bar. The
// slot itself is not checked, so the caller must pass one within the array.
bool barItemInDropDown(const ToolbarDef& def, int slot)
{
    const int16_t kind = def.Buttons[size_t(slot)].Kind;
    return kind == 1 || (kind == 2 && barButtonHasDropDown(def, slot));
}

// Walks the slots once, keeping the right edge of the last button and the gap that separators have
// added since. At 15 twips a pixel, a first button 465 wide starts at 15 and ends at 480; a
// separator then stands at 525 and adds 105, so the next button starts at 585.
BarLayout layoutBarItems(const ToolbarDef& def, const std::function<bool(const ToolbarButton&)>& visible,
    const BarButtonMeasure& measure)
{
    BarLayout layout;
    const int count = std::clamp(int(def.ButtonCount), 0, toolbarButtonSlots);
    int32_t edge = 0;
    int32_t gap = 0;
    for (int slot = 0; slot < count; ++slot) {
        const ToolbarButton& item = def.Buttons[size_t(slot)];
        if (!visible(item) || barItemInDropDown(def, slot))
            continue;
        if (item.Kind == 2) {
            layout.separators.push_back(edge + int32_t(pixelsX(3)) + gap);
            gap += int32_t(pixelsX(separatorGap));
            continue;
        }
        BarButtonRect& rect = layout.rects[size_t(slot)];
        rect.DropDown = barButtonHasDropDown(def, slot) ? 1 : 0;
        rect.X = slot == 0 ? int32_t(pixelsX(1)) : edge + gap;
        const int32_t width = measure(item, rect.DropDown != 0);
        if (rect.X + width > barRowLimit) {
            // Cleared because X and DropDown are already set, and an item off the bar has an empty
            // rectangle. Later items are left out too, even if they would fit.
            rect = {};
            break;
        }
        rect.Width = width;
        edge = rect.X + width;
        gap = 0;
        layout.anyButton = true;
    }
    return layout;
}

void pvDrawButtonFrame(ui::PictureBox& picture, int32_t face, double x, double y, double width, double height,
    int16_t state)
{
    if (state != 1 && state != 2)
        return;
    // Both colours are derived from the bar's face, so the frame suits whatever colour a folder
    // has.
    const int32_t fill = glShiftColor(face, state == 1 ? 20 : -20);
    const int32_t outline = glShiftColor(face, state == 1 ? -20 : 0);
    picture.Line(x, y, x + width, y + height, fill, ui::LineKind::FilledBox);
    picture.Line(x + pixelsX(1), y + pixelsY(1), x + width - pixelsX(1), y + height - pixelsY(1), outline,
        ui::LineKind::Box);
    // The four corner points get the face colour back, which makes the filled box look rounded.
    picture.PSet(x, y, face);
    picture.PSet(x + width, y, face);
    picture.PSet(x + width, y + height, face);
    picture.PSet(x, y + height, face);
}

int32_t pvGetFaceColor() { return glShiftColor(ui::resolveColor(ui::sys::ButtonFace), 5); }

// Needs the row height and the item's X and DropDown in gMainWindowState, so it can run only after
// the layout has stored them.
void pvDrawBarButton(int bar, int row, int item)
{
    ui::PictureBox* sheet = userBarSheet(bar);
    if (!sheet || row < 0 || row > 2 || item < 0 || item >= toolbarButtonSlots)
        return;
    const ToolbarButton& button = gButtonBars[size_t(bar)].Buttons[size_t(item)];
    BarButtonRect& rect = gMainWindowState.barButtonRects[size_t(bar)][size_t(item)];
    const int32_t rowHeight = gMainWindowState.barRowHeight[size_t(bar)];
    // The frame starts 2 pixels into its row and is 6 pixels lower than the row. For a row of 35
    // pixels, row 2 has its frame at 72 pixels, 29 high.
    double top = pixelsY(2) + row * rowHeight;
    double height = rowHeight - pixelsY(6);
    if (bar == 1) {
        // The folder's bar is lower: its frames start above the row so their top edge is hidden.
        top -= pixelsY(4);
        height += pixelsY(2);
    }
    const double left = rect.X;
    const double shift = row == 2 ? pixelsX(1) : 0; // a pressed button's content moves down and right
    rect.Width = 0;
    const double width = measureButton(*sheet, button, rect.DropDown != 0) - pixelsX(1);

    // Read back from the sheet's background, so that the frame and the caption's contrast follow
    // the colour really drawn there.
    const int32_t face = sheet->Point(0, pixelsY(5));
    pvDrawButtonFrame(*sheet, face, left, top, width, height, int16_t(row));
    if (!button.IconKey.isEmpty())
        drawIcon(*sheet, button.IconKey, left + pixelsX(3) + shift, top + pixelsX(3) + pixelsY(5) + shift);
    if (!button.Caption.isEmpty()) {
        // The caption starts 2 pixels in, or 23 when an icon stands before it.
        const double x = left + pixelsX(button.IconKey.isEmpty() ? 2 : 23) + shift;
        repDrawText(*sheet, x, top + pixelsX(4) + pixelsY(5) + shift, button.Caption, QString(),
            glContrastColor(face), 0);
    }
    if (rect.DropDown)
        drawArrow(*sheet, left + width - pixelsX(arrowWidth) + shift, top + pixelsY(5) + shift);
    // The frame leaves out the spacing pixel that the stored width includes, so it is added again
    // here.
    rect.Width = int32_t(width + pixelsX(1));
}

void pvLayoutButtonBar(int bar)
{
    ui::PictureBox* sheet = userBarSheet(bar);
    ui::PictureBox* shown = userBarPicture(bar);
    if (!sheet || !shown)
        return;
    const size_t b = size_t(bar);
    // Must come before the new layout is stored, because it repaints the hot button using the old
    // rectangle.
    pvBarHoverReset(bar);
    // 30 or 35 pixels, which is 450 or 525 twips at 15 a pixel. The drawing and the hit test read
    // this value, so it is set first.
    gMainWindowState.barRowHeight[b] = int32_t(pixelsY(bar == 1 ? 30 : 35));
    const int32_t rowHeight = gMainWindowState.barRowHeight[b];
    const double width = ui::Screen::Width();

    // The font goes on before layoutBarItems measures the captions; otherwise the widths would
    // belong to the old font.
    suApplyFont(suTextToFont(gProgram.buttonBarFont), sheet);
    sheet->setAutoRedraw(true);
    sheet->Move(sheet->Left(), sheet->Top(), width, 3.0 * rowHeight);
    sheet->setBackColor(ui::resolveColor(barBackColor(bar)));
    sheet->Cls();
    const int32_t back = sheet->BackColor();
    const int32_t face = bar == 0 ? glShiftColor(back, 5) : back;
    sheet->Line(0, 0, width, 3.0 * rowHeight, face, ui::LineKind::FilledBox);

    const ToolbarDef& def = gButtonBars[b];
    const BarLayout layout = layoutBarItems(def, barItemVisible,
        [sheet](const ToolbarButton& item, bool dropDown) { return measureButton(*sheet, item, dropDown); });
    // Stored before the drawing loop, since pvDrawBarButton reads its rectangle from the window
    // state and not from the layout.
    gMainWindowState.barButtonRects[b] = layout.rects;
    for (int row = 0; row < 3; ++row) {
        for (int slot = 0; slot < toolbarButtonSlots; ++slot)
            if (layout.rects[size_t(slot)].Width > 0)
                pvDrawBarButton(bar, row, slot);
        for (const int32_t x : layout.separators) {
            const double top = row * rowHeight + pixelsY(5);
            const double bottom = (row + 1) * rowHeight - pixelsY(11);
            // Two lines side by side, shifted from the back colour by -20 and +20, give the
            // separator its engraved look.
            sheet->Line(x, top, x, bottom, glShiftColor(back, -20));
            sheet->Line(x + pixelsX(1), top, x + pixelsX(1), bottom, glShiftColor(back, 20));
        }
    }

    shown->setBorderStyle(0);
    shown->setAutoRedraw(true);
    // Bar 0 is pinned to the top left corner, while the others keep their place. A bar without a
    // button gets height 0 and so takes no room, although it is made visible below.
    shown->Move(bar == 0 ? 0 : shown->Left(), bar == 0 ? 0 : shown->Top(), width,
        layout.anyButton ? rowHeight : 0);
    shown->setBackColor(face);
    shown->Cls();
    // Only row 0 is copied, and while automatic redraw is on, so the normal look becomes the
    // picture that the bar keeps.
    shown->PaintPicture(sheet->Image(), 0, 0, width, rowHeight, 0, 0, width, rowHeight);
    // The hot and pressed looks are painted over the screen only; a repaint shows every button normal.
    shown->setAutoRedraw(false);
    shown->setVisible(true);
    gMainWindowState.barHotButton[b] = -1;
}

int32_t userButtonBarHeight(int bar)
{
    const ui::PictureBox* shown = userBarPicture(bar);
    // Reads the control's present height, so a bar must be laid out before its height is used to
    // place anything.
    return shown ? int32_t(shown->Height()) : 0;
}

// Clears the data only and repaints nothing; a bar keeps its last picture until it is laid out
// again.
void resetUserButtonBars()
{
    gButtonBars = {};
    gMainWindowState.barRowHeight = {};
    gMainWindowState.barButtonRects = {};
    resetUserButtonBarPointer();
}

} // namespace korva
