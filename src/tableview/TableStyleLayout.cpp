// Where the table-style editor's controls stand: the window frame and each page panel, in twips.
#include "tableview/TableStyleForm.h"

#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"

namespace korva {

namespace {

// Set on the combo boxes of these pages. The handlers for row height, grouping and transparency
// read the choice through the list index, so each needs a picked entry.
constexpr int16_t styleDropDownList = 2;
// Swatches standing side by side are placed 960 twips apart, which leaves a gap of 105 between
// them.
constexpr double swatchWidth = 855, swatchHeight = 330;
constexpr double tableStyleLayoutButtonHeight = 345;
// From the left edge of 60 a section line ends at 7760, just beyond the widest controls of the
// pages.
constexpr double sectionWidth = 7700, sectionHeight = 300;


// For controls the form holds in a field of their own; those addressed by an index go through
// ui::placeMember instead. The explicit show is needed because Qt keeps a child widget hidden when
// it is added to a parent that is already visible.
template <class T>
T* placeOn(QWidget* panel, const char* name, double left, double top, double width, double height)
{
    T* control = ui::placeControl<T>(panel, name, left, top, width, height);
    control->show();
    return control;
}

// The grid is placed through setGeometry, which counts in pixels, so each measure is converted
// from twips first.
void placeGrid(grid::Grid& grid, double left, double top, double width, double height)
{
    grid.setGeometry(ui::pixelsFromTwips(left), ui::pixelsFromTwips(top), ui::pixelsFromTwips(width),
        ui::pixelsFromTwips(height));
}

} // namespace

// The column list fills the left part up to 3360 and the settings of the chosen column stand right
// of it. The index given to a member is its identity for the click handlers and not its place on
// the page, so moving a control must not change its index.
void tsForm::createColumnsPage()
{
    QWidget* panel = TS_Frame(columnsPage);
    ts_Cols = new grid::Grid(panel);
    ts_Cols->setObjectName(QStringLiteral("ts_Cols"));
    placeGrid(*ts_Cols, 60, 60, 3300, 3440);
    ui::placeMember(tsColSep, 4, panel, 3480, 60, 4300, sectionHeight);

    // Labels are 1740 wide and end at 5340, 60 short of the controls. Moving one of these columns
    // means checking the other.
    const double labelLeft = 3600, controlLeft = 5400;
    ui::placeMember(ColLab, 0, panel, labelLeft, 480, 1740, 255);
    ui::placeMember(TS_Butt, 0, panel, controlLeft, 420, 1815, tableStyleLayoutButtonHeight);
    ui::placeMember(ColLab, 1, panel, labelLeft, 900, 1740, 255);
    // Indexes 0 and 1 are the swatches whose keys carry a column id; TS_ColCol_Click tells them
    // from the rest by index <= 1.
    ui::placeMember(TS_ColCol, 0, panel, controlLeft, 860, swatchWidth, swatchHeight);
    ui::placeMember(TS_ColCol, 1, panel, controlLeft + 960, 860, swatchWidth, swatchHeight);
    ui::placeMember(ColLab, 3, panel, labelLeft, 1320, 1740, 255);
    AlignCombo = placeOn<ui::ComboBox>(panel, "AlignCombo", controlLeft, 1280, 1815, 315);
    AlignCombo->setStyle(styleDropDownList);
    ui::placeMember(ColLab, 5, panel, labelLeft, 1740, 1740, 255);
    // The same caption tsShowRuleCount gives a column without rules.
    ui::placeMember(TS_Butt, 3, panel, controlLeft, 1680, 1815, tableStyleLayoutButtonHeight)->setCaption(QStringLiteral("<=>"));
    ui::placeMember(ColLab, 2, panel, labelLeft, 2220, 1740, 255);
    ts_ColText = placeOn<ui::TextBox>(panel, "ts_ColText", controlLeft, 2180, 2280, 315);
    ts_LockCheck = placeOn<ui::CheckBox>(panel, "ts_LockCheck", labelLeft, 2640, 4100, 255);
    ui::placeMember(ColLab, 4, panel, labelLeft, 3120, 1740, 255);
    ui::placeMember(tsMoveButt, 0, panel, controlLeft, 3060, 1100, tableStyleLayoutButtonHeight);
    // Starts 80 after the first button and ends at 7680, the right edge of the text box above.
    ui::placeMember(tsMoveButt, 1, panel, controlLeft + 1180, 3060, 1100, tableStyleLayoutButtonHeight);
}

// Holds two layouts in the same space, one for tables on screen and one for printed tables. Both
// are created here, and setPrintVisibility has to run afterwards to leave just one of them
// visible.
void tsForm::createRowsPage()
{
    QWidget* panel = TS_Frame(rowsPage);
    ui::placeMember(tsRSep, 2, panel, 60, 60, sectionWidth, sectionHeight);
    ui::placeMember(ts_Check, 2, panel, 180, 480, 7400, 255);
    ts_FitLastCheck = placeOn<ui::CheckBox>(panel, "ts_FitLastCheck", 180, 840, 7400, 255);
    RowHeightLab = placeOn<ui::Label>(panel, "RowHeightLab", 180, 1260, 3300, 255);
    TS_RowHeightCombo = placeOn<ui::ComboBox>(panel, "TS_RowHeightCombo", 3600, 1210, 2000, 315);
    TS_RowHeightCombo->setStyle(styleDropDownList);

    ui::placeMember(tsRSep, 4, panel, 60, 1740, sectionWidth, sectionHeight);
    SelColorLab = placeOn<ui::Label>(panel, "SelColorLab", 180, 2180, 3300, 255);
    ui::placeMember(TS_ColCol, 5, panel, 3600, 2140, swatchWidth, swatchHeight);
    ui::placeMember(TS_ColCol, 6, panel, 4560, 2140, swatchWidth, swatchHeight);
    tsSelGradCheck = placeOn<ui::CheckBox>(panel, "tsSelGradCheck", 180, 2600, 3300, 255);
    // Swatch 4 edits "ts_sel_colb2" and so stands beside the gradient box, below swatch 5 with
    // "ts_sel_colb".
    ui::placeMember(TS_ColCol, 4, panel, 3600, 2560, swatchWidth, swatchHeight);
    tsSelHide = placeOn<ui::CheckBox>(panel, "tsSelHide", 180, 3020, 7400, 255);

    // The print interval takes the place of the two sections above for printed tables.
    ui::placeMember(tsRSep, 3, panel, 60, 60, sectionWidth, sectionHeight);
    ts_RecIntCheck = placeOn<ui::CheckBox>(panel, "ts_RecIntCheck", 180, 500, 3300, 255);
    ui::placeMember(ts_RecIntText, 0, panel, 3600, 460, 900, 315);
    // The label fills the space between the two text boxes, from 4560 to 5160, with 60 free on
    // either side.
    RecIntLab = placeOn<ui::Label>(panel, "RecIntLab", 4560, 500, 600, 255);
    ui::placeMember(ts_RecIntText, 1, panel, 5220, 460, 900, 315);
}

void tsForm::createSortPage()
{
    QWidget* panel = TS_Frame(sortPage);
    ui::placeMember(tsSortSep, 0, panel, 60, 60, sectionWidth, sectionHeight);
    SortLab = placeOn<ui::Label>(panel, "SortLab", 180, 480, 1500, 255);
    SortButt = placeOn<ui::Button>(panel, "SortButt", 1800, 420, 5820, tableStyleLayoutButtonHeight);

    ui::placeMember(tsSortSep, 1, panel, 60, 960, sectionWidth, sectionHeight);
    for (int16_t level = 0; level < 2; ++level) {
        // Level 0 stands at 1380 and level 1 at 1800; the 420 step leaves 75 between two buttons
        // of 345.
        const double top = 1380 + 420.0 * level;
        ui::placeMember(GroupLab, level, panel, 180, top + 40, 1500, 255);
        ui::placeMember(ts_GrCombo, level, panel, 1800, top, 2700, 315)->setStyle(styleDropDownList);
        // The button is 30 taller than the combo box, so starting 15 higher centres it on the same
        // row.
        ui::placeMember(ts_grSumButt, level, panel, 4620, top - 15, 1500, tableStyleLayoutButtonHeight);
    }
    ts_GroupCollapse = placeOn<ui::CheckBox>(panel, "ts_GroupCollapse", 180, 2240, 7400, 255);
    for (int16_t level = 0; level < 2; ++level) {
        // Here the button sets the row height of 345: a label of 255 is centred by 45, and a
        // swatch of 330 by about 8.
        const double top = 2640 + 420.0 * level;
        ui::placeMember(GroupFontLab, level, panel, 180, top + 45, 2300, 255);
        ui::placeMember(ts_grHFFont, level, panel, 2520, top, 1500, tableStyleLayoutButtonHeight);
        ui::placeMember(GroupColorLab, level, panel, 4200, top + 45, 1100, 255);
        ui::placeMember(ts_grHFBackCol, level, panel, 5340, top + 8, swatchWidth, swatchHeight);
        ui::placeMember(ts_grHFForeCol, level, panel, 6300, top + 8, swatchWidth, swatchHeight);
    }
}

void tsForm::createBackPage()
{
    QWidget* panel = TS_Frame(backPage);
    ui::placeMember(ts_Check, 0, panel, 180, 220, 3000, 255);
    ui::placeMember(TS_ColCol, 8, panel, 3300, 180, swatchWidth, swatchHeight);
    ui::placeMember(ts_Check, 1, panel, 180, 640, 3000, 255);
    ts_BackPic = placeOn<ui::Button>(panel, "ts_BackPic", 3300, 600, swatchWidth, tableStyleLayoutButtonHeight);
    TranspLab = placeOn<ui::Label>(panel, "TranspLab", 180, 1080, 3000, 255);
    ts_RowsTransp = placeOn<ui::ComboBox>(panel, "ts_RowsTransp", 3300, 1040, 1200, 315);
    ts_RowsTransp->setStyle(styleDropDownList);

    // Creates the grid-line controls in their place for screen tables; setPrintVisibility calls
    // the method again to move them once the kind of table is known.
    placeGridSection(false);
}

// The grid-line section stands below the background settings, or at the top of the page when
// those are hidden for printed tables.
void tsForm::placeGridSection(bool atTop)
{
    // 1620 clears the transparency row, which ends at 1355.
    const double top = atTop ? 60 : 1620;
    // A null ts_GridCheck marks the first call, which creates the controls. Later calls only move
    // them, so nothing is created twice.
    if (!ts_GridCheck) {
        QWidget* panel = TS_Frame(backPage);
        ui::placeMember(tsRSep, 1, panel, 60, top, sectionWidth, sectionHeight);
        ts_GridCheck = placeOn<ui::CheckBox>(panel, "ts_GridCheck", 180, top + 440, 3000, 255);
        GridColLab = placeOn<ui::Label>(panel, "GridColLab", 3420, top + 460, 1440, 255);
        ui::placeMember(TS_ColCol, 7, panel, 4980, top + 400, swatchWidth, swatchHeight);
        tsGrid3DCheck = placeOn<ui::CheckBox>(panel, "tsGrid3DCheck", 180, top + 860, 3000, 255);
        return;
    }
    // These offsets must equal the ones used at creation, or the section changes its shape when it
    // moves. The check box, for example, stands at 2060 below the background settings and at 500
    // at the top.
    tsRSep(1)->setTop(top);
    ts_GridCheck->setTop(top + 440);
    GridColLab->setTop(top + 460);
    TS_ColCol(7)->setTop(top + 400);
    tsGrid3DCheck->setTop(top + 860);
}

void tsForm::createHeaderPage()
{
    QWidget* panel = TS_Frame(headerPage);
    ui::placeMember(tsRSep, 0, panel, 60, 60, sectionWidth, sectionHeight);
    ui::placeMember(ts_HeaderCheck, 0, panel, 180, 500, 7400, 255);
    ui::placeMember(ts_HeaderCheck, 1, panel, 180, 860, 7400, 255);
    HeaderFontLab = placeOn<ui::Label>(panel, "HeaderFontLab", 180, 1360, 1800, 255);
    ui::placeMember(TS_Butt, 2, panel, 2100, 1300, 1815, tableStyleLayoutButtonHeight);
    HeaderColLab = placeOn<ui::Label>(panel, "HeaderColLab", 180, 1780, 1800, 255);
    // Swatch 3 edits the header's "ts_header_colb" and swatch 2 its "ts_header_colf", so the
    // background colour stands left of the text colour as on the other pages, although the indexes
    // run the other way.
    ui::placeMember(TS_ColCol, 3, panel, 2100, 1740, swatchWidth, swatchHeight);
    ui::placeMember(TS_ColCol, 2, panel, 3060, 1740, swatchWidth, swatchHeight);
}

} // namespace korva
