/*
 * Fills and runs the page with a folder's name, icon, colour, toolbar and header text. load copies
 * the folder into the controls, and the click handlers then change the controls alone;
 * applyFolderMode reads them back. Values without a visible field of their own are kept on
 * controls: the icon key and the packed toolbar in button Tags, the colour as the back colour of
 * RootCol. Only editing the toolbar touches shared state, since it borrows a bar of the main
 * window for the time of the edit.
 */
#include "options/FolderGeneralPage.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "dialogs/DatabaseToolLaunchers.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/FontDialogs.h"
#include "dialogs/IconPicker.h"
#include "mainwindow/UserButtonBars.h"
#include "options/FolderSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TextBox.h"
#include "store/DbHead.h"
#include "store/FolderInfo.h"
#include "store/MenuIcons.h"
#include "store/ToolbarText.h"

namespace korva {

namespace {

constexpr int16_t folderToolbarSlot = 1; // the main window's bar that holds the folder's toolbar

} // namespace

FolderGeneralPage::FolderGeneralPage(ui::PictureBox& panel)
    : QObject(&panel)
    , RootLab(&panel, QStringLiteral("RootLab"))
{
    setObjectName(QStringLiteral("FolderGeneralPage"));
    RootLab.Load(1);
    RootLab.Load(3);
    RootLab(0)->Move(120, 180, 1500, 255);
    RootNamText = ui::placeControl<ui::TextBox>(&panel, "RootNamText", 1680, 120, 4575, 315);
    RootLab(1)->Move(120, 630, 1500, 255);
    RootIco = ui::placeControl<ui::Button>(&panel, "RootIco", 1680, 510, 480, 480);
    RootCol = ui::placeControl<ui::PictureBox>(&panel, "RootCol", 2280, 562, 855, 375);
    RootCol->setBorderStyle(0);
    RootLab(3)->Move(120, 1170, 1500, 255);
    RootToolbarCombo = ui::placeControl<ui::ComboBox>(&panel, "RootToolbarCombo", 1680, 1110, 2760, 315);
    RootToolbarCombo->setStyle(2);
    RootToolbarButt = ui::placeControl<ui::Button>(&panel, "RootToolbarButt", 4560, 1080, 1695, 375);
    RootSep = ui::placeControl<ui::PictureBox>(&panel, "RootSep", 60, 1530, 6255, 300);
    RootSep->setBorderStyle(0);
    RootInfText = ui::placeControl<ui::TextBox>(&panel, "RootInfText", 120, 1860, 6135, 735);
    RootInfText->setMultiLine(true);
    RootInfText->setScrollBars(2);
    RootHideHeadCheck = ui::placeControl<ui::CheckBox>(&panel, "RootHideHeadCheck", 120, 2670, 6135, 285);
    // Qt keeps a child hidden when it is added to a parent that is already visible, so the
    // controls are shown explicitly. A control added to this page belongs in the list too.
    for (QWidget* control : std::initializer_list<QWidget*> { RootLab(0), RootLab(1), RootLab(3), RootSep, RootNamText,
             RootIco, RootCol, RootToolbarCombo, RootToolbarButt, RootInfText, RootHideHeadCheck })
        control->show();

    for (ui::Label* label : RootLab.members())
        label->setBackStyle(0);

    ui::on(RootCol, &ui::PictureBox::Click, this, &FolderGeneralPage::RootCol_Click);
    ui::on(RootIco, &ui::Button::Click, this, &FolderGeneralPage::RootIco_Click);
    ui::on(RootToolbarCombo, &ui::ComboBox::Click, this, &FolderGeneralPage::RootToolbarCombo_Click);
    ui::on(RootToolbarButt, &ui::Button::Click, this, &FolderGeneralPage::RootToolbarButt_Click);
}

void FolderGeneralPage::load(const FolderInfo& folder, QStringList& damaged)
{
    RootLab(0)->setCaption(txGetText(251, 0));
    RootLab(1)->setCaption(txGetText(251, 1));
    RootLab(3)->setCaption(txGetText(245, 0));
    glSetCaptionOnPanel(*RootToolbarButt, txGetText(248, 0));
    glSetCaptionOnPanel(*RootHideHeadCheck, txGetText(6460, 0));
    SetSeparator(*RootSep, txGetText(251, 2), false, false, false, QStringLiteral("arsel"), -1);
    RootToolbarCombo->Clear();
    for (int16_t item = 0; item < folderToolbarChoices; ++item)
        RootToolbarCombo->AddItem(txGetText(247, item));

    RootNamText->setText(folder.Name);
    glDrawColorBox(*RootCol, folder.Colour, false);
    // The Tag has to be set before showIcon, which takes the key from there.
    RootIco->setTag(folder.IconKey);
    showIcon();
    RootInfText->setText(ParGet(folder.Params, QStringLiteral("info")));
    // Kept whichever toolbar choice is stored, and written back the same way, so a folder that
    // switches to another choice does not lose its own toolbar.
    RootToolbarButt->setTag(ParGet(folder.Params, QStringLiteral("root_toolbar")));
    const std::optional<int> toolbar
        = storedChoice(folder.Params, QStringLiteral("root_toolbar_show"), folderToolbarChoices, damaged);
    // With three choices the valid positions are 0 to 2. A stored 5 gives -1 here, and setChoice
    // later writes nothing for -1, so the 5 survives an apply.
    RootToolbarCombo->setListIndex(toolbar.value_or(-1));
    // Called directly so that the button's state is right even if choosing the position raised no
    // Click. A second run does no harm, as it just sets the enabled state again.
    RootToolbarCombo_Click();
    RootHideHeadCheck->setValue(ParGetNum(folder.Params, QStringLiteral("root_hide_head")) == 1 ? 1 : 0);
}

// Draws the icon whose key is in the button's Tag. The key goes to suEnsureMenuIcon first, so that
// the icon is there when the button asks for it. Call this after each change of the Tag.
void FolderGeneralPage::showIcon()
{
    suEnsureMenuIcon(RootIco->Tag());
    glSetButtonIcon(*RootIco, RootIco->Tag());
}

// The present back colour is the picker's starting value, and its answer becomes the new back
// colour, which applyFolderMode stores as the folder's colour.
void FolderGeneralPage::RootCol_Click()
{
    glDrawColorBox(*RootCol, suPickColor(RootCol->BackColor()), false);
    showIcon();
}

void FolderGeneralPage::RootIco_Click()
{
    RootIco->setTag(suPickIcon(RootIco->Tag(), false));
    showIcon();
}

// The button edits the folder's own toolbar, so it is enabled at position 1 alone; 0, 2 and the
// unchosen -1 disable it.
void FolderGeneralPage::RootToolbarCombo_Click()
{
    RootToolbarButt->setEnabled(RootToolbarCombo->ListIndex() == folderToolbarOwn);
}

// The folder's toolbar is edited in the main window's folder bar, which gets its own back after.
void FolderGeneralPage::RootToolbarButt_Click()
{
    // pvEditToolbar takes a slot number and not a definition, so the folder's toolbar has to be
    // unpacked into the shared entry itself. bar is a reference to that entry, which is why kept
    // must be a real copy: a second reference would follow the edit.
    ToolbarDef& bar = gButtonBars[folderToolbarSlot];
    const ToolbarDef kept = bar;
    if (!glUnpackToolbar(RootToolbarButt->Tag(), bar)) {
        suMsgBox(txGetText(3075, 1), MsgBoxOkOnly | MsgBoxExclamation);
        return;
    }
    pvEditToolbar(folderToolbarSlot, 0);
    // Packed before the main window's definition is put back; in the other order the Tag would
    // receive the main window's toolbar instead of the edited one.
    RootToolbarButt->setTag(glPackToolbar(bar));
    bar = kept;
}

} // namespace korva
