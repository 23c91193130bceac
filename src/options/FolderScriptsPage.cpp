/*
 * Pairs two check boxes with the buttons that edit their scripts and keeps a button enabled only
 * while its box is checked. actionButton gives the pairing: box 0 belongs to button 1 and box 1 to
 * button 4. The scripts live in the buttons' Tags from load until applyFolderMode stores them.
 */
#include "options/FolderScriptsPage.h"

#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/ScriptEdit.h"
#include "platform/ui/PictureBox.h"
#include "store/FolderInfo.h"

namespace korva {

FolderScriptsPage::FolderScriptsPage(ui::PictureBox& panel)
    : QObject(&panel)
    , RootScriptCheck(&panel, QStringLiteral("RootScriptCheck"))
    , RootHTMLButt(&panel, QStringLiteral("RootHTMLButt"), 1)
{
    setObjectName(QStringLiteral("FolderScriptsPage"));
    RootScriptCheck.Load(1);
    RootHTMLButt.Load(4);
    for (int16_t check = 0; check < 2; ++check) {
        // The button starts 60 higher because it is taller: for box 0 the box spans 240 to 495 and
        // the button 180 to 555, so both are centred on 367.5. The second pair sits 600 lower.
        const double top = 240 + check * 600;
        RootScriptCheck(check)->Move(120, top, 4335, 255);
        RootHTMLButt(actionButton(check))->Move(4560, top - 60, 1695, 375);
        RootScriptCheck(check)->show();
        RootHTMLButt(actionButton(check))->show();
    }
    RootScriptCheck.on(&ui::CheckBox::Click, this, &FolderScriptsPage::RootScriptCheck_Click);
    RootHTMLButt.on(&ui::Button::Click, this, &FolderScriptsPage::RootHTMLButt_Click);
}

void FolderScriptsPage::load(const FolderInfo& folder)
{
    glSetCaptionOnPanel(*RootScriptCheck(0), txGetText(2395, 0));
    glSetCaptionOnPanel(*RootScriptCheck(1), txGetText(2395, 2));
    glSetCaptionOnPanel(*RootHTMLButt(1), txGetText(2395, 1));
    glSetCaptionOnPanel(*RootHTMLButt(4), txGetText(2395, 1));
    RootHTMLButt(1)->setTag(ParGet(folder.Params, QStringLiteral("root_script")));
    RootHTMLButt(4)->setTag(ParGet(folder.Params, QStringLiteral("root_script_reorder_sc")));
    RootScriptCheck(0)->setValue(ParGetNum(folder.Params, QStringLiteral("root_script_run")) == 1 ? 1 : 0);
    RootScriptCheck(1)->setValue(ParGetNum(folder.Params, QStringLiteral("root_script_reorder")) == 1 ? 1 : 0);
    // Run by hand for both boxes, since setting a value that a box already has may raise no Click
    // and would leave its button in the wrong state.
    RootScriptCheck_Click(0);
    RootScriptCheck_Click(1);
}

void FolderScriptsPage::RootScriptCheck_Click(int16_t index)
{
    RootHTMLButt(actionButton(index))->setEnabled(RootScriptCheck(index)->Value() == 1);
}

// One handler serves both buttons, as each carries its own script: the Tag goes into the editor
// and the answer replaces it.
void FolderScriptsPage::RootHTMLButt_Click(int16_t index)
{
    ui::Button& button = *RootHTMLButt(index);
    button.setTag(suEditScript(button.Tag(), QString()));
}

} // namespace korva
