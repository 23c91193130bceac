#include "records/SelectFieldForm.h"

#include "platform/grid/Grid.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Timer.h"
#include "records/FieldMap.h"
#include "shell/LanguageTexts.h"
#include "shell/MsgBox.h"
#include "shell/Progress.h"
#include "store/FieldCache.h"
#include "store/ValueType.h"
#include "tableview/CheckList.h"
#include "tableview/IconList.h"
#include "common/TextHelpers.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>

namespace korva {

namespace {

constexpr double pickerDesignWidth = 4650;
constexpr double pickerDesignHeight = 5115;
constexpr double pickerMargin = 120;
constexpr double pickerLabelHeight = 615;
constexpr double pickerListTopWithLabel = 720;
constexpr double pickerButtonWidth = 1095;
constexpr double pickerButtonHeight = 375;
constexpr double pickerGap = 100;
constexpr int confirmTickMs = 50;
constexpr int confirmTicks = 2;

const QString pickerListMode = QStringLiteral("list");
const QString pickerChecksMode = QStringLiteral("checks");
const QString pickerTextMode = QStringLiteral("text");
const QString pickerMapMode = QStringLiteral("formtoform");
const QString pickerActionsMode = QStringLiteral("actions");

// The map grid's columns: the source field's name, the chosen target field, the source
// element's place in its form (hidden).
constexpr int mapSourceColumn = 1;
constexpr int mapTargetColumn = 2;
constexpr int mapIndexColumn = 3;
constexpr int mapSourceTwips = 2200;

// The names of the target form's data fields as the drop-down list shows them: a name that two
// fields share is told apart by the field's id.
QStringList targetFieldNames(const FormDef& form, const QList<int32_t>& ids)
{
    QStringList names;
    for (const int32_t id : ids) {
        const auto element = std::find_if(
            form.Elements.begin(), form.Elements.end(), [id](const ElementDef& e) { return e.Id == id; });
        names << (element != form.Elements.end() ? element->Name : QString());
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names.count(names[i]) > 1 || names[i].isEmpty())
            names[i] += QStringLiteral(" (%1)").arg(ids[i]);
    }
    return names;
}

} // namespace

SelectFieldForm::SelectFieldForm(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("SelectFieldForm"));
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
    DblClickTimer->setInterval(0);
    MapGrid = new grid::Grid(this);
    MapGrid->setObjectName(QStringLiteral("MapGrid"));
    actText = ui::placeControl<ui::TextBox>(this, "actText", 0, 0, 100, 100);
    actText->hide();
    createPictureList();
    for (QWidget* hidden : std::initializer_list<QWidget*>{lv2, ListGrid, ListText, MapGrid, ActPic, SortCheck})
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
}

bool SelectFieldForm::toggleCurrentCheck()
{
    const int row = ListGrid->currentRow();
    if (!ListGrid->rowExists(row))
        return true;
    if (ListGrid->cellReadOnly(row, checkListStateColumn))
        return false;
    ListGrid->setCellValue(row, checkListStateColumn, 1 - ListGrid->cellValue(row, checkListStateColumn).toInt());
    return true;
}

void SelectFieldForm::ListGrid_KeyDown(int key, Qt::KeyboardModifiers, bool& cancel)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    toggleCurrentCheck();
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
    if (ListGrid->columnKey(ListGrid->currentColumn()) == QLatin1String("chec") && !toggleCurrentCheck())
        ui::Beep();
}

void SelectFieldForm::layOut()
{
    if (windowState() & Qt::WindowMinimized)
        return;
    const double width = ui::twipsFromPixels(this->width());
    const double height = ui::twipsFromPixels(this->height());
    const double labelWidth = std::max(0.0, width - pickerMargin - pickerGap);
    Label1->Move(pickerMargin, pickerMargin, labelWidth, pickerLabelHeight);
    const double labelHeight = Label1->isVisibleTo(this) && !Label1->Caption().isEmpty() ? pickerLabelHeight : 0;
    const double listTop = ui::twipsFromPixels(lv2->y());
    const double listHeight = std::max(0.0, height - labelHeight - pickerButtonHeight - 300);
    const QRect list(ui::pixelsFromTwips(pickerMargin), ui::pixelsFromTwips(listTop), ui::pixelsFromTwips(labelWidth),
        ui::pixelsFromTwips(listHeight));
    for (QWidget* box : std::initializer_list<QWidget*>{lv2, ListGrid, MapGrid, ListText})
        box->setGeometry(list);
    const double buttonTop = listTop + listHeight + pickerGap;
    const double listRight = pickerMargin + labelWidth;
    CancelButt->Move(listRight - pickerButtonWidth, buttonTop);
    OkButt->Move(listRight - pickerButtonWidth - pickerGap - pickerButtonWidth, buttonTop);
    SortCheck->Move(pickerMargin, buttonTop);
    if (IsActions)
        RedrawActions();
}

QString SelectFieldForm::checkedKeys() const
{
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
    MapGrid->hide();
    if (IsActions)
        actText->setTag(pickerActionsMode);
    m_mode = actText->Tag();
    if (m_mode == pickerMapMode) {
        // The mapping has a grid of its own, which the sort box does not apply to.
        lv2->hide();
        SortCheck->hide();
        MapGrid->show();
        fillFieldMap();
    } else if (m_mode == pickerTextMode) {
        ListText->show();
        ListText->raise();
        SortCheck->hide();
    } else if (m_mode == pickerChecksMode) {
        lv2->hide();
        ListGrid->show();
    } else if (m_mode == pickerActionsMode) {
        PickedIndex = -1;
        setHoverIndex(-1);
        lv2->hide();
        ListGrid->hide();
        ActPic->show();
    }
    const bool labelShown = !Label1->Caption().isEmpty();
    Label1->setVisible(labelShown);
    const int top = ui::pixelsFromTwips(labelShown ? pickerListTopWithLabel : pickerMargin);
    lv2->move(lv2->x(), top);
    ListGrid->move(ListGrid->x(), top);
    CancelButt->setTag(QStringLiteral("0"));
    layOut();
    if (m_mode == pickerTextMode)
        ListText->setFocus();
    else if (m_mode == pickerMapMode)
        MapGrid->setFocus();
    else if (m_mode == pickerActionsMode)
        ActPic->setFocus();
    else
        Form_Activate();
}

void SelectFieldForm::fillFieldMap()
{
    const FormDef& source = gMapForms[0];
    const FormDef& target = gMapForms[1];
    m_targetIds.clear();
    for (const ElementDef& element : target.Elements) {
        if (neElementHoldsData(element, true))
            m_targetIds << element.Id;
    }
    const QStringList names = targetFieldNames(target, m_targetIds);

    grid::Grid& grid = *MapGrid;
    grid.removeAllRows();
    grid.removeAllGroups();
    grid.removeAllColumns();
    grid.setHeaderRowCount(1);
    grid.setEditingAllowed(true);
    grid.setSelectionMode(grid::SelectionMode::Single);
    const int sourceColumn = grid.addColumn(QStringLiteral("source"), source.Name);
    grid.setColumnLocked(sourceColumn, true);
    grid.setColumnWidth(sourceColumn, mapSourceTwips);
    const int targetColumn = grid.addColumn(QStringLiteral("target"), target.Name);
    grid::EditorSpec choice;
    choice.kind = grid::EditorKind::DropDownList;
    choice.items = QStringList{QString()} + names;
    grid.setColumnEditor(targetColumn, choice);
    const int indexColumn = grid.addColumn(QStringLiteral("index"));
    grid.setColumnHidden(indexColumn, true);
    grid.setLastColumnStretched(true);

    const auto count = std::min<size_t>(source.Elements.size(), fieldMapSize);
    for (size_t i = 0; i < count; ++i) {
        const ElementDef& element = source.Elements[i];
        if (!neElementHoldsData(element, true))
            continue;
        const qsizetype at = gFieldMapSameForm ? m_targetIds.indexOf(element.Id) : -1;
        grid.appendRow(QVariantList{element.Name, at >= 0 ? names[at] : QString(), int(i)});
    }
}

bool SelectFieldForm::takeFieldMap()
{
    const int16_t sourceIndex = frFormIndex(gMapForms[0].Id);
    const int16_t targetIndex = frFormIndex(gMapForms[1].Id);
    const QStringList names = MapGrid->columnEditor(mapTargetColumn).items.mid(1);
    std::array<int32_t, fieldMapSize> map{};
    for (int row = 1; MapGrid->rowExists(row); ++row) {
        const qsizetype at = names.indexOf(MapGrid->cellText(row, mapTargetColumn));
        if (at < 0)
            continue;
        const int index = MapGrid->cellValue(row, mapIndexColumn).toInt();
        const int32_t sourceId = gMapForms[0].Elements[size_t(index)].Id;
        const int32_t targetId = m_targetIds[at];
        if (qeCompareValueTypes(qeValueType(sourceIndex, sourceId, false), qeValueType(targetIndex, targetId, false))
            == 2) {
            suMsgBox(glFillPlaceholder(txGetText(795, 1), MapGrid->cellText(row, mapSourceColumn)),
                MsgBoxOkOnly | MsgBoxExclamation);
            MapGrid->setCurrentCell(row, mapTargetColumn);
            return false;
        }
        map[size_t(index)] = targetId;
    }
    gFieldMap = map;
    return true;
}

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
    else if (m_mode == pickerMapMode && !takeFieldMap())
        return;
    CancelButt->setTag(QStringLiteral("0"));
    Hide();
}

void SelectFieldForm::CancelButt_Click()
{
    DblClickTimer->setInterval(0);
    CancelButt->setTag(QStringLiteral("1"));
    Hide();
}

// A double click on a row or Enter: confirmed once the list has finished with the event.
void SelectFieldForm::lv2_RowActivated(int row)
{
    if (row > 0)
        startDeferredConfirmation();
}

void SelectFieldForm::lv2_KeyPress(QChar character, bool& cancel)
{
    if (character != QLatin1Char(' '))
        return;
    cancel = true;
    startDeferredConfirmation();
}

void SelectFieldForm::startDeferredConfirmation()
{
    m_confirmTicks = confirmTicks;
    DblClickTimer->setInterval(confirmTickMs);
    DblClickTimer->setEnabled(true);
}

void SelectFieldForm::DblClickTimer_Timer()
{
    if (--m_confirmTicks > 0)
        return;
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
        ListGrid->setColumnDataType(checkListIndexColumn, grid::DataType::Long);
        ListGrid->setColumnSort(checkListTextColumn, sorted ? grid::SortFlag::Ascending : grid::SortFlag::None);
        ListGrid->setColumnSort(checkListIndexColumn, sorted ? grid::SortFlag::None : grid::SortFlag::Ascending);
        ListGrid->sortByFlaggedColumns();
    }
}

SelectFieldForm& gSelectFieldForm()
{
    static QPointer<SelectFieldForm> window;
    if (!window) {
        window = new SelectFieldForm;
        qAddPostRoutine([] { delete window; });
    }
    return *window;
}

} // namespace korva
