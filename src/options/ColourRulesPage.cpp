/*
 * Shows a list of colouring rules as rows and writes each change straight into the form's crParSS,
 * a working copy of the owner's string. suEditColorRules fills the form, activates it and takes
 * the string back only if the dialog was not cancelled. The add, edit, recolour and delete
 * handlers change crParSS and then call SetColRules, which refills the rows and ends in
 * SetColRulesScroll for placement and visibility. ruleCount reads the string anew on each call, so
 * no separate count has to be kept in step.
 */
#include "options/ColourRulesPage.h"

#include "actions/ParValueDescription.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/FontDialogs.h"
#include "dialogs/FormActivation.h"
#include "dialogs/RuleEditLaunch.h"
#include "dialogs/RuleSetEditLaunch.h"
#include "options/ColourRuleList.h"
#include "options/FreeOptionsForm.h"
#include "options/OptionsForm.h"
#include "options/OptionsWindow.h"
#include "platform/ui/Color.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Placement.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TabStrip.h"
#include "store/FormLookups.h"
#include "store/RuleSets.h"
#include "store/ValueType.h"

#include <cmath>

namespace korva {

namespace {

// Rows, in twips: 500 apart from the top of the first, five in view.
constexpr double rowTop = 600;
constexpr double rowStep = 500;
constexpr int rowsInView = 5;
// The largest accepted count, 1005, less the five rows in view gives 1000, so even the longest
// list scrolls to its last row.
constexpr int scrollLimit = 1000;
constexpr int16_t ruleSetDescriptionKind = 161;

QString ruleKey(const OptionsForm& form, const char* name, int32_t index)
{
    return colourRuleKey(form.crID, QLatin1String(name), index);
}

} // namespace

ColourRulesPage::ColourRulesPage(OptionsForm& form)
    : QObject(&form)
    , ColRuleLab(form.ColRuleFrame, QStringLiteral("ColRuleLab"), 1)
    , ColRuleRLab(form.ColRuleFrame, QStringLiteral("ColRuleRLab"))
    , ColRuleAPic(form.ColRuleFrame, QStringLiteral("ColRuleAPic"))
    , ColRuleBPic(form.ColRuleFrame, QStringLiteral("ColRuleBPic"))
    , ColRuleDelButt(form.ColRuleFrame, QStringLiteral("ColRuleDelButt"))
    , m_form(form)
{
    setObjectName(QStringLiteral("ColourRulesPage"));
    ColRuleLab(1)->Move(120, 240, 6500, 255);
    ColRuleLab(1)->setBackStyle(0);
    ColRuleAddButt = ui::placeControl<ui::Button>(form.ColRuleFrame, "ColRuleAddButt", 4200, 3120, 2535, 375);
    CRScroll = new ui::ScrollBar(Qt::Vertical, form.ColRuleFrame);
    CRScroll->setObjectName(QStringLiteral("CRScroll"));
    CRScroll->Move(120, rowTop, 255, 2295);
    CRScroll->setMin(0);
    CRScroll->setMax(0);
    CRScroll->hide();

    ui::Label* label = ColRuleRLab(0);
    label->Move(480, rowTop, 3975, 375);
    label->setFontBold(true);
    label->setBackStyle(0);
    label->setWordWrap(false);
    label->setForeColor(ui::rgb(0, 0, 192));
    label->setCursor(Qt::PointingHandCursor);
    ColRuleAPic(0)->Move(4680, rowTop, 855, 375);
    ColRuleBPic(0)->Move(5640, rowTop, 615, 375);
    ColRuleDelButt(0)->Move(6360, rowTop, 375, 255);
    ColRuleDelButt(0)->setCaption(QStringLiteral("X"));
    for (ui::PictureBox* swatch : { ColRuleAPic(0), ColRuleBPic(0) })
        swatch->setBorderStyle(0);
    for (QWidget* control : std::initializer_list<QWidget*> { ColRuleRLab(0), ColRuleAPic(0), ColRuleBPic(0),
             ColRuleDelButt(0) })
        control->hide();

    ui::on(ColRuleAddButt, &ui::Button::Click, this, &ColourRulesPage::ColRuleAddButt_Click);
    ColRuleRLab.on(&ui::Label::Click, this, &ColourRulesPage::ColRuleRLab_Click);
    ColRuleAPic.on(&ui::PictureBox::Click, this, &ColourRulesPage::ColRuleAPic_Click);
    ColRuleBPic.on(&ui::PictureBox::Click, this, &ColourRulesPage::ColRuleBPic_Click);
    ColRuleDelButt.on(&ui::Button::Click, this, &ColourRulesPage::ColRuleDelButt_Click);
    ui::on(CRScroll, &ui::ScrollBar::Change, this, &ColourRulesPage::SetColRulesScroll);
    ui::on(CRScroll, &ui::ScrollBar::Scroll, this, &ColourRulesPage::SetColRulesScroll);
}

void ColourRulesPage::setup()
{
    m_form.MainTab->AddTab(QStringLiteral("dsf"), QStringLiteral("xxx34345"));
    ColRuleLab(1)->setCaption(txGetText(3230, 0));
    ColRuleAddButt->setCaption(txGetText(3230, 1));
    m_form.setCaption(txGetText(3230, 2));
    CRScroll->setValue(0);
    // An absent list counts as 0 and passes; only a damaged one gives no value and the message.
    // SetColRules runs in both cases, to hide rows and set the add button.
    if (!ruleCount())
        suMsgBox(txGetText(3235, 0), MsgBoxOkOnly | MsgBoxExclamation);
    SetColRules();
}

std::optional<int32_t> ColourRulesPage::ruleCount() const
{
    return colourRuleCount(m_form.crParSS, m_form.crID);
}

// The four controls of a row are loaded together, so SetColRules can tell from ColRuleRLab alone
// whether a row exists.
void ColourRulesPage::loadRow(int16_t index)
{
    ui::Label* label = ColRuleRLab.Load(index);
    label->setBackStyle(0);
    label->setWordWrap(false);
    ColRuleAPic.Load(index);
    ColRuleBPic.Load(index);
    ColRuleDelButt.Load(index)->setCaption(QStringLiteral("X"));
}

void ColourRulesPage::SetColRules()
{
    const int32_t count = ruleCount().value_or(0);
    for (int32_t i = 0; i < count; ++i) {
        const auto row = int16_t(i);
        // Rows are loaded in rising order, so the upper bound shows which exist. Rows left over
        // when the list shrinks are not unloaded but hidden by SetColRulesScroll.
        if (ColRuleRLab.UBound() < row)
            loadRow(row);
        ColRuleRLab(row)->setCaption(QString::number(i + 1) + QStringLiteral(". ")
            + pvDescribeParValue(ruleSetDescriptionKind, ParGet(m_form.crParSS, ruleKey(m_form, "rule", i))));
        glDrawColorBox(*ColRuleAPic(row), ParGetNum(m_form.crParSS, ruleKey(m_form, "cola", i)), false);
        glDrawColorBox(*ColRuleBPic(row), ParGetNum(m_form.crParSS, ruleKey(m_form, "colb", i)), false);
    }
    SetColRulesScroll();
}

void ColourRulesPage::SetColRulesScroll()
{
    const std::optional<int32_t> stored = ruleCount();
    const int32_t count = stored.value_or(0);
    // With 8 rules the maximum is 3 and the last view holds rows 3 to 7; with 5 or fewer it is 0,
    // equal to the minimum, and the bar disappears.
    CRScroll->setMax(int(glClamp(count - rowsInView, 0, scrollLimit)));
    CRScroll->setVisible(CRScroll->Max() != CRScroll->Min());
    const int first = CRScroll->Value();
    for (ui::Label* label : ColRuleRLab.members()) {
        const int16_t i = label->Index();
        // The test against count hides rows loaded earlier for rules since deleted. With first at
        // 3, row 3 lies at 600 and row 7 at 600 + 4 * 500 = 2600.
        const bool inView = i >= first && i < first + rowsInView && i < count;
        const double top = rowTop + (i - first) * rowStep;
        for (ui::Control* control : std::initializer_list<ui::Control*> { label, ColRuleAPic(i), ColRuleBPic(i),
                 ColRuleDelButt(i) })
            control->Move(control->Left(), top);
        label->setVisible(inView);
        ColRuleAPic(i)->setVisible(inView);
        // Only the swatch is left out for a one-colour list; appendColourRule still stores a
        // colour B.
        ColRuleBPic(i)->setVisible(inView && !m_form.CROnlyOneColor);
        ColRuleDelButt(i)->setVisible(inView);
    }
    // stored is tested besides count because a damaged list also gives 0 here and must not be
    // written to as if it were empty.
    ColRuleAddButt->setEnabled(stored && count < colourRuleAddLimit);
}

void ColourRulesPage::ColRuleAddButt_Click()
{
    const std::optional<int32_t> count = ruleCount();
    if (!count || *count >= colourRuleAddLimit)
        return;
    Rule condition;
    condition.Field = int32_t(std::lround(mathSafeVal(m_form.crID, true)));
    const Rule edited = suEditRule(condition, m_form.CRFormI, 0);
    // The returned rule counts only if this flag is set; otherwise the list stays as it was.
    if (!gRuleEditOk)
        return;
    RuleSet set;
    set.FormId = formIdAt(m_form.CRFormI);
    // The set gets a head entry before the edited condition, so RuleCount is 2 although the user
    // entered one rule.
    Rule comment;
    comment.Field = ruleFieldHead;
    ParSet(comment.Params, QStringLiteral("comment"), QStringLiteral("1"));
    set.Rules = { comment, edited };
    set.RuleCount = 2;
    appendColourRule(m_form.crParSS, m_form.crID, *count, frRuleSetToText(set));
    SetColRules();
}

void ColourRulesPage::ColRuleRLab_Click(int16_t index)
{
    const QString key = ruleKey(m_form, "rule", index);
    RuleSet set;
    // Text that cannot be read is left as stored; the message names the rule by its shown number,
    // index + 1.
    if (!frRuleSetFromText(set, ParGet(m_form.crParSS, key), false)) {
        suMsgBox(glFillPlaceholder(txGetText(3235, 1), index + 1), MsgBoxOkOnly | MsgBoxExclamation);
        return;
    }
    suEditRuleSet(set);
    ParSet(m_form.crParSS, key, frRuleSetToText(set));
    SetColRules();
}

// The name picks the key, "cola" or "colb", so both swatches share this path; the stored colour is
// handed to the picker and its answer written back under the same key.
void ColourRulesPage::pickColour(int16_t index, const QString& name)
{
    const QString key = colourRuleKey(m_form.crID, name, index);
    ParSet(m_form.crParSS, key, QString::number(suPickColor(ParGetNum(m_form.crParSS, key))));
    SetColRules();
}

void ColourRulesPage::ColRuleAPic_Click(int16_t index)
{
    pickColour(index, QStringLiteral("cola"));
}

void ColourRulesPage::ColRuleBPic_Click(int16_t index)
{
    pickColour(index, QStringLiteral("colb"));
}

void ColourRulesPage::ColRuleDelButt_Click(int16_t index)
{
    const std::optional<int32_t> count = ruleCount();
    if (!count)
        return;
    // Later rules move down one index, so the contents of the rows change and SetColRules must
    // refill them, not just place them.
    deleteColourRule(m_form.crParSS, m_form.crID, *count, index);
    SetColRules();
}

bool suEditColorRules(QString& par, const QString& listId, int32_t formId, bool onlyOneColour)
{
    OptionsForm* window = takeFreeOptionsForm();
    if (!window)
        return false;
    // The page reads these from the form, so they are set before activation. par itself is not
    // touched until the dialog is confirmed, and both false returns leave it as it was.
    window->crParSS = par;
    window->crID = listId;
    window->CRFormI = frFormIndex(formId);
    window->CROnlyOneColor = onlyOneColour;
    if (!suActivateForm(*window, optionsColourRulesMode) || window->CancelButt->Tag() == QLatin1String("1"))
        return false;
    par = window->crParSS;
    return true;
}

} // namespace korva
