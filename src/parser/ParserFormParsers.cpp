// The parser editor's list of parsers: the tabs of a source type, showing one parser in the
// controls and putting it back, new, copy and delete, and testing it on the sample text.
#include "parser/ParserForm.h"

#include "actions/ParValueDescription.h"
#include "actions/ScriptVars.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "dialogs/FormFieldLists.h"
#include "dialogs/WizardLaunch.h"
#include "parser/ParseText.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TabStrip.h"
#include "store/Database.h"
#include "store/FormLookups.h"
#include "store/Parsers.h"
#include "store/RecordData.h"
#include "store/ValueType.h"

#include <QScopedValueRollback>

namespace korva {

// Has to run after psSourceTypeI is set, since tabs, captions and list all depend on it. Without
// parsers of that type nothing is loaded, and psParserI stays -1.
void ParserForm::Init(int32_t)
{
    // The window is kept between uses. Without this reset, the SaveChanges in SetParser would
    // write the copy left from the last use over a parser in gParsers.
    psParserI = -1;
    MainTab->ClearTabs();
    MainTab->AddTab(txGetText(2051, 0), QStringLiteral("main"));
    MainTab->AddTab(txGetText(2051, 2), QStringLiteral("fields"));
    // Only parsers chosen by keywords get the keyword tab; every other type has a source to set
    // instead.
    if (psSourceTypeI == 0)
        MainTab->AddTab(txGetText(2051, 1), QStringLiteral("keyw"));
    else
        MainTab->AddTab(txGetText(2051, 4), QStringLiteral("src"));
    if (psSourceTypeI == 4)
        MainTab->AddTab(txGetText(3785, 0), QStringLiteral("outlook"));
    MainTab->AddTab(txGetText(2051, 3), QStringLiteral("actions"));
    MainTab->setSelectedIndex(1);
    showSelectedPanel();
    setSourceCaptions();
    // The second test runs the parser on its own source, which parsers chosen by keywords have no
    // panel for.
    mnuEntry(mnuTest, 2)->setEnabled(psSourceTypeI != 0);
    // Comes last, because showing a parser relies on the tabs being in place.
    showLastParser();
}

void ParserForm::SetListOfParsers()
{
    PsCombo->Clear();
    for (int32_t i = 0; i < gDatabase.head.ParserCount; ++i) {
        // The list is filtered, so a position in it is not an index of gParsers. With source types
        // 1, 0, 1 and type 1 edited, the two entries carry 0 and 2.
        if (ParGetNum(gDatabase.head.Parsers[i], QStringLiteral("src_type")) != psSourceTypeI)
            continue;
        PsCombo->AddItem(ParGet(gDatabase.head.Parsers[i], QStringLiteral("name")));
        PsCombo->setItemData(PsCombo->NewIndex(), i);
    }
}

// Also used after adding a parser, because the new one stands at the end. Selecting the entry is
// what loads it, by way of PsCombo_Click; an empty list selects nothing.
void ParserForm::showLastParser()
{
    SetListOfParsers();
    if (PsCombo->ListCount() > 0)
        PsCombo->setListIndex(PsCombo->ListCount() - 1);
}

void ParserForm::PsCombo_Click()
{
    if (PsCombo->ListIndex() >= 0)
        SetParser(int16_t(PsCombo->ItemData(PsCombo->ListIndex())));
}

// An index outside the list returns before anything is saved or changed.
void ParserForm::SetParser(int16_t parserIndex)
{
    if (parserIndex < 0 || parserIndex >= gDatabase.head.ParserCount)
        return;
    // Must precede the two assignments below: it writes psParSS to the slot psParserI still names,
    // and the edits of the parser shown so far would otherwise be lost.
    SaveChanges();
    psParserI = parserIndex;
    psParSS = gDatabase.head.Parsers[parserIndex];
    {
        // Resets the flag at the end of the block, on an exception too. applyEnabling is inside so
        // that clearing the separator box does not write a key halfway through.
        QScopedValueRollback loading(m_loading, true);
        loadControls();
        applyEnabling();
    }
    // The behaviour decides the separator: a parser that fills the current record never splits.
    ParSet(psParSS, QStringLiteral("new_rec"), QString::number(BehCombo->ListIndex()));
    // Written directly from the box, since applyEnabling may have cleared it while store was
    // blocked.
    ParSet(psParSS, QStringLiteral("sep"), QString::number(SepCheck->Value()));
    ParSet(psParSS, QStringLiteral("act_use"), QString::number(actCheck(1)->Value()));
    setCaption(glFillPlaceholder(txGetText(2050, 0), formNameOfId(psFormId)));
    // Has to wait until the controls are filled: the test reads the sample text from IncomeText,
    // and the rows use psFormId and IndependentCheck.
    RefreshFieldsList();
    showSelectedPanel();
    const int32_t formId = ParGetNum(psParSS, QStringLiteral("form_id"));
    // A record type that no longer exists is reported only for behaviours 0 and 1, which use it;
    // an id of 0 means that none is set and passes silently.
    if (formId != 0 && !neFormExists(formId) && BehCombo->ListIndex() < 2)
        suMsgBox(txGetText(2058, 2), MsgBoxInformation);
}

void ParserForm::SaveChanges()
{
    if (psParserI >= 0 && psParserI < gDatabase.head.ParserCount)
        gDatabase.head.Parsers[psParserI] = psParSS;
}

// Must run with m_loading set: the setters can call the change handlers, which would otherwise
// store values in the parser while it is still being read.
void ParserForm::loadControls()
{
    const auto text = [this](const char* key) { return ParGet(psParSS, QLatin1String(key)); };
    const auto flag = [this](const char* key) { return int16_t(ParGetNum(psParSS, QLatin1String(key)) != 0 ? 1 : 0); };
    NameText->setText(text("name"));
    // A behaviour outside the three known ones shows, and is kept, as filling the current record.
    const double behaviour = mathSafeVal(text("new_rec"), false);
    // Only exactly 1 and 2 are taken over; 7 or 1.5 gives entry 0, which SetParser then writes
    // back as new_rec.
    BehCombo->setListIndex(behaviour == 1 || behaviour == 2 ? int(behaviour) : 0);
    SepCheck->setValue(mathSafeVal(text("sep"), false) > 0 ? 1 : 0);
    SepText->setText(text("sep_text"));
    SkipFirstCheck->setValue(flag("skip_first"));
    loadFormCombo();
    RootCheck->setValue(flag("root_set"));
    RootButt->setCaption(pvDescribeParValue(101, text("root_id")));
    kwText(0)->setText(text("kw_good"));
    kwText(1)->setText(text("kw_bad"));
    // parse_depend says the opposite of the box: only 1 unticks it.
    IndependentCheck->setValue(ParGetNum(psParSS, QStringLiteral("parse_depend")) == 1 ? 0 : 1);
    NewPSOpt2(ParGetNum(psParSS, QStringLiteral("src_ask")) != 0 ? 0 : 1)->setValue(true);
    NewPSText(0)->setText(text("src_url"));
    outCheck(0)->setValue(flag("out_subjectf"));
    outText(0)->setText(text("out_subject"));
    outCheck(1)->setValue(flag("out_movetof"));
    outButt(0)->setCaption(pvDescribeParValue(170, text("out_moveto")));
    outCheck(2)->setValue(flag("out_attf"));
    actCheck(1)->setValue(mathSafeVal(text("act_use"), false) != 0 ? 1 : 0);
    IncomeText->setText(text("text"));
}

void ParserForm::loadFormCombo()
{
    const int32_t formId = ParGetNum(psParSS, QStringLiteral("form_id"));
    glFillFormsCombo(ListControl(*FormCombo), formId, false);
    if (FormCombo->ListIndex() < 0) {
        // The record type is gone: its id stays in the parser, and the fields show as unknown.
        psFormId = formId;
        psFormI = -1;
    }
}

// Also does its work during loading: psFormId and psFormI must be set before the early return,
// since SetParser needs them for the caption and the rows.
void ParserForm::FormCombo_Click()
{
    if (FormCombo->ListIndex() < 0)
        return;
    psFormId = FormCombo->ItemData(FormCombo->ListIndex());
    psFormI = frFormIndex(psFormId);
    if (m_loading)
        return;
    store("form_id", QString::number(psFormId));
    setCaption(glFillPlaceholder(txGetText(2050, 0), formNameOfId(psFormId)));
    RefreshFieldsList();
}

void ParserForm::psButt_Click(int16_t index)
{
    switch (index) {
    case 0:
        // The button lies inside psButtPic, so the box's position is added to get window
        // coordinates; the test button below needs no such sum.
        PopupMenu(mnuNew, psButtPic->Left() + psButt(0)->Left(), psButtPic->Top() + psButt(0)->Top() + psButt(0)->Height());
        break;
    case 1:
        deleteParser();
        break;
    case 2:
        PopupMenu(mnuTest, psButt(2)->Left(), psButt(2)->Top() + psButt(2)->Height());
        break;
    default:
        break;
    }
}

void ParserForm::mnuNew_Click(int16_t entry)
{
    if (entry == 1)
        newParserThroughWizard();
    else
        copyParser();
}

void ParserForm::newParserThroughWizard()
{
    QString params = QString::number(psSourceTypeI);
    QString tag = psSourceTypeI == 0 ? txGetText(3795, 2) : QString();
    if (suOpenWizardPage(wizardNewParserPage, params, tag))
        showLastParser();
}

// Copies the edited state, including changes not yet in gParsers. The source type is copied along,
// so the copy appears in the same list.
void ParserForm::copyParser()
{
    if (psParserI < 0)
        return;
    // Compared with the count afterwards to tell whether the copy was really added; if not, the
    // shown parser stays.
    const int32_t countBefore = gDatabase.head.ParserCount;
    QString copy = psParSS;
    ParSet(copy, QStringLiteral("name"), ParGet(psParSS, QStringLiteral("name")) + txGetText(13, 0));
    (void)ieParserAdd(psFormId, copy); // a full list was told; the count below tells whether it was added
    if (gDatabase.head.ParserCount > countBefore)
        showLastParser();
}

void ParserForm::deleteParser()
{
    if (psParserI < 0)
        return;
    // Any answer other than Yes, cancelling included, keeps the parser.
    if (suMsgBox(txGetText(2067, 2), MsgBoxYesNoCancel | MsgBoxExclamation) != AnswerYes)
        return;
    // Closes the gap by moving the later parsers down. Deleting index 1 of 5 moves 2, 3 and 4 to
    // 1, 2 and 3; slot 4 is then cleared and the count becomes 4.
    for (int32_t i = psParserI; i + 1 < gDatabase.head.ParserCount; ++i)
        gDatabase.head.Parsers[i] = gDatabase.head.Parsers[i + 1];
    gDatabase.head.Parsers[gDatabase.head.ParserCount - 1].clear();
    --gDatabase.head.ParserCount;
    // The slot now holds the next parser, or none. With the old index still set, SaveChanges would
    // write the deleted parser over it.
    psParserI = -1;
    // Parsers behind the deleted one have new indices, so the list with its item data has to be
    // built again.
    Init();
    if (PsCombo->ListCount() == 0)
        Hide();
}

void ParserForm::mnuTest_Click(int16_t entry)
{
    if (entry == 1) {
        parseSampleText();
        return;
    }
    VarStore vars;
    (void)ieParserRun(vars, gDatabase.curRecord, psParSS); // a trial run: what it parsed is shown, nothing waits on it
}

// Works with the current record and the edited parser themselves and without the test flag that
// TestParserFields passes.
void ParserForm::parseSampleText()
{
    QString text = IncomeText->Text();
    VarStore vars;
    ieParseText(text, gDatabase.curRecord, psParSS, vars);
}

void ParserForm::TestParserFields(const QString& parser)
{
    // Results of an earlier test must not remain, as the rows of the field list are filled from
    // them.
    gParserTestResults.clear();
    // The parsing calls work on this copy, so the caller's parser, often psParSS itself, keeps its
    // content.
    QString copy = parser;
    VarStore vars;
    ieParseFields(ieTestedText(IncomeText->Text(), copy), gDatabase.curRecord, copy, vars, true);
}

} // namespace korva
