/*
 * Builds and arranges the window in which a text is searched for, and optionally replaced, within
 * a folder, a form and a field. open fills it from a FindWindowSetup; SetElements then sets what
 * is visible and how high each part stands, and layOut fits the parts to the window's size, so
 * SetElements ends by calling layOut. The chosen folder's id lives in FolderButt's tag, and
 * NotActivated marks an opening whose first activation is still to come. The user's close only
 * hides the window, and the next opening uses it again.
 */
#include "records/FindForm.h"

#include "base/LanguageTexts.h"
#include "base/Progress.h"
#include "common/SafeVal.h"
#include "dialogs/DialogLaunchers.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/FolderPicker.h"
#include "dialogs/FormFieldLists.h"
#include "dialogs/Help.h"
#include "dialogs/SmallServices.h"
#include "mainwindow/MainForm.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "platform/ui/TextBox.h"
#include "store/FolderInfo.h"
#include "store/ValueType.h"

#include <QCoreApplication>
#include <QWindow>
#include <QPointer>

#include <algorithm>

namespace korva {

namespace {

// These lengths are in twips; widgets are placed in pixels, so the helpers below convert both
// ways.
constexpr double findFormDesignWidth = 11190;
constexpr double findFormDesignHeight = 5520;
constexpr double margin = 120;
constexpr double panelTopGap = 100;
constexpr double gridGapBelowPanel = 290;
constexpr double buttonGap = 120;
constexpr double buttonBottomGap = 80;

double notNegative(double value) { return std::max(0.0, value); }

void placeWidget(QWidget* widget, double left, double top, double width, double height)
{
    widget->setGeometry(ui::pixelsFromTwips(left), ui::pixelsFromTwips(top), ui::pixelsFromTwips(width),
        ui::pixelsFromTwips(height));
}

double twipsLeft(const QWidget* w) { return ui::twipsFromPixels(w->x()); }
double twipsTop(const QWidget* w) { return ui::twipsFromPixels(w->y()); }
double twipsWidth(const QWidget* w) { return ui::twipsFromPixels(w->width()); }
double twipsHeight(const QWidget* w) { return ui::twipsFromPixels(w->height()); }
double twipsBottom(const QWidget* w) { return twipsTop(w) + twipsHeight(w); }

// The key goes into the tag, from which the click handlers read which item was chosen.
ui::Menu* addMenuItem(ui::Menu* title, const QString& key, const QString& caption)
{
    auto* item = new ui::Menu(title);
    item->setCaption(caption);
    item->setTag(key);
    return item;
}

} // namespace

FindForm::FindForm(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("FindForm"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setFontName(QStringLiteral("Arial"));
    setFontSize(8.25);
    resize(ui::pixelsFromTwips(findFormDesignWidth), ui::pixelsFromTwips(findFormDesignHeight));
    createControls();
    createMenus();

    QString caption = txGetText(450, 0);
    setCaption(caption.remove(QLatin1Char('&')));
    FindLab0->setCaption(txGetText(450, 1));
    FindLab1->setCaption(txGetText(452, 1));
    FolderLab->setCaption(txGetText(455, 4));
    FolderButt2->setCaption(txGetText(456, 0));
    FindLab2->setCaption(txGetText(455, 1));
    FindLab4->setCaption(txGetText(455, 3));
    WholeCheck->setCaption(txGetText(450, 3));
    CaseCheck->setCaption(txGetText(450, 4));
    SubDirCheck->setCaption(txGetText(455, 5));
    ReplaceCheck->setCaption(txGetText(452, 0));
    FindILab->setCaption(txGetText(469, 1));
    ReportButt->setCaption(txGetText(459, 0));
    ReplaceButt->setCaption(txGetText(452, 0) + QStringLiteral("..."));
    StartButt->setCaption(txGetText(465, 0));
    HelpButt->setCaption(txGetText(5, 0));
    CancelButt->setCaption(txGetText(4, 0));
    SubDirCheck->setValue(1);

    // Handlers come after the controls and menus, so that the first resize already finds
    // everything layOut touches.
    ui::on(this, &ui::Form::Activate, this, &FindForm::Form_Activate);
    ui::on(this, &ui::Form::Resize, this, &FindForm::Form_Resize);
    ui::on(this, &ui::Form::QueryUnload, this, &FindForm::Form_QueryUnload);
    ui::on(StartButt, &ui::Button::Click, this, &FindForm::StartButt_Click);
    ui::on(CancelButt, &ui::Button::Click, this, &FindForm::CancelButt_Click);
    ui::on(HelpButt, &ui::Button::Click, this, &FindForm::HelpButt_Click);
    ui::on(FolderButt, &ui::Button::Click, this, &FindForm::FolderButt_Click);
    ui::on(FolderButt2, &ui::Button::Click, this, &FindForm::FolderButt2_Click);
    ui::on(ReportButt, &ui::Button::Click, this, &FindForm::ReportButt_Click);
    ui::on(ReplaceCheck, &ui::CheckBox::Click, this, &FindForm::ReplaceCheck_Click);
    ui::on(FormsCombo, &ui::ComboBox::Click, this, &FindForm::FormsCombo_Click);
    ui::on(AndOrButt, &ui::Button::Click, this, &FindForm::AndOrButt_Click);
    ui::on(ReplaceButt, &ui::Button::Click, this, &FindForm::ReplaceButt_Click);
    ui::on(WhatText->events(), &ui::ControlEvents::KeyUp, this, &FindForm::WhatText_KeyUp);
    ui::on(FindGrid, &grid::Grid::doubleClicked, this, &FindForm::FindGrid_DblClick);
    ui::on(FindGrid, &grid::Grid::keyDown, this, &FindForm::FindGrid_KeyDown);
    ui::on(FindGrid, &grid::Grid::mouseUp, this, &FindForm::FindGrid_MouseUp);
}

void FindForm::createControls()
{
    // These places are only the start, as SetElements and layOut move many of them. Controls
    // inside a frame are placed relative to that frame.
    FindLab0 = ui::placeControl<ui::Label>(this, "FindLab(0)", 120, 120, 1695, 255);
    WhatText = ui::placeControl<ui::TextBox>(this, "WhatText", 1800, 120, 6015, 285);
    AndOrButt = ui::placeControl<ui::Button>(this, "AndOrButt", 7920, 120, 495, 300);
    FindLab1 = ui::placeControl<ui::Label>(this, "FindLab(1)", 120, 480, 1695, 255);
    ReplaceText = ui::placeControl<ui::TextBox>(this, "ReplaceText", 1800, 480, 3375, 285);

    FindFrame1 = ui::placeControl<ui::PictureBox>(this, "FindFrame1", 120, 960, 5055, 1815);
    FindFrame1->setBorderStyle(0);
    FolderLab = ui::placeControl<ui::Label>(FindFrame1, "FolderLab", 240, 390, 1020, 255);
    FolderButt = ui::placeControl<ui::Button>(FindFrame1, "FolderButt", 1320, 360, 2055, 300);
    FolderButt2 = ui::placeControl<ui::Button>(FindFrame1, "FolderButt2", 3480, 360, 1455, 300);
    FindLab2 = ui::placeControl<ui::Label>(FindFrame1, "FindLab2", 240, 870, 1020, 255);
    FormsCombo = new ui::ComboBox(FindFrame1, 2);
    FormsCombo->setObjectName(QStringLiteral("FormsCombo"));
    FormsCombo->Move(1320, 840, 3615, 315);
    FindLab4 = ui::placeControl<ui::Label>(FindFrame1, "FindLab4", 240, 1350, 1020, 255);
    FieldsCombo = new ui::ComboBox(FindFrame1, 2);
    FieldsCombo->setObjectName(QStringLiteral("FieldsCombo"));
    FieldsCombo->Move(1320, 1320, 3615, 315);

    FindFrame2 = ui::placeControl<ui::PictureBox>(this, "FindFrame2", 5280, 960, 2535, 1815);
    FindFrame2->setBorderStyle(0);
    WholeCheck = ui::placeControl<ui::CheckBox>(FindFrame2, "WholeCheck", 240, 360, 2175, 255);
    CaseCheck = ui::placeControl<ui::CheckBox>(FindFrame2, "CaseCheck", 240, 720, 2175, 255);
    SubDirCheck = ui::placeControl<ui::CheckBox>(FindFrame2, "SubDirCheck", 240, 1080, 2175, 255);
    ReplaceCheck = ui::placeControl<ui::CheckBox>(FindFrame2, "ReplaceCheck", 240, 1440, 2175, 255);

    FindILab = ui::placeControl<ui::Label>(this, "FindILab", 120, 2880, 4000, 255);
    FindNLab = ui::placeControl<ui::Label>(this, "FindNLab", 4320, 2880, 4695, 255);
    FindNLab->setAlignment(1);
    FindGrid = new grid::Grid(this);
    FindGrid->setObjectName(QStringLiteral("FindGrid"));
    placeWidget(FindGrid, 120, 3120, 9015, 1695);

    ReportButt = ui::placeControl<ui::Button>(this, "ReportButt", 120, 4920, 2055, 375);
    ReportButt->setEnabled(false);
    ReplaceButt = ui::placeControl<ui::Button>(this, "ReplaceButt", 2880, 4920, 1575, 375);
    StartButt = ui::placeControl<ui::Button>(this, "StartButt", 4560, 4920, 1935, 375);
    // Enter is not left to a default button; WhatText_KeyUp starts the search.
    StartButt->setDefault(false);
    HelpButt = ui::placeControl<ui::Button>(this, "HelpButt", 6600, 4920, 1215, 375);
    CancelButt = ui::placeControl<ui::Button>(this, "CancelButt", 7920, 4920, 1215, 375);
    CancelButt->setCancel(true);
    AndOrButt->setCaption(QStringLiteral("\u25BE"));
}

void FindForm::createMenus()
{
    // The titles stay invisible, as their items are shown by PopupMenu under a button.
    mnuAndOr = new ui::Menu(this);
    mnuAndOr->setObjectName(QStringLiteral("mnuAndOr"));
    mnuAndOr->setVisible(false);
    mnuReplace = new ui::Menu(this);
    mnuReplace->setObjectName(QStringLiteral("mnuReplace"));
    mnuReplace->setVisible(false);
    // Each handler holds its own copy of the item pointer; the loop variable is gone by the time
    // of a click.
    for (ui::Menu* item : {addMenuItem(mnuAndOr, QStringLiteral("and"), QStringLiteral("AND")),
             addMenuItem(mnuAndOr, QStringLiteral("or"), QStringLiteral("OR"))})
        ui::on(item, &ui::Menu::Click, this, [item](FindForm* self) { self->AndOrButt_ButtonMenuClick(item->Tag()); });
    for (ui::Menu* item : {addMenuItem(mnuReplace, QStringLiteral("all"), txGetText(452, 2)),
             addMenuItem(mnuReplace, QStringLiteral("sel"), txGetText(452, 3))})
        ui::on(item, &ui::Menu::Click, this, [item](FindForm* self) { self->ReplaceButt_ButtonMenuClick(item->Tag()); });
}

// The order matters: replacing is settled and the form list filled before SetElements reads both,
// and NotActivated is set before Show, which may activate the window at once.
void FindForm::open(const FindWindowSetup& setup)
{
    ReplaceCheck->setVisible(setup.replaceAllowed);
    if (!setup.replaceAllowed)
        ReplaceCheck->setValue(0);
    setSearchFolder(setup.folderId);
    // Without a new text the last one stays.
    if (setup.searchText)
        WhatText->setText(*setup.searchText);
    FormsCombo->Clear();
    for (qsizetype i = 0; i < setup.formNames.size(); ++i) {
        FormsCombo->AddItem(setup.formNames[i]);
        // value(i) gives 0 when there are fewer ids than names, where an index would run past the
        // end.
        FormsCombo->setItemData(FormsCombo->NewIndex(), setup.formIds.value(i));
    }
    FindNLab->setCaption(QString());
    FormsCombo->setListIndex(std::min<int>(setup.selectedForm, FormsCombo->ListCount() - 1));
    SetElements();
    NotActivated = true;
    const bool wasShown = isVisible();
    layOut();
    MainForm* main = MainForm::loaded();
    if (!wasShown)
        Show(false, main);
    // Owned by the main window (kept in front of it) without being its child, so that it stays
    // usable while a search's progress display disables the main window.
    if (main && windowHandle() && main->windowHandle())
        windowHandle()->setTransientParent(main->windowHandle());
    raise();
    activateWindow();
    // Offscreen and on some window managers no activation event follows the show.
    if (NotActivated)
        Form_Activate();
}

// The tag is where the id is kept and FolderButt_Click reads it back; the caption is for the eye,
// so both must change together.
void FindForm::setSearchFolder(int32_t folderId)
{
    FolderButt->setTag(QString::number(folderId));
    FolderButt->setCaption(findFolderCaption(folderId));
}

// Stacks the parts downwards: text boxes, the two frames, the result labels and the grid. Without
// replacing, its line is hidden and all below moves up.
void FindForm::SetElements()
{
    const bool severalForms = suCountShownForms() > 1;
    // With one shown form there is nothing to choose: the entry after the first is taken, if there
    // is one, and the list is disabled.
    if (FormsCombo->ListCount() > 0)
        FormsCombo->setListIndex(severalForms || FormsCombo->ListCount() < 2 ? 0 : 1);
    FormsCombo->setEnabled(severalForms);
    // Called directly, so that the field list is right even if setting the index raised no click.
    FormsCombo_Click();

    const bool replacing = ReplaceCheck->Value() == 1;
    ReplaceText->setVisible(replacing);
    FindLab1->setVisible(replacing);
    ReplaceButt->setVisible(replacing);
    // By the starting places the frames begin near 480 + 285 + 100 = 865 when replacing, and near
    // 120 + 285 + 100 = 505 when not.
    const double panelTop = (replacing ? twipsBottom(ReplaceText) : twipsBottom(WhatText)) + panelTopGap;
    placeWidget(FindFrame1, twipsLeft(FindFrame1), panelTop, twipsWidth(FindFrame1), twipsHeight(FindFrame1));
    placeWidget(FindFrame2, twipsLeft(FindFrame2), panelTop, twipsWidth(FindFrame2), twipsHeight(FindFrame2));
    // The labels are 255 high and stand on the grid's upper edge, so the gap of 290 has room for
    // them.
    const double gridTop = twipsBottom(FindFrame1) + gridGapBelowPanel;
    placeWidget(FindGrid, twipsLeft(FindGrid), gridTop, twipsWidth(FindGrid), twipsHeight(FindGrid));
    FindNLab->Move(FindNLab->Left(), gridTop - FindNLab->Height());
    FindILab->Move(FindILab->Left(), gridTop - FindILab->Height());
    FindLab4->Move(FindLab4->Left(), FieldsCombo->Top() + 30);
    // Last, because layOut measures the grid's height from the top set above.
    layOut();
}

// Keeps the tops set by SetElements and changes widths, the button row and the grid's height. The
// numbers in the notes below are for the starting width of 11190.
void FindForm::layOut()
{
    // The size of a minimized window is no measure for the layout.
    if (windowState() & Qt::WindowMinimized)
        return;
    const double w = ui::twipsFromPixels(width());
    const double h = ui::twipsFromPixels(height());
    const double gridTop = twipsTop(FindGrid);

    // The buttons never rise above the grid's top; at that limit the grid's height is clamped to
    // 0.
    const double top = std::max(h - HelpButt->Height() - buttonBottomGap, gridTop);
    double left = w - margin - CancelButt->Width();
    // Placed from the right: Cancel at 11190 - 120 - 1215 = 9855, Help at 8520, Start at 6465.
    // ReplaceButt comes last, so hiding it leaves no gap.
    for (ui::Button* button : {CancelButt, HelpButt, StartButt, ReplaceButt}) {
        if (button != CancelButt)
            left -= buttonGap + button->Width();
        button->Move(left, top);
    }
    ReportButt->Move(twipsLeft(FindGrid), top);

    // This frame keeps its width and the right edge; FindFrame1 gets what is left.
    placeWidget(FindFrame2, w - twipsWidth(FindFrame2) - margin, twipsTop(FindFrame2), twipsWidth(FindFrame2),
        twipsHeight(FindFrame2));
    const double gridHeight = notNegative(top - gridTop - buttonBottomGap);
    const double gridWidth = notNegative(w - margin - twipsLeft(FindGrid));
    placeWidget(FindGrid, twipsLeft(FindGrid), gridTop, gridWidth, gridHeight);

    // The 200 covers 100 before the button and 100 after it: 11190 - 1800 - 495 - 200 = 8695 for
    // the text.
    const double textWidth = notNegative(w - WhatText->Left() - AndOrButt->Width() - 200);
    WhatText->Move(WhatText->Left(), WhatText->Top(), textWidth);
    AndOrButt->Move(WhatText->Left() + textWidth + 100, AndOrButt->Top());
    ReplaceText->Move(ReplaceText->Left(), ReplaceText->Top(), textWidth);

    // 11190 - 120 - 120 - 2535 - 100 = 8315, so the frame ends at 8435, 100 short of FindFrame2 at
    // 8535.
    const double frameWidth = notNegative(w - margin - twipsLeft(FindFrame1) - twipsWidth(FindFrame2) - 100);
    placeWidget(FindFrame1, twipsLeft(FindFrame1), twipsTop(FindFrame1), frameWidth, twipsHeight(FindFrame1));
    // The folder button gets 8315 - 1320 - 1455 - 300 = 5240 and FolderButt2 follows at 6700; the
    // 300 leaves 140 between them and 160 at the edge.
    const double folderWidth = notNegative(frameWidth - FolderButt->Left() - FolderButt2->Width() - 300);
    FolderButt->Move(FolderButt->Left(), FolderButt->Top(), folderWidth);
    FolderButt2->Move(FolderButt->Left() + folderWidth + 140, FolderButt2->Top(), FolderButt2->Width(),
        FolderButt->Height());
    // Makes both lists end level with FolderButt2: 6700 + 1455 - 1320 = 6835.
    const double comboWidth = notNegative(FolderButt2->Left() + FolderButt2->Width() - FormsCombo->Left());
    FormsCombo->Move(FormsCombo->Left(), FormsCombo->Top(), comboWidth);
    FieldsCombo->Move(FieldsCombo->Left(), FieldsCombo->Top(), comboWidth);

    FindNLab->Move(twipsLeft(FindGrid) + twipsWidth(FindGrid) - FindNLab->Width() - 100, FindNLab->Top());
    // FindFrame1 may have a new width by now, so the headers are drawn again.
    drawSectionHeaders();
}

void FindForm::drawSectionHeaders()
{
    SetSeparator(*FindFrame2, txGetText(450, 2), false, true, true, QString(), 0);
    SetSeparator(*FindFrame1, txGetText(455, 0), false, true, true, QString(), 0);
}

void FindForm::Form_Resize() { layOut(); }

// Does its work once for each opening; later activations leave the focus where the user had it.
// open calls it itself when no event came, and the flag keeps it from running twice.
void FindForm::Form_Activate()
{
    if (!NotActivated)
        return;
    applyResultsStyle();
    NotActivated = false;
    suSafeSetFocus(WhatText);
}

void FindForm::Form_QueryUnload(int16_t& cancel, int16_t unloadMode)
{
    // The user's close only hides the window, so that it keeps its texts and results.
    if (unloadMode != 0)
        return;
    // Refuses the close; other unload modes go through, so the window can still be unloaded by the
    // program.
    cancel = 1;
    CancelButt_Click();
}

void FindForm::CancelButt_Click() { Hide(); }

void FindForm::HelpButt_Click() { suShowHelp(QStringLiteral("records_find.htm")); }

void FindForm::FolderButt_Click()
{
    bool acceptAny = true;
    const int32_t folderId = suPickFolder(int32_t(mathSafeVal(FolderButt->Tag(), true)), QString(), acceptAny,
        false, false, QString());
    setSearchFolder(folderId);
}

void FindForm::FolderButt2_Click()
{
    // Also ticks the subfolders, so that the choice takes in the folders below the main one.
    setSearchFolder(mainFolderId);
    SubDirCheck->setValue(1);
}

void FindForm::ReplaceCheck_Click() { SetElements(); }

// Refills the field list for the chosen form. The first entry stands for no single form, so there,
// and with nothing chosen, the field list is disabled.
void FindForm::FormsCombo_Click()
{
    FieldsCombo->Clear();
    FieldsCombo->AddItem(txGetText(460, 0));
    // This entry is added whatever the form, so index 0 exists in the branch below that selects
    // it.
    FieldsCombo->setItemData(FieldsCombo->NewIndex(), -1);
    const int index = FormsCombo->ListIndex();
    if (index > 0) {
        FieldsCombo->setEnabled(true);
        glFillFieldsCombo(ListControl(*FieldsCombo), FormsCombo->ItemData(index), true, true, 0, false, true);
        FieldsCombo->setListIndex(FieldsCombo->ListCount() - 1);
    } else {
        FieldsCombo->setEnabled(false);
        FieldsCombo->setListIndex(0);
    }
}

void FindForm::AndOrButt_Click()
{
    PopupMenu(mnuAndOr, AndOrButt->Left(), AndOrButt->Top() + AndOrButt->Height());
}

void FindForm::ReplaceButt_Click()
{
    PopupMenu(mnuReplace, ReplaceButt->Left(), ReplaceButt->Top() + ReplaceButt->Height());
}

void FindForm::AndOrButt_ButtonMenuClick(const QString& key)
{
    // The blanks keep the operator apart from the words around it; focus then returns to the box
    // for typing on.
    WhatText->setSelText(key == QLatin1String("and") ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
    WhatText->setFocus();
}

void FindForm::WhatText_KeyUp(int16_t& keyCode, int16_t)
{
    if (keyCode == ui::vk::Return)
        StartButt_Click();
}

FindForm& gFindForm()
{
    // A window deleted elsewhere leaves a null pointer, and the next call makes a new one without
    // the earlier texts. The exit routine deletes it before the application object is gone.
    static QPointer<FindForm> window;
    if (!window) {
        window = new FindForm;
        qAddPostRoutine([] { delete window; });
    }
    return *window;
}

void showFindForm(const FindWindowSetup& setup) { gFindForm().open(setup); }

} // namespace korva
