// The report styles under their record types in the style tree, the style commands (new, clone,
// delete, move, options), the style panel, and opening one area of a style on the canvas.
#include "reportdesigner/AreaForm.h"

#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "dialogs/ReportStyleOptionsLaunch.h"
#include "dialogs/WizardLaunch.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "report/DesignMarks.h"
#include "report/ReportGrouping.h"
#include "report/ReportState.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/HeadStream.h"
#include "store/MenuIcons.h"
#include "store/MenuImages.h"
#include "store/ReportAreas.h"
#include "store/ValueType.h"

#include <QAction>
#include <QScopedValueRollback>
#include <QTreeWidgetItem>

#include <algorithm>
#include <utility>

namespace korva {

namespace {

constexpr int16_t styleWizardPage = 3;
constexpr int16_t styleColumnChoices = 4; // "col_n" 0 to 3: one to four print columns

// Option holding the number of the style's record type. The tree groups styles by it, and moving
// up or down stays within equal values.
const QString styleFormIdKey = QStringLiteral("formid");

// Built from the Id and not from the position, so a node still belongs to its style after styles
// change places: Id 12 gives "temp12".
QString styleTreeNodeKey(int32_t styleId)
{
    return QStringLiteral("temp") + QString::number(styleId);
}

// The tree's picture of the menu image key, taken into its image list on first use.
QString styleTreeImage(const QString& key, ui::ImageList& images)
{
    if (key.isEmpty())
        return {};
    if (!images.IndexOf(key)) {
        suEnsureMenuIcon(key);
        const QImage image = menuImage(key);
        // An empty key is returned so that the node is added without a picture instead of naming
        // one the list does not hold.
        if (image.isNull())
            return {};
        images.Add(image, key);
    }
    return key;
}

// Tests the count as well as the real length of the list, and rejects the -1 that CurStyle holds
// after a deletion.
bool reportStyleInUse(int32_t index)
{
    return index >= 0 && index < gDatabase.reportStyleCount && index < int32_t(gDatabase.reportStyles.size());
}

} // namespace

// RepOptPic is created first because it is the parent of the other controls. The two RepModButt
// indexes matter: RepModButt_Click chooses the dialog tab by them.
void AreaForm::buildStylePanel()
{
    RepOptPic = ui::placeControl<ui::PictureBox>(this, "RepOptPic", 3000, 120, 7455, 2055);
    RepOptPic->setBorderStyle(0);
    ui::placeMember(RepOptLab, 4, RepOptPic, 120, 480, 1500, 240);
    RepNameText = ui::placeControl<ui::TextBox>(RepOptPic, "RepNameText", 1680, 420, 3600, 315);
    ui::placeMember(RepOptLab, 1, RepOptPic, 120, 900, 1500, 240);
    RSColCombo = ui::placeControl<ui::ComboBox>(RepOptPic, "RSColCombo", 1680, 840, 3600, 315);
    RSColCombo->setStyle(2);
    ui::placeMember(RepModButt, 0, RepOptPic, 120, 1440, 2520, 375);
    ui::placeMember(RepModButt, 1, RepOptPic, 2760, 1440, 2520, 375);
}

// Rebuilds the whole tree and, unless noOpen is set, opens the first area of the given style.
// OpenArea calls back with noOpen set, which keeps the two from calling each other endlessly.
void AreaForm::FillStyleList(int32_t styleId, bool noOpen)
{
    TmpList->Clear();
    for (int32_t i = 0; i < gDatabase.reportStyleCount && i < int32_t(gDatabase.reportStyles.size()); ++i)
        AddStyleNodes(int16_t(i));
    TmpList->expandAll();
    if (noOpen || gDatabase.reportStyleCount <= 0)
        return;
    const int32_t k = repStyleIndex(styleId, false);
    OpenArea(gDatabase.reportStyles[size_t(k)].AreaIds[0], false);
}

// The first style of a record type creates the parent node and later ones join it. Styles with
// "formid" 7, 3, 7 give the parents form7 and form3, with the third style under form7.
void AreaForm::AddStyleNodes(int16_t styleIndex)
{
    const ReportStyle& style = gDatabase.reportStyles[size_t(styleIndex)];
    const QString formId = QString::number(ParGetNum(style.Options, styleFormIdKey));
    const QString formKey = QStringLiteral("form") + formId;
    ui::ImageList* images = TmpListIm;
    if (!TmpList->Node(formKey)) {
        // A style whose record type is gone stays reachable under the record type's number.
        const int16_t r = frFormIndex(formId.toInt());
        const QString name = r >= 0 ? formAt(r).Name : QStringLiteral("(") + formId + QLatin1Char(')');
        const QString icon = r >= 0 && images ? styleTreeImage(formAt(r).IconKey, *images) : QString();
        TmpList->AddNode(
            QString(), ui::Relation::Last, formKey, txGetText(1601, 0) + QLatin1Char(' ') + name, icon);
    }
    TmpList->AddNode(formKey, ui::Relation::Child, styleTreeNodeKey(style.Id), style.Name,
        images ? styleTreeImage(QStringLiteral("ar"), *images) : QString());
}

// Switches the canvas to another area: stores the working copy and its scroll position, finds the
// style and slot that use the new area, then loads and lays it out. Code that changed the stored
// version of the current area must reload CurArea before calling, or the first step overwrites
// that change.
void AreaForm::OpenArea(int32_t areaId, bool refill)
{
    // An index of -1 means there is no working copy to keep. The scroll position is stored here
    // because CurSlot still names the slot being left.
    if (CurAreaIndex >= 0 && CurAreaIndex < gDatabase.reportAreaCount) {
        gDatabase.reportAreas[size_t(CurAreaIndex)] = CurArea;
        SlotViewOffsets[size_t(CurSlot)] = gReportState.VIEW_DY;
        SlotScrollValues[size_t(CurSlot)] = int16_t(ViewPicScroll ? ViewPicScroll->Value() : 0);
    }
    if (gDatabase.reportAreaCount <= 0) {
        // Nothing to show: the tree still lists the styles.
        CurAreaIndex = -1;
        if (refill)
            FillStyleList(0, true);
        return;
    }
    // An id that names no area opens the first area.
    CurAreaIndex = int16_t(std::max(repAreaIndex(areaId), 0));
    const int32_t shownId = gDatabase.reportAreas[size_t(CurAreaIndex)].Id;
    const int16_t previousStyle = CurStyle;
    for (int32_t i = 0; i < gDatabase.reportStyleCount; ++i)
        for (int16_t s = 0; s < reportStyleSlots; ++s)
            if (gDatabase.reportStyles[size_t(i)].AreaIds[size_t(s)] == shownId) {
                CurStyle = int16_t(i);
                CurSlot = s;
            }
    if (!reportStyleInUse(CurStyle)) {
        // The area belongs to no style: nothing can be shown around it.
        CurAreaIndex = -1;
        if (refill)
            FillStyleList(0, true);
        return;
    }
    // The remembered positions belong to the slots of one style. Switching slots within a style
    // restores each one's position, while another style starts at zero and refills the style
    // panel.
    if (CurStyle != previousStyle) {
        SlotViewOffsets.fill(0);
        SlotScrollValues.fill(0);
        SetRepOpts();
    }
    gReportState.VIEW_DY = SlotViewOffsets[size_t(CurSlot)];
    // Refilling clears the tree, so it has to happen before the node is looked up and selected.
    if (refill)
        FillStyleList(0, true);
    if (QTreeWidgetItem* node = TmpList->Node(styleTreeNodeKey(gDatabase.reportStyles[size_t(CurStyle)].Id)))
        TmpList->setSelectedItem(node);
    // From here on edits go to this copy. The selection is dropped because its indexes refer to
    // the elements of the previous area.
    CurArea = gDatabase.reportAreas[size_t(CurAreaIndex)];
    SelIndex = -1;
    ClearMultiSelection();
    LayoutAreaBars(refill);

    // Hidden until layout and scroll position are final, so the steps between do not show.
    if (ViewPic)
        ViewPic->hide();
    NoScrollSetup = true;
    LayoutCanvas();
    RefreshView(0);
    NoScrollSetup = false;
    // Second pass, now with NoScrollSetup off. The scroll value is restored after it, limited to
    // the maximum that then applies.
    LayoutCanvas();
    if (ViewPicScroll)
        ViewPicScroll->setValue(int(glClamp(SlotScrollValues[size_t(CurSlot)], 0, ViewPicScroll->Max())));
    if (ViewPic)
        ViewPic->show();
}

// Runs one style command by its key; an unknown key does nothing beyond the store. The working
// copy is written back first because the commands work on the stored areas: CloneStyle, for one,
// would otherwise copy the area without its latest edits.
void AreaForm::RSBar_ButtonClick(const QString& key)
{
    if (CurAreaIndex >= 0 && CurAreaIndex < gDatabase.reportAreaCount)
        gDatabase.reportAreas[size_t(CurAreaIndex)] = CurArea;
    if (key == QLatin1String("new")) {
        QString params;
        QString tag;
        suOpenWizardPage(styleWizardPage, params, tag);
        // The wizard appends its style last; without one the last style opens.
        FillStyleList(gDatabase.reportStyleCount > 0
                ? gDatabase.reportStyles[size_t(gDatabase.reportStyleCount - 1)].Id
                : 0,
            false);
    } else if (key == QLatin1String("clone")) {
        CloneStyle();
    } else if (key == QLatin1String("delete")) {
        DeleteStyle();
    } else if (key == QLatin1String("up") || key == QLatin1String("down")) {
        if (!reportStyleInUse(CurStyle))
            return;
        // The nearest style of the same record type in that direction changes places with it.
        const QString formId = ParGet(gDatabase.reportStyles[size_t(CurStyle)].Options, styleFormIdKey);
        const int32_t step = key == QLatin1String("up") ? -1 : 1;
        // Styles of other record types are stepped over and keep their places. With "formid"
        // values 5, 8, 5 and the last style current, "up" skips index 1 and swaps 2 with 0.
        for (int32_t b = CurStyle + step; b >= 0 && b < gDatabase.reportStyleCount; b += step) {
            if (ParGet(gDatabase.reportStyles[size_t(b)].Options, styleFormIdKey) != formId)
                continue;
            std::swap(gDatabase.reportStyles[size_t(CurStyle)], gDatabase.reportStyles[size_t(b)]);
            // After the swap index b holds the style that was moved, so that one is opened again.
            FillStyleList(gDatabase.reportStyles[size_t(b)].Id, false);
            return;
        }
        // Reached when no style of the same record type lies in that direction.
        ui::Beep();
    } else if (key == QLatin1String("props")) {
        ShowRSOptions(1);
    }
}

// The menu index is a position among the toolbar's actions, so the menu entries must keep the
// toolbar's order, with separators counted.
void AreaForm::mnuRS2_Click(int16_t index)
{
    const QList<QAction*> buttons = RSBar->actions();
    if (index >= 0 && index < buttons.size())
        RSBar_ButtonClick(buttons[index]->data().toString());
}

// Makes an independent copy: the clone gets its own area for each slot, so editing one style does
// not change the other. Cancelling the name question leaves everything as it was, since nothing is
// appended before it.
void AreaForm::CloneStyle()
{
    if (!reportStyleInUse(CurStyle))
        return;
    const QString name = suInputBox(
        txGetText(1552, 0), gDatabase.reportStyles[size_t(CurStyle)].Name + QStringLiteral(" - clone"));
    if (gProgram.dialogCancelled == QLatin1String("1"))
        return;
    // Appending may move the lists, so entries are reached by index after each append.
    const int32_t source = CurStyle;
    repAppendReportStyle();
    const int32_t clone = gDatabase.reportStyleCount - 1;
    // The append gave the new style its own Id. Assigning the whole source record overwrites it,
    // so it is kept aside and put back; the areas below are treated the same way.
    const int32_t cloneId = gDatabase.reportStyles[size_t(clone)].Id;
    gDatabase.reportStyles[size_t(clone)] = gDatabase.reportStyles[size_t(source)];
    gDatabase.reportStyles[size_t(clone)].Id = cloneId;
    for (int16_t s = 0; s < reportStyleSlots; ++s) {
        const int32_t from = repAreaIndex(gDatabase.reportStyles[size_t(source)].AreaIds[size_t(s)]);
        repAppendArea();
        const int32_t to = gDatabase.reportAreaCount - 1;
        const int32_t newAreaId = gDatabase.reportAreas[size_t(to)].Id;
        // If the source slot names no area, the newly appended one is used as it was created.
        if (from >= 0) {
            gDatabase.reportAreas[size_t(to)] = gDatabase.reportAreas[size_t(from)];
            gDatabase.reportAreas[size_t(to)].Id = newAreaId;
        }
        // Replaces the area Id copied from the source. If the source slot names area 3 and the new
        // area has Id 11, the clone's slot must hold 11, or both styles would share area 3.
        gDatabase.reportStyles[size_t(clone)].AreaIds[size_t(s)] = newAreaId;
    }
    gDatabase.reportStyles[size_t(clone)].Name = name;
    FillStyleList(cloneId, false);
    (void)neSaveHeadOrTell(); // a refusal was told; the head stays in memory for the next save
}

void AreaForm::DeleteStyle()
{
    if (!reportStyleInUse(CurStyle))
        return;
    // The last style cannot be deleted, so index 0 is still valid when the next style is opened
    // below.
    if (gDatabase.reportStyleCount == 1) {
        suMsgBox(txGetText(552, 2), MsgBoxExclamation);
        return;
    }
    const QString question
        = glFillPlaceholder(txGetText(1567, 0), gDatabase.reportStyles[size_t(CurStyle)].Name);
    if (suMsgBox(question, MsgBoxYesNo | MsgBoxQuestion) != AnswerYes)
        return;
    // The working copy is dropped with its style; whichever style opens next is another one.
    const int16_t deleted = CurStyle;
    CurAreaIndex = -1;
    // Also makes OpenArea see a change of style. Deleting style 0 moves another style to index 0;
    // if CurStyle still held 0, the old scroll positions and panel contents would stay.
    CurStyle = -1;
    repDeleteReportStyle(deleted);
    FillStyleList(gDatabase.reportStyles[0].Id, false);
    (void)neSaveHeadOrTell(); // a refusal was told; the head stays in memory for the next save
}

// Opens the options dialog on the given tab and brings the tree, canvas and panel up to date
// afterwards. Grouping is set up only when "group_by" goes from zero or less to a positive value:
// 0 to 2 triggers it, 2 to 3 does not.
void AreaForm::ShowRSOptions(int16_t tab)
{
    if (!reportStyleInUse(CurStyle))
        return;
    const QString groupKey = QStringLiteral("group_by");
    // Grouping is set up when it is switched on, compared with the style as stored: the dialog
    // writes a picked group field into its own copy at once, so its copy cannot tell.
    const double old = mathSafeVal(ParGet(gDatabase.reportStyles[size_t(CurStyle)].Options, groupKey), true);
    if (suShowReportStyleOptions(CurStyle, tab)) {
        const ReportStyle& style = gDatabase.reportStyles[size_t(CurStyle)];
        if (QTreeWidgetItem* node = TmpList->Node(styleTreeNodeKey(style.Id)))
            node->setText(0, style.Name);
        if (mathSafeVal(ParGet(style.Options, groupKey), true) > 0 && old <= 0) {
            int32_t sumField = 0;
            int32_t rightEdge = -1;
            repSetupGrouping(CurStyle, sumField, rightEdge);
            const int32_t recordAreaId = gDatabase.reportStyles[size_t(CurStyle)].AreaIds[0];
            const int32_t recordArea = repAreaIndex(recordAreaId);
            // Grouping setup works on the stored areas. When the record area is the one being
            // edited, the working copy is reloaded, because OpenArea starts by writing CurArea
            // back and would undo the setup.
            if (recordArea >= 0 && recordArea == CurAreaIndex)
                CurArea = gDatabase.reportAreas[size_t(recordArea)];
            OpenArea(recordAreaId, false);
            DrawArea();
        }
    }
    LayoutCanvas();
    DrawArea();
    SetRepOpts();
}

void AreaForm::SetRepOpts()
{
    if (!reportStyleInUse(CurStyle))
        return;
    // Filling the controls can raise their change events. While this flag is set the handlers
    // return at once, so loading a style does not write back to it; the flag is restored on
    // leaving.
    QScopedValueRollback loading(RepOptsLoading, true);
    const ReportStyle& style = gDatabase.reportStyles[size_t(CurStyle)];
    // A column count the designer never writes shows no choice.
    const auto columns = int(mathSafeVal(ParGet(style.Options, QStringLiteral("col_n")), true));
    RSColCombo->setListIndex(columns >= 0 && columns < styleColumnChoices ? columns : -1);
    RepNameText->setText(style.Name);
}

// Each change of the text goes straight into the style and its tree node, which is found by Id, so
// the tree need not be rebuilt.
void AreaForm::RepNameText_Change()
{
    if (RepOptsLoading || !reportStyleInUse(CurStyle))
        return;
    ReportStyle& style = gDatabase.reportStyles[size_t(CurStyle)];
    style.Name = RepNameText->Text();
    if (QTreeWidgetItem* node = TmpList->Node(styleTreeNodeKey(style.Id)))
        node->setText(0, style.Name);
}

void AreaForm::RSColCombo_Click()
{
    // A list index of -1 means nothing is chosen and must not be stored as a column count.
    if (RepOptsLoading || !reportStyleInUse(CurStyle) || RSColCombo->ListIndex() < 0)
        return;
    ParSet(gDatabase.reportStyles[size_t(CurStyle)].Options, QStringLiteral("col_n"),
        QString::number(RSColCombo->ListIndex()));
    LayoutCanvas();
    DrawArea();
}

// The working copy is stored first because switching grouping on reloads CurArea from the stored
// area, which would lose edits not yet written back. Button 0 opens tab 1, the other one tab 3.
void AreaForm::RepModButt_Click(int16_t index)
{
    if (CurAreaIndex >= 0 && CurAreaIndex < gDatabase.reportAreaCount)
        gDatabase.reportAreas[size_t(CurAreaIndex)] = CurArea;
    ShowRSOptions(index == 0 ? 1 : 3);
}

} // namespace korva
