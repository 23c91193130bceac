// The form's sheets on the designer's panel (the sheet list with its buttons, the element's sheet,
// the Sheet menu), the preview of the form's size mode, the stacking order of the controls and
// the tab order of the fields.
#include "designer/window/DesignerForm.h"

#include "actions/AutoTabOrder.h"
#include "actions/FormParts.h"
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "common/ParamString.h"
#include "designer/model/DesignerClipboard.h"
#include "designer/model/DesignerGrid.h"
#include "designer/model/DesignerSelection.h"
#include "designer/model/DesignerState.h"
#include "designer/model/PanelLoad.h"
#include "designer/model/PropertyPanel.h"
#include "designer/model/SheetSettings.h"
#include "forms/FormBuild.h"
#include "forms/FormPartSwitch.h"
#include "forms/FormTabs.h"
#include "forms/FormWindowState.h"
#include "forms/MainRecordShow.h"
#include "options/SheetPage.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "store/Database.h"
#include "store/FormDef.h"
#include "store/IdList.h"
#include "store/MenuImages.h"
#include "store/NewObjects.h"
#include "store/RecordData.h"
#include "tableview/IconList.h"
#include "tableview/ListGrids.h"

#include <QIcon>
#include <QPainter>
#include <QScopedValueRollback>


namespace korva {

namespace {

// Sheets are kept by position in the form's Sheets array, while elements point to them by SheetId,
// where 0 means every sheet. The panel lists and the Sheet menu translate between rows, menu items
// and positions, and most handlers change the form definition first, then store or redraw, then
// refill the list and mark a row. Because marking a row can fire the same selection handlers as a
// click, m_fillingSheets is held true while code changes the lists. The z-order is kept as a list
// of element ids in the form's Params, and the tab order as a number in the Params of the
// elements.
constexpr double sheetListRowFactor = 1.35;
const QString sheetRowPrefix = QStringLiteral("tabi");

QString sheetRowKey(int32_t position) { return sheetRowPrefix + QString::number(position); }

// The sheet position a row key names ("tabi" + position); -1 for any other key.
int32_t sheetPositionOfKey(const QString& key)
{
    // The flag stays false unless a number was really read, so "tabi2" gives 2, while "atab" and a
    // bare "tabi" give -1. A negative number is turned into -1 as well.
    bool ok = false;
    const int32_t position = key.startsWith(sheetRowPrefix) ? key.mid(sheetRowPrefix.size()).toInt(&ok) : -1;
    return ok && position >= 0 ? position : -1;
}

// smallIcon is handed a function that takes just the painter, so each direction needs a function
// of its own.
void upArrow(QPainter& p) { paintMoveArrow(p, true); }
void downArrow(QPainter& p) { paintMoveArrow(p, false); }

void giveArrow(ui::Button& button, bool up)
{
    button.setIcon(QIcon(QPixmap::fromImage(smallIcon(up ? upArrow : downArrow))));
}

int32_t shownSheet(DesignerForm& designer) { return formWindowState(&designer).FormFormPart; }

} // namespace

// Creates and places the controls first and connects the handlers last, so that no handler can run
// while a control it uses is still missing. Positions are in twips; tabList2 is given its geometry
// in pixels and needs the conversion.
void DesignerForm::buildSheetEditors()
{
    // The list with the move arrows at its right, the buttons below it.
    tabList2->setGeometry(
        ui::pixelsFromTwips(60), ui::pixelsFromTwips(300), ui::pixelsFromTwips(2520), ui::pixelsFromTwips(1680));
    tsSetupIconList(*tabList2, sheetListRowFactor);
    tabAddButt = ui::placeControl<ui::Button>(TabsFrame, "tabAddButt", 60, 2070, 840, 345);
    tabDelButt = ui::placeControl<ui::Button>(TabsFrame, "tabDelButt", 960, 2070, 840, 345);
    tabNameButt = ui::placeControl<ui::Button>(TabsFrame, "tabNameButt", 1860, 2070, 1080, 345);
    tabMoveButt = std::make_unique<ui::ControlArray<ui::Button>>(TabsFrame, QStringLiteral("tabMoveButt"));
    ui::placeMember(*tabMoveButt, 0, TabsFrame, 2640, 300, 300, 345);
    ui::placeMember(*tabMoveButt, 1, TabsFrame, 2640, 690, 300, 345);
    tabAddButt->setCaption(txGetText(135, 0));
    tabDelButt->setCaption(txGetText(135, 1));
    tabNameButt->setCaption(txGetText(135, 2));
    for (int16_t i = 0; i <= 1; ++i) {
        giveArrow(*(*tabMoveButt)(i), i == 0);
        (*tabMoveButt)(i)->setToolTip(txGetText(100, 2) + txGetText(104, 1) + txGetText(102, i));
    }

    ui::Frame* orderPage = (*PrivateFrame)(0);
    // The list with the move arrows at its right, the two numberings below it.
    TabOrdList->Move(60, 300, 2520, 1500);
    // Members 0 and 1 move a row up and down, members 2 and 3 renumber the whole list.
    // tabOrdButt_Click relies on this split at 2.
    tabOrdButt = std::make_unique<ui::ControlArray<ui::Button>>(orderPage, QStringLiteral("tabOrdButt"));
    ui::placeMember(*tabOrdButt, 0, orderPage, 2640, 300, 300, 345);
    ui::placeMember(*tabOrdButt, 1, orderPage, 2640, 690, 300, 345);
    ui::placeMember(*tabOrdButt, 2, orderPage, 60, 1860, 2880, 315);
    ui::placeMember(*tabOrdButt, 3, orderPage, 60, 2190, 2880, 315);
    giveArrow(*(*tabOrdButt)(0), true);
    giveArrow(*(*tabOrdButt)(1), false);
    (*tabOrdButt)(2)->setCaption(txGetText(133, 0));
    (*tabOrdButt)(3)->setCaption(txGetText(133, 1));

    ui::on(tabAddButt, &ui::Button::Click, this, &DesignerForm::tabAddButt_Click);
    ui::on(tabDelButt, &ui::Button::Click, this, &DesignerForm::tabDelButt_Click);
    ui::on(tabNameButt, &ui::Button::Click, this, &DesignerForm::tabNameButt_Click);
    tabMoveButt->on(&ui::Button::Click, this, &DesignerForm::tabMoveButt_Click);
    ui::on(tabList2, &grid::Grid::selectionChanged, this, &DesignerForm::tabList2_SelChange);
    ui::on(tabList2Element, &grid::Grid::selectionChanged, this, &DesignerForm::tabList2Element_SelChange);
    ui::on((*posCombo)(1), &ui::ComboBox::Click, this, &DesignerForm::sizeModeCombo_Click);
    tabOrdButt->on(&ui::Button::Click, this, &DesignerForm::tabOrdButt_Click);
    mnuEpSheet->on(&ui::Menu::Click, this, &DesignerForm::mnuEpSheet_Click);
    mnuOrder2->on(&ui::Menu::Click, this, &DesignerForm::mnuOrder2_Click);
}

void DesignerForm::edFillSheetList()
{
    const FormDef& form = formAt(gDesignerState.propFormIndex);
    const int16_t count = formPartCount(form);
    // Adding stays possible without sheets, but moving, renaming and deleting need at least one.
    for (QWidget* button : std::initializer_list<QWidget*> { (*tabMoveButt)(0), (*tabMoveButt)(1), tabNameButt, tabDelButt })
        button->setEnabled(count > 0);

    // Rebuilding the list changes its selection. Without the flag tabList2_SelChange would take
    // that for a click and switch the form to another sheet.
    QScopedValueRollback filling(m_fillingSheets, true);
    tsSetupIconList(*tabList2, sheetListRowFactor);
    (*mnuEpSheet)(0)->setCaption(txGetText(184, 1));
    for (int16_t i = 0; i < count; ++i) {
        const QString& name = form.Sheets[size_t(i)].Name;
        tsAddIconListRow(*tabList2, sheetRowKey(i), name, QStringLiteral("tab"));
        // Menu item 0 stands for every sheet, so sheet i sits at item i + 1. An item loaded
        // earlier is used again, and a new one is loaded only when the menu is too short.
        const auto item = int16_t(i + 1);
        ui::Menu* menuItem = (*mnuEpSheet)(item) ? (*mnuEpSheet)(item) : mnuEpSheet->Load(item);
        menuItem->setVisible(true);
        menuItem->setCaption(name);
    }
    // Items left from a longer list are hidden, not unloaded. With 2 sheets and an upper bound of
    // 5, items 3 to 5 disappear from the menu and can be shown again later.
    for (int16_t item = int16_t(count + 1); item <= mnuEpSheet->UBound(); ++item)
        if (ui::Menu* menuItem = (*mnuEpSheet)(item))
            menuItem->setVisible(false);
    // The shown sheet's row is the current one, so that the buttons act on it.
    markSheetRow(formWindowState(this).FormFormI == gDesignerState.propFormIndex ? shownSheet(*this) : 0);
    if (count > 0)
        tabList2->refresh();
}

int32_t DesignerForm::currentSheetRow() const
{
    return sheetPositionOfKey(iconListCurrentKey(*tabList2));
}

void DesignerForm::markSheetRow(int32_t position)
{
    // The rollback restores the earlier value instead of writing false, so a call from within
    // edFillSheetList leaves the outer guard in force.
    QScopedValueRollback filling(m_fillingSheets, true);
    tsUpdateIconListRow(*tabList2, sheetRowKey(position), QStringLiteral("select"), QString());
}

void DesignerForm::tabAddButt_Click()
{
    FormDef& form = formAt(gDesignerState.propFormIndex);
    const QString name = suInputBox(txGetText(499, 2), QStringLiteral("Sheet ") + QString::number(form.NextSheetId));
    // Leaving here on a cancel comes before any change to the form.
    if (gProgram.dialogCancelled == u"1")
        return;
    const int16_t position = formPartCount(form);
    // The new sheet takes the index equal to the old count, so at least one more entry is needed;
    // two spare ones are kept behind it. With 2 sheets the array grows to at least 5 entries.
    if (form.Sheets.size() < size_t(position) + 3)
        form.Sheets.resize(size_t(position) + 3);
    neInitSheet(form, position);
    form.Sheets[size_t(position)].Name = name;
    form.SheetCount = int16_t(position + 1);
    // With its first sheet the form becomes divided, and every existing element is put on that
    // sheet.
    if (form.SheetCount == 1)
        for (int16_t i = 0; i < formElementCount(form); ++i)
            form.Elements[size_t(i)].SheetId = form.Sheets[0].Id;
    edFillSheetList();
    edApplyFormChanges();
}

void DesignerForm::tabDelButt_Click()
{
    FormDef& form = formAt(gDesignerState.propFormIndex);
    // The last remaining sheet cannot be deleted; the user gets a message instead.
    if (formPartCount(form) == 1) {
        suMsgBox(txGetText(552, 3), MsgBoxExclamation);
        return;
    }
    const int32_t position = currentSheetRow();
    if (position < 0 || position >= formPartCount(form)) {
        ui::Beep();
        return;
    }
    // Yes deletes the sheet with its elements, No deletes the sheet but keeps its elements on
    // every sheet, and Cancel changes nothing.
    const int32_t answer = suMsgBox(txGetText(2655, 0), MsgBoxYesNoCancel | MsgBoxQuestion);
    if (answer == AnswerCancel)
        return;
    // Read before removeSheet, because afterwards this position no longer belongs to the deleted
    // sheet.
    const int32_t sheetId = form.Sheets[size_t(position)].Id;
    // Counting down keeps the indexes still to be visited valid when an element is deleted. The
    // signed counter lets the loop end at -1.
    for (auto i = int16_t(formElementCount(form) - 1); i >= 0; --i) {
        if (form.Elements[size_t(i)].SheetId != sheetId)
            continue;
        // An element whose deletion is refused stays, on every sheet.
        form.Elements[size_t(i)].SheetId = 0;
        if (answer == AnswerYes) {
            int16_t index = i;
            edDeleteElement(gDesignerState.propFormIndex, index);
        }
    }
    removeSheet(form, position);
    // The element selected until now may be among the deleted ones, so the selection is reset
    // before the form is built again.
    glSelectDesignerObject(-1, 0);
    frSet(this, gCurFormIndex, true);
    edFillSheetList();
    edApplyFormChanges();
}

void DesignerForm::tabMoveButt_Click(int16_t index)
{
    FormDef& form = formAt(gDesignerState.propFormIndex);
    const int32_t from = currentSheetRow();
    const int32_t to = from + (index == 0 ? -1 : 1);
    // The test of from is needed on its own: with no current row, from is -1 and a move down gives
    // 0, which would pass the range test on to.
    if (from < 0 || to < 0 || to >= formPartCount(form)) {
        ui::Beep();
        return;
    }
    swapSheets(form, from, to);
    edStorePropertyPanel();
    pvDrawFormTabs(this, gDatabase.curRecord);
    edFillSheetList();
    // edFillSheetList has just marked the row of the sheet still shown, so the moved sheet is
    // marked again before the form switches to it. Further clicks then keep moving the same sheet.
    markSheetRow(to);
    frSetPart(this, gDatabase.curRecord, to, false);
}

void DesignerForm::tabNameButt_Click()
{
    const int32_t position = currentSheetRow();
    if (position < 0) {
        ui::Beep();
        return;
    }
    suEditSheetProperties(gDesignerState.propFormIndex, int16_t(position));
    edStorePropertyPanel();
    pvDrawFormTabs(this, gDatabase.curRecord);
    edFillSheetList();
    // Refilling the list marks the shown sheet, which need not be the edited one, so the edited
    // row is marked again.
    markSheetRow(position);
}

void DesignerForm::tabList2_SelChange()
{
    const int32_t position = currentSheetRow();
    // Changes made by code, a list without a valid row and a click on the sheet already shown all
    // need no switch.
    if (m_fillingSheets || position < 0 || position == shownSheet(*this))
        return;
    frSetPart(this, gDatabase.curRecord, position, false);
}

void DesignerForm::sizeModeCombo_Click()
{
    // The preview follows the combo even while the panel is loading. Storing must wait for a
    // change by the user, since a half-loaded panel would overwrite the element's or form's
    // settings.
    showSizeModePreview();
    if (gDesignerState.panelLoading)
        return;
    edStorePropertyPanel();
    frSet(this, gCurFormIndex, true);
}

// Gives 0 for "atab", the row for every sheet, and position + 1 for a sheet, so "tabi0" gives 1.
// Without a usable key the answer is -1.
int32_t DesignerForm::elementSheetRow() const
{
    const QString key = iconListCurrentKey(*tabList2Element);
    if (key == u"atab")
        return 0;
    const int32_t position = sheetPositionOfKey(key);
    return position < 0 ? -1 : position + 1;
}

// The element's sheet: row 0 every sheet, row k sheet k - 1. Storing the panel puts the element
// on it.
void DesignerForm::tabList2Element_SelChange()
{
    const int32_t row = elementSheetRow();
    if (gDesignerState.panelLoading || m_fillingSheets || gDesignerState.propElementType < 0 || row < 0
        || row == shownSheet(*this) + 1)
        return;
    // The panel is stored before the sheet is switched, so that the element already has its new
    // sheet when that sheet appears. Row 3 shows position 2; row 0 means every sheet and needs no
    // switch.
    edStorePropertyPanel();
    if (row > 0)
        frSetPart(this, gDatabase.curRecord, row - 1, false);
}

void DesignerForm::mnuEpSheet_Click(int16_t index)
{
    FormDef& form = formAt(gDesignerState.propFormIndex);
    if (index < 0 || index > formPartCount(form))
        return;
    // The panel describes a single element, so for a multiple selection the sheet id is written
    // straight into each selected element. The form is then rebuilt, the target sheet shown and
    // the selection marks drawn last, over the finished form.
    if (msSelPic->Visible()) {
        const int32_t sheetId = index == 0 ? 0 : form.Sheets[size_t(index - 1)].Id;
        for (int16_t i = 0; i < formElementCount(form); ++i)
            if (multiSelected(i))
                form.Elements[size_t(i)].SheetId = sheetId;
        frSet(this, gDesignerState.propFormIndex, true);
        if (index > 0)
            frSetPart(this, gDatabase.curRecord, index - 1, true);
        edDrawMultiSelection();
        return;
    }
    {
        // The list's own handler would show the sheet before the panel is stored.
        QScopedValueRollback picking(m_fillingSheets, true);
        const QString row = index == 0 ? QStringLiteral("atab") : sheetRowKey(index - 1);
        // For a single element the menu only picks the row in the panel's list; the store that
        // follows carries the choice into the element.
        tsUpdateIconListRow(*tabList2Element, row, QStringLiteral("select"), QString());
    }
    edStorePropertyPanel();
    if (index <= 0 || gDesignerState.propElementType < 0 || index == shownSheet(*this) + 1)
        return;
    frSetPart(this, gDatabase.curRecord, index - 1, false);
}

void DesignerForm::showSizeModePreview()
{
    ui::PictureBox* box = (*EditHelpPic)(0);
    box->Cls();
    if (FormDemoPicture.isNull())
        return;
    const QImage picture = FormDemoPicture.toImage();
    // The box is measured in twips, so the picture's pixel size is converted before the two are
    // combined.
    const double width = ui::twipsFromPixels(picture.width());
    const double height = ui::twipsFromPixels(picture.height());
    // Mode 0 draws the picture near the top left corner, mode 1 centres it and mode 2 stretches it
    // over the box. For mode 1, a box 3000 wide and a picture 1200 wide give a left edge of 900.
    switch ((*posCombo)(1)->ListIndex()) {
    case 0:
        box->PaintPicture(picture, 50, 50);
        break;
    case 1:
        box->PaintPicture(picture, (box->ScaleWidth() - width) / 2, (box->ScaleHeight() - height) / 2);
        break;
    case 2:
        box->PaintPicture(picture, 0, 0, box->ScaleWidth(), box->ScaleHeight());
        break;
    default:
        break;
    }
}

void DesignerForm::MoveIdInZOrder(QString& list, int32_t id, int16_t which)
{
    // Taking the id out first keeps it from appearing twice. From "4 7 9", moving 7 gives "4 9 7"
    // when which is 1 and "7 4 9" otherwise.
    pvRemoveIdFromList(list, id);
    if (which == 1)
        list += QLatin1Char(' ') + QString::number(id);
    else
        list = QString::number(id) + QLatin1Char(' ') + list;
}

void DesignerForm::mnuOrder2_Click(int16_t index)
{
    FormDef& form = formAt(gDesignerState.propFormIndex);
    const QString key = QStringLiteral("zorder");
    QString order = ParGet(form.Params, key);
    // A form without a stored order starts from the order of its elements, so the list holds their
    // ids before one is moved.
    if (order.isEmpty()) {
        QStringList ids;
        for (int16_t i = 0; i < formElementCount(form); ++i)
            ids << QString::number(form.Elements[size_t(i)].Id);
        order = ids.join(QLatin1Char(' '));
    }
    if (msSelPic->Visible()) {
        // The selected ids are moved one after another, so the last one handled ends up outermost.
        for (int16_t i = 0; i < formElementCount(form); ++i)
            if (multiSelected(i))
                MoveIdInZOrder(order, form.Elements[size_t(i)].Id, index);
    } else {
        MoveIdInZOrder(order, gDesignerState.propObjectId, index);
    }
    // The order has to be in the form's Params before it is applied, because the call below is
    // given only the form's index.
    ParSet(form.Params, key, order);
    frApplyZOrder(this, gDesignerState.propFormIndex);
}

void DesignerForm::tabOrdButt_Click(int16_t index)
{
    if (gCurFormIndex < 0)
        return;
    FormDef& form = formAt(gCurFormIndex);
    if (index >= 2) {
        // Buttons 2 and 3 become sort modes 0 and 1. The whole order is new afterwards, so the
        // list returns to its first row.
        pvSortTabOrder(form, int16_t(index - 2));
        frApplyTabOrder(this, true);
        if (TabOrdList->ListCount() > 0)
            TabOrdList->setListIndex(0);
        return;
    }
    const int from = TabOrdList->ListIndex();
    const int to = from + (index == 0 ? -1 : 1);
    // An empty selection gives from -1, and the first and last rows have no neighbour on one side;
    // none of these may reach ItemData.
    if (from < 0 || to < 0 || to >= TabOrdList->ListCount()) {
        ui::Beep();
        return;
    }
    const auto tabo = QStringLiteral("tabo");
    // The two neighbours trade row numbers: moving row 3 up writes 2 to its element and 3 to the
    // element of row 2. ItemData turns a row into an index in Elements, as the two orders can
    // differ.
    ParSet(form.Elements[size_t(TabOrdList->ItemData(from))].Params, tabo, QString::number(to));
    ParSet(form.Elements[size_t(TabOrdList->ItemData(to))].Params, tabo, QString::number(from));
    frApplyTabOrder(this, true);
    // The selection follows the moved field, so repeated clicks carry it further.
    TabOrdList->setListIndex(to);
}

} // namespace korva
