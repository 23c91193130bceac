// The rule rows of the designer's panel (when an element shows and when it may be edited), the
// choice of a rule mode from the Edit menu, and the event rows with their actions.
#include "designer/window/DesignerForm.h"

#include "actions/ParValueDescription.h"
#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "designer/model/DesignerGrid.h"
#include "designer/model/DesignerState.h"
#include "designer/model/PropertyPanel.h"
#include "dialogs/ListPicker.h"
#include "dialogs/RuleSetEditLaunch.h"
#include "dialogs/ScriptEdit.h"
#include "dialogs/SmallServices.h"
#include "dialogs/UserPickers.h"
#include "forms/FormBuild.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "store/FormDef.h"
#include "store/RuleSets.h"
#include "store/UserLookup.h"

namespace korva {

namespace {

// The rule modes of a row: always, never, by a rule set, for some user groups.
constexpr int16_t ruleModeRuleSet = 2;
constexpr int16_t ruleModeGroups = 3;
constexpr int16_t ruleModeCount = 4;
// The parameter value kind of a rule set in its text form, for its description.
constexpr int16_t ruleSetValueKind = 162;

// The word the rule of a row is stored under: "visible" for row 0, "edit" for row 1.
QString ruleWord(int16_t row) { return row == 0 ? QStringLiteral("visible") : QStringLiteral("edit"); }

// The variables an event row's action receives.
QString eventVariables(int16_t row, bool formShown)
{
    if (row == 0 && !formShown)
        return QStringLiteral("old_value");
    if (row == 1 && formShown)
        return QStringLiteral("is_ok cancel");
    if (row == 2 && formShown)
        return QStringLiteral("type");
    if (row == 4)
        return QStringLiteral("key");
    return QString();
}

} // namespace

void DesignerForm::buildRuleEditors()
{
    evCombo->on(&ui::ComboBox::Click, this, &DesignerForm::evCombo_Click);
    evButt->on(&ui::Button::Click, this, &DesignerForm::evButt_Click);
    ocCombo->on(&ui::ComboBox::Click, this, &DesignerForm::ocCombo_Click);
    ocButt->on(&ui::Button::Click, this, &DesignerForm::ocButt_Click);
    mnuOther2->on(&ui::Menu::Click, this, &DesignerForm::mnuOther2_Click);
}

void DesignerForm::SetEVControls()
{
    for (int16_t row = 0; row <= 1; ++row) {
        ui::ComboBox* combo = (*evCombo)(row);
        ui::Button* button = (*evButt)(row);
        ui::Label* description = (*evLab)(int16_t(2 * row + 1));
        // A row the object does not offer stays hidden with its description.
        description->setVisible(combo->Visible());
        button->setEnabled(true);
        const int mode = combo->ListIndex();
        if (mode < 0)
            continue;
        if (mode < ruleModeRuleSet) {
            description->hide();
            button->setEnabled(false);
            button->setCaption(txGetText(2640, 0));
        } else if (mode == ruleModeRuleSet) {
            button->setCaption(txGetText(2640, 1));
            description->setCaption(pvDescribeParValue(ruleSetValueKind, button->Tag()));
        } else {
            button->setCaption(txGetText(2640, 2));
            description->setCaption(neGroupNames(combo->Tag()));
        }
    }
}

void DesignerForm::evCombo_Click(int16_t)
{
    SetEVControls();
}

// Only the panel's controls change; the next store of the panel writes the row.
void DesignerForm::evButt_Click(int16_t index)
{
    ui::ComboBox* combo = (*evCombo)(index);
    ui::Button* button = (*evButt)(index);
    const int mode = combo->ListIndex();
    if (mode == ruleModeRuleSet) {
        RuleSet rules;
        if (!button->Tag().isEmpty())
            (void)suRuleSetToEdit(rules, button->Tag(), false); // only a confirmed edit replaces the tag
        else
            frInitRuleSet(rules, formAt(gDesignerState.propFormIndex).Id, -1);
        if (!suEditRuleSet(rules))
            return;
        button->setTag(frRuleSetToText(rules));
    } else if (mode == ruleModeGroups) {
        combo->setTag(suPickUserGroups(combo->Tag()));
    } else {
        return;
    }
    SetEVControls();
}

void DesignerForm::ocCombo_Click(int16_t index)
{
    (*ocButt)(index)->setEnabled((*ocCombo)(index)->ListIndex() == 1);
    edPropertyChanged(QString());
}

void DesignerForm::ocButt_Click(int16_t index)
{
    ui::Button* button = (*ocButt)(index);
    button->setTag(suEditScript(button->Tag(), eventVariables(index, gDesignerState.propElementType < 0)));
    edPropertyChanged(QString());
}

void DesignerForm::mnuOther2_Click(int16_t index)
{
    PendingRuleCommand = QStringLiteral("ev") + QString::number(index);
}

void DesignerForm::RunPendingRuleCommand()
{
    if (PendingRuleCommand != u"ev0" && PendingRuleCommand != u"ev1")
        return;
    const auto rule = int16_t(PendingRuleCommand == u"ev1" ? 1 : 0);
    PendingRuleCommand.clear();
    ChooseRuleMode(rule);
}

void DesignerForm::ChooseRuleMode(int16_t rule)
{
    QStringList captions;
    QStringList keys;
    QStringList icons;
    for (int16_t mode = 0; mode < ruleModeCount; ++mode) {
        captions << (*evCombo)(0)->List(mode);
        keys << QStringLiteral("ffff") + QString::number(mode);
        icons << QStringLiteral("dbnext");
    }
    const int32_t chosen
        = suKeyNumber(suPickFromList(captions, keys, icons, ruleModeCount, false, QStringLiteral("ffff-1"), {}, {}));
    if (chosen < 0 || chosen >= ruleModeCount)
        return;
    ui::ComboBox* combo = (*evCombo)(rule);
    combo->setListIndex(chosen);
    evButt_Click(rule);
    if (!msSelPic->Visible())
        return;

    FormDef& form = formAt(gDesignerState.propFormIndex);
    const QString word = ruleWord(rule);
    for (int32_t i = 0; i < form.ElementCount && size_t(i) < form.Elements.size(); ++i) {
        if (!multiSelected(i))
            continue;
        QString& params = form.Elements[size_t(i)].Params;
        ParSet(params, word + QStringLiteral("_i"), QString::number(combo->ListIndex()));
        ParSet(params, word + QStringLiteral("_rule"), (*evButt)(rule)->Tag());
        ParSet(params, word + QStringLiteral("_groups"), combo->Tag());
    }
    frSet(this, gDesignerState.propFormIndex, true);
    edDrawMultiSelection();
}

} // namespace korva
