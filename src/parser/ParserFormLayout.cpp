// The parser editor's face: captions from the language texts, the menus' entries, the header
// strips, which panel shows, and the layout that follows the window's size.
#include "parser/ParserForm.h"

#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/TextHelpers.h"
#include "dbprops/ToolbarTreeImages.h"
#include "dialogs/ContextMenuHook.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/SmallServices.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Scale.h"
#include "platform/ui/TabStrip.h"

#include <QIcon>
#include <QPixmap>

namespace korva {

namespace {

// The tab keys and the panel (SepPic index) each shows.
struct ParserTabPanel {
    // Must equal the key that Init gives the tab; a difference in spelling would leave the panel
    // hidden when its tab is selected.
    const char* key;
    int16_t panel;
};
// Lists the panels of all source types, although Init adds only some of the tabs. A panel without
// a tab stays hidden because its key never matches the selected one.
constexpr ParserTabPanel parserTabPanels[] = { { "keyw", 2 }, { "fields", 3 }, { "main", 4 }, { "src", 5 },
    { "actions", 6 }, { "outlook", 7 } };

// Buttons that open a menu say so with a small arrow after their caption.
QString withMenuArrow(const QString& caption) { return caption + QStringLiteral("  \u25BE"); }

} // namespace

// Sets the texts that do not depend on the parser. Some are only starting values:
// setSourceCaptions, setBehaviourCaptions and fieldsList_RowChange later replace those that depend
// on the source type, the behaviour or the current field.
void ParserForm::Form_Load()
{
    OkButt->setCaption(txGetText(3, 0));
    CancelButt->setCaption(txGetText(4, 0));
    HelpButt->setCaption(txGetText(5, 0));
    Form_Resize();

    genLab(2)->setCaption(txGetText(2085, 3));
    psButt(0)->setCaption(withMenuArrow(txGetText(2085, 2)));
    mnuEntry(mnuNew, 1)->setCaption(txGetText(2085, 0));
    mnuEntry(mnuNew, 2)->setCaption(txGetText(2085, 1));
    // This button shows only a picture; its wording goes into the tool tip.
    psButt(1)->setCaption(QString());
    psButt(1)->setToolTip(txGetText(2067, 1));
    psButt(1)->setIcon(QIcon(QPixmap::fromImage(toolbarEditorImage(QStringLiteral("delete")))));
    psButt(2)->setCaption(withMenuArrow(txGetText(3780, 0)));
    mnuEntry(mnuTest, 1)->setCaption(txGetText(3780, 1));
    mnuEntry(mnuTest, 2)->setCaption(txGetText(3780, 2));

    genLab(0)->setCaption(txGetText(2054, 0));
    genLab(1)->setCaption(txGetText(2054, 1));
    // Emptied first so that loading again does not double the entries. Their order gives the
    // values 0 to 2 of new_rec, and they have to exist before loadControls selects one.
    BehCombo->Clear();
    for (int16_t i = 0; i <= 2; ++i)
        BehCombo->AddItem(txGetText(2063, i));
    glSetCaptionOnPanel(*SepCheck, txGetText(2087, 0));
    glSetCaptionOnPanel(*SkipFirstCheck, txGetText(3745, 1));
    genLab(3)->setCaption(txGetText(2089, 0));
    glSetCaptionOnPanel(*RootCheck, txGetText(2089, 2));

    for (int16_t k = 0; k <= 1; ++k) {
        // Header and label texts alternate in one group: panel 0 uses items 0 and 1, panel 1 uses
        // items 2 and 3.
        SetSeparator(*kwPic(k), txGetText(2056, int16_t(2 * k)), false, false, false, QStringLiteral("arsel"), -1);
        kwLab(k)->setCaption(txGetText(2056, int16_t(2 * k + 1)));
    }
    FLab(0)->setCaption(txGetText(2059, 0));
    fieldAdd->setCaption(txGetText(2060, 0));
    fieldDel->setCaption(txGetText(2060, 1));
    fieldEdit->setCaption(txGetText(2060, 2));
    glSetCaptionOnPanel(*IndependentCheck, txGetText(2077, 0));
    NewPsButt(0)->setCaption(QStringLiteral("..."));
    NewPsButt(1)->setCaption(txGetText(3720, 4));
    for (int16_t i = 0; i <= 2; ++i)
        glSetCaptionOnPanel(*outCheck(i), txGetText(3790, i));
    glSetCaptionOnPanel(*actCheck(1), txGetText(2080, 1));
    ActButt(0)->setCaption(txGetText(1350, 2));
    for (int16_t entry = 1; entry <= 7; ++entry) {
        // The menu order does not follow the numbering of the texts, hence a table. Menu entries
        // count from 1 and the table from 0: entry 4 reads position 3, which is text 2057, item 0.
        static constexpr struct {
            int16_t group, item;
        } sampleEntryTexts[] = { { 2057, 2 }, { 2057, 3 }, { 2057, 4 }, { 2057, 0 }, { 2057, 1 }, { 2054, 3 },
            { 2057, 5 } };
        const auto& text = sampleEntryTexts[entry - 1];
        mnuEntry(mnuSample, entry)->setCaption(txGetText(text.group, text.item));
    }

    // Puts the tab strip behind the panels, which are laid over it.
    MainTab->ZOrder(1);
    SetSeparator(*SepPic(0), QString(), false, true, false, QString(), -1);
    glShadeBottomEdge(*VSepPic);
    // Without this the editor's own context menu would compete with the one IncomeText_MouseUp
    // opens on a right click.
    winHookNoContextMenu(IncomeText->editor(), sampleTextHookSlot);
}

// The positions build on one another: the tab strip's height gives the place of the line below it,
// and that line the place of the buttons. Keep this order, or controls are placed by the previous
// size. All sums are in twips, so the window's pixels are converted first.
void ParserForm::Form_Resize()
{
    const double width = clientSize().width() * double(gProgram.twipsPerPixelX);
    const double height = clientSize().height() * double(gProgram.twipsPerPixelY);
    // The room kept free below the tabs and the sample text for the line and the button row. With
    // a button height of 375 and a line of 30 it is 605.
    const double belowTabs = OkButt->Height() + 200 + SepPic(0)->Height();
    // In a very small window the difference turns negative; the height is then 0.
    MainTab->setHeight(suNotNegative(height - belowTabs - MainTab->Top()));
    IncomeText->setWidth(suNotNegative(width - IncomeText->Left() - 120));
    // Moved before the combo's width is set, because the combo reaches up to the left edge of this
    // box.
    psButtPic->setLeft(width - psButtPic->Width());
    PsCombo->setWidth(suNotNegative(psButtPic->Left() - PsCombo->Left()));
    IncomeText->setHeight(suNotNegative(height - belowTabs - IncomeText->Top()));
    // Ends the header flush with the sample text: if it starts 100 twips further right, it is 100
    // twips narrower.
    SepPic(1)->setWidth(suNotNegative(IncomeText->Width() - (SepPic(1)->Left() - IncomeText->Left())));
    SepPic(0)->setWidth(suNotNegative(width - SepPic(0)->Left() - 120));
    SepPic(0)->setTop(MainTab->Top() + MainTab->Height() + 80);

    // The field list is measured by the panel height the tab strip leaves, kept within bounds
    // so that a tiny window still gives the list's buttons a place.
    const double panelHeight = glClamp(MainTab->Height() - 500, 500, 25000);
    const double listTop = fieldsList->y() * double(gProgram.twipsPerPixelY);
    // Leaves room for the button row and the check box below the list. A panel height of 6000, a
    // list top of 400 and buttons of 375 give 6000 - 400 - 750 - 320 = 4530; the buttons then
    // start at 5030 and the check box at 5505.
    const double listHeight = suNotNegative(panelHeight - listTop - 2 * fieldAdd->Height() - 320);
    // The grid is sized in pixels, unlike the controls around it, so the height is converted back.
    fieldsList->resize(fieldsList->width(), ui::pixelsFromTwips(listHeight));
    const double buttonsTop = listTop + listHeight + 100;
    for (ui::Button* button : { fieldAdd, fieldEdit, fieldDel })
        button->setTop(buttonsTop);
    IndependentCheck->setTop(buttonsTop + fieldAdd->Height() + 100);

    // The strips are set up again because their widths have just changed.
    SetSeparator(*SepPic(1), txGetText(2052, 0), false, false, false, QStringLiteral("arsel"), -1);
    SetSeparator(*SepPic(0), QString(), false, true, false, QString(), -1);

    const double gap = 7.0 * gProgram.twipsPerPixelX;
    // The buttons are placed from right to left, each measured from the one placed before it.
    CancelButt->Move(width - CancelButt->Width() - gap, SepPic(0)->Top() + SepPic(0)->Height());
    OkButt->Move(CancelButt->Left() - CancelButt->Width() - gap, CancelButt->Top());
    HelpButt->Move(OkButt->Left() - OkButt->Width() - gap, CancelButt->Top());
    psButt(2)->setTop(OkButt->Top());

    // Hidden panels are placed as well, so switching tabs only has to change their visibility.
    for (int16_t i = 2; i <= 7; ++i)
        glPlaceTabPanel(*SepPic(i), *MainTab);
}

// Depends on psSourceTypeI, so it has to run again whenever the window is opened for another type;
// Init sees to that.
void ParserForm::setSourceCaptions()
{
    const QString kind = txGetText(3710, psSourceTypeI);
    NewPSLab(1)->setCaption(glFillPlaceholder(txGetText(3715, 0), kind));
    for (int16_t i = 0; i <= 1; ++i)
        glSetCaptionOnPanel(*NewPSOpt2(i), glFillPlaceholder(txGetText(3715, int16_t(i + 1)), kind));
}

// Behaviour 2 has its own wording for the separator box, and behaviour 1 its own for the record
// type label.
void ParserForm::setBehaviourCaptions()
{
    const int behaviour = BehCombo->ListIndex();
    glSetCaptionOnPanel(*SepCheck, txGetText(2087, behaviour == 2 ? 1 : 0));
    genLab(3)->setCaption(txGetText(2089, behaviour == 1 ? 1 : 0));
}

// Sets the visibility of all the tab panels in one pass, so the one shown before disappears
// without being remembered.
void ParserForm::showSelectedPanel()
{
    const QString key = MainTab->TabKey(MainTab->SelectedIndex());
    for (const ParserTabPanel& tab : parserTabPanels)
        SepPic(tab.panel)->setVisible(key == QLatin1String(tab.key));
}

void ParserForm::selectTab(const QString& key)
{
    const int index = MainTab->TabIndex(key);
    // Tab numbers start at 1. A tab that Init did not add for this source type, such as "keyw" for
    // a web page, leaves the selection as it is.
    if (index > 0)
        MainTab->setSelectedIndex(index);
    showSelectedPanel();
}

void ParserForm::MainTab_Click() { showSelectedPanel(); }

} // namespace korva
