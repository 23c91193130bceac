// The content page of the element property panel: what the current element prints (its text,
// field and record source, formula, special value, picture, figure or chart), and where a field
// element's record comes from (ChangeRecSource).
#include "reportdesigner/AreaForm.h"

#include "base/FontText.h"
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "common/ParamString.h"
#include "dialogs/EditorLaunch.h"
#include "dialogs/FieldPicker.h"
#include "dialogs/Fonts.h"
#include "dialogs/FormPick.h"
#include "dialogs/FormulaEditLaunch.h"
#include "dialogs/OptionsDialogLaunch.h"
#include "dialogs/PicturePicker.h"
#include "dialogs/RecordPicker.h"
#include "dialogs/TextFormulaEdit.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextBox.h"
#include "report/DesignMarks.h"
#include "report/ElementCaption.h"
#include "report/ReportState.h"
#include "report/TableFieldStyle.h"
#include "store/Database.h"
#include "store/FieldKinds.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/RecordData.h"
#include "store/RecordElement.h"
#include "store/RecordLookup.h"
#include "store/TypedValues.h"
#include "store/ValueType.h"

#include <QScopedValueRollback>

namespace korva {

namespace {

// The special values that take settings on the page.
constexpr int32_t contentSpecAskedText = 0, contentSpecNamed = 8, contentSpecTextFormula = 14;
// These are values of the element's "fig_i" key, which is also the list index of taFigCombo. Only
// the figures named here bring up extra controls on the page.
constexpr int16_t contentFigurePolygon = 3, contentFigureStar = 4, contentFigureLine = 2;

int32_t contentNumber(const QString& props, const char* key)
{
    return ParGetNum(props, QString::fromLatin1(key));
}

// Stores a key of the current element only (the page never writes a multi-selection).
void setContentProp(AreaForm& form, const char* key, const QString& value)
{
    // With no current element nothing is stored, which is why handlers such as taSpecText_Change
    // test only ElAutoSet before calling this.
    if (ReportElement* element = form.panelElement())
        ParSet(element->Props, QString::fromLatin1(key), value);
}

// Opens the field chooser over the record type with the current field preselected; the id it
// answers (the current one when cancelled).
int32_t pickContentField(int32_t formId, const QString& props)
{
    return suPickField(formId, contentNumber(props, "field"), QString(), QString(), QString(), -1);
}

} // namespace

// Runs in two passes: first the visibility of the controls by kind, special value and figure, then
// their values. It dereferences panelElement() unchecked, so there must be a current element. It
// does not set ElAutoSet itself, so the caller has to hold that flag, or the change handlers of
// the controls filled here would take the loaded values for user edits.
void AreaForm::LoadContentPage(int16_t contentClass)
{
    const ReportElement& element = *panelElement();
    const QString& props = element.Props;
    const int16_t kind = element.Kind;
    const int32_t spec = contentNumber(props, "spec");
    const int32_t figure = contentNumber(props, "fig_i");
    const bool isSpecial = kind == RepSpecialValue;
    const bool isFigure = kind == RepFigure;

    taLabel3->setCaption(txGetText(1500, kind));
    taTextText->setVisible(kind == RepStaticText);
    taFieldButt->setVisible(kind == RepFieldValue);
    taRecLab->setVisible(kind == RepFieldValue);
    taRecCombo->setVisible(kind == RepFieldValue);
    // Content class 3 brings up the table settings button, while class 0 is the one whose text
    // format can be edited below.
    MRConfig->setVisible(kind == RepFieldValue && contentClass == 3);
    taMathButt->setVisible(kind == RepFormula);
    taSpecCombo->setVisible(isSpecial);
    // Special value 0 shows both a name and a text box, 8 only the name, and 14 the text formula
    // with its button. The name and the formula share the label taLabel3b, whose caption is chosen
    // further down.
    const bool named = isSpecial && (spec == contentSpecAskedText || spec == contentSpecNamed);
    const bool formula = isSpecial && spec == contentSpecTextFormula;
    taLabel3b->setVisible(named || formula);
    taSpecName->setVisible(named);
    taLabel3a->setVisible(isSpecial && spec == contentSpecAskedText);
    taSpecText->setVisible(isSpecial && spec == contentSpecAskedText);
    taVarText->setVisible(formula);
    taVarButt->setVisible(formula);
    const bool isValue = kind == RepFieldValue || kind == RepFormula || isSpecial;
    taLabel3f->setVisible(isValue);
    // For other content classes the format label stays in view greyed out, while its text box and
    // button disappear.
    taLabel3f->setEnabled(contentClass == 0);
    taFormatText->setVisible(isValue && contentClass == 0);
    taFormatButt->setVisible(isValue && contentClass == 0);
    StatIButt->setVisible(kind == RepStaticImage);
    taFigCombo->setVisible(isFigure);
    taFigPic->setVisible(isFigure && (figure == contentFigurePolygon || figure == contentFigureStar));
    LinePic->setVisible(isFigure && figure == contentFigureLine);
    ChartPic->setVisible(kind == RepChart);

    // Only 0 to 2 are entries of the source list. Any other stored number, 3 or -1 for example,
    // shows as no selection instead of an invalid index.
    taRecCombo->setListIndex(
        contentNumber(props, "rec_source") >= 0 && contentNumber(props, "rec_source") <= 2
            ? int(contentNumber(props, "rec_source"))
            : -1);
    taFormatText->setText(ParGet(props, QStringLiteral("txtformat")));
    taLabel3b->setCaption(txGetText(1613,
        spec == contentSpecNamed             ? 2
            : spec == contentSpecTextFormula ? 4
                                             : 0));
    taLabel3a->setCaption(txGetText(1613, 1));
    taLabel3f->setCaption(txGetText(1613, 3));

    switch (kind) {
    case RepStaticText:
        taTextText->setText(ParGet(props, QStringLiteral("text")));
        if (EditText) {
            // The in-place editor of the change command, laid over the element as drawn.
            suApplyFont(suTextToFont(ParGet(props, QStringLiteral("font"))), EditText);
            // Element positions are measured in the area and the canvas is shifted by VIEW_DY, so
            // the offset is subtracted here. alignFlaggedElements adds it back when going the
            // other way.
            EditText->Move(element.Left, element.Top - gReportState.VIEW_DY, element.Width, element.Height);
            const int32_t back = contentNumber(props, "bkcol");
            // A negative colour shows as white in the editor.
            EditText->setBackColor(back < 0 ? 0xFFFFFF : back);
            EditText->setForeColor(contentNumber(props, "col"));
            EditText->setText(ParGet(props, QStringLiteral("text")));
            const int32_t align = contentNumber(props, "talign");
            // Only 1 and 2 are passed on as alignments; every other stored number falls back to 0.
            EditText->setAlignment(int16_t(align == 1 || align == 2 ? align : 0));
        }
        break;
    case RepFieldValue: {
        const int32_t formId = repElementSourceForm(element, CurArea.FormId);
        // The field is looked up in the record type the element takes its value from, which need
        // not be the area's own. The index is tested first because formAt needs a valid one; an
        // unknown record type or field leaves the button without a caption.
        const int16_t formIndex = frFormIndex(formId);
        const int32_t fieldId = contentNumber(props, "field");
        const bool known = formIndex >= 0 && neFormHasElement(formId, fieldId);
        taFieldButt->setCaption(known ? frGetElement(fieldId, formAt(formIndex)).Name : QString());
        break;
    }
    case RepFormula:
        taMathButt->setCaption(neFormulaText(element.Extra));
        break;
    case RepSpecialValue:
        // A stored number outside the list selects nothing, and the element keeps its number.
        taSpecCombo->setListIndex(spec >= 0 && spec < taSpecCombo->ListCount() ? int(spec) : -1);
        taSpecText->setText(ParGet(props, QStringLiteral("spectext")));
        taSpecName->setText(ParGet(props, QStringLiteral("specname")));
        taVarText->setText(ParGet(props, QStringLiteral("specvar")));
        break;
    case RepFigure: {
        taFigCombo->setListIndex(figure >= 0 && figure < taFigCombo->ListCount() ? int(figure) : -1);
        // Loading can change the element here: a stored count of 2 becomes 3, the fewest corners a
        // polygon can have. This has to come before the sliders are filled, so that VertexSlider
        // shows the corrected number.
        if (contentNumber(props, "fig_vertex") < 3)
            setContentProp(*this, "fig_vertex", QStringLiteral("3"));
        const ReportElement& stored = *panelElement();
        // Each row ties a slider to its key and to the FigLab index of the label showing its
        // number. FigSlider_Change uses the same pairs, so a change here must be made there too.
        const struct {
            ui::Slider* slider;
            const char* key;
            int16_t valueLabel;
        } sliders[] = { { RotSlider, "fig_rot", 1 }, { VertexSlider, "fig_vertex", 3 },
            { StarSlider, "fig_star", 5 } };
        for (const auto& s : sliders) {
            const int32_t value = contentNumber(stored.Props, s.key);
            s.slider->setValue(value);
            (*FigLab)(s.valueLabel)->setCaption(QString::number(value));
        }
        StarSlider->setVisible(figure == contentFigureStar);
        (*FigLab)(5)->setVisible(figure == contentFigureStar);
        (*FigLab)(4)->setEnabled(figure == contentFigureStar);
        // The position picks the caption directly, and LinePosButt_Click keeps it within 0 to 3.
        LinePosButt->setCaption(txGetText(1657, int16_t(contentNumber(props, "fig_line_pos"))));
        break;
    }
    default:
        break;
    }
}

// Each edit is stored at once, and the element is resized before the redraw so that the area is
// drawn with the new size.
void AreaForm::taTextText_Change()
{
    if (ElAutoSet || !panelElement())
        return;
    setContentProp(*this, "text", taTextText->Text());
    ApplyAutoSize(SelIndex);
    DrawArea();
}

// Choosing the field of a field element, over its source record type.
void AreaForm::taFieldButt_Click()
{
    if (ElAutoSet || !panelElement())
        return;
    const int32_t formId = repElementSourceForm(*panelElement(), CurArea.FormId);
    setContentProp(*this, "field", QString::number(pickContentField(formId, panelElement()->Props)));
    // The class is asked for after the new field is stored, since it is worked out from the
    // element as it stands in the area. For class 1 the element's font is replaced by the
    // program's default font.
    if (repElementContentClass(CurArea, SelIndex) == 1)
        setContentProp(*this, "font", suFontToText(suTextToFont(gProgram.defaultFont)));
    repApplyTableFieldStyle(*panelElement(), formId);
    ApplyAutoSize(SelIndex);
    DrawArea();
    ShowElProps();
}

// The new source is stored before ChangeRecSource runs, because that method reads its choice from
// the properties. If it answers false, the previous source goes back into both the element and the
// list.
void AreaForm::taRecCombo_Click()
{
    if (ElAutoSet || !panelElement())
        return;
    const int32_t previous = contentNumber(panelElement()->Props, "rec_source");
    setContentProp(*this, "rec_source", QString::number(taRecCombo->ListIndex()));
    if (ChangeRecSource(panelElement()->Props, true))
        return;
    setContentProp(*this, "rec_source", QString::number(previous));
    // Setting the list index may run this handler again. The flag makes that call return at once,
    // and the rollback gives the flag its earlier value when the method ends.
    QScopedValueRollback loading(ElAutoSet, true);
    taRecCombo->setListIndex(previous >= 0 && previous <= 2 ? int(previous) : -1);
}

// Asks for whatever the stored "rec_source" needs: a record for 1, a text formula and then a
// record type for 2, nothing for 0. A false answer means that the caller must give up the change.
// With fromDesigner set, props must belong to the current element, because the field is then
// chosen by taFieldButt_Click; AddElement passes false, as its element is not yet counted in the
// area.
bool AreaForm::ChangeRecSource(QString& props, bool fromDesigner)
{
    const int32_t source = contentNumber(props, "rec_source");
    int32_t formId = 0;
    if (source == 1) {
        int32_t recordId = contentNumber(props, "rec_source_id");
        int32_t formFilter = 0, folder = 0;
        QString list;
        recordId = suPickRecord(
            recordId, gDatabase.curRecord, formFilter, QString(), folder, false, false, QString(), list)
                       .toInt();
        ParSet(props, QStringLiteral("rec_source_id"), QString::number(recordId));
        // A record that was not chosen, is not visible or cannot be loaded ends the change.
        if (recordId <= 0 || !neRecordVisible(recordId))
            return false;
        RecordData record;
        if (!neLoadQeRec(recordId, record, false, false))
            return false;
        // The record type comes from the loaded record itself, so the fields offered next are
        // those of the chosen record.
        formId = record.FormId;
        ParSet(props, QStringLiteral("rec_source_form"), QString::number(formId));
    } else if (source == 2) {
        const QString formula
            = suInputTextFormula(ParGet(props, QStringLiteral("rec_source_var")), QString());
        ParSet(props, QStringLiteral("rec_source_var"), formula);
        // An empty formula ends the change before the record type is asked for.
        if (formula.isEmpty())
            return false;
        formId = suPickForm(contentNumber(props, "rec_source_form"), QString(), QString());
        if (!neFormExists(formId))
            return false;
        ParSet(props, QStringLiteral("rec_source_form"), QString::number(formId));
    }
    if (fromDesigner) {
        // The handler chooses the field over the new source, applies its style and redraws, so
        // nothing is left to do here and the answer is true.
        taFieldButt_Click();
        return true;
    }
    if (source <= 0)
        return true;
    // For an element still being added only the field is stored, since AddElement applies the
    // style itself. Without a valid field the answer is false and the element is dropped.
    const int32_t field = pickContentField(formId, props);
    ParSet(props, QStringLiteral("field"), QString::number(field));
    return field > 0;
}

void AreaForm::MRConfig_Click()
{
    ReportElement* element = panelElement();
    if (!element)
        return;
    // The dialog's answer replaces the whole property text, not a single key.
    element->Props = suEditTableViewSettings(element->Props, true, false, true, false, -1);
    ApplyAutoSize(SelIndex);
    DrawArea();
    ShowElProps();
}

void AreaForm::taMathButt_Click()
{
    ReportElement* element = panelElement();
    if (!element)
        return;
    // A formula is kept in the element's Extra, not among its properties. The editor takes the
    // index of the record type, hence the conversion from the id.
    element->Extra = suEditFormula(element->Extra, 1, frFormIndex(CurArea.FormId), -1);
    ShowElProps();
    DrawArea();
}

void AreaForm::taFormatText_Change()
{
    if (ElAutoSet || !panelElement())
        return;
    setContentProp(*this, "txtformat", taFormatText->Text());
    DrawArea();
}

void AreaForm::taFormatButt_Click()
{
    const ReportElement* element = panelElement();
    if (!element)
        return;
    // Special values keep format kind 1 and formulas use 2. A field's kind is looked up from the
    // field in its source record type.
    int16_t formatKind = 1;
    if (element->Kind == RepFieldValue)
        formatKind = int16_t(glFieldFormatKind(
            repElementSourceForm(*element, CurArea.FormId), contentNumber(element->Props, "field")));
    else if (element->Kind == RepFormula)
        formatKind = 2;
    // Nothing is stored here directly: the new text goes into the box, and taFormatText_Change
    // writes it to the element and redraws.
    taFormatText->setText(suEditFieldFormat(taFormatText->Text(), formatKind));
}

// The special value's handlers keep to the loading flag too: the values the loading puts into
// them are the element's own, and a stored number the list does not hold must not be replaced
// by the list's "none".
void AreaForm::taSpecCombo_Click()
{
    if (ElAutoSet || !panelElement())
        return;
    setContentProp(*this, "spec", QString::number(taSpecCombo->ListIndex()));
    // The special value decides which name, text and formula controls are visible, so the
    // properties are shown afresh.
    ShowElProps();
    DrawArea();
}

void AreaForm::taSpecText_Change()
{
    if (!ElAutoSet)
        setContentProp(*this, "spectext", taSpecText->Text());
}

void AreaForm::taSpecName_Change()
{
    if (ElAutoSet || !panelElement())
        return;
    setContentProp(*this, "specname", taSpecName->Text());
    DrawArea();
}

void AreaForm::taVarText_Change()
{
    if (!ElAutoSet)
        setContentProp(*this, "specvar", taVarText->Text());
}

void AreaForm::taVarButt_Click()
{
    // The formula editor gets the record type named in the options of the current report style, or
    // -1 when CurStyle points to no style. The result reaches the element through
    // taVarText_Change.
    int32_t formId = -1;
    if (CurStyle >= 0 && size_t(CurStyle) < gDatabase.reportStyles.size())
        formId = ParGetNum(gDatabase.reportStyles[size_t(CurStyle)].Options, QStringLiteral("formid"));
    taVarText->setText(suEditTextFormula(taVarText->Text(), formId, QString()));
}

void AreaForm::StatIButt_Click()
{
    const ReportElement* element = panelElement();
    if (!element)
        return;
    setContentProp(
        *this, "static_image", suPickPicture(ParGet(element->Props, QStringLiteral("static_image"))));
    DrawArea();
}

void AreaForm::taFigCombo_Click()
{
    if (ElAutoSet || !panelElement())
        return;
    setContentProp(*this, "fig_i", QString::number(taFigCombo->ListIndex()));
    ShowElProps();
    DrawArea();
}

// Serves all three figure sliders and tells them apart by pointer; a slider that is neither
// RotSlider nor VertexSlider counts as the star slider.
void AreaForm::FigSlider_Change(ui::Slider* slider)
{
    if (ElAutoSet || !panelElement())
        return;
    const char* key = slider == RotSlider ? "fig_rot" : slider == VertexSlider ? "fig_vertex" : "fig_star";
    const int16_t valueLabel = slider == RotSlider ? 1 : slider == VertexSlider ? 3 : 5;
    // The value is read once before the properties are shown again, so the stored number and the
    // label agree.
    const int value = slider->Value();
    setContentProp(*this, key, QString::number(value));
    ShowElProps();
    DrawArea();
    (*FigLab)(valueLabel)->setCaption(QString::number(value));
}

void AreaForm::LinePosButt_Click()
{
    const ReportElement* element = panelElement();
    if (!element)
        return;
    // Each click moves one position on and wraps round: 0, 1, 2, 3, then 3 + 1 = 4 becomes 0
    // again.
    int32_t position = contentNumber(element->Props, "fig_line_pos") + 1;
    if (position > 3)
        position = 0;
    setContentProp(*this, "fig_line_pos", QString::number(position));
    ShowElProps();
    DrawArea();
}

} // namespace korva
