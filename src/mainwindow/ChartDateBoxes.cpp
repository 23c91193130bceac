// The chart panel's date window: the interval list of preset ranges, the From and To boxes, the
// Update button that recomputes the chart's last stage, and the panel's right-click.
#include "actions/ScriptVars.h"
#include "chart/ChartData.h"
#include "chart/ChartDateWindow.h"
#include "chart/ChartDates.h"
#include "chart/ChartFolder.h"
#include "chart/ChartKeys.h"
#include "chart/ChartPipeline.h"
#include "chart/ChartState.h"
#include "dialogs/DateChooser.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/RecordData.h"

namespace korva {

namespace {

constexpr int16_t rightMouseButton = 2;
// The folder menu's item that edits the folder's content (for a chart, its settings).
constexpr int16_t folderContentCommand = 3;

} // namespace

void MainForm::createChartDateBoxes()
{
    // What is drawn over the chart (the strip behind the date row, the edge line, messages) stays.
    RootChartPic->setAutoRedraw(true);
    RootChartText(0)->hide();
    RootChartText.Load(1);
    // The captions fit their texts and let the strip behind the row show; the list is a drop-down
    // list of the preset ranges.
    for (ui::Label* caption : RootChartLab.members()) {
        caption->setAutoSize(true);
        caption->setBackStyle(0);
    }
    RootChartCombo(0)->setStyle(2);
    RootChartCombo.on(&ui::ComboBox::Click, this, &MainForm::RootChartCombo_Click);
    RootChartText.on(&ui::TextBox::Change, this, &MainForm::RootChartText_Change);
    RootChartText.onEachMember([this](ui::TextBox* box) {
        ui::on(box->events(), &ui::ControlEvents::DblClick, this,
            [box](MainForm* form) { form->RootChartText_DblClick(box->Index()); });
    });
    RootChartButt.on(&ui::Button::Click, this, &MainForm::RootChartButt_Click);
    ui::on(RootChartPic->events(), &ui::ControlEvents::MouseUp, this, &MainForm::RootChartPic_MouseUp);
}

void MainForm::RootChartCombo_Click(int16_t)
{
    // Filling the list at set-up selects its first item while the panel is hidden.
    if (!RootChartPic->isVisible())
        return;
    const int item = RootChartCombo(0)->ListIndex();
    if (const auto range = cdPresetRange(item, cdToday(), cdSystemFirstDayOfWeek())) {
        RootChartText(0)->setText(cdDateText(range->from));
        RootChartText(1)->setText(cdDateText(range->to));
    }
    for (int16_t i = 0; i < 2; ++i)
        RootChartText(i)->setEnabled(item == chartRangeTyped);
    // A preset, or typed dates not yet applied, redraw the chart at once.
    if (RootChartButt(0)->isEnabled())
        RootChartButt_Click(0);
}

void MainForm::RootChartText_Change(int16_t Index)
{
    if (RootChartTextAuto)
        return;
    const std::optional<QDate> date = cdReadDate(RootChartText(Index)->Text());
    if (!date)
        return;
    (Index == 0 ? gChartState.folderChartData.DateFrom : gChartState.folderChartData.DateTo)
        = cdDateText(*date);
    RootChartButt(0)->setEnabled(true);
}

void MainForm::RootChartText_DblClick(int16_t Index)
{
    const QString& shown
        = Index == 0 ? gChartState.folderChartData.DateFrom : gChartState.folderChartData.DateTo;
    const std::optional<QDate> picked = cdReadDate(suPickDateText(shown));
    if (picked)
        RootChartText(Index)->setText(cdDateText(*picked));
}

void MainForm::RootChartButt_Click(int16_t)
{
    // Month and year intervals count only when the window covers their 15th or 15 June: the
    // window grows to whole months or years. The box writes carry the dates over.
    const int16_t interval = gChartState.folderChartData.DateInterval;
    const std::optional<QDate> from = cdReadDate(gChartState.folderChartData.DateFrom);
    const std::optional<QDate> to = cdReadDate(gChartState.folderChartData.DateTo);
    if ((interval == chartIntervalMonths || interval == chartIntervalYears) && from && to) {
        const ChartDateRange whole = cdWidenRange(interval, { *from, *to });
        RootChartText(0)->setText(cdDateText(whole.from));
        RootChartText(1)->setText(cdDateText(whole.to));
    }
    VarStore noVariables;
    cdComputeChartData(gDatabase.curFolder.Params, gChartState.folderChartData, noVariables,
        gDatabase.curRecord, chartStageOrdered);
    frDrawFolderChart();
    RootChartButt(0)->setEnabled(false);
}

void MainForm::RootChartPic_MouseUp(int16_t Button, int16_t, double, double)
{
    if (Button == rightMouseButton)
        mnuRootAct_Click(folderContentCommand);
}

} // namespace korva
