/*
 * Computes the points of the shown chart folder and draws them into the main window's chart panel.
 * frShowChartFolder must run first: it fills gChartState.folderChartData and prepares the date
 * controls. frDrawFolderChart then works from that stored result, so the panel can be drawn again
 * at another size without computing anew. The flags in the data choose between a chart, a chart
 * with the date row or a note on top, and a failure message alone.
 */
#include "chart/ChartFolder.h"

#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "chart/ChartData.h"
#include "chart/ChartDraw.h"
#include "chart/ChartPipeline.h"
#include "chart/ChartState.h"
#include "folderview/ChartIntervalControls.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/Color.h"
#include "report/TextDrawing.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/RecordData.h"

#include <QScopedValueRollback>

namespace korva {

namespace {

// Geometry of the date-window row, in twips (the strip behind it in pixels).
constexpr double chartRowLeft = 120;
constexpr double chartRowLabelTop = 140;
constexpr double chartRowButtonTop = 80;
// The small gap stands between a caption and its box, the larger one below between a box and the
// next caption.
constexpr double chartRowLabelGap = 120;
constexpr double chartRowBoxGap = 600;
constexpr double chartRowButtonGap = 240;
constexpr double chartRowButtonWidth = 1200;
constexpr double chartRowStripPixels = 34;
constexpr double chartIntervalBoxWidth = 2000;
constexpr double chartDateBoxWidth = 1500;
// Messages sit this far above the middle of the panel.
constexpr double chartMessageLift = 400;

// The left edge for the next control in the row: one at 120 that is 600 wide, with a gap of 120,
// puts its neighbour at 840.
double rightOf(const ui::Control& control, double gap)
{
    return control.Left() + control.Width() + gap;
}

// Lays the interval list, the two date boxes with their captions and the Update button out in a
// row along the top of the panel, over a light strip.
void arrangeChartDateRow(MainForm& main)
{
    ui::Label& intervalCaption = *main.RootChartLab(0);
    ui::ComboBox& intervals = *main.RootChartCombo(0);
    ui::Label& fromCaption = *main.RootChartLab(1);
    ui::TextBox& fromBox = *main.RootChartText(0);
    ui::Label& toCaption = *main.RootChartLab(2);
    ui::TextBox& toBox = *main.RootChartText(1);
    ui::Button& update = *main.RootChartButt(0);
    // Each position is taken from the control placed just before, so this must go from left to
    // right. Box widths have to be set by then; frShowChartFolder does that.
    intervalCaption.setLeft(chartRowLeft);
    intervalCaption.setTop(chartRowLabelTop);
    intervals.setLeft(rightOf(intervalCaption, chartRowLabelGap));
    fromCaption.setLeft(rightOf(intervals, chartRowBoxGap));
    fromCaption.setTop(chartRowLabelTop);
    fromBox.setLeft(rightOf(fromCaption, chartRowLabelGap));
    toCaption.setLeft(rightOf(fromBox, chartRowBoxGap));
    toCaption.setTop(chartRowLabelTop);
    toBox.setLeft(rightOf(toCaption, chartRowLabelGap));
    update.Move(rightOf(toBox, chartRowButtonGap), chartRowButtonTop, chartRowButtonWidth);
    ui::PictureBox& panel = *main.RootChartPic;
    // The strip starts one pixel in, so the panel's left border line, drawn earlier, stays
    // visible.
    panel.Line(1 * gProgram.twipsPerPixelX, 0, panel.Width(), chartRowStripPixels * gProgram.twipsPerPixelY,
        ui::rgb(225, 225, 225), ui::LineKind::FilledBox);
}

void drawChartMessage(ui::PictureBox& panel, const QString& text)
{
    repDrawText(panel, 0, panel.Height() / 2 - chartMessageLift, text, QString(), -1, repAlignCentre);
}

} // namespace

void frShowChartFolder(VarStore& vars)
{
    // The computation has to come first, as it sets the UserDates flag and the dates used below.
    cdComputeChartData(gDatabase.curFolder.Params, gChartState.folderChartData, vars, gDatabase.curRecord, 0);
    const bool userDates = gChartState.folderChartData.UserDates != 0;
    frShowChartIntervalControls(userDates);
    MainForm* main = MainForm::loaded();
    if (!main)
        return;
    main->RootChartButt(0)->setEnabled(false);
    main->RootChartCombo(0)->setWidth(chartIntervalBoxWidth);
    for (int16_t i = 0; i < 2; ++i)
        main->RootChartText(i)->setWidth(chartDateBoxWidth);
    // Without user dates the boxes keep whatever text they had.
    if (!userDates)
        return;
    // The boxes' change handler takes only the user's writes.
    QScopedValueRollback guard(main->RootChartTextAuto, true);
    main->RootChartText(0)->setText(gChartState.folderChartData.DateFrom);
    main->RootChartText(1)->setText(gChartState.folderChartData.DateTo);
}

void frDrawFolderChart()
{
    MainForm* main = MainForm::loaded();
    if (!main)
        return;
    ui::PictureBox& panel = *main->RootChartPic;
    const ChartData& data = gChartState.folderChartData;
    if (data.Failed) {
        // Clears the picture of an earlier chart, which would otherwise stay behind the message.
        panel.setPicture(QImage());
        panel.setBackColor(ui::rgb(255, 255, 255));
        panel.Cls();
        const QString lineBreaks = QStringLiteral("\r\n\r\n");
        drawChartMessage(
            panel, txGetText(3430, 2) + lineBreaks + data.LastMessage + lineBreaks + txGetText(3430, 3));
        // The controls are hidden here because this path returns before the date row is arranged.
        frShowChartIntervalControls(false);
        return;
    }
    // The panel measures in twips and the chart in pixels: 9000 twips at 15 per pixel make 600
    // pixels.
    cdDrawChart(panel, gDatabase.curFolder.Params, &gChartState.folderChartData,
        panel.Width() / gProgram.twipsPerPixelX, panel.Height() / gProgram.twipsPerPixelY);
    // The border, the date row and the note are drawn after the chart so that they lie on top of
    // it.
    panel.Line(0, 0, 0, main->Height(), ui::rgb(170, 170, 170));
    if (data.UserDates)
        arrangeChartDateRow(*main);
    if (data.NoData)
        drawChartMessage(panel, txGetText(3435, 0));
}

} // namespace korva
