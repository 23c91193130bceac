/*
 * Edits one rule set in a working copy, WorkRuleSet: setup reads it from the dialog's
 * RuleSetNowSS, and apply turns it back into text there, so edits stay in the copy until then. The
 * record-type list, the buttons and the grid's double click change the copy through the shared
 * rule-grid helpers, then call RulesGrid_SelChange to bring the buttons in line with the current
 * row. A choice in the drop-down menu takes a detour through PendingRuleKind and a timer tick.
 * suEditRuleSetText frames the round: text in, dialog, timer stopped, text out if confirmed.
 */
#include "options/RuleSetPage.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "dialogs/FormActivation.h"
#include "dialogs/FormFieldLists.h"
#include "options/FreeOptionsForm.h"
#include "options/OptionsForm.h"
#include "options/OptionsWindow.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Timer.h"

#include <utility>

namespace korva {

namespace {

// The button column starts 120 right of the grid, which ends at 120 + 4800 = 4920. With a width of
// 1695 it ends at 6735, the same right edge as the top label and the record-type list, so these
// numbers have to change together.
constexpr double buttonsLeft = 5040;
constexpr double ruleSetPageButtonWidth = 1695;
constexpr double ruleSetPageButtonHeight = 330;

} // namespace

RuleSetPage::RuleSetPage(OptionsForm& form)
    : QObject(&form)
    , RuleSetLab(form.RuleSetFrame, QStringLiteral("RuleSetLab"))
    , ruleButt(form.RuleSetFrame, QStringLiteral("ruleButt"))
    , ruleBuffButt(form.RuleSetFrame, QStringLiteral("ruleBuffButt"))
    , m_form(form)
{
    setObjectName(QStringLiteral("RuleSetPage"));
    QWidget* frame = form.RuleSetFrame;
    const struct {
        double left, top, width;
    } labels[] = { { 120, 120, 6615 }, { 120, 510, 1500 }, { 120, 3300, 4800 }, { buttonsLeft, 2790, ruleSetPageButtonWidth } };
    for (int16_t i = 0; i < 4; ++i) {
        // Member 0 comes with the control array; the others must be loaded before they can be
        // moved or shown. The two button arrays below follow the same pattern.
        ui::Label* label = i == 0 ? RuleSetLab(0) : RuleSetLab.Load(i);
        label->Move(labels[i].left, labels[i].top, labels[i].width, 255);
        label->setBackStyle(0);
        label->show();
    }
    RuleSetLab(0)->setFontBold(true);
    RuleSetFormCombo = ui::placeControl<ui::ComboBox>(frame, "RuleSetFormCombo", 1680, 465, 5055, 315);
    RuleSetFormCombo->setStyle(2);
    RulesGrid = tsMakeRuleGrid(frame, 120, 900, 4800, 2340);

    // Buttons 0 and 1 sit edge to edge as one split button: 1395 + 300 = 1695, the full column
    // width. The bracket buttons 5 and 6 share a row the same way, 810 + 75 gap + 810 = 1695.
    const struct {
        int16_t index;
        double left, top, width;
    } rules[] = { { 0, buttonsLeft, 900, ruleSetPageButtonWidth - 300 }, { 1, buttonsLeft + ruleSetPageButtonWidth - 300, 900, 300 },
        { 2, buttonsLeft, 1260, ruleSetPageButtonWidth }, { 3, buttonsLeft, 1620, ruleSetPageButtonWidth }, { 4, buttonsLeft, 1980, ruleSetPageButtonWidth },
        { 5, buttonsLeft, 2340, 810 }, { 6, buttonsLeft + 885, 2340, 810 } };
    for (const auto& r : rules) {
        ui::Button* button = r.index == 0 ? ruleButt(0) : ruleButt.Load(r.index);
        button->Move(r.left, r.top, r.width, ruleSetPageButtonHeight);
        button->show();
    }
    ruleButt(1)->setCaption(QStringLiteral("\u25BE"));
    ruleButt(5)->setCaption(QStringLiteral("("));
    ruleButt(6)->setCaption(QStringLiteral(")"));
    const char* tags[] = { "cut", "copy", "paste" };
    for (int16_t i = 0; i < 3; ++i) {
        ui::Button* button = i == 0 ? ruleBuffButt(0) : ruleBuffButt.Load(i);
        button->setTag(QString::fromLatin1(tags[i]));
        // Copy (1) lands at 5040 and paste (2) at 5925. Cut (0) is kept hidden, so its computed
        // place left of the column does not matter.
        button->Move(buttonsLeft + (i - 1) * 885, 3060, 810, ruleSetPageButtonHeight);
        button->setVisible(i != 0);
    }

    mnuNewRule = new ui::Menu(&form);
    mnuNewRule->setObjectName(QStringLiteral("mnuNewRule"));
    mnuNewRule->setVisible(false);
    for (int16_t entry = 1; entry <= 3; ++entry) {
        auto* item = new ui::Menu(mnuNewRule);
        item->setObjectName(QStringLiteral("mnuNewRule%1").arg(entry));
        // The lambda takes entry by value because the loop variable is gone by the time the menu
        // is clicked.
        ui::on(item, &ui::Menu::Click, this, [entry](RuleSetPage* self) { self->mnuNewRule_Click(entry); });
    }
    popupTimer = new ui::Timer(&form);
    popupTimer->setObjectName(QStringLiteral("popupTimer"));
    popupTimer->setInterval(1);

    ui::on(RuleSetFormCombo, &ui::ComboBox::Click, this, &RuleSetPage::RuleSetFormCombo_Click);
    ruleButt.on(&ui::Button::Click, this, &RuleSetPage::ruleButt_Click);
    ruleBuffButt.on(&ui::Button::Click, this, &RuleSetPage::ruleBuffButt_Click);
    ui::on(popupTimer, &ui::Timer::Tick, this, &RuleSetPage::popupTimer_Timer);
    ui::on(RulesGrid, &grid::Grid::doubleClicked, this, &RuleSetPage::RulesGrid_DblClick);
    ui::on(RulesGrid, &grid::Grid::selectionChanged, this, &RuleSetPage::RulesGrid_SelChange);
}

void RuleSetPage::setup()
{
    m_form.setCaption(txGetText(1240, 0));
    RuleSetLab(0)->setCaption(txGetText(1241, 0));
    RuleSetLab(1)->setCaption(txGetText(1241, 1));
    RuleSetLab(2)->setCaption(txGetText(1246, 0));
    RuleSetLab(3)->setCaption(txGetText(1243, 0));
    // Button 1 is skipped because it keeps the arrow from the constructor. The texts therefore
    // shift by one after it: button 0 takes text 0, buttons 2 to 4 take texts 1 to 3.
    for (int16_t i = 0; i <= 4; ++i) {
        if (i != 1)
            ruleButt(i)->setCaption(txGetText(1244, int16_t(i == 0 ? 0 : i - 1)));
    }
    ruleBuffButt(1)->setCaption(txGetText(1244, 4));
    ruleBuffButt(2)->setCaption(txGetText(1244, 5));
    for (int16_t entry = 1; entry <= 3; ++entry)
        mnuNewRule->findChild<ui::Menu*>(QStringLiteral("mnuNewRule%1").arg(entry))->setCaption(txGetText(1245, int16_t(entry - 1)));
    m_form.HelpButt->setVisible(true);

    m_form.MainTab->AddTab(QString(), QStringLiteral("fictive"));
    m_form.MainTab->hide();
    m_form.setCaption(txGetText(1280, 0));

    // Starting from an empty set keeps rules of an earlier opening out of this one. This must come
    // before the list is filled, which already needs the set's FormId.
    WorkRuleSet = RuleSet {};
    (void)frRuleSetFromText(WorkRuleSet, m_form.RuleSetNowSS, false); // suEditRuleSet wrote the text from a set
    PendingRuleKind = 0;
    popupTimer->setEnabled(true);

    RuleSetFormCombo->Clear();
    RuleSetFormCombo->AddItem(txGetText(1242, 1));
    RuleSetFormCombo->setItemData(0, 0);
    glFillFormsCombo(ListControl(*RuleSetFormCombo), WorkRuleSet.FormId, true);
    // A set without a form, or with one the list does not offer, shows entry 0, whose item data 0
    // stands for no form.
    if (WorkRuleSet.FormId < 1 || !glSelectByItemData(ListControl(*RuleSetFormCombo), WorkRuleSet.FormId))
        RuleSetFormCombo->setListIndex(0);
    // Called by hand so that the menu's field entry matches the selection from the start. While
    // initBusy holds, the handler does nothing else.
    RuleSetFormCombo_Click();

    tsFillRuleGrid(*RulesGrid, WorkRuleSet);
    RulesGrid_SelChange();
    tsUpdatePasteButton(buttons());
    m_form.ApplyButt->setEnabled(false);
}

void RuleSetPage::apply()
{
    m_form.RuleSetNowSS = frRuleSetToText(WorkRuleSet);
}

void RuleSetPage::stop()
{
    // Both steps count: clearing the kind drops a choice made just before closing, and the
    // disabled timer stays quiet until setup enables it again.
    PendingRuleKind = 0;
    popupTimer->setEnabled(false);
}

int32_t RuleSetPage::formComboEntry(int32_t formId) const
{
    for (int i = 0; i < RuleSetFormCombo->ListCount(); ++i) {
        if (RuleSetFormCombo->ItemData(i) == formId)
            return i;
    }
    // A form that is not listed falls back to entry 0, the one for no form.
    return 0;
}

void RuleSetPage::RuleSetFormCombo_Click()
{
    const int entry = RuleSetFormCombo->ListIndex();
    if (!m_form.initBusy() && entry >= 0) {
        const int32_t chosen = RuleSetFormCombo->ItemData(entry);
        // Any FormId below 1 is treated as 0, the item data of the first entry. Otherwise a set
        // holding -1 would look changed when that entry is picked.
        const int32_t old = WorkRuleSet.FormId < 1 ? 0 : WorkRuleSet.FormId;
        if (chosen != old) {
            bool change = true;
            if (WorkRuleSet.RuleCount > 1) {
                change = suMsgBox(txGetText(1242, 0), MsgBoxYesNoCancel | MsgBoxQuestion) == AnswerYes;
                if (change) {
                    // The count and the list are emptied together, as they describe the same
                    // rules.
                    WorkRuleSet.RuleCount = 0;
                    WorkRuleSet.Rules.clear();
                } else {
                    // No and Cancel both end here. Should resetting the list raise another Click,
                    // chosen equals old by then and the question is not asked twice.
                    RuleSetFormCombo->setListIndex(formComboEntry(old));
                }
            }
            if (change)
                WorkRuleSet.FormId = chosen;
            tsFillRuleGrid(*RulesGrid, WorkRuleSet);
            RulesGrid_SelChange();
        }
    }
    const auto onField = mnuNewRule->findChild<ui::Menu*>(QStringLiteral("mnuNewRule1"));
    // A rule on a field needs a record type to take the field from, so this entry is usable only
    // past position 0.
    onField->setEnabled(RuleSetFormCombo->ListIndex() > 0);
}

void RuleSetPage::ruleButt_Click(int16_t Index)
{
    if (Index == 1) {
        // The button's place is relative to its frame, so the frame's offset is added to get form
        // coordinates. The menu opens 900 + 330 = 1230 below the frame's top, just under the
        // button.
        m_form.PopupMenu(mnuNewRule, m_form.RuleSetFrame->Left() + ruleButt(1)->Left(),
            m_form.RuleSetFrame->Top() + ruleButt(1)->Top() + ruleButt(1)->Height());
        return;
    }
    tsRuleGridCommand(*RulesGrid, WorkRuleSet, Index);
    RulesGrid_SelChange();
}

void RuleSetPage::mnuNewRule_Click(int16_t entry)
{
    PendingRuleKind = entry;
}

// The drop-down's choice is carried out once the menu has closed.
void RuleSetPage::popupTimer_Timer()
{
    if (PendingRuleKind == 0)
        return;
    // The choice is cleared before the rule is added, so a tick that arrives during the adding
    // finds nothing and cannot add the rule twice.
    const int16_t kind = std::exchange(PendingRuleKind, int16_t(0));
    tsRuleGridAddRule(*RulesGrid, WorkRuleSet,
        kind == 2 ? QStringLiteral("var") : kind == 3 ? QStringLiteral("formula") : QString());
    RulesGrid_SelChange();
}

void RuleSetPage::ruleBuffButt_Click(int16_t Index)
{
    // The button's tag, "copy" or "paste", is the command, so the tags set in the constructor must
    // stay as the clipboard helper expects them.
    tsRuleClipboard(buttons(), *RulesGrid, WorkRuleSet, ruleBuffButt(Index)->Tag());
    RulesGrid_SelChange();
}

void RuleSetPage::RulesGrid_DblClick()
{
    tsRuleGridEditRow(*RulesGrid, WorkRuleSet);
    RulesGrid_SelChange();
}

void RuleSetPage::RulesGrid_SelChange()
{
    tsRuleGridRowChanged(buttons(), *RulesGrid, WorkRuleSet);
}

bool suEditRuleSetText(QString& ruleSetText)
{
    OptionsForm* window = takeFreeOptionsForm();
    if (!window)
        return false;
    // The text has to be in place before the activation, since setup parses it while the dialog
    // opens.
    window->RuleSetNowSS = ruleSetText;
    const bool shown = suActivateForm(*window, optionsRuleSetMode);
    window->ruleSet->stop();
    // A tag of "1" on the Cancel button marks a cancelled dialog. The caller's text is then left
    // as it was, as it is when no window was free or the dialog was not shown.
    if (!shown || window->CancelButt->Tag() == QLatin1String("1"))
        return false;
    ruleSetText = window->RuleSetNowSS;
    return true;
}

} // namespace korva
