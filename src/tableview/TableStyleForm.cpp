/*
 * Builds the table-style dialog, fills in its texts and carries an editing session from opening to
 * hiding. The constructor creates the controls and only then connects them; Init resets what the
 * previous session left and loads the pages from tsParSS, and Form_Activate completes the opening
 * with the preview. That one string is both the input and the result of the session.
 * ActivatePending, Loading and NoPreview mark the phases of the opening, with -1 for set and 0 for
 * clear. OK, Cancel and the close box hide the window, and a Tag of "1" on CancelButt marks a
 * cancelled session.
 */
#include "tableview/TableStyleForm.h"

#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/Help.h"
#include "dialogs/NumberCombos.h"
#include "dialogs/SmallServices.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "store/ValueType.h"
#include "tableview/CheckList.h"
#include "tableview/TableStyleForms.h"

#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

namespace korva {

namespace {

// All sizes here are twips and become pixels where they are used: at 15 twips per pixel the client
// area is 544 by 457 pixels.
constexpr int tsClientWidth = 8160;
constexpr int tsClientHeight = 6855;
// The vertical bands must not overlap: the tab strip ends at 60 + 3975 = 4035, the preview labels
// start at 4110, the preview grid fills 4395 to 6210 and the buttons 6345 to 6720. The right edge
// is 105 + 7935 = 8040, which CancelButt also meets with 6945 + 1095.
constexpr double tabLeft = 105, tabTop = 60, tabWidth = 7935, tabHeight = 3975;
constexpr double bottomTop = 6345, bottomHeight = 375;

// The pictures of the buffer buttons: rename, copy, paste, delete.
QIcon bufferButtonIcon(int16_t index)
{
    QPixmap pixmap(16, 16);
    // A new QPixmap has undefined contents, so it is cleared before the strokes are drawn.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 40, 40);
    p.setPen(QPen(ink, 1));
    switch (index) {
    case tsForm::renameButton:
        p.drawRect(1, 4, 13, 8);
        p.drawLine(4, 6, 4, 10);
        p.drawLine(3, 6, 5, 6);
        p.drawLine(3, 10, 5, 10);
        break;
    case tsForm::copyButton:
        p.setBrush(Qt::white);
        p.drawRect(1, 1, 9, 10);
        p.drawRect(5, 5, 9, 10);
        break;
    case tsForm::pasteButton:
        p.setBrush(QColor(205, 170, 110));
        p.drawRect(2, 2, 11, 13);
        p.setBrush(Qt::white);
        p.drawRect(6, 6, 8, 9);
        p.drawRect(5, 1, 5, 3);
        break;
    // The delete button has no case of its own; it and any other index get the red cross.
    default:
        p.setPen(QPen(QColor(190, 30, 30), 2.5));
        p.drawLine(3, 3, 13, 13);
        p.drawLine(13, 3, 3, 13);
        break;
    }
    return QIcon(pixmap);
}

} // namespace

tsForm::tsForm(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("tsForm"));
    // CustomizeWindowHint drops the platform's default title-bar buttons, so just the title and
    // the close button asked for here remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(ui::pixelsFromTwips(tsClientWidth), ui::pixelsFromTwips(tsClientHeight));

    MainTab = ui::placeControl<ui::TabStrip>(this, "MainTab", tabLeft, tabTop, tabWidth, tabHeight);
    // The array already starts with columnsPage as its first element, so only the other four
    // panels are loaded. The create functions below need their panels to exist.
    for (const int16_t page : {rowsPage, sortPage, backPage, headerPage})
        TS_Frame.Load(page);
    createColumnsPage();
    createRowsPage();
    createSortPage();
    createBackPage();
    createHeaderPage();

    PreviewLab = ui::placeControl<ui::Label>(this, "PreviewLab", tabLeft, 4110, 3900, 255);
    // The width is computed so that the label ends at the tab strip's right edge: 105 + 7935 -
    // 4080 = 3960.
    PreviewHintLab = ui::placeControl<ui::Label>(this, "PreviewHintLab", 4080, 4110, tabLeft + tabWidth - 4080, 255);
    PreviewHintLab->setAlignment(1);
    TS_Grid = new grid::Grid(this);
    TS_Grid->setObjectName(QStringLiteral("TS_Grid"));
    TS_Grid->setGeometry(ui::pixelsFromTwips(tabLeft), ui::pixelsFromTwips(4395), ui::pixelsFromTwips(tabWidth),
        ui::pixelsFromTwips(1815));
    // Has to be read before any preview is drawn, while the grid still has the colour it was
    // created with.
    m_previewBackColor = TS_Grid->backColor();

    for (int16_t i = 0; i < 4; ++i) {
        // Element 0 exists from the start and the others are loaded. The lefts are 105, 555, 1005
        // and 1455, which leaves gaps of 75 twips between buttons 375 wide.
        ui::Button* button = i == 0 ? tsBuffButt(0) : tsBuffButt.Load(i);
        button->Move(tabLeft + 450.0 * i, bottomTop, bottomHeight, bottomHeight);
        button->setIcon(bufferButtonIcon(i));
        button->show();
    }
    HelpButt = ui::placeControl<ui::Button>(this, "HelpButt", 4500, bottomTop, 1095, bottomHeight);
    OkButt = ui::placeControl<ui::Button>(this, "OkButt", 5723, bottomTop, 1095, bottomHeight);
    OkButt->setDefault(true);
    CancelButt = ui::placeControl<ui::Button>(this, "CancelButt", 6945, bottomTop, 1095, bottomHeight);
    CancelButt->setCancel(true);

    // The grids of the column list and the preview report their own events.
    ts_Cols->setSelectionMode(grid::SelectionMode::Multiple);
    // Comes last because it uses the controls as event senders, and their pointers are null until
    // the code above and the create functions have set them.
    wireHandlers();
}

void tsForm::wireHandlers()
{
    ui::on(this, &ui::Form::Load, this, &tsForm::Form_Load);
    ui::on(this, &ui::Form::Activate, this, &tsForm::Form_Activate);
    ui::on(this, &ui::Form::QueryUnload, this, &tsForm::Form_QueryUnload);
    ui::on(MainTab, &ui::TabStrip::Click, this, &tsForm::MainTab_Click);
    ui::on(OkButt, &ui::Button::Click, this, &tsForm::OkButt_Click);
    ui::on(CancelButt, &ui::Button::Click, this, &tsForm::CancelButt_Click);
    ui::on(HelpButt, &ui::Button::Click, this, &tsForm::HelpButt_Click);
    // Connecting a control array covers its elements with one handler, which receives the index of
    // the element that fired.
    tsBuffButt.on(&ui::Button::Click, this, &tsForm::tsBuffButt_Click);

    ui::on(ts_Cols, &grid::Grid::selectionChanged, this, &tsForm::ts_Cols_RowChange);
    ui::on(ts_Cols, &grid::Grid::keyDown, this, &tsForm::ts_Cols_KeyDown);
    ui::on(ts_Cols, &grid::Grid::keyPress, this, &tsForm::ts_Cols_KeyPress);
    ui::on(ts_Cols, &grid::Grid::beforeEdit, this, &tsForm::ts_Cols_BeforeEdit);
    ui::on(ts_Cols, &grid::Grid::mouseUp, this, &tsForm::ts_Cols_MouseUp);
    TS_Butt.on(&ui::Button::Click, this, &tsForm::TS_Butt_Click);
    TS_ColCol.on(&ui::PictureBox::Click, this, &tsForm::TS_ColCol_Click);
    ui::on(AlignCombo, &ui::ComboBox::Click, this, &tsForm::AlignCombo_Click);
    ui::on(ts_ColText, &ui::TextBox::Change, this, &tsForm::ts_ColText_Change);
    ui::on(ts_LockCheck, &ui::CheckBox::Click, this, &tsForm::ts_LockCheck_Click);
    tsMoveButt.on(&ui::Button::Click, this, &tsForm::tsMoveButt_Click);

    ts_Check.on(&ui::CheckBox::Click, this, &tsForm::ts_Check_Click);
    ui::on(ts_FitLastCheck, &ui::CheckBox::Click, this, &tsForm::ts_FitLastCheck_Click);
    ui::on(TS_RowHeightCombo, &ui::ComboBox::Click, this, &tsForm::TS_RowHeightCombo_Click);
    ui::on(tsSelGradCheck, &ui::CheckBox::Click, this, &tsForm::tsSelGradCheck_Click);
    ui::on(tsSelHide, &ui::CheckBox::Click, this, &tsForm::tsSelHide_Click);
    ui::on(ts_RecIntCheck, &ui::CheckBox::Click, this, &tsForm::ts_RecIntCheck_Click);
    ts_RecIntText.on(&ui::TextBox::Change, this, &tsForm::ts_RecIntText_Change);

    ui::on(SortButt, &ui::Button::Click, this, &tsForm::SortButt_Click);
    ts_GrCombo.on(&ui::ComboBox::Click, this, &tsForm::ts_GrCombo_Click);
    ts_grSumButt.on(&ui::Button::Click, this, &tsForm::ts_grSumButt_Click);
    ui::on(ts_GroupCollapse, &ui::CheckBox::Click, this, &tsForm::ts_GroupCollapse_Click);
    ts_grHFFont.on(&ui::Button::Click, this, &tsForm::ts_grHFFont_Click);
    ts_grHFBackCol.on(&ui::PictureBox::Click, this, &tsForm::ts_grHFBackCol_Click);
    ts_grHFForeCol.on(&ui::PictureBox::Click, this, &tsForm::ts_grHFForeCol_Click);

    ui::on(ts_BackPic, &ui::Button::Click, this, &tsForm::ts_BackPic_Click);
    ui::on(ts_RowsTransp, &ui::ComboBox::Click, this, &tsForm::ts_RowsTransp_Click);
    ui::on(ts_GridCheck, &ui::CheckBox::Click, this, &tsForm::ts_GridCheck_Click);
    ui::on(tsGrid3DCheck, &ui::CheckBox::Click, this, &tsForm::tsGrid3DCheck_Click);
    ts_HeaderCheck.on(&ui::CheckBox::Click, this, &tsForm::ts_HeaderCheck_Click);

    ui::on(TS_Grid, &grid::Grid::headerClicked, this, &tsForm::TS_Grid_HeaderClick);
    // The preview uses the event raised before the selection changes, whose handler can refuse it
    // through its cancel argument; the column list above uses the one raised afterwards.
    ui::on(TS_Grid, &grid::Grid::selectionChanging, this, &tsForm::TS_Grid_RowChange);
    ui::on(TS_Grid, &grid::Grid::mouseUp, this, &tsForm::TS_Grid_MouseUp);
    ui::on(TS_Grid, &grid::Grid::columnMoving, this, &tsForm::TS_Grid_ColumnMove);
    ui::on(TS_Grid, &grid::Grid::columnResized, this, &tsForm::TS_Grid_ColumnResize);
}

// Sets what does not depend on a style: captions, tooltips, list entries and positions. Nothing is
// read from tsParSS here, as Init does that for each opening.
void tsForm::Form_Load()
{
    OkButt->setCaption(txGetText(3, 0));
    CancelButt->setCaption(txGetText(4, 0));
    HelpButt->setCaption(txGetText(5, 0));
    TS_Butt(3)->setToolTip(txGetText(3230, 3));
    for (int16_t i = 0; i < 4; ++i)
        tsBuffButt(i)->setToolTip(txGetText(2940, i));
    // Each pair is a text number and the index within that text, in the order of the ColLab
    // elements 0 to 5.
    const int16_t columnLabels[][2] = {{860, 1}, {860, 2}, {860, 6}, {175, 0}, {866, 2}, {3230, 2}};
    for (int16_t i = 0; i < 6; ++i)
        ColLab(i)->setCaption(txGetText(columnLabels[i][0], columnLabels[i][1]));
    for (const int16_t i : {0, 2})
        TS_Butt(i)->setCaption(txGetText(860, 5));
    tsMoveButt(0)->setCaption(txGetText(867, 0));
    tsMoveButt(1)->setCaption(txGetText(867, 1));
    PreviewLab->setCaption(txGetText(884, 0));
    PreviewHintLab->setCaption(txGetText(884, 1));

    AlignCombo->Clear();
    for (int16_t i = 1; i <= 3; ++i)
        AlignCombo->AddItem(txGetText(175, i));
    TS_RowHeightCombo->Clear();
    TS_RowHeightCombo->AddItem(txGetText(864, 0));
    // Entry i is labelled (i + 2) / 2, from 1.5 for entry 1 to 5 for entry 8. This must stay in
    // step with the heights rowHeightIndexFor assumes, or a font would select a row height other
    // than the one shown.
    for (int i = 1; i < rowHeightEntries; ++i)
        TS_RowHeightCombo->AddItem(QLocale().toString((i + 2) / 2.0) + QLatin1Char(' ') + txGetText(864, 1));
    glFillNumberCombo(*ts_RowsTransp, 0, 95, 5, QStringLiteral("%"));

    for (ui::PictureBox* panel : TS_Frame.members())
        glPlaceTabPanel(*panel, *MainTab);
    // Captions after the panels are placed, so that the boxes take their panel's colour.
    glSetCaptionOnPanel(*ts_LockCheck, txGetText(860, 7));
    glSetCaptionOnPanel(*ts_Check(2), txGetText(4520, 0));
    glSetCaptionOnPanel(*ts_FitLastCheck, txGetText(862, 3));
    RowHeightLab->setCaption(txGetText(863, 0));
    SelColorLab->setCaption(txGetText(863, 1));
    glSetCaptionOnPanel(*tsSelGradCheck, txGetText(871, 0));
    glSetCaptionOnPanel(*tsSelHide, txGetText(871, 1));
    glSetCaptionOnPanel(*ts_RecIntCheck, txGetText(875, 0));
    RecIntLab->setCaption(txGetText(875, 1));
    RecIntLab->setAlignment(2);
    SortLab->setCaption(txGetText(861, 0));
    for (int16_t level = 0; level < 2; ++level) {
        GroupLab(level)->setCaption(txGetText(870, level));
        ts_grSumButt(level)->setCaption(txGetText(885, 1));
        GroupFontLab(level)->setCaption(txGetText(886, level));
        GroupColorLab(level)->setCaption(txGetText(886, 2));
        ts_grHFFont(level)->setCaption(txGetText(860, 5));
    }
    glSetCaptionOnPanel(*ts_GroupCollapse, txGetText(885, 0));
    glSetCaptionOnPanel(*ts_Check(0), txGetText(4360, 0));
    glSetCaptionOnPanel(*ts_Check(1), txGetText(4360, 1));
    TranspLab->setCaption(txGetText(4360, 2));
    ts_BackPic->setCaption(QStringLiteral("..."));
    glSetCaptionOnPanel(*ts_GridCheck, txGetText(863, 3));
    GridColLab->setCaption(txGetText(863, 2));
    glSetCaptionOnPanel(*tsGrid3DCheck, txGetText(863, 4));
    glSetCaptionOnPanel(*ts_HeaderCheck(0), txGetText(862, 2));
    glSetCaptionOnPanel(*ts_HeaderCheck(1), txGetText(862, 4));
    HeaderFontLab->setCaption(txGetText(862, 0));
    HeaderColLab->setCaption(txGetText(862, 1));

    for (ui::PictureBox* panel : TS_Frame.members())
        for (ui::Label* label : panel->findChildren<ui::Label*>())
            label->setBackStyle(0);
    const QString mark = QStringLiteral("arsel");
    for (int16_t k = 0; k < 5; ++k)
        SetSeparator(*tsRSep(k), txGetText(869, k), false, false, false, mark, -1);
    for (int16_t k = 0; k < 2; ++k)
        SetSeparator(*tsSortSep(k), txGetText(868, k), false, false, false, mark, -1);
    SetSeparator(*tsColSep(4), QString(), false, false, false, mark, -1);
    // Puts the tab strip at the bottom of the stacking order, so that it does not cover the
    // sibling controls that share its area.
    MainTab->lower();
    Move((ui::Screen::Width() - Width()) / 2, (ui::Screen::Height() - Height()) / 2);
}

// Prepares the same window for another session. State is reset first, then the style is adjusted,
// then the tabs and controls are filled from it; a control loaded before the adjustments would
// show outdated values.
void tsForm::Init(int16_t allowSort, int16_t allowGroup, int16_t forPrint)
{
    AllowSort = allowSort;
    AllowGroup = allowGroup;
    ForPrint = forPrint;
    // Without this a session ended with OK would still look cancelled if the one before it was.
    CancelButt->setTag(QString());
    ActivatePending = -1;
    // Stays set until Form_Activate, so that changes made while filling the controls can be told
    // from the user's.
    Loading = -1;
    // An opening never shows the column of a previous use.
    CurColumnId = 0;
    SelColumnIds.clear();
    SelColumnCount = 0;
    MultiColumns = 0;

    // Runs ahead of loadPages and SetList, so both work from the style as this call leaves it.
    tsDropMissingColumns(tsParSS);
    // The print settings are written into tsParSS itself, so they are part of the returned style
    // even if the user changes nothing.
    if (ForPrint) {
        ParSet(tsParSS, QStringLiteral("ts_nofitlastcol"), QStringLiteral("1"));
        ParSet(tsParSS, QStringLiteral("ts_back_col_u"), QString());
        ParSet(tsParSS, QStringLiteral("ts_back_pic_u"), QString());
        ParSet(tsParSS, QStringLiteral("ts_back_rows_transp"), QStringLiteral("0"));
    }
    setPrintVisibility();
    EditFormIndex = frFormIndex(styleFormId());

    MainTab->ClearTabs();
    MainTab->AddTab(txGetText(851, 0), QStringLiteral("ts_cols"));
    MainTab->AddTab(txGetText(851, 1), QStringLiteral("ts_rows"));
    MainTab->AddTab(txGetText(851, 3), QStringLiteral("ts_header"));
    MainTab->AddTab(txGetText(4350, 0), QStringLiteral("ts_back"));
    // The sorting tab is optional, which is why pages are recognised by tab key and not by
    // position.
    if (AllowSort || AllowGroup)
        MainTab->AddTab(txGetText(851, 2), QStringLiteral("ts_sort"));
    // Tab indexes start at 1, and MainTab_Click takes 0 or less as no selection.
    MainTab->setSelectedIndex(1);

    loadPages();
    SetList(false);
    // The first row is current until the user chooses another.
    if (ts_Cols->rowCount() > 0) {
        const int first = ts_Cols->rowAtPosition(0);
        // The id is stored before the row is made current, so that ts_Cols_RowChange, if the
        // selection change triggers it, already finds the new column.
        CurColumnId = suKeyNumber(ts_Cols->cellText(first, checkListKeyColumn));
        ts_Cols->setCurrentRow(first);
    } else {
        // With an empty list the style's own first column entry supplies the current column.
        CurColumnId = ParGetNum(tsParSS, QStringLiteral("ts_col_id0"));
    }
    // The list was cleared above, so it is empty here unless selecting the row has filled it.
    // Adding the current column keeps at least one column selected, with SelColumnCount matching
    // the list.
    if (SelColumnIds.empty()) {
        SelColumnIds.push_back(CurColumnId);
        SelColumnCount = 1;
    }
    ts_Cols->refresh();
    // Called directly so that the visible page matches the rebuilt tabs whether or not setting the
    // index raised a click.
    MainTab_Click();
    updateTSBuffButts();
    // The first activation completes the loading; a window shown without one gets it here.
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void tsForm::Form_Activate()
{
    if (!ActivatePending)
        return;
    Loading = 0;
    // The preview is built once here, while NoPreview is still clear. NoPreview is then set around
    // the following calls, so that showing the column and enabling controls do not rebuild it
    // again.
    ShowPreview();
    NoPreview = -1;
    ShowColumnProps(true);
    enableHeaderControls();
    enableGridControls();
    TS_Grid->raise();
    NoPreview = 0;
    UpdateCaption();
    // From here on activations, such as returning from another window, leave the user's edits
    // alone.
    ActivatePending = 0;
}

void tsForm::MainTab_Click()
{
    const int selected = MainTab->SelectedIndex();
    // With no tab selected the key stays empty, matches none of the pages and hides all five
    // panels. Otherwise just the matching one shows: ts_header makes panel 6 visible and hides 1,
    // 2, 4 and 5.
    const QString key = selected > 0 ? MainTab->TabKey(selected) : QString();
    const std::pair<int16_t, const char*> pages[] = {{columnsPage, "ts_cols"}, {rowsPage, "ts_rows"},
        {sortPage, "ts_sort"}, {backPage, "ts_back"}, {headerPage, "ts_header"}};
    for (const auto& [page, pageKey] : pages)
        TS_Frame(page)->setVisible(key == QLatin1String(pageKey));
}

void tsForm::UpdateCaption()
{
    setCaption(txGetText(850, 0) + QStringLiteral(" - ") + ParGet(tsParSS, QStringLiteral("ts_name")));
}

void tsForm::OkButt_Click()
{
    // Must come before the launcher reads tsParSS, because column order and widths changed in the
    // preview reach the style through this call. The Tag stays empty, which means accepted.
    SyncPreviewColumns();
    Hide();
}

void tsForm::CancelButt_Click()
{
    // Edits already made in tsParSS are not undone here, so the caller has to look at the Tag
    // before using the string.
    CancelButt->setTag(QStringLiteral("1"));
    Hide();
}

// The close box counts as Cancel and only hides the window; the program's end unloads it.
void tsForm::Form_QueryUnload(int16_t& cancel, int16_t unloadMode)
{
    if (unloadMode == static_cast<int16_t>(ui::CloseReason::ControlMenu)) {
        CancelButt->setTag(QStringLiteral("1"));
        // Refusing the close keeps the form and its controls alive for the next Init. Other close
        // reasons leave the flag untouched and go ahead.
        cancel = 1;
        Hide();
    }
}

void tsForm::HelpButt_Click() { suShowHelp(QStringLiteral("ts_editor.htm")); }

// Read from tsParSS on each call and not cached, so the answer follows whichever style the string
// holds at the moment.
int32_t tsForm::styleFormId() const { return ParGetNum(tsParSS, QStringLiteral("ts_form_id")); }

int32_t tsForm::keyNumber(const QString& key) const { return ParGetNum(tsParSS, key); }

} // namespace korva
