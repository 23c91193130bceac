// The chart settings window's pages: where each control sits on its panel (twips of the panel).
#include "chart/ChartForm.h"

#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TextBox.h"

namespace korva {

namespace {

// Rows of the chart pages: a caption on the left, its control beside it.
constexpr double cdLabelLeft = 120, cdLabelWidth = 1950, cdFieldLeft = 2100, cdFieldWidth = 4200;
// A row is 315 high and the next starts 420 further down, which leaves a gap of 105 between them.
constexpr double cdRowHeight = 315, cdRowStep = 420;
constexpr double cdSwatchWidth = 1100;
// Starting at cdLabelLeft (120), a full-width control ends 180 before the right edge of the page:
// 120 + pageWidth - 300.
constexpr double cdFullRowWidth = cdForm::pageWidth - 300;

// Row 0 starts at 120 and row 3 at 1380. Pages add 60, 120 or 180 on top of this to set groups of
// rows apart.
double cdRowTop(int row) { return 120 + row * cdRowStep; }

// The drop-down lists of fixed entries are not editable; the format lists are.
ui::ComboBox* placeChartList(QWidget* panel, const char* name, double top, bool editable = false)
{
    auto* list = ui::placeControl<ui::ComboBox>(panel, name, cdFieldLeft, top, cdFieldWidth, cdRowHeight);
    // The two kinds are also stored differently: the fixed lists have Click handlers that write
    // the chosen index or the number in the entry, the editable ones Change handlers that write
    // the text itself.
    list->setStyle(editable ? 0 : 2);
    return list;
}

void placeChartLabel(ui::ControlArray<ui::Label>& labels, int16_t index, QWidget* panel, double top)
{
    // The caption starts 30 lower and is 30 shorter than its control, so both end at top + 315 and
    // the row step stays the same.
    ui::placeMember(labels, index, panel, cdLabelLeft, top + 30, cdLabelWidth, cdRowHeight - 30);
}

// The counterpart of placeChartList for lists that belong to a control array. The index is what
// the array's Click handler receives, so it has to match what that handler does with it.
ui::ComboBox* placeListMember(
    ui::ControlArray<ui::ComboBox>& lists, int16_t index, QWidget* panel, double top, double left = cdFieldLeft)
{
    ui::ComboBox* list = ui::placeMember(lists, index, panel, left, top, cdFieldWidth, cdRowHeight);
    list->setStyle(2);
    return list;
}

} // namespace

// The indexes given to cdCheck here and on the other pages are positions in cdCheckKeys
// (ChartFormPages.cpp): box 0 writes "cd_3d", box 1 "cd_date". Changing an index makes the box
// write another setting.
void cdForm::createTypePage()
{
    QWidget* panel = cdFrame(typePage);
    placeChartLabel(cdLab, 0, panel, cdRowTop(0));
    // Six row steps high: it runs from 540 to 3060, exactly where row 7 with the next box begins.
    cdTypeList = ui::placeControl<ui::ListBox>(panel, "cdTypeList", cdLabelLeft, cdRowTop(1), cdFullRowWidth, 2520);
    ui::placeMember(cdCheck, 0, panel, cdLabelLeft, cdRowTop(7), cdFullRowWidth, cdRowHeight);
    placeChartLabel(cdLab, 1, panel, cdRowTop(8));
    // A drop-down list despite its name. Its handler reads the level from the number at the start
    // of the entry, not from the entry's position.
    cd3DSlider = placeChartList(panel, "cd3DSlider", cdRowTop(8));
    // showTypeDependentParts hides this box for horizontal bars and pies. It stands last on the
    // page, so hiding it leaves no hole between other rows.
    ui::placeMember(cdCheck, 1, panel, cdLabelLeft, cdRowTop(9) + 120, cdFullRowWidth, cdRowHeight);
}

void cdForm::createDataSetPage()
{
    QWidget* panel = cdFrame(dataSetPage);
    const double top = cdRowTop(0);
    // The two narrow buttons enclose the label: button 120 to 540, label 600 to 1320, button 1380
    // to 1800, with 60 between neighbours.
    ui::placeMember(cdButt, 0, panel, cdLabelLeft, top, 420, cdRowHeight + 30);
    ui::placeMember(cdLab, 2, panel, 600, top + 45, 720, cdRowHeight);
    cdLab(2)->setAlignment(2);
    ui::placeMember(cdButt, 1, panel, 1380, top, 420, cdRowHeight + 30);
    cdButt(0)->setCaption(QStringLiteral("<"));
    cdButt(1)->setCaption(QStringLiteral(">"));
    // This pair is measured from the right end of the field column, 2100 + 4200 = 6300: button 2
    // takes 3930 to 5100 and button 3 takes 5130 to 6300.
    ui::placeMember(cdButt, 2, panel, cdFieldLeft + cdFieldWidth - 2370, top, 1170, cdRowHeight + 30);
    ui::placeMember(cdButt, 3, panel, cdFieldLeft + cdFieldWidth - 1170, top, 1170, cdRowHeight + 30);

    placeChartLabel(cdLab, 3, panel, cdRowTop(1) + 60);
    cdNameText = ui::placeControl<ui::TextBox>(panel, "cdNameText", cdFieldLeft, cdRowTop(1) + 60, cdFieldWidth, cdRowHeight);
    placeChartLabel(cdLab, 4, panel, cdRowTop(2) + 60);
    // Swatch 0 is the one colour whose key depends on the data set; colourKey answers it apart
    // from the table.
    ui::placeMember(cdColPic, 0, panel, cdFieldLeft, cdRowTop(2) + 60, cdSwatchWidth, cdRowHeight);
    placeChartLabel(cdLab, 6, panel, cdRowTop(3) + 60);
    // A button in a field row is 30 higher than the row and starts 15 above it, so it stays
    // centred on its caption. The same -15 and +30 come back at every font button.
    ui::placeMember(cdButt, 4, panel, cdFieldLeft, cdRowTop(3) + 45, cdFieldWidth, cdRowHeight + 30);

    // Below the source: what the notice panel covers while the data set has no usable source.
    const double fieldsTop = cdRowTop(4) + 60;
    placeChartLabel(cdLab, 7, panel, fieldsTop);
    cdArgCombo = placeChartList(panel, "cdArgCombo", fieldsTop);
    placeChartLabel(cdLab, 8, panel, fieldsTop + cdRowStep);
    cdValCombo = placeChartList(panel, "cdValCombo", fieldsTop + cdRowStep);
    placeChartLabel(cdLab, 9, panel, fieldsTop + 2 * cdRowStep);
    cdOpCombo = placeChartList(panel, "cdOpCombo", fieldsTop + 2 * cdRowStep);
    placeChartLabel(cdLab, 10, panel, fieldsTop + 3 * cdRowStep);
    ui::placeMember(cdButt, 5, panel, cdFieldLeft, fieldsTop + 3 * cdRowStep - 15, cdFieldWidth, cdRowHeight + 30);
    // Label indexes do not follow the order on the page: 5 stands below 10 here. Code that
    // addresses a caption by index must go by these calls, not by position.
    placeChartLabel(cdLab, 5, panel, fieldsTop + 4 * cdRowStep);
    cdColTranspCombo = placeChartList(panel, "cdColTranspCombo", fieldsTop + 4 * cdRowStep);

    // The shape strip (bar charts) and the line strip (line charts) share their place.
    const double stripTop = fieldsTop + 5 * cdRowStep + 60;
    // Both strips start at the panel's left edge and span the page, so the usual label and field
    // columns line up inside them with the rows above. showTypeDependentParts shows at most one of
    // them, which is why they may overlap.
    ui::PictureBox* shapes = ui::placeMember(cdSpecPic, 0, panel, 0, stripTop, cdForm::pageWidth, cdRowStep);
    ui::PictureBox* lines = ui::placeMember(cdSpecPic, 1, panel, 0, stripTop, cdForm::pageWidth, 3 * cdRowStep);
    for (ui::PictureBox* strip : { shapes, lines })
        strip->setBorderStyle(0);
    // From here on tops are relative to the strip, so its first row is at 0 and not at stripTop.
    placeChartLabel(cdLab, 11, shapes, 0);
    placeListMember(cdSpecCombo, 0, shapes, 0);
    const int16_t lineLabels[] = { 12, 13, 14 };
    // List i goes with label lineLabels[i - 1] on row i - 1: list 1 with label 12 at 0, list 2
    // with 13 at 420, list 3 with 14 at 840. List 0 is in the other strip.
    for (int16_t i = 1; i <= 3; ++i) {
        placeChartLabel(cdLab, lineLabels[i - 1], lines, (i - 1) * cdRowStep);
        placeListMember(cdSpecCombo, i, lines, (i - 1) * cdRowStep);
    }
    // The entries are the numbers 1 to 5, so an entry's text is its list index plus one.
    for (int16_t width = 1; width <= 5; ++width)
        cdSpecCombo(2)->AddItem(QString::number(width));

    // The cover starts at 1800, just below the source button that ends at 1770, and reaches the
    // bottom of the page. The source can therefore still be chosen while the fields are covered.
    // It is placed after the fields because a later sibling widget lies on top of earlier ones.
    NoDSPic = ui::placeControl<ui::PictureBox>(panel, "NoDSPic", 0, fieldsTop - 60, cdForm::pageWidth, cdForm::pageHeight - fieldsTop + 60);
    NoDSPic->setBorderStyle(0);
    // The notice is a child of the cover, so it shows and hides together with it.
    ui::placeMember(cdLab, 26, NoDSPic, cdLabelLeft, 240, cdFullRowWidth, 1200);
    cdLab(26)->setWordWrap(true);
    NoDSPic->hide();
}

void cdForm::createLegendPage()
{
    QWidget* panel = cdFrame(legendPage);
    ui::placeMember(cdCheck, 2, panel, cdLabelLeft, cdRowTop(0), cdFullRowWidth, cdRowHeight);
    placeChartLabel(cdLab, 15, panel, cdRowTop(1));
    // The position in this list is the stored value. cdAddLegend sets the entries below each other
    // for 0 and 1 and side by side from 2 on, so the entries must keep that order.
    cdLegPosCombo = placeChartList(panel, "cdLegPosCombo", cdRowTop(1));
    placeChartLabel(cdLab, 17, panel, cdRowTop(2));
    ui::placeMember(cdFontButt, 0, panel, cdFieldLeft, cdRowTop(2) - 15, cdFieldWidth, cdRowHeight + 30);
    placeChartLabel(cdLab, 18, panel, cdRowTop(3));
    ui::placeMember(cdColPic, 1, panel, cdFieldLeft, cdRowTop(3), cdSwatchWidth, cdRowHeight);
    placeChartLabel(cdLab, 19, panel, cdRowTop(4));
    ui::placeMember(cdColPic, 2, panel, cdFieldLeft, cdRowTop(4), cdSwatchWidth, cdRowHeight);
    placeChartLabel(cdLab, 20, panel, cdRowTop(5));
    // Here too the index is stored: cdAddLegend draws the edge in the back colour for 0, in the
    // fore colour for 1, and adds a raised or sunken look for 2 and 3.
    placeListMember(cdBorderCombo, 0, panel, cdRowTop(5));
}

// One set of controls serves both axes: the keys of most of them get CurAxis appended. The offsets
// form three groups: title (rows 0 to 2), labels (rows 3 to 7, 60 lower) and axis line (rows 8 to
// 11, 120 lower).
void cdForm::createAxisPage()
{
    QWidget* panel = cdFrame(axisPage);
    placeChartLabel(cdLab, 21, panel, cdRowTop(0));
    AxisTitleText = ui::placeControl<ui::TextBox>(panel, "AxisTitleText", cdFieldLeft, cdRowTop(0), cdFieldWidth, cdRowHeight);
    placeChartLabel(cdLab, 22, panel, cdRowTop(1));
    // Font button 2 is the title font and button 1, further down, the label font, as in
    // cdFontKeys. The swatches run backwards as well: 5 title, 4 labels, 3 line.
    ui::placeMember(cdFontButt, 2, panel, cdFieldLeft, cdRowTop(1) - 15, cdFieldWidth, cdRowHeight + 30);
    placeChartLabel(cdLab, 23, panel, cdRowTop(2));
    ui::placeMember(cdColPic, 5, panel, cdFieldLeft, cdRowTop(2), cdSwatchWidth, cdRowHeight);

    ui::placeMember(cdCheck, 4, panel, cdLabelLeft, cdRowTop(3) + 60, cdFullRowWidth, cdRowHeight);
    placeChartLabel(cdLab, 24, panel, cdRowTop(4) + 60);
    ui::placeMember(cdFontButt, 1, panel, cdFieldLeft, cdRowTop(4) + 45, cdFieldWidth, cdRowHeight + 30);
    placeChartLabel(cdLab, 25, panel, cdRowTop(5) + 60);
    ui::placeMember(cdColPic, 4, panel, cdFieldLeft, cdRowTop(5) + 60, cdSwatchWidth, cdRowHeight);
    placeChartLabel(cdLab, 27, panel, cdRowTop(6) + 60);
    axisAngleCombo = placeChartList(panel, "axisAngleCombo", cdRowTop(6) + 60);
    // The value format (Y axis) and the longest label (X axis) share a row.
    placeChartLabel(cdLab, 16, panel, cdRowTop(7) + 60);
    axisFormatText = placeChartList(panel, "axisFormatText", cdRowTop(7) + 60, true);
    // Label 34 and its list lie exactly on label 16 and the format list, so only one of the two
    // pairs may be visible at a time.
    placeChartLabel(cdLab, 34, panel, cdRowTop(7) + 60);
    cdMaxLenCombo = placeChartList(panel, "cdMaxLenCombo", cdRowTop(7) + 60);

    ui::placeMember(cdCheck, 5, panel, cdLabelLeft, cdRowTop(8) + 120, cdFullRowWidth, cdRowHeight);
    placeChartLabel(cdLab, 28, panel, cdRowTop(9) + 120);
    ui::placeMember(cdColPic, 3, panel, cdFieldLeft, cdRowTop(9) + 120, cdSwatchWidth, cdRowHeight);
    ui::placeMember(cdCheck, 6, panel, cdLabelLeft, cdRowTop(10) + 120, cdFullRowWidth, cdRowHeight);
    ui::placeMember(cdCheck, 3, panel, cdLabelLeft, cdRowTop(11) + 120, cdFullRowWidth, cdRowHeight);
}

void cdForm::createPlotPage()
{
    QWidget* panel = cdFrame(plotPage);
    // A box and the colour it draws in, per row.
    const std::pair<int16_t, int16_t> rows[] = { { 10, 6 }, { 7, 7 }, { 8, 8 }, { 9, 9 }, { 11, 10 } };
    int row = 0;
    for (const auto& [box, swatch] : rows) {
        // The box is widened to 2550 and ends at 2670, so its swatch moves 600 right of the usual
        // column and starts at 2700.
        ui::placeMember(cdCheck, box, panel, cdLabelLeft, cdRowTop(row), cdLabelWidth + 600, cdRowHeight);
        ui::placeMember(cdColPic, swatch, panel, cdFieldLeft + 600, cdRowTop(row), cdSwatchWidth, cdRowHeight);
        ++row;
    }
    // The loop fills rows 0 to 4; row 5 stays empty to separate the data label settings from the
    // plot area.
    ui::placeMember(cdCheck, 12, panel, cdLabelLeft, cdRowTop(6), cdFullRowWidth, cdRowHeight);
    placeChartLabel(cdLab, 29, panel, cdRowTop(7));
    ui::placeMember(cdColPic, 11, panel, cdFieldLeft, cdRowTop(7), cdSwatchWidth, cdRowHeight);
    placeChartLabel(cdLab, 30, panel, cdRowTop(8));
    ui::placeMember(cdFontButt, 3, panel, cdFieldLeft, cdRowTop(8) - 15, cdFieldWidth, cdRowHeight + 30);
    placeChartLabel(cdLab, 31, panel, cdRowTop(9));
    LabelFormatCombo = placeChartList(panel, "LabelFormatCombo", cdRowTop(9), true);
    ui::placeMember(cdCheck, 13, panel, cdLabelLeft, cdRowTop(10), cdFullRowWidth, cdRowHeight);
}

void cdForm::createPiePanel()
{
    QWidget* plot = cdFrame(plotPage);
    // The pie settings are a panel as large as the plot page and inside it, so they take the place
    // of the whole page for a pie.
    PiePic = ui::placeControl<ui::PictureBox>(plot, "PiePic", 0, 0, cdForm::pageWidth, cdForm::pageHeight);
    PiePic->setBorderStyle(0);
    placeChartLabel(cdLab, 32, PiePic, cdRowTop(0));
    placeListMember(pieSlider, 0, PiePic, cdRowTop(0));
    placeChartLabel(cdLab, 33, PiePic, cdRowTop(1));
    placeListMember(pieSlider, 1, PiePic, cdRowTop(1));
    ui::placeMember(cdCheck, 14, PiePic, cdLabelLeft, cdRowTop(2), cdFullRowWidth, cdRowHeight);
    placeChartLabel(cdLab, 35, PiePic, cdRowTop(3) + 60);
    pieLocationCombo = placeChartList(PiePic, "pieLocationCombo", cdRowTop(3) + 60);
    // pieLocationCombo_Click enables this box only for the first two label places.
    ui::placeMember(cdCheck, 16, PiePic, cdLabelLeft, cdRowTop(4) + 60, cdFullRowWidth, cdRowHeight);
    placeChartLabel(cdLab, 36, PiePic, cdRowTop(5) + 60);
    PieFormatCombo = placeChartList(PiePic, "PieFormatCombo", cdRowTop(5) + 60, true);
    placeChartLabel(cdLab, 37, PiePic, cdRowTop(6) + 60);
    ui::placeMember(cdFontButt, 4, PiePic, cdFieldLeft, cdRowTop(6) + 45, cdFieldWidth, cdRowHeight + 30);
    placeChartLabel(cdLab, 38, PiePic, cdRowTop(7) + 60);
    ui::placeMember(cdColPic, 13, PiePic, cdFieldLeft, cdRowTop(7) + 60, cdSwatchWidth, cdRowHeight);
    placeChartLabel(cdLab, 39, PiePic, cdRowTop(8) + 60);
    PieBackCombo = placeChartList(PiePic, "PieBackCombo", cdRowTop(8) + 60);
    placeChartLabel(cdLab, 40, PiePic, cdRowTop(9) + 60);
    ui::placeMember(cdColPic, 12, PiePic, cdFieldLeft, cdRowTop(9) + 60, cdSwatchWidth, cdRowHeight);
    // Hidden until showTypeDependentParts finds chart type 4.
    PiePic->hide();
}

void cdForm::createOrderPage()
{
    QWidget* panel = cdFrame(orderPage);
    placeChartLabel(cdLab, 41, panel, cdRowTop(0));
    cdOrderCombo = placeChartList(panel, "cdOrderCombo", cdRowTop(0));
    // Box 18 writes "cd_orderza", the last entry of cdCheckKeys.
    ui::placeMember(cdCheck, 18, panel, cdLabelLeft, cdRowTop(1), cdFullRowWidth, cdRowHeight);
    placeChartLabel(cdLab, 42, panel, cdRowTop(2) + 60);
    cdMaxValCombo = placeChartList(panel, "cdMaxValCombo", cdRowTop(2) + 60);
    placeChartLabel(cdLab, 43, panel, cdRowTop(3) + 60);
    cdOtherText = ui::placeControl<ui::TextBox>(panel, "cdOtherText", cdFieldLeft, cdRowTop(3) + 60, cdFieldWidth, cdRowHeight);
}

void cdForm::createDatePage()
{
    QWidget* panel = cdFrame(datePage);
    placeChartLabel(cdLab, 44, panel, cdRowTop(0));
    placeListMember(cdDateCombo, 0, panel, cdRowTop(0));
    placeChartLabel(cdLab, 45, panel, cdRowTop(1));
    ui::placeMember(cdDateText, 0, panel, cdFieldLeft, cdRowTop(1), cdFieldWidth, cdRowHeight);
    // Option 0 governs the list of row 3 below it: cdDateOpt_Click enables cdDateCombo(1) only
    // while this option is chosen.
    ui::placeMember(cdDateOpt, 0, panel, cdLabelLeft, cdRowTop(2) + 120, cdFullRowWidth, cdRowHeight);
    placeChartLabel(cdLab, 46, panel, cdRowTop(3) + 120);
    // Indents the caption under its option. It moves 360 right and gets 360 narrower, so it still
    // ends at 2070, before the field column.
    cdLab(46)->Move(cdLabelLeft + 360, cdRowTop(3) + 150, cdLabelWidth - 360, cdRowHeight - 30);
    placeListMember(cdDateCombo, 1, panel, cdRowTop(3) + 120);
    ui::placeMember(cdDateOpt, 1, panel, cdLabelLeft, cdRowTop(4) + 180, cdFullRowWidth, cdRowHeight);
}

} // namespace korva
