/*
 * Keeps the visible side of the designer's property panel in step with the selected object: the
 * frames of the chosen group, the title line, the appearance menus and the anchor buttons. It also
 * carries an edit from the panel to the canvas: edPropertyChanged stores the panel first and then
 * redraws one element or rebuilds the form. The functions share gDesignerState and the loaded
 * designer window, and those that need the window return early while none is loaded.
 */
#include "designer/model/PropertyPanel.h"

#include "actions/FormParts.h"
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/SafeVal.h"
#include "designer/model/DesignerSelection.h"
#include "designer/model/DesignerState.h"
#include "designer/model/PanelLoad.h"
#include "designer/window/DesignerForm.h"
#include "forms/ElementControls.h"
#include "forms/ElementSetup.h"
#include "forms/FormBuild.h"
#include "forms/MainRecordShow.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"
#include "report/TextDrawing.h"
#include "store/DbHead.h"
#include "store/FormDef.h"

namespace korva {

namespace {

constexpr double groupFrameTop = 480;
constexpr double groupFrameHeight = 2535;

// Controls that the kind and common sections of the panel make: found by name, as this part
// only shows and reads them.
template <class T>
T* panelControl(const DesignerForm& designer, const QString& name)
{
    // Null when no child has both the name and the type, so callers test the result.
    return designer.findChild<T*>(name);
}

void setMenuEnabled(ui::Menu* item, bool on)
{
    if (item)
        item->setEnabled(on);
}

void setMenuChecked(ui::Menu* item, bool on)
{
    if (item)
        item->setChecked(on);
}

// A menu array that is not made yet gives null, which the two setters above skip.
ui::Menu* menuItem(const std::unique_ptr<ui::ControlArray<ui::Menu>>& menu, int16_t index)
{
    return menu ? (*menu)(index) : nullptr;
}

// Checks the one item of the three whose index is `checked`; -1 checks none.
void checkOneOfThree(const std::unique_ptr<ui::ControlArray<ui::Menu>>& menu, int checked)
{
    for (int16_t i = 0; i < 3; ++i)
        setMenuChecked(menuItem(menu, i), i == checked);
}

// Lets a menu item follow the label of its property; a missing label counts as disabled.
bool labelEnabled(const DesignerForm& designer, const char* name)
{
    const ui::Label* label = panelControl<ui::Label>(designer, QLatin1String(name));
    return label && label->isEnabled();
}

bool multiSelectionShown(const DesignerForm& designer) { return designer.msSelPic->Visible(); }

} // namespace

// Decides the frames from the selected group's key, the type of the object and the group's ghosted
// mark. With no item selected the key is empty and no group test matches.
void edShowPropertyGroup()
{
    DesignerForm* designer = loadedDesignerForm();
    if (!designer)
        return;
    const QTreeWidgetItem* item = designer->ElPropList->SelectedItem();
    const QString key = item ? ui::ListView::ItemKey(item) : QString();
    const bool ghosted = ui::ListView::Ghosted(item);
    const bool form = gDesignerState.propElementType == -1;
    const bool several = designer->MultiElFrame->Visible();
    const auto is = [&key](const char* group) { return key == QLatin1String(group); };

    edDrawPanelTitle();
    designer->GhFrame->setVisible(ghosted);
    // One frame serves two groups: "pos" for an element and "scal" for the form. The opposite
    // pairs have frames of their own further down, ScalingFrame for an element and TabsFrame for
    // the form.
    designer->PosFrame->setVisible(!ghosted && ((is("pos") && !form) || (is("scal") && form)));
    designer->DefaultFrame->setVisible(is("comm") && !ghosted);
    designer->OnChangeFrame->setVisible(is("onchange") && !ghosted);
    if (QWidget* columns = panelControl<QWidget>(*designer, QStringLiteral("BButt(6)")))
        columns->setVisible(is("comm") && gDesignerState.propElementType == ElRelationGrid);
    designer->RulesFrame->setVisible(is("rules") && !ghosted);
    designer->SetEVControls();
    designer->NameLab->setVisible(is("spec") && !several);
    designer->NameTxt->setVisible(is("spec") && !several);
    designer->ElPropTabText->setVisible(!several);
    designer->NameLab->ZOrder(0);
    designer->NameTxt->ZOrder(0);

    edFitGroupFrame(*designer->DefaultFrame);
    edFitGroupFrame(*designer->ScalingFrame);
    edFitGroupFrame(*designer->OnChangeFrame);
    designer->ScalingFrame->setVisible(is("scal") && !form && !ghosted);
    designer->TabsFrame->setVisible(is("pos") && form && !ghosted);
    (*designer->PrivateFrame)(200)->setVisible(
        is("tooltiptext") && gDesignerState.propElementType >= 1 && !ghosted);
    (*designer->PrivateFrame)(201)->setVisible(is("tooltiptext") && form);
    (*designer->PrivateFrame)(210)->setVisible(is("system") && !ghosted);
    edFitGroupFrame(*designer->TabsFrame);

    // A frame's index is the type plus 2: the form, type -1, takes frame 1, type 0 takes frame 2
    // and type 14 takes frame 16.
    for (int16_t i = 0; i <= 16; ++i) {
        ui::Frame* frame = (*designer->PrivateFrame)(i);
        frame->setVisible(is("spec") && i == gDesignerState.propElementType + 2);
        edFitGroupFrame(*frame);
    }
    // Must follow the loop, which has just hidden frame 0 because the key is not "spec".
    if (is("tabs"))
        (*designer->PrivateFrame)(0)->show();
}

// The title is the group's text, a dash and the object's name: group "Rules" and element "City"
// give "Rules - City". The name stays empty when the element is not found.
void edDrawPanelTitle()
{
    DesignerForm* designer = loadedDesignerForm();
    if (!designer || gCurFormIndex < 0)
        return;
    const QTreeWidgetItem* item = designer->ElPropList->SelectedItem();
    const QString group = (item ? item->text(0) : QString()) + QStringLiteral(" - ");
    QString name;
    if (gDesignerState.propElementType == -1) {
        name = formAt(gCurFormIndex).Name;
    } else if (const ElementDef* element = designerElement(gCurFormIndex, gDesignerState.propElementIndex)) {
        name = element->Name;
    }
    // Measured in the line's own font on its own surface. The line ends at the panel's edge: a
    // name too long for it is cut with an ellipsis rather than at the edge.
    ui::PictureBox& line = *designer->ElPropTabText;
    // The four pixels held back here are added to the line's width below, so that the widened line
    // still fits the panel.
    const double room = designer->ElPropPic->ScaleWidth() - 4 * gProgram.twipsPerPixelX;
    QString title = group + name;
    if (line.TextWidth(title) > room) {
        // Only the name is shortened, one character at a time. An empty name ends the loop even
        // when the group's text alone is too wide.
        while (!name.isEmpty() && line.TextWidth(group + name + QChar(0x2026)) > room)
            name.chop(1);
        title = group + name + QChar(0x2026);
    }
    designer->ElPropTabLab->setCaption(title);
    line.setWidth(line.TextWidth(title) + 4 * gProgram.twipsPerPixelX);
    line.Cls();
    repDrawText(line, 0, 0, title, QString(), 0, repAlignLeft);
    line.ZOrder(0);
}

void edFitGroupFrame(ui::Frame& frame)
{
    frame.setTop(groupFrameTop);
    frame.setHeight(groupFrameHeight);
}

// Takes several states from the panel's labels and not from the element, so it is right only once
// the panel is loaded. In a multi-selection the font, text colour, alignment and border items are
// enabled whatever the labels say, as their handlers then work on the selected elements.
void edUpdateElementMenus()
{
    DesignerForm* designer = loadedDesignerForm();
    if (!designer || gDesignerState.propFormIndex < 0)
        return;
    const bool several = multiSelectionShown(*designer);
    const int16_t kind = gDesignerState.propElementType;
    const FormDef& form = formAt(gDesignerState.propFormIndex);
    const ElementDef* element = kind == -1
        ? nullptr
        : designerElement(gDesignerState.propFormIndex, gDesignerState.propElementIndex);
    const ui::Label* colourLabel = panelControl<ui::Label>(*designer, QStringLiteral("ColLab"));
    // When the caption equals this text, or the label is missing, menu item 0 is enabled only for
    // a multi-selection.
    const bool foreColour = colourLabel && colourLabel->Caption() != txGetText(170, 1);

    setMenuEnabled(designer->mnuEpFont, labelEnabled(*designer, "FontLab") || several);
    setMenuEnabled(menuItem(designer->mnuEpMisc, 1), kind != ElRelationGrid);
    setMenuEnabled(menuItem(designer->mnuEpMisc, 0), (foreColour && kind != ElRelationGrid) || several);
    setMenuEnabled(designer->mnuEpTextA, labelEnabled(*designer, "AlignLab") || several);
    setMenuEnabled(designer->mnuEpBorder, labelEnabled(*designer, "BorderLab") || several);
    setMenuEnabled(menuItem(designer->mnuAddLabel, 1), kind != -1 && !several && kind != ElLabel);
    setMenuEnabled(designer->mnuEpSheetP, true);
    if (designer->mnuMR)
        designer->mnuMR->setVisible(kind == ElRelationGrid);

    // The elements of a multi-selection may differ, so no item is checked for them.
    if (several)
        checkOneOfThree(designer->mnuEpTextA2, -1);
    else if (element)
        checkOneOfThree(designer->mnuEpTextA2, element->TextAlign);
    if (several)
        checkOneOfThree(designer->mnuEpBorder2, -1);
    else
        checkOneOfThree(designer->mnuEpBorder2, element ? element->Border : form.Border);

    // Item 0 stands for SheetId 0 and the later items for the form's sheets by position: item 2 is
    // checked when the element's SheetId equals Sheets[1].Id. An element refers to its sheet by
    // Id, so the position must not be compared.
    setMenuChecked(menuItem(designer->mnuEpSheet, 0), element && element->SheetId == 0);
    for (int16_t i = 1; i <= formPartCount(form); ++i)
        setMenuChecked(menuItem(designer->mnuEpSheet, i), element && element->SheetId == form.Sheets[size_t(i - 1)].Id);
}

// Text and colour come from the tag alone, so the tag has to be set before the call.
void edShowScaleButton(int16_t i)
{
    DesignerForm* designer = loadedDesignerForm();
    ui::Label* button = designer ? panelControl<ui::Label>(*designer, QStringLiteral("ScButt(%1)").arg(i)) : nullptr;
    if (!button)
        return;
    const bool fixed = mathSafeVal(button->Tag(), true) == 1;
    button->setCaption(txGetText(182, fixed ? 1 : 0));
    button->setForeColor(fixed ? 0x0000FF : 0);
}

// The common path of an edit. The loading test keeps events that the controls raise while the
// panel is being filled from storing half-loaded values.
void edPropertyChanged(const QString& what)
{
    if (gDesignerState.panelLoading)
        return;
    DesignerForm* designer = loadedDesignerForm();
    if (!designer)
        return;
    edStorePropertyPanel();
    const bool renamed = what == QLatin1String("name");
    if (gDesignerState.propElementType == -1) {
        // A changed form name needs no rebuild of the canvas, only the list node, the form
        // information and the title. Any other form edit ends here.
        if (!renamed) {
            frSet(designer, gCurFormIndex, true);
            return;
        }
        // The node follows the name box as the user types: the name may be stored only once it
        // is committed.
        const QString key = QStringLiteral("form") + QString::number(gCurFormIndex);
        if (QTreeWidgetItem* node = designer->FormsList->Node(key))
            node->setText(0, designer->NameTxt->Text());
    } else {
        // An element is set up again alone, without rebuilding the form; a renamed one goes on to
        // the title below.
        frSetEl(designer, gCurFormIndex, frGetElementObj(designer, gDesignerState.propElementIndex),
            gDesignerState.propElementIndex, true);
        if (!renamed)
            return;
    }
    designer->frSetFormInfo();
    edDrawPanelTitle();
}

// Unlike edPropertyChanged it does not test panelLoading, so it must not be called during a panel
// load, and it rebuilds the form even when the panel shows an element.
void edApplyFormChanges()
{
    DesignerForm* designer = loadedDesignerForm();
    if (!designer)
        return;
    edStorePropertyPanel();
    frSet(designer, gCurFormIndex, true);
    designer->frSetFormInfo();
}

} // namespace korva
