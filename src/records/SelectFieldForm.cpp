/*
 * Builds the selection window once and prepares it anew for each use. A change of actText's text
 * starts actText_Change, which reads the mode from the Tag, shows the matching control and fits
 * the window to its content, so the lists, label and Tag have to be filled before that text
 * changes. Double clicks and Space in lv2 pass through a short timer to OkButt_Click, which stores
 * the answer and hides the window, while Cancel and the close box hide it with the cancel mark
 * set. Geometry is kept in twips and turned into pixels where Qt needs them.
 */
#include "records/SelectFieldForm.h"

#include "base/LanguageTexts.h"
#include "base/Progress.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Timer.h"
#include "records/FieldMap.h"
#include "tableview/CheckList.h"
#include "tableview/IconList.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace korva {

namespace {

constexpr double pickerDesignWidth = 4650;
constexpr double pickerDesignHeight = 5115;
constexpr double pickerMargin = 120;
constexpr double pickerLabelHeight = 615;
// Where the lists begin below a shown label; without a label they begin at pickerMargin.
constexpr double pickerListTopWithLabel = 720;
constexpr double pickerButtonWidth = 1095;
constexpr double pickerButtonHeight = 375;
constexpr double pickerGap = 100;
constexpr int confirmTickMs = 50;
constexpr int confirmTicks = 2;

const QString pickerListMode = QStringLiteral("list");
const QString pickerChecksMode = QStringLiteral("checks");
const QString pickerTextMode = QStringLiteral("text");
const QString pickerActionsMode = QStringLiteral("actions");

} // namespace

SelectFieldForm::SelectFieldForm(QWidget* parent)
    : ui::Form(parent)
    , mnuF(new ui::Menu(this))
    , mnuF2(mnuF, QStringLiteral("mnuF2"))
{
    setObjectName(QStringLiteral("SelectFieldForm"));
    mnuF->setObjectName(QStringLiteral("mnuF"));
    mnuF->setVisible(false);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFontName(QStringLiteral("Arial"));
    setFontSize(8.25);
    resize(ui::pixelsFromTwips(pickerDesignWidth), ui::pixelsFromTwips(pickerDesignHeight));

    Label1 = ui::placeControl<ui::Label>(this, "Label1", pickerMargin, pickerMargin, pickerDesignWidth - 2 * pickerMargin, pickerLabelHeight);
    Label1->setWordWrap(true);
    lv2 = new grid::Grid(this);
    lv2->setObjectName(QStringLiteral("lv2"));
    ListGrid = new grid::Grid(this);
    ListGrid->setObjectName(QStringLiteral("ListGrid"));
    ListText = ui::placeControl<ui::TextBox>(this, "ListText", pickerMargin, pickerMargin);
    ListText->setMultiLine(true);
    ListText->setScrollBars(3);
    OkButt = ui::placeControl<ui::Button>(this, "OkButt", 0, 0, pickerButtonWidth, pickerButtonHeight);
    OkButt->setDefault(true);
    CancelButt = ui::placeControl<ui::Button>(this, "CancelButt", 0, 0, pickerButtonWidth, pickerButtonHeight);
    CancelButt->setCancel(true);
    SortCheck = ui::placeControl<ui::CheckBox>(this, "SortCheck", pickerMargin, 4200, 2415, 255);
    DblClickTimer = new ui::Timer(this);
    // An interval of 0 keeps the timer at rest until startDeferredConfirmation sets a real one.
    DblClickTimer->setInterval(0);
    actText = ui::placeControl<ui::TextBox>(this, "actText", 0, 0, 100, 100);
    // Never shown: the box only carries the mode in its Tag and the start signal in its Change
    // event.
    actText->hide();
    // Has to come before the loop below, which hides ActPic along with the other controls.
    createPictureList();
    for (QWidget* hidden : std::initializer_list<QWidget*>{lv2, ListGrid, ListText, ActPic, SortCheck})
        hidden->hide();

    ui::on(this, &ui::Form::Activate, this, &SelectFieldForm::Form_Activate);
    ui::on(this, &ui::Form::Resize, this, &SelectFieldForm::Form_Resize);
    ui::on(this, &ui::Form::QueryUnload, this, &SelectFieldForm::Form_QueryUnload);
    ui::on(actText, &ui::TextBox::Change, this, &SelectFieldForm::actText_Change);
    ui::on(OkButt, &ui::Button::Click, this, &SelectFieldForm::OkButt_Click);
    ui::on(CancelButt, &ui::Button::Click, this, &SelectFieldForm::CancelButt_Click);
    ui::on(lv2, &grid::Grid::rowActivated, this, &SelectFieldForm::lv2_RowActivated);
    ui::on(lv2, &grid::Grid::keyPress, this, &SelectFieldForm::lv2_KeyPress);
    ui::on(DblClickTimer, &ui::Timer::Tick, this, &SelectFieldForm::DblClickTimer_Timer);
    ui::on(SortCheck, &ui::CheckBox::Click, this, &SelectFieldForm::SortCheck_Click);
    ui::on(ListGrid, &grid::Grid::keyDown, this, &SelectFieldForm::ListGrid_KeyDown);
    ui::on(ListGrid, &grid::Grid::keyPress, this, &SelectFieldForm::ListGrid_KeyPress);
    ui::on(ListGrid, &grid::Grid::mouseUp, this, &SelectFieldForm::ListGrid_MouseUp);
    ui::on(lv2, &grid::Grid::mouseDown, this, &SelectFieldForm::lv2_MouseDown);
    ui::on(lv2, &grid::Grid::mouseUp, this, &SelectFieldForm::lv2_MouseUp);
    ui::on(lv2, &grid::Grid::keyDown, this, &SelectFieldForm::lv2_KeyDown);
    mnuF2.on(&ui::Menu::Click, this, &SelectFieldForm::mnuF2_Click);
}

bool SelectFieldForm::toggleCurrentCheck()
{
    const int row = ListGrid->currentRow();
    // No current row counts as nothing refused, so the caller does not beep.
    if (!ListGrid->rowExists(row))
        return true;
    if (ListGrid->cellReadOnly(row, checkListStateColumn))
        return false;
    // Flips the state: 0 becomes 1 and 1 becomes 0.
    ListGrid->setCellValue(row, checkListStateColumn, 1 - ListGrid->cellValue(row, checkListStateColumn).toInt());
    return true;
}

void SelectFieldForm::ListGrid_KeyDown(int key, Qt::KeyboardModifiers, bool& cancel)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    toggleCurrentCheck();
    // Enter is used up here even on a locked row, because in this list it ticks and does not
    // confirm.
    cancel = true;
}

void SelectFieldForm::ListGrid_KeyPress(QChar character, bool& cancel)
{
    if (character != QLatin1Char(' '))
        return;
    toggleCurrentCheck();
    cancel = true;
}

void SelectFieldForm::ListGrid_MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)
{
    // The column is tested first, so a click elsewhere in the row neither ticks nor beeps.
    if (ListGrid->columnKey(ListGrid->currentColumn()) == QLatin1String("chec") && !toggleCurrentCheck())
        ui::Beep();
}

// Places the controls for the present window size. The list's top is not worked out here but read
// from lv2, so whoever changes it must move lv2 before calling.
void SelectFieldForm::layOut()
{
    // A minimized window has no useful size to lay out for.
    if (windowState() & Qt::WindowMinimized)
        return;
    const double width = ui::twipsFromPixels(this->width());
    const double height = ui::twipsFromPixels(this->height());
    const double labelWidth = std::max(0.0, width - pickerMargin - pickerGap);
    Label1->Move(pickerMargin, pickerMargin, labelWidth, pickerLabelHeight);
    // isVisibleTo asks whether the label would show once the window does, so the answer is right
    // even before the window is on screen.
    const double labelHeight = Label1->isVisibleTo(this) && !Label1->Caption().isEmpty() ? pickerLabelHeight : 0;
    const double listTop = ui::twipsFromPixels(lv2->y());
    // The 300 twips cover the gaps around list and buttons. With a height of 5115 and no label the
    // list gets 5115 - 375 - 300 = 4440; from a top of 120 it ends at 4560 and the buttons start
    // at 4660.
    const double listHeight = std::max(0.0, height - labelHeight - pickerButtonHeight - 300);
    const QRect list(ui::pixelsFromTwips(pickerMargin), ui::pixelsFromTwips(listTop), ui::pixelsFromTwips(labelWidth),
        ui::pixelsFromTwips(listHeight));
    // The three boxes share one rectangle, so a change of mode only has to show one and hide the
    // others.
    for (QWidget* box : std::initializer_list<QWidget*>{lv2, ListGrid, ListText})
        box->setGeometry(list);
    const double buttonTop = listTop + listHeight + pickerGap;
    const double listRight = pickerMargin + labelWidth;
    CancelButt->Move(listRight - pickerButtonWidth, buttonTop);
    OkButt->Move(listRight - pickerButtonWidth - pickerGap - pickerButtonWidth, buttonTop);
    SortCheck->Move(pickerMargin, buttonTop);
    // The picture copies lv2's rectangle, so it is redrawn after lv2 has been placed.
    if (IsActions)
        RedrawActions();
}

// Sets the text column to its fitted width, adds up the visible columns and widens the window by
// what the list lacks. It compares with the list's present width, so layOut must have run before.
void SelectFieldForm::fitListItems(grid::Grid& list, int textColumn)
{
    list.setColumnWidth(textColumn, list.fittedColumnWidth(textColumn));
    int columns = 0;
    for (int column = 1; column <= list.columnCount(); ++column)
        if (!list.columnHidden(column))
            columns += ui::pixelsFromTwips(list.columnWidth(column));
    // Both frame sides and a vertical scroll bar are allowed for, whether or not the bar is
    // showing.
    const int edges = 2 * list.frameWidth()
        + static_cast<QWidget&>(list).style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
    // With columns of 350 pixels, edges of 19 and a list 295 wide, 74 pixels are missing.
    const int missing = columns + edges - list.width();
    if (missing <= 0)
        return;
    QRect area = geometry();
    if (const QScreen* screen = this->screen())
        area = screen->availableGeometry();
    const QRect frame = frameGeometry();
    // Limited so that the window with its borders is no wider than the screen.
    const int width = std::min(this->width() + missing, area.width() - (frame.width() - this->width()));
    if (width <= this->width())
        return;
    resize(width, height());
    if (frameGeometry().right() > area.right())
        move(std::max(area.left(), area.right() + 1 - frameGeometry().width()), frameGeometry().top());
    layOut();
}

QString SelectFieldForm::checkedKeys() const
{
    // Keys are gathered in the order shown, so sorting the list changes their order in the answer.
    // Nothing ticked gives an empty string.
    QStringList keys;
    for (int position = 0; position <= ListGrid->rowCount(); ++position) {
        const int row = ListGrid->rowAtPosition(position);
        if (row > 0 && ListGrid->cellValue(row, checkListStateColumn).toInt() != 0)
            keys << ListGrid->cellText(row, checkListKeyColumn);
    }
    return keys.join(QStringLiteral("\r\n"));
}

void SelectFieldForm::Form_Resize() { layOut(); }

void SelectFieldForm::Form_Activate()
{
    // Focus is asked for both lists in turn, without looking at which of them the mode shows.
    suSafeSetFocus(lv2);
    suSafeSetFocus(ListGrid);
    layOut();
}

void SelectFieldForm::Form_QueryUnload(int16_t& cancel, int16_t unloadMode)
{
    // The close box hides the window as Cancel does: the window stays loaded for the next use.
    if (unloadMode != 0)
        return;
    cancel = 1;
    CancelButt_Click();
}

// Sets the window up for one use. It first puts the controls in the state of the plain list, and
// each mode below changes only what differs, so an unknown mode shows lv2 and the sort box.
void SelectFieldForm::actText_Change()
{
    load();
    DblClickTimer->setInterval(0); // a confirmation left from an earlier use is dropped
    OkButt->setCaption(txGetText(3, 0));
    CancelButt->setCaption(txGetText(4, 0));
    SortCheck->setCaption(txGetText(179, 3));
    ListText->hide();
    lv2->show();
    SortCheck->show();
    ListGrid->hide();
    ActPic->hide();
    // Written into the Tag before m_mode is read from it, so the flag wins over the caller's mode.
    if (IsActions)
        actText->setTag(pickerActionsMode);
    m_mode = actText->Tag();
    if (m_mode == fieldMapMode()) {
        setUpMapping();
    } else if (m_mode == pickerTextMode) {
        ListText->show();
        // lv2 stays shown in this mode and fills the same rectangle, so the text box has to lie
        // above it.
        ListText->raise();
        SortCheck->hide();
    } else if (m_mode == pickerChecksMode) {
        lv2->hide();
        ListGrid->show();
    } else if (m_mode == pickerActionsMode) {
        // Indexes left from an earlier use would point into another list.
        PickedIndex = -1;
        setHoverIndex(-1);
        lv2->hide();
        ListGrid->hide();
        ActPic->show();
    }
    const bool labelShown = !Label1->Caption().isEmpty();
    Label1->setVisible(labelShown);
    const int top = ui::pixelsFromTwips(labelShown ? pickerListTopWithLabel : pickerMargin);
    // Moved before layOut, which takes the top of the three boxes from lv2.
    lv2->move(lv2->x(), top);
    ListGrid->move(ListGrid->x(), top);
    // Clears the cancel mark of an earlier use.
    CancelButt->setTag(QStringLiteral("0"));
    layOut();
    // The fitting measures lists that have already been laid out, so it follows layOut.
    if (m_mode == pickerActionsMode)
        fitActionColumns();
    else if (m_mode == pickerListMode)
        fitListItems(*lv2, iconListTextColumn);
    else if (m_mode == pickerChecksMode)
        fitListItems(*ListGrid, checkListTextColumn);
    if (m_mode == pickerTextMode)
        ListText->setFocus();
    else if (m_mode == pickerActionsMode)
        ActPic->setFocus();
    else
        Form_Activate();
}

// Stores the answer by mode. The text mode writes nothing to Tag, as its answer stays in ListText.
void SelectFieldForm::OkButt_Click()
{
    if (m_mode == pickerListMode)
        setTag(iconListCurrentKey(*lv2));
    else if (m_mode == pickerChecksMode)
        setTag(checkedKeys());
    else if (m_mode == pickerActionsMode)
        setTag(PickedIndex >= 0 && PickedIndex < actionRowCount()
                ? lv2->rowKey(actionRow(PickedIndex))
                : QString());
    else if (m_mode == fieldMapMode() && !mappingConfirmed())
        return;
    // A mapping that was not accepted returns above, which leaves the window open and this mark
    // untouched.
    CancelButt->setTag(QStringLiteral("0"));
    Hide();
}

void SelectFieldForm::CancelButt_Click()
{
    // Stops a confirmation still counting down; it would otherwise run after the cancel and turn
    // the mark back to "0".
    DblClickTimer->setInterval(0);
    CancelButt->setTag(QStringLiteral("1"));
    Hide();
}

// A double click on a row or Enter: confirmed once the list has finished with the event.
void SelectFieldForm::lv2_RowActivated(int row)
{
    if (row <= 0)
        return;
    // In the mapping, Enter confirms (lv2_KeyDown) and a double click chooses the row's target.
    if (m_mode == fieldMapMode())
        ShowTargetMenu();
    else
        startDeferredConfirmation();
}

void SelectFieldForm::lv2_KeyPress(QChar character, bool& cancel)
{
    if (character != QLatin1Char(' '))
        return;
    cancel = true;
    startDeferredConfirmation();
}

// Starts the countdown afresh, so a second key or double click during the wait delays the
// confirmation and does not double it.
void SelectFieldForm::startDeferredConfirmation()
{
    m_confirmTicks = confirmTicks;
    DblClickTimer->setInterval(confirmTickMs);
    DblClickTimer->setEnabled(true);
}

void SelectFieldForm::DblClickTimer_Timer()
{
    // From 2, the first tick leaves 1 and returns; the second leaves 0 and confirms.
    if (--m_confirmTicks > 0)
        return;
    // Stopped before confirming: with the count at 0 or below, each further tick would confirm
    // again.
    DblClickTimer->setInterval(0);
    OkButt_Click();
}

// Sorts the list by caption; unticked, the check list goes back to the caller's order.
void SelectFieldForm::SortCheck_Click()
{
    const bool sorted = SortCheck->Value() == 1;
    if (lv2->isVisibleTo(this)) {
        lv2->setColumnSort(iconListTextColumn, sorted ? grid::SortFlag::Ascending : grid::SortFlag::None);
        lv2->sortByFlaggedColumns();
    } else if (ListGrid->isVisibleTo(this)) {
        // Compared as numbers, 2 comes before 10; as text it would come after.
        ListGrid->setColumnDataType(checkListIndexColumn, grid::DataType::Long);
        // Exactly one of the two columns carries a sort flag, so caption order and index order
        // never mix.
        ListGrid->setColumnSort(checkListTextColumn, sorted ? grid::SortFlag::Ascending : grid::SortFlag::None);
        ListGrid->setColumnSort(checkListIndexColumn, sorted ? grid::SortFlag::None : grid::SortFlag::Ascending);
        ListGrid->sortByFlaggedColumns();
    }
}

SelectFieldForm& gSelectFieldForm()
{
    static QPointer<SelectFieldForm> window;
    // The QPointer turns null if the window has been deleted, and the next call then makes a new
    // one.
    if (!window) {
        window = new SelectFieldForm;
        // Deletes the window while the application object is being torn down; a widget left to
        // static destruction would outlive QApplication.
        qAddPostRoutine([] { delete window; });
    }
    return *window;
}

} // namespace korva
