/*
 * Edits the options of one report style, kept as a single parameter text in the form's prnTmpSS.
 * load() copies the options there and fills the controls, and most handlers write their change
 * back under its key at once. storedOptions() returns a copy in which the margins, the two
 * switches for sorting and page breaks, and the grouping are taken from the controls. loadTexts()
 * has to run before load(), which selects an entry of the column list filled there, and
 * styleFormId() depends on the text that load() puts in place.
 */
#include "options/ReportStylePage.h"

#include "actions/ParValueDescription.h"
#include "base/LanguageTexts.h"
#include "base/MeasureUnits.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/FormFieldLists.h"
#include "dialogs/Help.h"
#include "dialogs/NumericBoxFilter.h"
#include "dialogs/SortDialog.h"
#include "options/OptionsForm.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TabStrip.h"
#include "report/PrinterSetup.h"
#include "report/Printers.h"
#include "store/FormLookups.h"
#include "tableview/TableStyleKeys.h"

#include <QPrinter>
#include <QScopedValueRollback>

namespace korva {

namespace {

// The pages' layout, in twips of their panels.
constexpr double rsStripLeft = 60;
constexpr double rsStripWidth = 6240;
constexpr double rsStripHeight = 300;
constexpr double rsIndent = 240;
constexpr double rsCheckHeight = 285;
constexpr double rsBoxHeight = 315;
constexpr double rsButtonHeight = 375;
constexpr double rsRightColumn = 2760;
constexpr double rsRightWidth = 3480;
constexpr int16_t rsColumnChoices = 4;
constexpr double rsMarginMaximum = 100; // in the current unit
// A point is 1/72 inch and a twip 1/1440 inch, so one point is 20 twips.
constexpr double twipsPerPrinterPoint = 20;
constexpr int16_t sortTextKind = 130; // the sort in words

// The number in the key is the index of the margin's text box, so reordering the boxes would
// change which stored margin each one shows.
QString marginKey(int16_t index)
{
    return QStringLiteral("margin%1").arg(index);
}

// Gives "1" for a ticked box, the one text that load() reads back as ticked.
QString checkText(const ui::CheckBox& box)
{
    return QString::number(box.Value());
}

} // namespace

ReportStylePage::ReportStylePage(OptionsForm& form)
    : QObject(&form)
    , RSSep(form.RSFrame1, QStringLiteral("RSSep"))
    , RSLab(form.RSFrame1, QStringLiteral("RSLab"))
    , prnSep(form.RSFrame2, QStringLiteral("prnSep"))
    , marLab(form.RSFrame2, QStringLiteral("marLab"))
    , marText(form.RSFrame2, QStringLiteral("marText"))
    , ColOpt(form.RSFrame3, QStringLiteral("ColOpt"))
    , m_form(form)
{
    setObjectName(QStringLiteral("ReportStylePage"));
    ui::PictureBox* general = form.RSFrame1;
    ui::PictureBox* printer = form.RSFrame2;
    ui::PictureBox* layout = form.RSFrame3;

    // "rs_gen": the style, then sorting and grouping.
    RSSep.Load(1);
    RSSep(1)->Move(rsStripLeft, 60, rsStripWidth, rsStripHeight);
    RSLab(0)->Move(rsIndent, 465, 1200, 255);
    RSText = ui::placeControl<ui::TextBox>(general, "RSText", 1500, 420, 4740, rsBoxHeight);
    RSDefCheck = ui::placeControl<ui::CheckBox>(general, "RSDefCheck", rsIndent, 840, 6000, rsCheckHeight);
    RSSysCheck = ui::placeControl<ui::CheckBox>(general, "RSSysCheck", rsIndent, 1155, 6000, rsCheckHeight);
    RSSep(0)->Move(rsStripLeft, 1530, rsStripWidth, rsStripHeight);
    RSSortCheck = ui::placeControl<ui::CheckBox>(general, "RSSortCheck", rsIndent, 1965, 2400, rsCheckHeight);
    RSSortButt = ui::placeControl<ui::Button>(
        general, "RSSortButt", rsRightColumn, 1920, rsRightWidth, rsButtonHeight);
    RSGroupCheck
        = ui::placeControl<ui::CheckBox>(general, "RSGroupCheck", rsIndent, 2415, 2400, rsCheckHeight);
    prnGroupCombo = ui::placeControl<ui::ComboBox>(
        general, "prnGroupCombo", rsRightColumn, 2400, rsRightWidth, rsBoxHeight);
    prnGroupCombo->setStyle(2);
    // Indented twice, at 480, because it belongs to the grouping box above and is enabled together
    // with the list.
    RSGroupBreakCheck = ui::placeControl<ui::CheckBox>(
        general, "RSGroupBreakCheck", 2 * rsIndent, 2790, 5760, rsCheckHeight);

    // "rs_prn": the printer, then the margins in two rows of two.
    prnSep.Load(1);
    // All four strips are created on the printer panel, the parent of their control array; 2 and 3
    // are moved to the layout panel further down.
    prnSep.Load(2);
    prnSep.Load(3);
    prnSep(0)->Move(rsStripLeft, 60, rsStripWidth, rsStripHeight);
    prnInfoText = ui::placeControl<ui::TextBox>(printer, "prnInfoText", rsIndent, 450, 4140, 1230);
    prnInfoText->setMultiLine(true);
    // Locked because the text is a report that prnInfoButt_Click() writes, not an input.
    prnInfoText->setLocked(true);
    prnInfoButt = ui::placeControl<ui::Button>(printer, "prnInfoButt", 4500, 450, 1740, rsButtonHeight);
    PrinterButt = ui::placeControl<ui::Button>(printer, "PrinterButt", 4500, 900, 1740, rsButtonHeight);
    prnSep(1)->Move(rsStripLeft, 1860, rsStripWidth, rsStripHeight);
    for (int16_t i = 0; i < reportStyleMarginCount; ++i) {
        ui::Label* label = i == 0 ? marLab(0) : marLab.Load(i);
        ui::TextBox* box = i == 0 ? marText(0) : marText.Load(i);
        // Even indexes go left and odd ones right, and the first two make the upper row: index 3
        // gets its label at 3300 and its box at 3300 + 1860 = 5160, both in the row at 2760.
        const double left = i % 2 == 0 ? rsIndent : 3300;
        const double top = i < 2 ? 2310 : 2760;
        label->Move(left, top + 45, 1800, 255);
        label->setBackStyle(0);
        label->show();
        box->Move(left + 1860, top, 900, rsBoxHeight);
        box->show();
    }

    // "rs_lay": the page, then the columns.
    prnSep(3)->setParent(layout);
    prnSep(3)->Move(rsStripLeft, 60, rsStripWidth, rsStripHeight);
    TitleCheck = ui::placeControl<ui::CheckBox>(layout, "TitleCheck", rsIndent, 480, 6000, rsCheckHeight);
    OneRecPageCheck
        = ui::placeControl<ui::CheckBox>(layout, "OneRecPageCheck", rsIndent, 825, 6000, rsCheckHeight);
    prnSep(2)->setParent(layout);
    prnSep(2)->Move(rsStripLeft, 1260, rsStripWidth, rsStripHeight);
    // Index 1 is never created, so RSLab(1) must not be used. The array's parent is the general
    // panel, hence the change of parent that follows.
    RSLab.Load(2);
    RSLab(2)->setParent(layout);
    RSLab(2)->Move(rsIndent, 1740, 1800, 255);
    RSColCombo = ui::placeControl<ui::ComboBox>(layout, "RSColCombo", 2100, 1695, 2400, rsBoxHeight);
    RSColCombo->setStyle(2);
    RSColHelp = ui::placeControl<ui::Button>(layout, "RSColHelp", 4620, 1680, 375, 345);
    RSColHelp->setCaption(QStringLiteral("?"));
    ColOpt.Load(1);
    for (int16_t i = 0; i < 2; ++i) {
        ColOpt(i)->setParent(layout);
        ColOpt(i)->Move(2 * rsIndent, 2160 + i * 330, 5000, rsCheckHeight);
        ColOpt(i)->show();
    }

    // Has to come after the changes of parent above, since Qt hides a widget whose parent is
    // changed.
    for (ui::PictureBox* strip : { RSSep(0), RSSep(1), prnSep(0), prnSep(1), prnSep(2), prnSep(3) }) {
        strip->setBorderStyle(0);
        strip->show();
    }
    for (ui::Label* label : { RSLab(0), RSLab(2) }) {
        label->setBackStyle(0);
        label->show();
    }
    for (QWidget* control : std::initializer_list<QWidget*> { RSText, RSDefCheck, RSSysCheck, RSSortCheck,
             RSSortButt, RSGroupCheck, prnGroupCombo, RSGroupBreakCheck, prnInfoText, prnInfoButt,
             PrinterButt, TitleCheck, OneRecPageCheck, RSColCombo, RSColHelp })
        control->show();

    // The handlers are connected last, when every control they touch exists, so none can run
    // against a pointer that is not set yet.
    ui::on(prnGroupCombo, &ui::ComboBox::Click, this, &ReportStylePage::prnGroupCombo_Click);
    ui::on(RSGroupCheck, &ui::CheckBox::Click, this, &ReportStylePage::RSGroupCheck_Click);
    ui::on(RSSortCheck, &ui::CheckBox::Click, this, &ReportStylePage::RSSortCheck_Click);
    ui::on(RSSortButt, &ui::Button::Click, this, &ReportStylePage::RSSortButt_Click);
    ui::on(RSColCombo, &ui::ComboBox::Click, this, &ReportStylePage::RSColCombo_Click);
    ui::on(RSColHelp, &ui::Button::Click, this, &ReportStylePage::RSColHelp_Click);
    ColOpt.on(&ui::OptionButton::Click, this, &ReportStylePage::ColOpt_Click);
    ui::on(OneRecPageCheck, &ui::CheckBox::Click, this, &ReportStylePage::OneRecPageCheck_Click);
    marText.on(&ui::TextBox::Change, this, &ReportStylePage::marText_Change);
    ui::on(PrinterButt, &ui::Button::Click, this, &ReportStylePage::PrinterButt_Click);
    ui::on(prnInfoButt, &ui::Button::Click, this, &ReportStylePage::prnInfoButt_Click);
    ui::on(RSDefCheck, &ui::CheckBox::Click, this, &ReportStylePage::RSDefCheck_Click);
    ui::on(RSSysCheck, &ui::CheckBox::Click, this, &ReportStylePage::RSSysCheck_Click);
    ui::on(TitleCheck, &ui::CheckBox::Click, this, &ReportStylePage::TitleCheck_Click);
}

void ReportStylePage::loadTexts()
{
    RSLab(0)->setCaption(txGetText(1552, 1));
    RSLab(2)->setCaption(txGetText(1568, 0));
    // Emptied first, so that loading the texts again does not double the entries. Texts 1 to 4
    // become entries 0 to 3, and those positions are what the style stores as "col_n".
    RSColCombo->Clear();
    for (int16_t i = 1; i <= rsColumnChoices; ++i)
        RSColCombo->AddItem(txGetText(1568, i));
    for (int16_t i = 0; i < 2; ++i)
        glSetCaptionOnPanel(*ColOpt(i), txGetText(1569, i));
    glSetCaptionOnPanel(*prnInfoButt, txGetText(1560, 0));
    glSetCaptionOnPanel(*PrinterButt, txGetText(1560, 1));
    SetSeparator(*prnSep(0), txGetText(1563, 0), false, false, false, QStringLiteral("arsel"), -1);
    SetSeparator(*prnSep(1), txGetText(1562, 0), false, false, false, QStringLiteral("arsel"), -1);
    SetSeparator(*prnSep(2), txGetText(1563, 2), false, false, false, QStringLiteral("arsel"), -1);
    SetSeparator(*prnSep(3), txGetText(1559, 3), false, false, false, QStringLiteral("arsel"), -1);
    glSetCaptionOnPanel(*TitleCheck, txGetText(1556, 0));
    glSetCaptionOnPanel(*OneRecPageCheck, txGetText(1556, 1));
    glSetCaptionOnPanel(*RSGroupCheck, txGetText(1559, 0));
    glSetCaptionOnPanel(*RSSortCheck, txGetText(1559, 1));
    SetSeparator(*RSSep(0), txGetText(1559, 2), false, false, false, QStringLiteral("arsel"), -1);
    SetSeparator(*RSSep(1), txGetText(1559, 3), false, false, false, QStringLiteral("arsel"), -1);
    glSetCaptionOnPanel(*RSGroupBreakCheck, txGetText(1559, 4));
}

void ReportStylePage::setup()
{
    // The tab order is not the order of the panels: layout comes second although it lies on
    // RSFrame3, and the printer's RSFrame2 comes last.
    m_form.MainTab->AddTab(txGetText(1550, 2), QStringLiteral("rs_gen"));
    m_form.MainTab->AddTab(txGetText(1550, 4), QStringLiteral("rs_lay"));
    m_form.MainTab->AddTab(txGetText(1563, 1), QStringLiteral("rs_prn"));
}

void ReportStylePage::load(const QString& styleName, const QString& styleOptions)
{
    m_form.setCaption(glFillPlaceholder(txGetText(1550, 1), styleName));
    RSText->setText(styleName);
    // Must come before styleFormId() is called and before the controls are filled: the first reads
    // this text, and handlers set off by the filling write into it.
    m_form.prnTmpSS = styleOptions;
    prnInfoText->setText(QString());
    const int32_t formId = styleFormId();
    {
        // While this is set, prnGroupCombo_Click() returns at once, so selecting an entry here
        // neither rewrites the grouping and the sort nor ticks the sort box. The former value
        // comes back at the end of the block, also when it is left by an exception.
        QScopedValueRollback filling(m_form.RSAutoSet, true);
        const int32_t groupBy = ParGetNum(styleOptions, QStringLiteral("group_by"));
        glFillFieldsCombo(*prnGroupCombo, formId, true, false, groupBy, false, false);
        // Selects the first entry when the style has no grouping or nothing got selected. That
        // alone does not group the report, because storedOptions() writes 0 while the grouping box
        // is not ticked. An empty list stays without a selection.
        if ((groupBy <= 0 || prnGroupCombo->ListIndex() < 0) && prnGroupCombo->ListCount() > 0)
            prnGroupCombo->setListIndex(0);
    }
    for (int16_t i = 0; i < reportStyleMarginCount; ++i) {
        // The style holds the margins in twips, and the boxes show them in the current unit, which
        // the label names. storedOptions() converts them back.
        marText(i)->setText(glTwipsToUnitText(mathSafeVal(ParGet(styleOptions, marginKey(i)), true), false));
        marLab(i)->setCaption(txGetText(1562, int16_t(i + 1)) + QStringLiteral(" (") + glUnitName() + u')');
    }
    // Only the exact text "1" counts as set; a missing key or any other text gives an unticked
    // box.
    const auto flag = [&styleOptions](const char* key) {
        return int16_t(ParGet(styleOptions, QString::fromLatin1(key)) == u"1" ? 1 : 0);
    };
    RSDefCheck->setCaption(glFillPlaceholder(txGetText(1552, 2), formNameOfId(formId)));
    RSDefCheck->setValue(flag("use_by_default"));
    RSSysCheck->setCaption(txGetText(1552, 3));
    RSSysCheck->setValue(flag("is_system"));
    TitleCheck->setValue(flag("title_as_front"));
    OneRecPageCheck->setValue(flag("one_rec_per_page"));
    // Read from styleOptions and not from prnTmpSS: changing OneRecPageCheck above can run its
    // handler, which sets "col_n" there to 0. For the same reason the column entry has to be set
    // after that box.
    const int32_t columns = ParGetNum(styleOptions, QStringLiteral("col_n"));
    // Accepts 0 to 3, the positions in the list; a stored 4 or -1 falls back to the first entry.
    RSColCombo->setListIndex(columns >= 0 && columns < rsColumnChoices ? columns : 0);
    // Only a stored 1 selects the second option; every other number selects the first.
    ColOpt(ParGetNum(styleOptions, QStringLiteral("col_order")) == 1 ? 1 : 0)->setValue(true);
    RSSortButt->setCaption(pvDescribeParValue(sortTextKind, ParGet(styleOptions, QStringLiteral("sort"))));
    RSSortCheck->setValue(flag("sort_on"));
    // Grouping has no switch of its own in the style: a field number above 0 is what ticks the
    // box.
    RSGroupCheck->setValue(ParGetNum(styleOptions, QStringLiteral("group_by")) > 0 ? 1 : 0);
    RSGroupBreakCheck->setValue(flag("each_group_on_new_page"));
    // A box set to the state it had raises no Click: the dependent controls follow here.
    RSSortCheck_Click();
    RSGroupCheck_Click();
    offerColumns();
}

QString ReportStylePage::storedOptions() const
{
    // Works on a copy, so the text being edited stays as it is and the method can be called
    // repeatedly.
    QString options = m_form.prnTmpSS;
    // Taken from the boxes again, because marText_Change() leaves these keys in prnTmpSS in the
    // current unit, while the stored style needs twips.
    for (int16_t i = 0; i < reportStyleMarginCount; ++i)
        ParSet(options, marginKey(i), QString::number(glUnitsToTwips(mathSafeVal(marText(i)->Text(), true))));
    ParSet(options, QStringLiteral("sort_on"), checkText(*RSSortCheck));
    ParSet(options, QStringLiteral("each_group_on_new_page"), checkText(*RSGroupBreakCheck));
    const int entry = prnGroupCombo->ListIndex();
    // An entry's item data is the number of its field. Without a selection the list index is -1,
    // which must not be looked up, so the field becomes 0.
    const int32_t field = entry >= 0 ? prnGroupCombo->ItemData(entry) : 0;
    // An unticked box is stored as field 0, whatever the list shows: with field 12 selected and
    // the box off, "group_by" becomes 0, and the next load() shows no grouping.
    ParSet(options, QStringLiteral("group_by"), QString::number(RSGroupCheck->Value() == 1 ? field : 0));
    return options;
}

int32_t ReportStylePage::styleFormId() const
{
    return ParGetNum(m_form.prnTmpSS, QStringLiteral("formid"));
}

void ReportStylePage::prnGroupCombo_Click()
{
    const int entry = prnGroupCombo->ListIndex();
    // Leaves when load() is filling the list, and when nothing is selected, as there is then no
    // item data to read.
    if (m_form.RSAutoSet || entry < 0)
        return;
    const QString groupKey = QStringLiteral("group_by");
    // Has to be read before the next line replaces it, since tsPutGroupFirstInSort() is given both
    // the former field and the key of the new one.
    const int32_t previous = ParGetNum(m_form.prnTmpSS, groupKey);
    ParSet(m_form.prnTmpSS, groupKey, QString::number(prnGroupCombo->ItemData(entry)));
    tsPutGroupFirstInSort(
        m_form.prnTmpSS, previous, groupKey, QStringLiteral("sort"), RSSortButt, styleFormId());
    // A change from off to on raises Click, which enables the sort button; if the box was ticked
    // already, the button is enabled already.
    RSSortCheck->setValue(1);
}

void ReportStylePage::RSGroupCheck_Click()
{
    // Changes only what can be used. The grouping stays in prnTmpSS, and storedOptions() decides
    // by this box whether it is kept, so ticking it again brings back the same selection.
    const bool on = RSGroupCheck->Value() == 1;
    prnGroupCombo->setEnabled(on);
    RSGroupBreakCheck->setEnabled(on);
}

void ReportStylePage::RSSortCheck_Click()
{
    // The sort text itself is kept while sorting is off; storedOptions() writes the switch under
    // "sort_on".
    RSSortButt->setEnabled(RSSortCheck->Value() == 1);
}

void ReportStylePage::RSSortButt_Click()
{
    int32_t formId = styleFormId();
    const QString sort = suShowSortDialog(ParGet(m_form.prnTmpSS, QStringLiteral("sort")), formId, false);
    // The text stored and the text described on the button are the same result, so the caption
    // matches what the style will hold.
    ParSet(m_form.prnTmpSS, QStringLiteral("sort"), sort);
    RSSortButt->setCaption(pvDescribeParValue(sortTextKind, sort));
}

void ReportStylePage::RSColCombo_Click()
{
    // Stores the position in the list, not the caption, so the entries cannot be reordered without
    // changing the meaning of stored styles.
    ParSet(m_form.prnTmpSS, QStringLiteral("col_n"), QString::number(RSColCombo->ListIndex()));
}

void ReportStylePage::RSColHelp_Click()
{
    suShowHelp(QStringLiteral("print_columns.htm"));
}

void ReportStylePage::ColOpt_Click(int16_t index)
{
    // The option's index, 0 or 1, is the stored value, which load() turns back into the selected
    // option.
    ParSet(m_form.prnTmpSS, QStringLiteral("col_order"), QString::number(index));
}

void ReportStylePage::OneRecPageCheck_Click()
{
    ParSet(m_form.prnTmpSS, QStringLiteral("one_rec_per_page"), checkText(*OneRecPageCheck));
    // When columns become available again, the list goes back to its first entry and "col_n" to 0.
    // Selecting the entry that is already selected raises no Click, so at index 0 the handler is
    // called directly to store the value; from index 2, say, setListIndex(0) raises the Click that
    // does it.
    if (offerColumns()) {
        if (RSColCombo->ListIndex() == 0)
            RSColCombo_Click();
        else
            RSColCombo->setListIndex(0);
    }
}

bool ReportStylePage::offerColumns()
{
    // Columns are offered unless each record has a page of its own. The answer lets
    // OneRecPageCheck_Click() tell the two cases apart, while load() uses only the enabling.
    const bool offered = OneRecPageCheck->Value() != 1;
    RSColCombo->setEnabled(offered);
    for (ui::OptionButton* option : ColOpt.members())
        option->setEnabled(offered);
    return offered;
}

void ReportStylePage::marText_Change(int16_t index)
{
    ui::TextBox& box = *marText(index);
    glFilterNumericBox(box, false, 0, rsMarginMaximum);
    // Reads the box again after the filter, so the number kept is the filtered one, from 0 to 100.
    // It is in the current unit until storedOptions() converts it.
    ParSet(m_form.prnTmpSS, marginKey(index), QString::number(mathSafeVal(box.Text(), true)));
}

void ReportStylePage::PrinterButt_Click()
{
    // Over the settings dialog, which is modal: a set-up owned by the main window would open
    // behind it.
    winPrinterDialog(&m_form, m_form.prnTmpSS);
    // Refreshes the description, which would otherwise still show the printer from before the
    // dialog.
    prnInfoButt_Click();
}

void ReportStylePage::prnInfoButt_Click()
{
    // Without a printer the box gets a message, and the code below, which reads the current
    // printer, is not reached.
    if (!repPrinterAvailable()) {
        prnInfoText->setText(txGetText(1567, 1));
        return;
    }
    // The style's printer settings have to be applied before the current printer is read, so that
    // the resolution and paper size shown are those of this style.
    winApplyPrinterPar(m_form.prnTmpSS);
    const QPrinter& printer = currentPrinter();
    // The whole sheet including its margins, in points. The sizes go through twips to the current
    // unit: a sheet 595 points wide gives 595 * 20 = 11900 twips.
    const QRectF page = printer.pageLayout().fullRect(QPageLayout::Point);
    const QString lineBreak = QStringLiteral("\r\n");
    prnInfoText->setText(txGetText(1564, 0) + QStringLiteral(": ") + repPrinterName(printer) + lineBreak
        + txGetText(1564, 1) + QStringLiteral(": ") + QString::number(printer.resolution())
        + QStringLiteral("dpi") + lineBreak + lineBreak + txGetText(1564, 2) + QStringLiteral(": ")
        + glTwipsToUnitText(page.width() * twipsPerPrinterPoint, true) + lineBreak + txGetText(1564, 3)
        + QStringLiteral(": ") + glTwipsToUnitText(page.height() * twipsPerPrinterPoint, true) + lineBreak);
}

void ReportStylePage::RSDefCheck_Click()
{
    // load() can also end up here when it changes the box; it then writes the value just read from
    // the style. The same holds for the two handlers below.
    ParSet(m_form.prnTmpSS, QStringLiteral("use_by_default"), checkText(*RSDefCheck));
}

void ReportStylePage::RSSysCheck_Click()
{
    ParSet(m_form.prnTmpSS, QStringLiteral("is_system"), checkText(*RSSysCheck));
}

void ReportStylePage::TitleCheck_Click()
{
    ParSet(m_form.prnTmpSS, QStringLiteral("title_as_front"), checkText(*TitleCheck));
}

} // namespace korva
