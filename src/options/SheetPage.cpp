/*
 * Shows the properties of one sheet of a form in gDatabase and writes them back into that form's
 * sheet list and Params text. suEditSheetProperties loads the dialog, names the sheet through
 * SheetFormIndex and SheetNumber and opens it; setup then fills the controls and apply stores them
 * under the same keys. Between the two, the controls themselves hold the edited values: the
 * swatch's back colour is the colour, and the two buttons' tags are the rule text and the script.
 * sheetExists guards the steps that index into the form and sheet lists.
 */
#include "options/SheetPage.h"

#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/FontDialogs.h"
#include "dialogs/FormActivation.h"
#include "dialogs/RuleSetEditLaunch.h"
#include "dialogs/ScriptEdit.h"
#include "options/OptionsForm.h"
#include "options/OptionsWindow.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "store/Database.h"
#include "store/FormDef.h"
#include "store/RuleSets.h"

namespace korva {

namespace {

constexpr double sheetPageLabelLeft = 240;
constexpr double sheetPageRightColumn = 4200;
constexpr double sheetPageRightWidth = 2040;
constexpr double sheetPageRowHeight = 315;

// The keys of one sheet differ from those of the next only by the number at the end: "sheet_col"
// for sheet 2 becomes "sheet_col2". setup and apply must build them alike, or values are stored
// where they are not read.
QString sheetKey(const char* name, int16_t sheet)
{
    return QString::fromLatin1(name) + QString::number(sheet);
}

} // namespace

SheetPage::SheetPage(OptionsForm& form)
    : QObject(&form)
    , SheetPropLab(form.SheetPropFrame, QStringLiteral("SheetPropLab"))
    , SheetPropCheck(form.SheetPropFrame, QStringLiteral("SheetPropCheck"))
    , SheetPropButt(form.SheetPropFrame, QStringLiteral("SheetPropButt"))
    , m_form(form)
{
    setObjectName(QStringLiteral("SheetPage"));
    ui::PictureBox* panel = form.SheetPropFrame;
    SheetPropLab.Load(1);
    SheetPropCheck.Load(1);
    SheetPropButt.Load(1);
    SheetPropLab(0)->Move(sheetPageLabelLeft, 285, 1500, 255);
    SheetPropText
        = ui::placeControl<ui::TextBox>(panel, "SheetPropText", 1800, 240, 4440, sheetPageRowHeight);
    SheetPropCheck(0)->Move(sheetPageLabelLeft, 780, 3840, 285);
    SheetPropPic = ui::placeControl<ui::PictureBox>(
        panel, "SheetPropPic", sheetPageRightColumn, 750, 900, sheetPageRowHeight);
    SheetPropCheck(1)->Move(sheetPageLabelLeft, 1260, 3840, 285);
    SheetPropButt(0)->Move(sheetPageRightColumn, 1200, sheetPageRightWidth, 375);
    SheetPropLab(1)->Move(sheetPageLabelLeft, 1800, 3840, 255);
    SheetPropButt(1)->Move(sheetPageRightColumn, 1740, sheetPageRightWidth, 375);
    for (ui::Label* label : SheetPropLab.members()) {
        label->setBackStyle(0);
        label->show();
    }
    for (ui::CheckBox* check : SheetPropCheck.members())
        check->show();
    // Button 0 is left out here because its visibility follows the rule box and is set in
    // SheetPropCheck_Click.
    SheetPropButt(1)->show();
    SheetPropText->show();

    SheetPropCheck.on(&ui::CheckBox::Click, this, &SheetPage::SheetPropCheck_Click);
    ui::on(SheetPropPic, &ui::PictureBox::Click, this, &SheetPage::SheetPropPic_Click);
    SheetPropButt.on(&ui::Button::Click, this, &SheetPage::SheetPropButt_Click);
}

void SheetPage::loadTexts()
{
    SheetPropLab(0)->setCaption(txGetText(6000, 1));
    glSetCaptionOnPanel(*SheetPropCheck(0), txGetText(6000, 0));
    glSetCaptionOnPanel(*SheetPropCheck(1), txGetText(6010, 0));
    glSetCaptionOnPanel(*SheetPropButt(0), txGetText(6010, 1));
    SheetPropLab(1)->setCaption(txGetText(6020, 0));
    glSetCaptionOnPanel(*SheetPropButt(1), txGetText(6020, 1));
}

bool SheetPage::sheetExists() const
{
    // The order of the tests matters: formAt is called only once the index is known to be in
    // range. The last index is size - 2, so with three entries in forms the indexes 0 and 1 pass.
    // The sheet number must lie below both SheetCount and the real length of Sheets, as the list
    // is indexed directly.
    return SheetFormIndex >= 0 && SheetFormIndex + 1 < int32_t(gDatabase.forms.size()) && SheetNumber >= 0
        && SheetNumber < formAt(SheetFormIndex).SheetCount
        && size_t(SheetNumber) < formAt(SheetFormIndex).Sheets.size();
}

void SheetPage::setup()
{
    if (!sheetExists())
        return;
    const FormDef& form = formAt(SheetFormIndex);
    const QString& params = form.Params;
    const int16_t n = SheetNumber;
    m_form.setCaption(glFillPlaceholder(txGetText(5600, 0), form.Sheets[size_t(n)].Name));
    m_form.MainTab->AddTab(txGetText(5610, 0), QStringLiteral("sheet_prop"));
    // Only the exact text "1" ticks the box; a missing key or another value leaves it clear.
    SheetPropCheck(0)->setValue(ParGet(params, sheetKey("sheet_col_use", n)) == u"1" ? 1 : 0);
    glDrawColorBox(*SheetPropPic, ParGetNum(params, sheetKey("sheet_col", n)), false);
    SheetPropCheck(1)->setValue(ParGet(params, sheetKey("sheet_rule_use", n)) == u"1" ? 1 : 0);
    // The tags carry the rule set and the script as text while the dialog is open. The click
    // handlers replace them and apply reads them, so the form stays unchanged until then.
    SheetPropButt(0)->setTag(ParGet(params, sheetKey("sheet_rule", n)));
    SheetPropButt(1)->setTag(ParGet(params, sheetKey("sheet_script", n)));
    SheetPropText->setText(form.Sheets[size_t(n)].Name);
    SheetPropCheck_Click(0); // a box set to the state it had raises no Click
}

void SheetPage::apply()
{
    if (!sheetExists())
        return;
    FormDef& form = formAt(SheetFormIndex);
    const int16_t n = SheetNumber;
    form.Sheets[size_t(n)].Name = SheetPropText->Text();
    // The colour and the rule are stored even when their boxes are clear. For sheet 1 with the
    // colour box clear, "sheet_col_use1" becomes "0" while "sheet_col1" still keeps the colour,
    // which is there again when the box is ticked later.
    ParSet(form.Params, sheetKey("sheet_col_use", n), QString::number(SheetPropCheck(0)->Value()));
    ParSet(form.Params, sheetKey("sheet_col", n), QString::number(SheetPropPic->BackColor()));
    ParSet(form.Params, sheetKey("sheet_rule_use", n), QString::number(SheetPropCheck(1)->Value()));
    ParSet(form.Params, sheetKey("sheet_rule", n), SheetPropButt(0)->Tag());
    ParSet(form.Params, sheetKey("sheet_script", n), SheetPropButt(1)->Tag());
}

// The index is ignored because both dependent controls are set on either click, which also lets
// setup cover both with a single call.
void SheetPage::SheetPropCheck_Click(int16_t)
{
    SheetPropPic->setVisible(SheetPropCheck(0)->Value() == 1);
    SheetPropButt(0)->setVisible(SheetPropCheck(1)->Value() == 1);
}

void SheetPage::SheetPropPic_Click()
{
    // The picked colour is kept only as the swatch's back colour, which is where the next pick
    // starts and where apply reads it.
    glDrawColorBox(*SheetPropPic, suPickColor(SheetPropPic->BackColor()), false);
}

void SheetPage::SheetPropButt_Click(int16_t index)
{
    if (index == 1) {
        SheetPropButt(1)->setTag(suEditScript(SheetPropButt(1)->Tag(), QString()));
        return;
    }
    if (!sheetExists())
        return;
    RuleSet rules;
    const bool whole = suRuleSetToEdit(rules, SheetPropButt(0)->Tag(), false);
    // The rules are bound to this sheet's form before the editor opens, whatever form the stored
    // text named.
    rules.FormId = formAt(SheetFormIndex).Id;
    // The editor changes the rules only when confirmed: a cancelled edit stores the same rules,
    // bound to the form being designed, unless they were cut short and stay as stored.
    if (!suEditRuleSet(rules) && !whole)
        return;
    SheetPropButt(0)->setTag(frRuleSetToText(rules));
}

bool suEditSheetProperties(int32_t formIndex, int16_t sheetNumber)
{
    OptionsForm& window = gOptionsDialog();
    if (window.isVisible()) {
        // Another caller's window: the activation says so, and the window stays as it is.
        suActivateForm(window, optionsSheetMode);
        return false;
    }
    // The window is loaded before its sheet page is given the form and sheet numbers, and both
    // must be set before the activation because setup reads them.
    window.load();
    window.sheet->SheetFormIndex = formIndex;
    window.sheet->SheetNumber = sheetNumber;
    // The check can only run once the numbers are set on the page, so a failed one has to unload
    // the window again.
    if (!window.sheet->sheetExists()) {
        window.unload();
        return false;
    }
    // The Cancel button's tag is read before unload, while the window still holds the outcome.
    const bool confirmed = suActivateForm(window, optionsSheetMode) && window.CancelButt->Tag() != u"1";
    window.unload();
    return confirmed;
}

} // namespace korva
