// The chart settings window set up for one chart: the new-chart defaults and every control
// loaded from its key. The controls' handlers run as for a user change and write the values they
// show back; while Loading they neither redraw nor ask.
#include "chart/ChartForm.h"

#include "base/FontText.h"
#include "base/LanguageTexts.h"
#include "chart/ChartData.h"
#include "chart/ChartFormKeys.h"
#include "chart/ChartState.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/NumberCombos.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"

#include <QScopedValueRollback>

namespace korva {

// A list of fixed entries shows the entry at the stored index; none for an index it lacks. The
// selection is made afresh, so that the list's handler runs for it.
void cdForm::selectStoredIndex(ui::ComboBox& list, int32_t index)
{
    list.setListIndex(-1);
    // An index outside the list leaves nothing selected: in a list of four entries, 3 selects the
    // last and 4 selects none. The list handlers that test for a negative index then leave the
    // stored value alone.
    if (index >= 0 && index < list.ListCount())
        list.setListIndex(index);
}

void cdForm::selectStoredNumber(ui::ComboBox& list, int32_t number)
{
    list.setListIndex(-1);
    glSelectNumberInCombo(list, number);
}

void cdForm::Init(const QString& chartParams)
{
    cdParSS = chartParams;
    // The window and this preview data are reused from chart to chart. A stage below 0 marks
    // nothing as computed, so the redraw with keep number 6 does not take over the previous
    // chart's results.
    gChartState.chartPreviewData.Stage = -1;
    Loading = -1;
    // A "1" left from an earlier cancelled use would make the caller discard this chart's
    // settings.
    CancelButt->setTag(QString());
    // This must be asked before the defaults are written, because they include "cd_3dval" and
    // "cd_ds_n", the two keys the test looks at.
    m_newChart = cdIsNewChart(cdParSS);
    if (m_newChart)
        cdWriteNewChartDefaults(cdParSS);

    // The controls are loaded before the tabs are rebuilt, as the tabs depend on the chart type
    // and the time-based flag.
    loadControls();
    UpdateMainTab();
    CurDS = 0;
    SetCurDS();
    FillOrderList();

    // Loading has to end before the redraw, which does nothing while it is set.
    Loading = 0;
    Redraw(6);
    // CurAxis can still name an axis from the window's last use; if so, that page's controls must
    // be loaded for the new chart.
    if (!CurAxis.isEmpty())
        loadAxisControls();
    if (m_newChart)
        chooseDataSource();
}

void cdForm::loadControls()
{
    const auto number = [this](const char* key) { return ParGetNum(cdParSS, QLatin1String(key)); };
    const auto text = [this](const char* key) { return ParGet(cdParSS, QLatin1String(key)); };

    cdTypeList->Clear();
    // The first two characters of an entry text are the type number and the rest is the name
    // shown: "05Abc" would show "Abc" and carry 5. The stored type is therefore matched against
    // the item data and not the list position.
    for (int16_t i = 0; i <= 8; ++i) {
        const QString entry = txGetText(3310, i);
        cdTypeList->AddItem(entry.mid(2));
        cdTypeList->setItemData(cdTypeList->NewIndex(), int32_t(mathSafeVal(entry.left(2), false)));
    }
    for (int i = 0; i < cdTypeList->ListCount(); ++i)
        if (cdTypeList->ItemData(i) == number("cd_type"))
            cdTypeList->setListIndex(i);
    showTypeDependentParts();

    // Pairs a check box index with its key. Only the exact text "1" ticks a box, so a missing key
    // clears it. Boxes 3 to 6 are absent because their keys depend on the axis and are loaded in
    // loadAxisControls.
    const std::pair<int16_t, const char*> boxes[] = { { 0, "cd_3d" }, { 1, "cd_date" }, { 2, "cd_legend" },
        { 7, "cd_plot_backg" }, { 8, "cd_plot_edge" }, { 9, "cd_plot_hgrid" }, { 10, "cd_plot_back" },
        { 11, "cd_plot_vgrid" }, { 12, "cd_label" }, { 13, "cd_label_rotate" }, { 14, "cd_pie_transp" },
        { 16, "cd_pie_line" }, { 18, "cd_orderza" } };
    for (const auto& [box, key] : boxes)
        cdCheck(box)->setValue(text(key) == QLatin1String("1") ? 1 : 0);
    cd3DSlider->setEnabled(cdCheck(0)->Value() == 1);

    selectStoredNumber(*cd3DSlider, number("cd_3dval"));
    selectStoredIndex(*cdLegPosCombo, number("cd_legend_pos"));
    selectStoredIndex(*cdBorderCombo(0), number("cd_legend_border"));
    selectStoredNumber(*cdMaxLenCombo, number("cd_arglen"));
    LabelFormatCombo->setText(text("cd_label_format"));
    selectStoredNumber(*pieSlider(0), number("cd_pie_angle"));
    selectStoredNumber(*pieSlider(1), number("cd_pie_size"));
    selectStoredIndex(*pieLocationCombo, number("cd_pie_location"));
    // This reads the selection just made, so it has to follow it. Positions 0 and 1, and no
    // selection, leave the box enabled; later positions disable it.
    cdCheck(16)->setEnabled(pieLocationCombo->ListIndex() < 2);
    PieFormatCombo->setText(text("cd_pie_format"));
    selectStoredIndex(*PieBackCombo, number("cd_pie_backstyle"));
    selectStoredNumber(*cdMaxValCombo, number("cd_maxval"));
    cdOtherText->setText(text("cd_other"));
    selectStoredIndex(*cdDateCombo(0), number("cd_date_interval"));
    cdDateText(0)->setText(text("cd_date_format"));
    selectStoredNumber(*cdDateCombo(1), number("cd_date_intervaln"));
    // Any value but 1 counts as 0, which keeps the index within the two options. The interval
    // count can be edited only with option 0.
    const int16_t userDates = number("cd_date_user") == 1 ? 1 : 0;
    cdDateOpt(userDates)->setValue(true);
    cdDateCombo(1)->setEnabled(userDates == 0);

    // Colour box 0 is left to SetCurDS and boxes 3 to 5 to loadAxisControls, since their keys
    // depend on the data set or the axis. Font buttons 1 and 2 are left out below for the same
    // reason.
    for (const int16_t swatch : { 1, 2, 6, 7, 8, 9, 10, 11, 12, 13 })
        glDrawColorBox(*cdColPic(swatch), ParGetNum(cdParSS, colourKey(swatch)), false);
    for (const int16_t button : { 0, 3, 4 })
        cdFontButt(button)->setCaption(suFontCaption(suTextToFont(ParGet(cdParSS, fontKey(button))), false));
}

// Loads the shared axis panel for CurAxis, which must be "x" or "y" because it becomes part of the
// keys. The format box is for the y axis and the length list for the x axis. The Loading guard is
// needed because Init calls this after loading has ended, and each handler would otherwise redraw.
void cdForm::loadAxisControls()
{
    const QScopedValueRollback<int16_t> loading(Loading, -1);
    const bool yAxis = CurAxis == QLatin1String("y");
    axisFormatText->setVisible(yAxis);
    cdLab(16)->setVisible(yAxis);
    cdMaxLenCombo->setVisible(!yAxis);
    cdLab(34)->setVisible(!yAxis);

    for (const int16_t button : { 1, 2 })
        cdFontButt(button)->setCaption(suFontCaption(suTextToFont(ParGet(cdParSS, fontKey(button))), false));
    AxisTitleText->setText(ParGet(cdParSS, axisKey("cd_axis_title")));
    axisFormatText->setText(ParGet(cdParSS, axisKey("cd_axis_format")));
    for (const int16_t swatch : { 3, 4, 5 })
        glDrawColorBox(*cdColPic(swatch), ParGetNum(cdParSS, colourKey(swatch)), false);
    for (const int16_t box : { 4, 3, 5, 6 })
        cdCheck(box)->setValue(ParGet(cdParSS, checkKey(box)) == QLatin1String("1") ? 1 : 0);
    selectStoredNumber(*axisAngleCombo, ParGetNum(cdParSS, axisKey("cd_axis_angle")));
}

} // namespace korva
