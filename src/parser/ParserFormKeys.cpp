// The parser editor's controls that edit one key each: the general, source, mail and actions
// panels, and the rules by which they enable one another.
#include "parser/ParserForm.h"

#include "actions/ParValueDescription.h"
#include "actions/ScriptVars.h"
#include "actionwindows/ParValueEdit.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "dialogs/FolderPicker.h"
#include "dialogs/ScriptEdit.h"
#include "dialogs/TextFormulaEdit.h"
#include "parser/MailSourceFolder.h"
#include "parser/ParserEditing.h"
#include "parser/ParserSource.h"
#include "platform/ui/Menu.h"
#include "store/Database.h"
#include "store/RecordData.h"

namespace korva {

namespace {

// The position is the index of the outCheck box. loadControls reads the same keys into the same
// boxes, so both have to change together.
constexpr const char* mailCheckKeys[] = { "out_subjectf", "out_movetof", "out_attf" };
constexpr int16_t mailFolderSource = 4; // the source type of parsers that read mail

} // namespace

// The one gate for keys written by control handlers: filling the controls in loadControls must not
// write values back into the parser being read. Code that calls ParSet directly bypasses the gate.
void ParserForm::store(const char* key, const QString& value)
{
    if (!m_loading)
        ParSet(psParSS, QLatin1String(key), value);
}

// Only the value 1 counts as ticked; any other state of the box is stored as 0.
void ParserForm::storeFlag(const char* key, const ui::CheckBox& box)
{
    store(key, box.Value() == 1 ? QStringLiteral("1") : QStringLiteral("0"));
}

// Works out every state afresh from the controls' present values, so it can be called after any
// change and once after loading. The separator box has to be settled first, as the lines after it
// depend on it.
void ParserForm::applyEnabling()
{
    const int behaviour = BehCombo->ListIndex();
    SepCheck->setEnabled(behaviour == 1 || behaviour == 2);
    // The test for a value other than 0 also ends the recursion: if clearing the box raises
    // SepCheck_Click, that handler calls this method again and finds 0.
    if (behaviour == 0 && SepCheck->Value() != 0)
        SepCheck->setValue(0);
    // Both conditions are needed: with no behaviour chosen the index is -1, and the box is
    // disabled but may still be ticked.
    const bool splitting = SepCheck->Value() == 1 && SepCheck->isEnabled();
    SepText->setEnabled(splitting);
    SkipFirstCheck->setEnabled(splitting);
    mnuEntry(mnuSample, 6)->setEnabled(splitting);
    // The record type matters for behaviours 0 and 1, the root folder only for 1; with 2 both are
    // hidden.
    FormCombo->setVisible(behaviour == 0 || behaviour == 1);
    genLab(3)->setVisible(behaviour == 0 || behaviour == 1);
    RootCheck->setVisible(behaviour == 1);
    RootButt->setVisible(behaviour == 1);
    RootButt->setEnabled(RootCheck->Value() == 1);
    NewPSText(0)->setEnabled(NewPSOpt2(1)->Value());
    NewPsButt(0)->setEnabled(NewPSOpt2(1)->Value());
    outText(0)->setEnabled(outCheck(0)->Value() == 1);
    // The button's index differs from that of its box: the first outButt belongs to the second
    // outCheck.
    outButt(0)->setEnabled(outCheck(1)->Value() == 1);
    ActButt(0)->setEnabled(actCheck(1)->Value() == 1);
    setBehaviourCaptions();
}

// The loading check is repeated here because store guards only the key, not the entry in PsCombo.
// gParsers keeps the old name until SaveChanges.
void ParserForm::NameText_Change()
{
    if (m_loading)
        return;
    store("name", NameText->Text());
    if (PsCombo->ListIndex() >= 0)
        PsCombo->setList(PsCombo->ListIndex(), NameText->Text());
}

// The position in the combo is itself the stored value, so the order of the entries set in
// Form_Load must not change.
void ParserForm::BehCombo_Click()
{
    store("new_rec", QString::number(BehCombo->ListIndex()));
    applyEnabling();
}

void ParserForm::SepCheck_Click()
{
    storeFlag("sep", *SepCheck);
    applyEnabling();
}

void ParserForm::SepText_Change() { store("sep_text", SepText->Text()); }

void ParserForm::SkipFirstCheck_Click() { storeFlag("skip_first", *SkipFirstCheck); }

void ParserForm::RootCheck_Click()
{
    storeFlag("root_set", *RootCheck);
    applyEnabling();
}

void ParserForm::RootButt_Click()
{
    bool acceptAny = false;
    const int32_t folderId
        = suPickFolder(ParGetNum(psParSS, QStringLiteral("root_id")), QString(), acceptAny, false, false, QString());
    store("root_id", QString::number(folderId));
    // Uses the same description as loadControls, so the button reads alike after picking and after
    // loading.
    RootButt->setCaption(pvDescribeParValue(101, QString::number(folderId)));
}

// Option 0 asks for the source and stores src_ask 1; option 1 is the fixed source and stores 0.
void ParserForm::NewPSOpt2_Click(int16_t index)
{
    store("src_ask", index == 0 ? QStringLiteral("1") : QStringLiteral("0"));
    applyEnabling();
}

void ParserForm::NewPSText_Change(int16_t index) { store("src_url", NewPSText(index)->Text()); }

void ParserForm::NewPsButt_Click(int16_t index)
{
    if (index == 0) {
        // A mail folder is chosen from the mail store or as files; every other source is a
        // text formula (an address or a path that may hold the record's values).
        if (psSourceTypeI == mailFolderSource) {
            const QString folder = mailSourceAsk();
            // An empty answer leaves the address entered so far untouched.
            if (!folder.isEmpty())
                NewPSText(0)->setText(folder);
            return;
        }
        NewPSText(0)->setText(suEditTextFormula(NewPSText(0)->Text(), -1, QString()));
        return;
    }
    VarStore vars;
    // Fetches with the parser as edited so far, saved or not, and with the current record. The
    // variables live only for this call.
    const QString text = ieParserSourceText(psParSS, gDatabase.curRecord, vars);
    if (text.isEmpty()) {
        suMsgBox(txGetText(3720, 1), MsgBoxExclamation);
        return;
    }
    // Replaces the sample text; its change handler then stores the new text in the parser.
    IncomeText->setText(text);
    suMsgBox(txGetText(3725, 0), MsgBoxInformation);
}

void ParserForm::outCheck_Click(int16_t index)
{
    // The range check protects the key table; the enabling is refreshed for any index.
    if (index >= 0 && index <= 2)
        storeFlag(mailCheckKeys[index], *outCheck(index));
    applyEnabling();
}

void ParserForm::outText_Change(int16_t index) { store("out_subject", outText(index)->Text()); }

void ParserForm::outButt_Click(int16_t index)
{
    QString extra;
    QString previous;
    QString label;
    // The three strings only serve the call; nothing reads them afterwards.
    const QString folder = pvEditParValue(170, ParGet(psParSS, QStringLiteral("out_moveto")), extra, previous, label);
    store("out_moveto", folder);
    outButt(index)->setCaption(pvDescribeParValue(170, folder));
}

// The index is not needed: this control array starts at 1, and act_use belongs to box 1.
void ParserForm::actCheck_Click(int16_t)
{
    storeFlag("act_use", *actCheck(1));
    applyEnabling();
}

// The action is offered the variables of the fields as they are defined in the edited copy,
// including those not yet saved.
void ParserForm::ActButt_Click(int16_t)
{
    const QString action = suEditScript(ParGet(psParSS, QStringLiteral("act_value")), parserFieldVariables(psParSS));
    store("act_value", action);
}

} // namespace korva
