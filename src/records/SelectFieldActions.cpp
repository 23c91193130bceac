// The selection window's picture list (mode "actions"): the rows of lv2 drawn as items of an
// icon and a caption, running down one column and on at the top of the next, with a hover
// highlight and a picked item.
#include "records/SelectFieldForm.h"

#include "platform/grid/Grid.h"
#include "platform/ui/Color.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Scale.h"
#include "platform/ui/Timer.h"
#include "store/MenuImages.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

// An item's place, in twips.
constexpr double actionLeastItemWidth = 2300;
// Space kept free after the longest caption, so that captions don't touch the next column's icons.
constexpr double actionCaptionEndGap = 90;
constexpr double actionItemHeight = 270;
constexpr double actionIconWidth = 270;
constexpr double actionFirstItemLeft = 30;
constexpr double actionFirstItemTop = 50;
// Rectangles are kept for this many items; items beyond are drawn but cannot be pointed at.
constexpr int actionItemRectLimit = 1001;
// The timer runs only while an item is highlighted, so this short interval costs nothing at rest.
constexpr int actionHoverCheckMs = 20;
constexpr int actionIconColumn = 2;
constexpr int actionCaptionColumn = 3;

const int32_t actionHoverBack = ui::rgb(220, 220, 255);
const int32_t actionPickedBack = ui::rgb(0, 0, 100);
// Also the text colour of the picked item, which is drawn white on actionPickedBack.
const int32_t actionPlainBack = ui::rgb(255, 255, 255);

} // namespace

// Called once from the constructor. Nothing is drawn here: the items come from lv2's rows when
// RedrawActions runs.
void SelectFieldForm::createPictureList()
{
    ActPic = new ui::PictureBox(this);
    ActPic->setObjectName(QStringLiteral("ActPic"));
    ActPic->setBorderStyle(0);
    ActPic->setBackColor(actionPlainBack);
    ActPic->setAutoRedraw(true);
    ActPic->setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports moves only while a button is held, and hovering would highlight
    // nothing.
    ActPic->setMouseTracking(true);
    HWNDTimer = new ui::Timer(this);
    HWNDTimer->setInterval(actionHoverCheckMs);
    // Off until setHoverIndex marks an item.
    HWNDTimer->setEnabled(false);

    ui::on(ActPic->events(), &ui::ControlEvents::MouseMove, this, &SelectFieldForm::ActPic_MouseMove);
    ui::on(ActPic->events(), &ui::ControlEvents::MouseDown, this, &SelectFieldForm::ActPic_MouseDown);
    ui::on(ActPic, &ui::PictureBox::Click, this, &SelectFieldForm::ActPic_Click);
    ui::on(ActPic->events(), &ui::ControlEvents::DblClick, this, &SelectFieldForm::ActPic_DblClick);
    ui::on(ActPic->events(), &ui::ControlEvents::KeyUp, this, &SelectFieldForm::ActPic_KeyUp);
    ui::on(HWNDTimer, &ui::Timer::Tick, this, &SelectFieldForm::HWNDTimer_Timer);
}

int SelectFieldForm::actionRowCount() const { return lv2->rowCount(); }

// Goes by position below the header rows, so items follow the order in which lv2 shows its rows.
// With one header row, item 0 is at position 1.
int SelectFieldForm::actionRow(int32_t index) const { return lv2->rowAtPosition(lv2->headerRowCount() + index); }

// Measures the captions first, then sizes the window and finally lays it out again. It relies on
// lv2 already having its place, because the column count comes from lv2's height.
void SelectFieldForm::fitActionColumns()
{
    double longest = 0;
    for (int i = 0; i < actionRowCount(); ++i)
        longest = std::max(longest, ActPic->TextWidth(lv2->cellText(actionRow(i), actionCaptionColumn)));
    const double pixel = ui::twipsPerPixel;
    // Rounded up to whole pixels. With 15 twips to a pixel and a longest caption of 2000 twips,
    // 270 + 2000 + 90 = 2360 becomes 158 pixels, or 2370 twips, which is above the least width of
    // 2300.
    const double captionItem = std::ceil((actionIconWidth + longest + actionCaptionEndGap) / pixel) * pixel;
    ActionItemWidth = std::max(actionLeastItemWidth, captionItem);

    QRect area = geometry();
    if (const QScreen* screen = this->screen())
        area = screen->availableGeometry();
    // The title bar and borders take screen space too, so they are taken off the room left for the
    // window's inside.
    const QSize border = frameGeometry().size() - size();
    const double roomWidth = ui::twipsFromPixels(area.width() - border.width());
    const double roomHeight = ui::twipsFromPixels(area.height() - border.height());
    // The items run down a column as RedrawActions places them, then on in the next one.
    const auto neededWidth = [this] {
        const double listHeight = ui::twipsFromPixels(lv2->height());
        // Must agree with the wrap in RedrawActions. A list 4000 twips high takes (4000 - 50) /
        // 270, cut to 14 items, and 30 rows then need 3 columns. At least 1, because the drawing
        // places an item before it tests for the end of the column.
        const int perColumn = std::max(1, int((listHeight - actionFirstItemTop) / actionItemHeight));
        const int columns = (actionRowCount() + perColumn - 1) / perColumn;
        // The window's width with the list's present width replaced by the width the columns need.
        const double wanted
            = Width() + actionFirstItemLeft + columns * ActionItemWidth - ui::twipsFromPixels(lv2->width());
        return std::ceil(wanted / ui::twipsPerPixel) * ui::twipsPerPixel;
    };
    if (neededWidth() > roomWidth && Height() < roomHeight) {
        // Too many columns for the screen's width: longer columns first.
        setHeight(roomHeight);
        // Gives lv2 its new height, so that the next call of neededWidth counts with the longer
        // columns.
        layOut();
    }
    const double width = std::min(neededWidth(), roomWidth);
    // The window is widened here but not narrowed when fewer columns would do.
    if (width > Width())
        setWidth(width);
    // Read again because the size may have changed above. The window is centred across the screen,
    // while its top moves only as far as needed to fit.
    const QRect frame = frameGeometry();
    const int left = std::max(area.left(), area.left() + (area.width() - frame.width()) / 2);
    // The inner max keeps the upper bound from falling below the lower one when the window is
    // taller than the screen; std::clamp is undefined for such bounds.
    const int top
        = std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height()));
    move(left, top);
    layOut();
}

// Draws the whole list afresh and records each item's rectangle for actionItemAt. lv2 is hidden in
// this mode but still laid out, so its geometry serves as the picture's.
void SelectFieldForm::RedrawActions()
{
    ActPic->setGeometry(lv2->geometry());
    ActPic->Cls();
    const double pixelX = ui::twipsPerPixel;
    const double pixelY = ui::twipsPerPixel;
    const double pictureHeight = ui::twipsFromPixels(ActPic->height());
    const QList<QImage> images = menuImagesInOrder();
    const int count = actionRowCount();
    // Sized anew at each drawing, so no rectangle of an earlier, longer list can still be hit.
    ItemRects.assign(size_t(std::min(count, actionItemRectLimit)), QRectF());
    double x = actionFirstItemLeft;
    double y = actionFirstItemTop;
    for (int i = 0; i < count; ++i) {
        if (i < actionItemRectLimit)
            ItemRects[size_t(i)] = QRectF(QPointF(x, y), QPointF(x + ActionItemWidth, y + actionItemHeight));
        const double right = x + ActionItemWidth - pixelX;
        const double bottom = y + actionItemHeight - pixelY;
        // The whole item is filled first and the picked colour then covers only the caption part,
        // so a picked item under the pointer still shows the hover colour behind its icon.
        ActPic->Line(x, y, right, bottom, i == HoverIndex ? actionHoverBack : actionPlainBack, ui::LineKind::FilledBox);
        const bool picked = i == PickedIndex;
        if (picked)
            ActPic->Line(x + actionIconWidth, y, right, bottom, actionPickedBack, ui::LineKind::FilledBox);
        const int row = actionRow(i);
        // Picture numbers count from 1: the value 1 draws images[0], and 0 or a number past the
        // end leaves the icon place empty.
        const int image = lv2->cellValue(row, actionIconColumn).toInt();
        if (image >= 1 && image <= images.size())
            ActPic->PaintPicture(images[image - 1], x + pixelX, y + pixelY);
        ActPic->setForeColor(picked ? actionPlainBack : ui::rgb(0, 0, 0));
        ActPic->setCurrentX(x + actionIconWidth + pixelX);
        ActPic->setCurrentY(y + 2 * pixelY);
        ActPic->Print(lv2->cellText(row, actionCaptionColumn), false);
        y += actionItemHeight;
        // Wraps when the next item would not fit whole. In a picture 4000 twips high the 14th item
        // ends at 3830, and 3830 + 270 is too much, so the 15th starts the next column.
        if (y + actionItemHeight > pictureHeight) {
            x += ActionItemWidth;
            y = actionFirstItemTop;
        }
    }
    ActPic->Refresh();
}

void SelectFieldForm::setHoverIndex(int32_t index)
{
    // Moves within one item end here and cause no redraw.
    if (index == HoverIndex)
        return;
    HoverIndex = index;
    HWNDTimer->setEnabled(index != -1);
    // While the picture is hidden only the index changes, which lets actText_Change reset it
    // before showing the picture.
    if (ActPic->isVisible())
        RedrawActions();
}

int32_t SelectFieldForm::actionItemAt(double x, double y) const
{
    for (size_t i = 0; i < ItemRects.size(); ++i) {
        const QRectF& r = ItemRects[i];
        // The comparisons are strict, so a point exactly on the edge shared by two items belongs
        // to neither.
        if (r.left() < x && x < r.right() && r.top() < y && y < r.bottom())
            return int32_t(i);
    }
    return -1;
}

void SelectFieldForm::ActPic_MouseMove(int16_t, int16_t, double x, double y) { setHoverIndex(actionItemAt(x, y)); }

// The pointer is over the item it presses, also when no move was seen since the hover ended.
void SelectFieldForm::ActPic_MouseDown(int16_t, int16_t, double x, double y) { setHoverIndex(actionItemAt(x, y)); }

void SelectFieldForm::ActPic_Click()
{
    // The click carries no position; the item comes from the mouse-down before it. A click beside
    // the items leaves the earlier pick in place.
    if (HoverIndex == -1)
        return;
    PickedIndex = HoverIndex;
    RedrawActions();
}

// The first click of the double click has picked the item already.
void SelectFieldForm::ActPic_DblClick()
{
    if (HoverIndex != -1)
        OkButt_Click();
}

// The keys step through the items in list order, so Left and Right do the same as Up and Down
// rather than jump a column. With nothing picked yet, Down takes item 0.
void SelectFieldForm::ActPic_KeyUp(int16_t& keyCode, int16_t)
{
    // It is -1 for an empty list, in which case Page Down leaves nothing picked.
    const int32_t last = actionRowCount() - 1;
    if ((keyCode == ui::vk::Up || keyCode == ui::vk::Left) && PickedIndex > 0)
        --PickedIndex;
    else if ((keyCode == ui::vk::Right || keyCode == ui::vk::Down) && PickedIndex < last)
        ++PickedIndex;
    else if (keyCode == ui::vk::Prior)
        PickedIndex = 0;
    else if (keyCode == ui::vk::Next)
        PickedIndex = last;
    else if (keyCode == ui::vk::Return && PickedIndex != -1) {
        OkButt_Click();
        // The window has been hidden, so there is nothing to redraw.
        return;
    }
    RedrawActions();
}

// The pointer left the picture without a move over it being seen: the highlight ends.
void SelectFieldForm::HWNDTimer_Timer()
{
    // widgetAt gives null over another program's window, so leaving the application ends the
    // highlight too.
    if (HoverIndex != -1 && QApplication::widgetAt(QCursor::pos()) != ActPic)
        setHoverIndex(-1);
}

} // namespace korva
