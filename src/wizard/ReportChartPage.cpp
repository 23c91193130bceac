// The wizard's report-chart pages: the data of a chart printed in a report (mode 11 edits an
// existing chart's, mode 12 also picks the type of a new one). Every choice writes its "chart_"
// key into ChartParSS at once; Finish hands the string back to the report-style designer.
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/FormFieldLists.h"
#include "dialogs/WizardLaunch.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Placement.h"
#include "wizard/WizardForm.h"
#include "wizard/WizardState.h"

namespace korva {

namespace {

// Places inside the pages (twips).
constexpr double chartPageLeft = 120;
constexpr double chartComboWidth = 3375;
constexpr double chartSortLeft = 3660;
constexpr double chartSortWidth = 1455;
constexpr double chartLabelHeight = 225;
constexpr double chartBoxHeight = 315;
constexpr double chartValueTop = 2040;
constexpr double chartValuePitch = 360;

// The value lists' entries that are no field.
constexpr int32_t chartCountEntry = 777; // every record counts 1
// Offered in the second to fourth value lists; the first has no blank entry, so a chart keeps at
// least one value.
constexpr int32_t chartBlankEntry = 0;
constexpr int16_t chartValueFields = 4;
// The last of the type options, so it also bounds the loop that places them and the lookup of
// their type names.
constexpr int16_t chartPieType = 3;

enum ChartLabel : int16_t {
    ChartArgumentLab = 0,
    ChartValuesLab = 1,
    ChartFormLab = 2,
    ChartSortLab = 3,
    ChartTypeHeadingLab = 4
};

// These captions are also the state of the sort: SetChartSort reads the direction from them, and
// an empty caption marks an option that is not the sort in use.
const QString chartSortAscending = QStringLiteral("A-Z");
const QString chartSortDescending = QStringLiteral("Z-A");

QString chartValueKey(int16_t i)
{
    return QStringLiteral("chart_val") + QString::number(i);
}

ui::Label* chartLabel(
    ui::ControlArray<ui::Label>& labels, int16_t index, QWidget* page, double left, double top, double width)
{
    ui::Label* label = ui::placeMember(labels, index, page, left, top, width, chartLabelHeight);
    label->setBackStyle(0);
    label->setUseMnemonic(false);
    return label;
}

} // namespace

void WizardForm::createReportChartPages()
{
    ui::PictureBox* data = ChartFrame(0);
    chartLabel(chartLab, ChartFormLab, data, chartPageLeft, 480, chartComboWidth);
    chartFormCombo = ui::placeControl<ui::ComboBox>(
        data, "chartFormCombo", chartPageLeft, 720, chartComboWidth, chartBoxHeight);
    chartLabel(chartLab, ChartArgumentLab, data, chartPageLeft, 1140, chartComboWidth);
    chartArgCombo = ui::placeControl<ui::ComboBox>(
        data, "chartArgCombo", chartPageLeft, 1380, chartComboWidth, chartBoxHeight);
    chartLabel(chartLab, ChartSortLab, data, chartSortLeft, 1140, chartSortWidth);
    chartLabel(chartLab, ChartValuesLab, data, chartPageLeft, chartValueTop - 240, chartComboWidth);
    for (int16_t i = 0; i < chartValueFields; ++i)
        ui::placeMember(ChartValCombo, i, data, chartPageLeft, chartValueTop + i * chartValuePitch,
            chartComboWidth, chartBoxHeight);
    for (ui::ComboBox* list : { chartFormCombo, chartArgCombo })
        list->setStyle(2);
    for (ui::ComboBox* list : ChartValCombo.members())
        list->setStyle(2);
    // Five options serve four value lists: option 0 stands beside the argument, and option i
    // beside value list i - 1. Option 1 is at 2040 and option 4 at 2040 + 3 * 360 = 3120, level
    // with their lists.
    for (int16_t i = 0; i <= chartValueFields; ++i) {
        const double top = i == 0 ? 1380 : chartValueTop + (i - 1) * chartValuePitch;
        ui::placeMember(ChartSortOpt, i, data, chartSortLeft, top, chartSortWidth, chartBoxHeight)
            ->setBackColor(pageColor);
    }

    ui::PictureBox* type = ChartFrame(1);
    chartLabel(chartLab, ChartTypeHeadingLab, type, chartPageLeft, 480, 5055);
    for (int16_t i = 0; i <= chartPieType; ++i)
        ui::placeMember(ChartTypeOpt, i, type, 240, 840 + i * 360, 2415, 300)->setBackColor(pageColor);
    ChartPic = ui::placeControl<ui::PictureBox>(type, "ChartPic", 2760, 840, 2415, 2415);
    ChartPic->setBorderStyle(0);
    ChartPic->setBackColor(pageColor);

    ui::on(chartFormCombo, &ui::ComboBox::Click, this, &WizardForm::chartFormCombo_Click);
    ui::on(chartArgCombo, &ui::ComboBox::Click, this, &WizardForm::chartArgCombo_Click);
    ChartValCombo.on(&ui::ComboBox::Click, this, &WizardForm::ChartValCombo_Click);
    ChartTypeOpt.on(&ui::OptionButton::Click, this, &WizardForm::ChartTypeOpt_Click);
    // A click on the option already chosen sorts the other way, so the mouse and the keys are
    // watched rather than the option's Click.
    ChartSortOpt.onEachMember([this](ui::OptionButton* option) {
        // The index is taken now and captured by value, because the handlers run long after this
        // loop over the members has ended.
        const int16_t index = option->Index();
        ui::on(option->events(), &ui::ControlEvents::MouseUp, this,
            [index](
                WizardForm* form, int16_t, int16_t, double, double) { form->ChartSortOpt_MouseUp(index); });
        ui::on(option->events(), &ui::ControlEvents::KeyUp, this,
            [index](WizardForm* form, int16_t&, int16_t) { form->ChartSortOpt_KeyUp(index); });
    });
}

void WizardForm::setupReportChartPages()
{
    chartLab(ChartFormLab)->setCaption(txGetText(1875, 4));
    chartLab(ChartArgumentLab)->setCaption(txGetText(1875, 0));
    chartLab(ChartValuesLab)->setCaption(txGetText(1875, 1));
    chartLab(ChartSortLab)->setCaption(txGetText(1872, 1));
    chartLab(ChartTypeHeadingLab)->setCaption(txGetText(1872, 0));
    for (ui::OptionButton* option : ChartTypeOpt.members())
        option->setCaption(txGetText(1873, option->Index()));

    // Editing starts from the stored settings and a new chart from none. This must come before the
    // lists are filled, because their handlers read the stored choices from ChartParSS and write
    // new ones into it.
    ChartParSS = WizMode == wizardChartPage ? gWizardState.chartWizardSettings : QString();
    // A caption left from an earlier use of the page would be taken for a sort in force, and the
    // first click on it would flip the direction.
    for (ui::OptionButton* option : ChartSortOpt.members())
        option->setCaption(QString());
    glFillFormsCombo(*chartFormCombo, int32_t(mathSafeVal(gWizardState.chartWizardRecordType, true)), false);
    showChartValues(ParGet(ChartParSS, QStringLiteral("chart_type")) != QLatin1String("pie"));
    // A stored number beyond the options chooses none rather than wrapping onto one.
    const double sort = mathSafeVal(ParGet(ChartParSS, QStringLiteral("chart_sort")), true) + 1;
    ui::OptionButton* chosen = sort >= 0 && sort <= ChartSortOpt.UBound() ? ChartSortOpt(int16_t(sort)) : nullptr;
    if (chosen) {
        // The option is set directly instead of through SetChartSort, which would start from the
        // empty caption, show A-Z and overwrite a stored descending order.
        chosen->setValue(true);
        chosen->setCaption(ParGet(ChartParSS, QStringLiteral("chart_sort_za")) == QLatin1String("1")
                ? chartSortDescending
                : chartSortAscending);
    }
    // A new chart starts with type 0. If that option is already on, setting it again would change
    // nothing, so its handler is called directly to load the picture and write the type.
    if (WizMode == wizardNewChartPage) {
        if (ChartTypeOpt(0)->Value())
            ChartTypeOpt_Click(0);
        else
            ChartTypeOpt(0)->setValue(true);
    }
}

// Refills the argument and value lists with the fields of the chosen form. Stored choices are
// looked up again in the new lists, and one that is not found gives way to a default.
void WizardForm::chartFormCombo_Click()
{
    const int chosen = chartFormCombo->ListIndex();
    if (chosen < 0)
        return;
    const int32_t formId = chartFormCombo->ItemData(chosen);
    chartArgCombo->Clear();
    // Read before the list gets a selection, since a selection can run chartArgCombo_Click, which
    // rewrites chart_arg.
    const int32_t argument = int32_t(mathSafeVal(ParGet(ChartParSS, QStringLiteral("chart_arg")), true));
    glFillFieldsCombo(*chartArgCombo, formId, true, false, argument, false, false);
    if (chartArgCombo->ListIndex() < 0 && chartArgCombo->ListCount() > 0)
        chartArgCombo->setListIndex(0);

    for (ui::ComboBox* values : ChartValCombo.members()) {
        const int16_t i = values->Index();
        // Also read before the list is touched, for the same reason: ChartValCombo_Click rewrites
        // this key.
        const int32_t stored = int32_t(mathSafeVal(ParGet(ChartParSS, chartValueKey(i)), true));
        values->Clear();
        values->AddItem(txGetText(1875, 2));
        values->setItemData(values->NewIndex(), chartCountEntry);
        if (i > 0) {
            values->AddItem(QString());
            values->setItemData(values->NewIndex(), chartBlankEntry);
        }
        glFillFieldsCombo(*values, formId, true, true, stored, true, false);
        // The count entry is found in every list, not only where it is the last entry.
        if (values->ListIndex() < 0 && stored == chartCountEntry)
            glSelectByItemData(*values, chartCountEntry);
        // Nothing stored, or a field the form does not have, falls back to the last entry. The
        // count entry keeps the list from being empty, so the index is at least 0.
        if (values->ListIndex() < 0)
            values->setListIndex(values->ListCount() - 1);
    }
}

void WizardForm::chartArgCombo_Click()
{
    const int chosen = chartArgCombo->ListIndex();
    if (chosen >= 0)
        ParSet(ChartParSS, QStringLiteral("chart_arg"), QString::number(chartArgCombo->ItemData(chosen)));
}

void WizardForm::ChartValCombo_Click(int16_t Index)
{
    const ui::ComboBox& values = *ChartValCombo(Index);
    if (values.ListIndex() < 0)
        return;
    const int32_t value = values.ItemData(values.ListIndex());
    ParSet(ChartParSS, chartValueKey(Index), QString::number(value));
    ui::OptionButton& option = *ChartSortOpt(int16_t(Index + 1));
    // The sort option of value list Index is one further on, as option 0 belongs to the argument.
    // The count entry, 777, is above 0 and can be sorted on like a field; the blank entry cannot.
    option.setVisible(value > 0 && values.Visible());
    // A caption on the option means the chart was sorted on the list just blanked. The sort then
    // moves to the argument, which starts ascending as its own caption is empty.
    if (value == chartBlankEntry && !option.Caption().isEmpty())
        SetChartSort(0);
}

// Makes option n the sort and flips its direction if it was ascending. With n = 2 and an empty
// caption the first call shows A-Z and stores chart_sort 1 and chart_sort_za 0; a second call
// shows Z-A and stores 1 for chart_sort_za; a third returns to A-Z.
void WizardForm::SetChartSort(int16_t n)
{
    for (ui::OptionButton* option : ChartSortOpt.members()) {
        // Clearing the others keeps one caption at most, so an option chosen again later starts
        // ascending.
        if (option->Index() != n) {
            option->setCaption(QString());
            continue;
        }
        const bool flip = option->Caption() == chartSortAscending;
        option->setCaption(flip ? chartSortDescending : chartSortAscending);
        if (!option->Value())
            option->setValue(true);
        ParSet(ChartParSS, QStringLiteral("chart_sort_za"), flip ? QStringLiteral("1") : QStringLiteral("0"));
        ParSet(ChartParSS, QStringLiteral("chart_sort"), QString::number(n - 1));
    }
}

void WizardForm::ChartSortOpt_MouseUp(int16_t Index)
{
    SetChartSort(Index);
}

void WizardForm::ChartSortOpt_KeyUp(int16_t Index)
{
    SetChartSort(Index);
}

// Shows the four value lists, or just the first for a pie, and matches the sort options to them.
// Hidden lists keep their selection and their keys in ChartParSS, so going back from a pie brings
// the choices back.
void WizardForm::showChartValues(bool all)
{
    for (ui::ComboBox* values : ChartValCombo.members()) {
        const int16_t i = values->Index();
        values->setVisible(i == 0 || all);
        // A list that is still empty has no selection, so its sort option stays hidden until a
        // choice is made.
        const bool field = values->ListIndex() >= 0 && values->ItemData(values->ListIndex()) > 0;
        ChartSortOpt(int16_t(i + 1))->setVisible(values->Visible() && field);
    }
}

void WizardForm::ChartTypeOpt_Click(int16_t Index)
{
    // A missing picture leaves the box empty.
    ChartPic->setPicture(ui::LoadPicture(
        gProgram.appPath + QStringLiteral("icons/charts/") + QString::number(Index) + QStringLiteral(".gif"))
                             .picture);
    showChartValues(Index != chartPieType);
    // Types 0 and 1 are both stored as "bar" and differ in chart_bar_orient alone. It is reset for
    // each type and set to 1 again below for type 1, so no value lingers after a change to line or
    // pie.
    ParSet(ChartParSS, QStringLiteral("chart_bar_orient"), QStringLiteral("0"));
    static const char* const types[] = { "bar", "bar", "line", "pie" };
    if (Index >= 0 && Index <= chartPieType)
        ParSet(ChartParSS, QStringLiteral("chart_type"), QString::fromLatin1(types[Index]));
    if (Index == 1)
        ParSet(ChartParSS, QStringLiteral("chart_bar_orient"), QStringLiteral("1"));
}

void WizardForm::finishReportChartPages()
{
    // Until this point the choices live in ChartParSS; closing the page another way leaves the
    // stored settings as they were.
    gWizardState.chartWizardSettings = ChartParSS;
    Hide();
}

} // namespace korva
