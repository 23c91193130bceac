// Adding elements of the seven kinds to the area shown, the designer's own clipboard, deleting,
// the drawing order, aligning a multi-selection, the change command and the chart buttons.
#include "reportdesigner/AreaForm.h"

#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "dialogs/CodeForm.h"
#include "dialogs/FieldPicker.h"
#include "dialogs/FormulaEditLaunch.h"
#include "dialogs/ListPicker.h"
#include "dialogs/PicturePicker.h"
#include "dialogs/SmallServices.h"
#include "dialogs/TextFormulaEdit.h"
#include "dialogs/WizardLaunch.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"
#include "records/SelectFieldForm.h"
#include "report/DesignMarks.h"
#include "report/ElementCaption.h"
#include "report/ReportChartLook.h"
#include "report/ReportChartSettings.h"
#include "report/ReportElements.h"
#include "report/ReportState.h"
#include "report/TableFieldStyle.h"
#include "reportdesigner/ElementArrange.h"
#include "reportdesigner/ReportDesignerState.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/ValueType.h"
#include "wizard/WizardState.h"

#include <algorithm>

namespace korva {

namespace {

constexpr int16_t newChartWizardPage = 12;
constexpr int16_t opsSpecialValueCount = 15;
constexpr int16_t opsFigureKindCount = 5;
// Where a paste puts its copies: right of and below the copied elements (before grid rounding).
constexpr double opsPasteOffset = 300;
// A new chart's size.
constexpr int32_t newChartWidth = 6000, newChartHeight = 4000;
const QString opsListIcon = QStringLiteral("dbnext");

// The element kind each button of the first add bar adds (1-based; the separator reads 0).
constexpr int16_t addBarKinds[] = { 0, RepFieldValue, RepFormula, RepSpecialValue, RepChart, RepStaticText,
    RepStaticText, RepStaticImage, RepFigure };
// The special-value class of each button of the second add bar.
const char* const specialClassKeys[] = { "", "d", "n", "u", "t" };
// The ElOpBar key each item of the Edit menu presses (items 2 to 5).
const char* const editMenuKeys[] = { "", "", "cut", "copy", "paste", "delete" };

// The answer is read from the list form's Cancel button, so it must be asked right after the
// picker closes, before the form is used again.
bool opsListPickerCancelled()
{
    return gSelectFieldForm().CancelButt->Tag() == u"1";
}

void opsExclaim(const QString& message)
{
    suMsgBox(message, MsgBoxOkOnly | MsgBoxExclamation);
}

// The name a chart series shows: the record type's field the chart's value i takes, or the
// word for a series without one.
QString designerSeriesName(int32_t formId, const QString& chartParams, int i)
{
    const int32_t field = repElementNumber(ParGet(chartParams, QStringLiteral("chart_val%1").arg(i)));
    // This test also guards the lookup below, which needs a record type and a field that exist.
    if (!neFormHasElement(formId, field))
        return txGetText(1875, 3);
    return frGetElement(field, formAt(frFormIndex(formId))).Name;
}

// The chart control's settings of a new chart: its defaults with the chart's type, orientation,
// series names and legend.
QString designerNewChartLook(int32_t formId, const QString& chartParams)
{
    QString look = repChartDefaultSettings();
    ParSet(look, QStringLiteral("type"), ParGet(chartParams, QStringLiteral("chart_type")));
    ParSet(look, QStringLiteral("bar_orient"), ParGet(chartParams, QStringLiteral("chart_bar_orient")));
    // A chart has up to four series, numbered 0 to 3, and each gets a text even when it has no
    // field.
    for (int i = 0; i <= 3; ++i)
        ParSet(look, QStringLiteral("ser%1_text").arg(i), designerSeriesName(formId, chartParams, i));
    if (ParGet(look, QStringLiteral("type")) == u"pie") {
        ParSet(look, QStringLiteral("leg_custom"), QStringLiteral("DataName, ValYPercS"));
        ParSet(look, QStringLiteral("leg"), QStringLiteral("0"));
        ParSet(look, QStringLiteral("labd"), QStringLiteral("1"));
        ParSet(look, QStringLiteral("internalback"), QStringLiteral("0"));
    } else {
        ParSet(look, QStringLiteral("leg_custom"), QStringLiteral("SerName"));
    }
    // The conversion comes last, after all keys have been set.
    return ParToLegacy(look);
}

} // namespace

// Bar 1 adds special values of one class; any other bar adds the kinds in addBarKinds. Buttons
// count from 1, and the range checks also keep the table indexes valid.
void AreaForm::AddElBar_ButtonClick(int16_t bar, int16_t button)
{
    if (bar == 1) {
        if (button >= 1 && button <= 4)
            AddElement(RepSpecialValue, QString::fromLatin1(specialClassKeys[button]));
        return;
    }
    if (button < 1 || button > 8)
        return;
    // Button 4 is the chart, which is refused in an area marked "onlyform".
    if (button == 4 && ParGet(CurArea.Options, QStringLiteral("onlyform")) == u"1") {
        opsExclaim(txGetText(1653, 7));
        return;
    }
    AddElement(addBarKinds[button], QString());
}

// Works in three steps: the user is asked for the content, an entry behind the elements in use is
// filled, and only at the end is the element count raised. Any return before that last step leaves
// the area's elements as they were, so new checks belong ahead of it.
void AreaForm::AddElement(int16_t kind, const QString& classLetter)
{
    if (CurArea.ElementCount >= reportElementLimit) {
        opsExclaim(glFillPlaceholder(txGetText(540, 0), reportElementLimit));
        return;
    }
    // Ask first: a cancel or an empty answer leaves the area as it was.
    QString value;
    QString textFormula;
    int16_t source = 0;
    switch (kind) {
    case RepStaticText:
        value = suInputBox(txGetText(499, 5), QStringLiteral("Hello"));
        if (gProgram.dialogCancelled == u"1" || value.isEmpty())
            return;
        break;
    case RepFieldValue:
        // In an "onlyform" area the field comes straight from the area's record type and the
        // source stays 0. Elsewhere the user chooses between two sources: answer 0 becomes source
        // 1, a picked record, and answer 1 becomes source 2, a text formula with a record type.
        // Those fields are chosen later, in ChangeRecSource.
        if (mathSafeVal(ParGet(CurArea.Options, QStringLiteral("onlyform")), false) == 1) {
            const int32_t field = suPickField(CurArea.FormId, 0, QString(), QString(), QString(), -1);
            if (field <= 0 || opsListPickerCancelled())
                return;
            value = QString::number(field);
        } else {
            const int16_t choice
                = suAskTwoChoices(txGetText(1503, 1), txGetText(1501, 2), txGetText(1501, 3));
            if (choice < 0)
                return;
            source = int16_t(choice + 1);
        }
        break;
    case RepFormula:
        value = suEditFormula(QString(), 1, frFormIndex(CurArea.FormId), -1);
        if (gCodeForm().CancelButt->Tag() == u"1" || value.isEmpty())
            return; // cancelled, or the editor was refused
        break;
    case RepSpecialValue: {
        const SpecialValueChoice choice = PickSpecialValue(0, classLetter);
        if (choice.cancelled)
            return;
        value = QString::number(choice.number);
        if (classLetter == u"t") {
            // The flag is shared by the whole program, so a "1" left by an earlier dialog would
            // look like a cancel of this one.
            gProgram.dialogCancelled.clear();
            textFormula = suEditTextFormula(QString(), CurArea.FormId, QString());
            if (gProgram.dialogCancelled == u"1")
                return;
        }
        break;
    }
    case RepStaticImage:
        value = suPickPicture(QString());
        if (value.isEmpty())
            return;
        break;
    case RepFigure: {
        QStringList keys, captions, icons;
        int32_t count = 0;
        suSizeListArrays(keys, captions, icons, opsFigureKindCount, false);
        // The number at the end of each key is the figure's number, which suKeyNumber reads back
        // from the chosen key.
        for (int16_t i = 0; i < opsFigureKindCount; ++i)
            suAddListItem(keys, captions, icons, count, QStringLiteral("ffff%1").arg(i), txGetText(1655, i),
                opsListIcon);
        const QString key = suPickFromList(captions, keys, icons, int16_t(count), false,
            QStringLiteral("ffff0"), txGetText(1656, 0), QString());
        if (opsListPickerCancelled())
            return;
        value = QString::number(suKeyNumber(key));
        break;
    }
    case RepChart: {
        // The wizard learns the record type through the shared state and leaves its result in
        // chartWizardSettings, which the second switch below reads.
        gWizardState.chartWizardRecordType = QString::number(CurArea.FormId);
        QString params, tag;
        if (!suOpenWizardPage(newChartWizardPage, params, tag))
            return;
        break;
    }
    default:
        return;
    }

    // The new element becomes the only selection, so the multi-selection marker goes.
    if (MultiSelLab)
        MultiSelLab->hide();
    // The count is also the index of the first free entry. The entry is set up there but stays
    // outside the area until the count is raised.
    const int32_t n = CurArea.ElementCount;
    if (!repAddElement(CurArea, n))
        return;
    ReportElement& element = CurArea.Elements[size_t(n)];
    element.Kind = kind;
    QString& props = element.Props;
    switch (kind) {
    case RepStaticText:
        ParSet(props, QStringLiteral("text"), value);
        break;
    case RepFieldValue:
        ParSet(props, QStringLiteral("field"), value);
        ParSet(props, QStringLiteral("rec_source"), QString::number(source));
        if (source > 0 && !ChangeRecSource(props, false))
            return; // the count was not raised: the element is not part of the area
        // The field belongs to the record type the value comes from.
        repApplyTableFieldStyle(element, repElementSourceForm(element, CurArea.FormId));
        break;
    case RepFormula:
        element.Extra = value;
        break;
    case RepSpecialValue:
        ParSet(props, QStringLiteral("spec"), value);
        // Special value 0 has a name box on the content page, so it starts with a name instead of
        // a blank.
        if (mathSafeVal(value, false) == 0)
            ParSet(props, QStringLiteral("specname"), QStringLiteral("Variable Text"));
        // The formula is empty unless the class letter was "t", the only case that asks for one.
        ParSet(props, QStringLiteral("specvar"), textFormula);
        break;
    case RepStaticImage:
        ParSet(props, QStringLiteral("static_image"), value);
        break;
    case RepFigure:
        ParSet(props, QStringLiteral("fig_i"), value);
        ParSet(props, QStringLiteral("fig_vertex"), QStringLiteral("5"));
        ParSet(props, QStringLiteral("fig_star"), QStringLiteral("4"));
        ParSet(props, QStringLiteral("linew"), QStringLiteral("1"));
        ParSet(props, QStringLiteral("bordercol"), QStringLiteral("0"));
        // The sum is 16724530, a colour whose bytes are 50, 50 and 255 from the lowest up.
        ParSet(props, QStringLiteral("bkcol"), QString::number(50 + 256 * 50 + 65536 * 255));
        break;
    case RepChart: {
        const QString chart = gWizardState.chartWizardSettings;
        // The chart's look goes into Extra while the wizard's settings become properties. They are
        // copied key by key, so properties the element already has under other keys are kept.
        element.Extra = designerNewChartLook(CurArea.FormId, chart);
        QStringList keys, values;
        int32_t count = 0;
        ParSplit(chart, keys, values, count);
        for (int32_t i = 0; i < count; ++i)
            ParSet(props, keys[i], values[i]);
        element.Width = newChartWidth;
        element.Height = newChartHeight;
        break;
    }
    default:
        break;
    }

    // In the middle of the part of the canvas in view, kept inside the area and the canvas.
    double canvasWidth = 0, canvasHeight = 0, scrolledX = 0, scrolledY = 0;
    if (ViewPic) {
        canvasWidth = ViewPic->Width();
        canvasHeight = ViewPic->Height();
        // A canvas scrolled right or down has a negative position; its distance from 0 is the part
        // scrolled out of view.
        scrolledX = ViewPic->Left() < 0 ? -ViewPic->Left() : 0;
        scrolledY = ViewPic->Top() < 0 ? -ViewPic->Top() : 0;
    }
    const double w = element.Width, h = element.Height;
    element.Top = int32_t(roundHalfEven(glClamp((scrolledY + canvasHeight - h) / 2, 0, CurArea.Height - h)));
    // On a canvas 12000 wide scrolled by 2000, an element 6000 wide gets (2000 + 12000 - 6000) / 2
    // = 4000, which lies within the limits 0 and 6000.
    element.Left = int32_t(roundHalfEven(glClamp((scrolledX + canvasWidth - w) / 2, 0, canvasWidth - w)));

    SelIndex = int16_t(n);
    // Raising the count is what makes the element part of the area, so it has to happen before the
    // refresh.
    CurArea.ElementCount = int16_t(n + 1);
    RefreshView(0);
}

// The first character of each language text is the class of the value and the rest is its caption.
// An empty class letter offers every value. When just one fits, it is returned without asking and
// never counts as cancelled.
AreaForm::SpecialValueChoice AreaForm::PickSpecialValue(int16_t current, const QString& classLetter)
{
    QStringList keys, captions, icons;
    int32_t count = 0;
    suSizeListArrays(keys, captions, icons, opsSpecialValueCount, false);
    int32_t only = 0;
    for (int16_t n = 0; n < opsSpecialValueCount; ++n) {
        const QString text = txGetText(1505, n);
        if (!classLetter.isEmpty() && text.left(1) != classLetter)
            continue;
        // The key carries the value's own number, not its place in the list, so a filtered list
        // still gives back the right one.
        suAddListItem(
            keys, captions, icons, count, QStringLiteral("ffff%1").arg(n), text.mid(1), opsListIcon);
        only = n;
    }
    if (count == 1)
        return { only, false };
    const QString key = suPickFromList(captions, keys, icons, int16_t(count), false,
        QStringLiteral("ffff%1").arg(current), txGetText(499, 4), QString());
    return { suKeyNumber(key), opsListPickerCancelled() };
}

// Returns copies, in list order, which stay valid while the area is reordered or its elements are
// deleted. With nothing selected the result is empty.
std::vector<ReportElement> AreaForm::GetSelectedElements()
{
    std::vector<ReportElement> selected;
    if (!panelMultiSelected()) {
        if (const ReportElement* element = panelElement())
            selected.push_back(*element);
        return selected;
    }
    // The selection flags have a fixed size, so the loop is limited by that as well as by the
    // elements in use.
    const int32_t count = std::min<int32_t>(repElementsInUse(CurArea), areaSelectedSize);
    for (int32_t i = 0; i < count; ++i)
        if (gReportDesignerState.areaSelected[size_t(i)] == -1)
            selected.push_back(CurArea.Elements[size_t(i)]);
    return selected;
}

void AreaForm::CopyElements()
{
    // Copying with nothing selected empties the clipboard, and UpdatePasteState then turns paste
    // off. The record type is kept so that a paste can refuse formulas and charts from another
    // type.
    ClipElements = GetSelectedElements();
    ClipCount = int16_t(ClipElements.size());
    ClipRecordType = CurArea.FormId;
    UpdatePasteState();
}

void AreaForm::CutElements()
{
    // The copy must come first, because deleting clears the selection it reads.
    CopyElements();
    DeleteElements();
}

void AreaForm::PasteElements()
{
    // The offset is snapped to the grid before it is added.
    const PasteOutcome outcome
        = pasteElementCopies(CurArea, ClipElements, ClipRecordType, CurSlot, Snapped(opsPasteOffset));
    RefreshView(0);
    std::vector<ReportElement> pasted;
    // The copies are read back from the area, so the selection uses their new ids and not those of
    // the clipboard.
    for (const int32_t index : outcome.pasted)
        pasted.push_back(CurArea.Elements[size_t(index)]);
    SelectElements(int16_t(pasted.size()), pasted);
    if (outcome.skipped > 0)
        opsExclaim(glFillPlaceholder(txGetText(1653, 5), outcome.skipped));
}

void AreaForm::DeleteElements()
{
    // Acts on SelIndex alone and clears it afterwards, so the loop below has to set it again for
    // each element.
    const auto deleteSelected = [this] {
        repDeleteElement(CurArea, SelIndex);
        SelIndex = -1;
        RefreshView(0);
    };
    if (panelMultiSelected()) {
        MultiSelLab->hide();
        // From the highest index down: a deletion moves only the elements after it.
        for (int32_t i = std::min<int32_t>(repElementsInUse(CurArea), areaSelectedSize) - 1; i >= 0; --i) {
            if (gReportDesignerState.areaSelected[size_t(i)] != -1)
                continue;
            SelIndex = int16_t(i);
            deleteSelected();
        }
        // The flags guide the loop, so they are cleared only after it has ended.
        ClearMultiSelection();
    } else if (!panelElement()) {
        opsExclaim(QStringLiteral("No one element Selected"));
    } else {
        deleteSelected();
    }
}

// Must run after each change of ClipCount. Menu item 4 is the one editMenuKeys maps to "paste".
void AreaForm::UpdatePasteState()
{
    if (ElOpBar)
        ElOpBar->setButtonEnabled(QStringLiteral("paste"), ClipCount > 0);
    if (mnuEdit2)
        if (ui::Menu* paste = (*mnuEdit2)(4))
            paste->setEnabled(ClipCount > 0);
}

void AreaForm::ElOpBar_ButtonClick(const QString& key)
{
    if (key == u"delete")
        DeleteElements();
    else if (key == u"cut")
        CutElements();
    else if (key == u"copy")
        CopyElements();
    else if (key == u"paste")
        PasteElements();
    else if (key == u"front")
        BringToFront();
    else if (key == u"back")
        SendToBack();
}

// Item 0 starts the change command and items 2 to 5 go the same way as the toolbar buttons; any
// other index does nothing.
void AreaForm::mnuEdit2_Click(int16_t index)
{
    if (index == 0)
        ChangeSelectedElement();
    else if (index >= 2 && index <= 5)
        ElOpBar_ButtonClick(QString::fromLatin1(editMenuKeys[index]));
}

namespace {

// Ids are used instead of indexes because each move in the drawing order shifts the indexes of
// other elements.
std::vector<int32_t> opsElementIds(const std::vector<ReportElement>& elements)
{
    std::vector<int32_t> ids;
    for (const ReportElement& element : elements)
        ids.push_back(element.Id);
    return ids;
}

} // namespace

void AreaForm::BringToFront()
{
    const std::vector<ReportElement> selected = GetSelectedElements();
    bringElementsToFront(CurArea, opsElementIds(selected));
    // The selection is kept by position, so after the reordering it is made again from the copies
    // taken before.
    SelectElements(int16_t(selected.size()), selected);
    DrawArea();
}

void AreaForm::SendToBack()
{
    const std::vector<ReportElement> selected = GetSelectedElements();
    // The ids come in list order and each goes to the very start, so the last selected element
    // ends up furthest back.
    sendElementsToBack(CurArea, opsElementIds(selected));
    SelectElements(int16_t(selected.size()), selected);
    DrawArea();
}

void AreaForm::AlignButt2_Click(int16_t index)
{
    if (!MultiSelLab || !AlignButt2 || !(*AlignButt2)(index))
        return;
    const SelectionFrame frame { MultiSelLab->Left(), MultiSelLab->Top(), MultiSelLab->Width(),
        MultiSelLab->Height() };
    // The frame is taken from the marker as it stands on the canvas, so its top lacks the view
    // offset; passing VIEW_DY lets the function turn it back into area positions.
    alignFlaggedElements(CurArea, gReportDesignerState.areaSelected.data(), areaSelectedSize, frame,
        (*AlignButt2)(index)->Tag(), gProgram.twipsPerPixelX, gProgram.twipsPerPixelY, gReportState.VIEW_DY);
    DrawArea();
}

// Runs the main edit action of the element's kind by calling the handler its button uses, so both
// ways behave alike.
void AreaForm::ChangeSelectedElement()
{
    const ReportElement* element = panelElement();
    if (!element)
        return;
    switch (element->Kind) {
    case RepStaticText:
        if (EditText) {
            EditText->show();
            suSafeSetFocus(EditText);
        }
        // The Edit menu is turned off as the in-place editor opens.
        if (mnuEdit)
            mnuEdit->setEnabled(false);
        break;
    case RepFieldValue:
        // Tag "3" leads to the table settings; any other field element gets the field chooser.
        if (MRConfig->Tag() == u"3")
            MRConfig_Click();
        else
            taFieldButt_Click();
        break;
    case RepFormula:
        taMathButt_Click();
        break;
    case RepSpecialValue:
        // The list index is the special value's number, so the answer can be set directly, and
        // taSpecCombo_Click is the place that stores it.
        taSpecCombo->setListIndex(PickSpecialValue(int16_t(taSpecCombo->ListIndex()), QString()).number);
        break;
    case RepStaticImage:
        StatIButt_Click();
        break;
    case RepFigure:
        taColBkPic_Click();
        break;
    case RepChart:
        ChartButt_Click(0);
        break;
    default:
        break;
    }
}

// Index 0 edits the chart's look, kept in Extra; any other index opens the wizard page for the
// chart's data, kept in Props.
void AreaForm::ChartButt_Click(int16_t index)
{
    ReportElement* element = panelElement();
    if (!element)
        return;
    if (index == 0) {
        // The editor works on a copy, so the element changes only when the edit is accepted.
        QString look = element->Extra;
        if (repEditChartLook(look))
            element->Extra = look;
    } else {
        // The whole property text is handed over through the shared state and taken back from it
        // afterwards, so it must be set before the page opens.
        gWizardState.chartWizardSettings = element->Props;
        gWizardState.chartWizardRecordType = QString::number(CurArea.FormId);
        QString params, tag;
        suOpenWizardPage(wizardChartPage, params, tag);
        element = panelElement(); // the page is modal, but look the element up again all the same
        if (!element)
            return;
        element->Props = gWizardState.chartWizardSettings;
        // The series names in the look come from the chart's fields, so they are worked out again
        // after the fields may have changed.
        for (int i = 0; i <= 3; ++i) {
            ParSet(element->Extra, QStringLiteral("ser%1_text").arg(i),
                designerSeriesName(CurArea.FormId, element->Props, i));
            element->Extra = ParToLegacy(element->Extra);
        }
    }
    DrawArea();
}

} // namespace korva
