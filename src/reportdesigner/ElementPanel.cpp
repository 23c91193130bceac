// The element property panel: loading the current element into the pages, showing the page
// chosen in the page list, writing a property back, and the text, background and border pages.
#include "reportdesigner/AreaForm.h"

#include "base/FontText.h"
#include "base/LanguageTexts.h"
#include "base/MeasureUnits.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/FontDialogs.h"
#include "dialogs/PicturePicker.h"
#include "options/ColourRulesPage.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"
#include "report/ElementCaption.h"
#include "reportdesigner/ReportDesignerState.h"
#include "tableview/IconList.h"
#include "tableview/TableStyleKeys.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace korva {

namespace {

// "No background": the system colour of a button face.
const QString panelNoBackground = QStringLiteral("-2147483633");

// Reads a number from the property text under a fixed key. The key literal is converted as
// Latin-1; keys built with a side number at run time go to ParGetNum directly.
int32_t panelNumber(const QString& props, const char* key)
{
    return ParGetNum(props, QString::fromLatin1(key));
}

// The caption of an alignment switch: the fixed text, then the target's caption, "..." for a
// target the area does not hold, nothing when there is no link.
QString panelAlignCaption(const ReportArea& area, const QString& link, int16_t item)
{
    QString caption = txGetText(1615, item);
    if (link.isEmpty())
        return caption;
    // The link text is first reduced to an element number and then looked up, because that number
    // is not itself a position in Elements. A negative position never reaches repElementCaption.
    const int32_t target = repElementIndex(area, repElementNumber(link));
    return caption + u' '
        + (target >= 0 ? repElementCaption(target, area, QString()) : QStringLiteral("..."));
}

// A list index as stored, or none when the list has no such item.
int panelListIndex(const ui::ComboBox& list, int32_t stored)
{
    // Guards against a stored index the list cannot show: with four items, 0 to 3 pass, while 4 or
    // -1 become -1, which selects nothing.
    return stored >= 0 && stored < list.ListCount() ? int(stored) : -1;
}

} // namespace

bool AreaForm::panelMultiSelected() const
{
    // The visibility of MultiSelLab is itself the multi-selection state, so hiding or showing that
    // label changes where SetElProp writes and which frame ShowPropPage picks. A null label counts
    // as a single selection.
    return MultiSelLab && MultiSelLab->Visible();
}

ReportElement* AreaForm::panelElement()
{
    // SelIndex must lie below both ElementCount and the real size of Elements, since the two are
    // kept separately. The result points into CurArea.Elements, so do not hold it across anything
    // that may add or remove elements.
    if (SelIndex < 0 || SelIndex >= CurArea.ElementCount || size_t(SelIndex) >= CurArea.Elements.size())
        return nullptr;
    return &CurArea.Elements[size_t(SelIndex)];
}

void AreaForm::ShowElProps()
{
    if (EditText)
        EditText->hide();
    if (mnuEdit)
        mnuEdit->setEnabled(true);
    // The first item gets the general caption now; it is replaced by the text for the element's
    // kind further down, so the general one stays only when there is no current element.
    ui::Menu* change = mnuEdit2 ? (*mnuEdit2)(0) : nullptr;
    if (change)
        change->setCaption(txGetText(1612, 0));

    const ReportElement* element = panelElement();
    const int16_t contentClass = element ? repElementContentClass(CurArea, SelIndex) : 0;
    if (element) {
        // Setting a control's value can raise the same event as a user's edit. While ElAutoSet is
        // true, SetElProp returns at once, so loading cannot write values back or start another
        // refresh. The old value returns at the end of this block, even if it was already true.
        QScopedValueRollback loading(ElAutoSet, true);
        const QString& props = element->Props;
        const int16_t kind = element->Kind;

        glDrawColorBox(*taColPic, panelNumber(props, "col"), false);
        glDrawColorBox(*taColBkPic, panelNumber(props, "bkcol"), false);
        glDrawColorBox(*taBorderPic, panelNumber(props, "bordercol"), false);
        // The button works for a positive colour only. Clearing stores panelNoBackground, which is
        // negative, so the reload after a clear turns the button off.
        taBkXButt->setEnabled(panelNumber(props, "bkcol") > 0);
        taLineWSlider->setValue(panelNumber(props, "linew"));

        // Position page.
        const QString alignX = ParGet(props, QStringLiteral("alignx"));
        const QString alignY = ParGet(props, QStringLiteral("aligny"));
        ElAlignXCheck->setValue(alignX.isEmpty() ? 0 : 1);
        ElAlignYCheck->setValue(alignY.isEmpty() ? 0 : 1);
        ElAlignXCheck->setCaption(panelAlignCaption(CurArea, alignX, 2));
        ElAlignYCheck->setCaption(panelAlignCaption(CurArea, alignY, 3));
        VarXCheck->setValue(ParGet(props, QStringLiteral("varx")) == u"1" ? 1 : 0);
        ElFixPosCheck->setValue(panelNumber(props, "absolutepos") == 1 ? 1 : 0);
        // For content class 3 the stored value is not loaded, because the switch is set to 1 after
        // the loading block whatever the key holds.
        if (contentClass != 3)
            VarYCheck->setValue(ParGet(props, QStringLiteral("vary")) == u"1" ? 1 : 0);
        // Class 0 may vary in both directions, class 3 across only and class 4 down only. The code
        // after the loading block relies on these enabled states to clear a switch that does not
        // apply.
        VarXCheck->setEnabled(contentClass == 0 || contentClass == 3);
        VarYCheck->setEnabled(contentClass == 0 || contentClass == 4);
        MRConfig->setVisible(contentClass == 3);
        MRConfig->setTag(QString::number(contentClass));

        // Text page.
        taLineSpace->setText(ParGet(props, QStringLiteral("linespace")));
        taAlignCombo->setListIndex(panelListIndex(*taAlignCombo, panelNumber(props, "talign")));
        tsShowRuleCount(*taCRButt, props, 1);

        // Background page.
        const bool hasPicture = !ParGet(props, QStringLiteral("pic")).isEmpty();
        taPicCheck->setValue(ParGet(props, QStringLiteral("picsize")) == u"1" ? 1 : 0);
        taPicCheck->setEnabled(hasPicture);
        taPicXButt->setEnabled(hasPicture);
        // This reads the check box and not the property, so it has to come after the box is loaded
        // above. The scale controls need both a picture and the switch.
        const bool scaled = hasPicture && taPicCheck->Value() == 1;
        taLabel9->setEnabled(scaled);
        taPicXSl->setEnabled(scaled);
        taPicYSl->setEnabled(scaled);
        taPicXSl->setValue(panelNumber(props, "picscx"));
        taPicYSl->setValue(panelNumber(props, "picscy"));

        // Called while ElAutoSet is still true, so the content page's controls are filled under
        // the same protection as the others.
        LoadContentPage(contentClass);

        // Margins page.
        for (int16_t i = 0; i < 4; ++i) {
            // Margins are stored in twips and shown in the unit that glUnitName names in the
            // label. The keys run from margin0 to margin3, while the side names are texts 1 to 4,
            // hence the i + 1.
            const double twips
                = mathSafeVal(ParGet(element->Props, QStringLiteral("margin%1").arg(i)), false);
            (*taMarText)(i)->setText(glTwipsToUnitText(twips, false));
            (*taMarLab)(i)->setCaption(
                txGetText(1562, int16_t(i + 1)) + QStringLiteral(" (") + glUnitName() + u')');
        }

        // Border page: a side left out is drawn thin and grey.
        for (int16_t i = 0; i < 4; ++i) {
            const bool skipped = ParGetNum(element->Props, QStringLiteral("border_skip_part%1").arg(i)) != 0;
            // At 15 twips to the pixel this is 45 twips (3 pixels) for a drawn side and 15 (1
            // pixel) for one left out.
            const double thickness = (skipped ? 1 : 3) * 15.0;
            ui::PictureBox* part = (*BorderPartPic)(i);
            ui::Shape* line = (*BorderLine)(i);
            // Even sides are the horizontal strips, matching the order in which buildPanel places
            // them. The line is centred across its strip: in a strip 150 high, a line of 45 starts
            // at 52.5.
            const bool across = i % 2 == 0;
            if (across)
                line->Move(0, (part->Height() - thickness) / 2, part->Width(), thickness);
            else
                line->Move((part->Width() - thickness) / 2, 0, thickness, part->Height());
            // The three colour bytes are equal, which gives a mid grey; 0 is black.
            line->setFillColor(skipped ? 150 + 150 * 256 + 150 * 65536 : 0);
            // A figure has no separate sides to switch, so its strips are hidden and their label
            // is greyed.
            part->setVisible(kind != RepFigure);
        }
        (*taLabel2)(2)->setEnabled(kind != RepFigure);
        if (change)
            change->setCaption(txGetText(1612, kind));
    }

    // The page list and RepOptPic take turns: one shows with a current element, the other without.
    ElPropList2->setVisible(element != nullptr);
    ArPropLab->setVisible(element != nullptr);
    if (RepOptPic)
        RepOptPic->setVisible(element == nullptr);

    const bool current = element != nullptr;
    if (ElOpBar)
        for (const char* key : { "delete", "cut", "copy", "front", "back" })
            ElOpBar->setButtonEnabled(QString::fromLatin1(key), current);
    if (mnuEdit2)
        for (int16_t item : { 2, 3, 5 })
            if (ui::Menu* menu = (*mnuEdit2)(item))
                menu->setEnabled(current);
    if (mnuZOrder)
        mnuZOrder->setEnabled(current);
    // Unlike the commands above, this one is also off during a multi-selection.
    if (change)
        change->setEnabled(current && !panelMultiSelected());

    // With the loading flag clear, a switch that changes here writes its key through its click.
    if (current) {
        if (contentClass == 3) {
            VarYCheck->setValue(1);
        } else {
            // A switch that does not apply must not stay on. With class 4, for example, VarXCheck
            // is disabled, so a loaded varx of 1 is switched off here.
            if (!VarXCheck->isEnabled())
                VarXCheck->setValue(0);
            if (!VarYCheck->isEnabled())
                VarYCheck->setValue(0);
        }
    }
    ShowPropPage();
}

void AreaForm::ShowPropPage()
{
    const bool current = panelElement() != nullptr;
    // Row 0 and below do not stand for a page, so the first page is chosen. If this raises
    // selectionChanged and re-enters the method, the row is then 1 and the test fails.
    if (current && ElPropList2->currentRow() <= 0 && ElPropList2->rowExists(1))
        ElPropList2->setCurrentRow(1);
    // Without a current element the key is empty, matches none of the comparisons below, and so
    // hides every page frame.
    const QString key = current ? iconListCurrentKey(*ElPropList2) : QString();
    const int16_t contentClass = current ? repElementContentClass(CurArea, SelIndex) : 0;
    const bool several = panelMultiSelected();

    // The text page applies to class 0 only, and the border page to all but class 3. Elsewhere the
    // notice takes the page's place: class 4 on prop1 hides PubPFrame4 and shows text 2 without
    // the button.
    const bool notice = (key == u"prop1" && contentClass != 0) || (key == u"prop3" && contentClass == 3);
    MultiElFrame->setVisible(key == u"prop0" && several);
    PubPFrame->setVisible(key == u"prop0" && !several);
    PubPFrame4->setVisible(key == u"prop1" && contentClass == 0);
    PubPFrame3->setVisible(key == u"prop2");
    PubPFrame5->setVisible(key == u"prop3" && contentClass != 3);
    PubPFrame2->setVisible(key == u"prop4");
    PubPFrame6->setVisible(key == u"prop5");
    NoTextFrame->setVisible(notice);
    if (notice) {
        const int16_t item = contentClass == 3 ? 1 : contentClass == 4 ? 2 : 0;
        NoTextLab->setCaption(txGetText(1654, item));
        NoTextButt->setVisible(contentClass == 3);
    }

    const int row = ElPropList2->currentRow();
    const QString title = current && row > 0 ? ElPropList2->cellText(row, iconListTextColumn) : QString();
    for (ui::PictureBox* head : PageHeadPic->members())
        SetSeparator(*head, title, false, true, true, QString(), -1);
    UpdateSelectionControls();
}

void AreaForm::SetElProp(const QString& key, const QString& value, bool noRefresh)
{
    // The handlers call this without checks of their own, so both the loading state and a missing
    // element are handled here.
    if (ElAutoSet || !panelElement())
        return;
    if (panelMultiSelected()) {
        // The flags live in a fixed-size array, so the loop stops at the smaller of the elements
        // in use and areaSelectedSize. Elements are written by their flags, without special
        // treatment for the current one.
        const int32_t count = std::min<int32_t>(repElementsInUse(CurArea), areaSelectedSize);
        for (int32_t i = 0; i < count; ++i)
            if (gReportDesignerState.areaSelected[size_t(i)] != 0)
                ParSet(CurArea.Elements[size_t(i)].Props, key, value);
    } else {
        ParSet(panelElement()->Props, key, value);
    }
    // Lets a caller write several keys in a row and refresh once, on the last.
    if (noRefresh)
        return;
    // The size may depend on the new value, so it is settled before drawing. ShowElProps comes
    // last and reloads the controls from the result.
    ApplyAutoSize(SelIndex);
    DrawArea();
    ShowElProps();
}

void AreaForm::taAlignCombo_Click()
{
    SetElProp(QStringLiteral("talign"), QString::number(taAlignCombo->ListIndex()));
}

void AreaForm::taFontButt_Click()
{
    const ReportElement* element = panelElement();
    if (!element)
        return;
    const FontSpec font = suPickFont(suTextToFont(ParGet(element->Props, QStringLiteral("font"))));
    SetElProp(QStringLiteral("font"), suFontToText(font));
}

void AreaForm::taLineSpace_Change()
{
    // The text is stored as typed. The refresh puts it back into the box under ElAutoSet, so that
    // does not start a second write.
    SetElProp(QStringLiteral("linespace"), taLineSpace->Text());
}

namespace {

// Opens the colour chooser on the colour under the key and writes what it answers.
void pickPanelColour(AreaForm& form, const QString& key)
{
    const ReportElement* element = form.panelElement();
    if (!element)
        return;
    // There is no branch for a cancelled choice: whatever suPickColor answers is stored.
    const int32_t colour = suPickColor(ParGetNum(element->Props, key));
    form.SetElProp(key, QString::number(colour));
}

} // namespace

void AreaForm::taColPic_Click()
{
    pickPanelColour(*this, QStringLiteral("col"));
}

void AreaForm::taColBkPic_Click()
{
    pickPanelColour(*this, QStringLiteral("bkcol"));
}

void AreaForm::taBorderPic_Click()
{
    pickPanelColour(*this, QStringLiteral("bordercol"));
}

void AreaForm::taBkXButt_Click()
{
    SetElProp(QStringLiteral("bkcol"), panelNoBackground);
}

void AreaForm::taPicButt_Click()
{
    const ReportElement* element = panelElement();
    if (!element)
        return;
    SetElProp(QStringLiteral("pic"), suPickPicture(ParGet(element->Props, QStringLiteral("pic"))));
}

void AreaForm::taPicXButt_Click()
{
    // An empty picture makes the reload disable the picture switch, this button and the scale
    // sliders. The size and scale keys keep their values.
    SetElProp(QStringLiteral("pic"), QString());
}

void AreaForm::taPicCheck_Click()
{
    // Switching either way resets both scales to 100. The first two writes skip the refresh, so
    // drawing and reloading happen once, when all three keys agree.
    SetElProp(QStringLiteral("picsize"), taPicCheck->Value() == 1 ? QStringLiteral("1") : QStringLiteral("0"),
        true);
    SetElProp(QStringLiteral("picscx"), QStringLiteral("100"), true);
    SetElProp(QStringLiteral("picscy"), QStringLiteral("100"));
}

void AreaForm::taPicXSl_Change()
{
    SetElProp(QStringLiteral("picscx"), QString::number(taPicXSl->Value()));
}

void AreaForm::taPicYSl_Change()
{
    SetElProp(QStringLiteral("picscy"), QString::number(taPicYSl->Value()));
}

void AreaForm::taLineWSlider_Change()
{
    SetElProp(QStringLiteral("linew"), QString::number(taLineWSlider->Value()));
}

void AreaForm::taCRButt_Click()
{
    ReportElement* element = panelElement();
    if (!element)
        return;
    // The rules are edited on a copy, so a false answer leaves the element untouched. On success
    // the copy replaces the properties and the button's rule count is updated.
    QString props = element->Props;
    if (!suEditColorRules(props, QStringLiteral("1"), CurArea.FormId, false))
        return;
    element->Props = props;
    tsShowRuleCount(*taCRButt, props, 1);
}

} // namespace korva
