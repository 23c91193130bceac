// The parser editor's working half: the field list with its test over the sample text, the
// keyword boxes, and the sample text's pop-up menu that turns selections into boundaries,
// fields, keywords and separators.
#include "parser/ParserForm.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dialogs/FieldPicker.h"
#include "dialogs/WizardLaunch.h"
#include "parser/ParseText.h"
#include "parser/ParserEditing.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menu.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/Parsers.h"
#include "tableview/ListGrids.h"

namespace korva {

namespace {

// The CR LF pair is what gets searched for in the sample text when breaks become [BR], and what
// puts each added keyword on its own line.
const QString sampleCrLf = QStringLiteral("\r\n");

} // namespace

// Rebuilds the whole list, so the row that was current is not kept. Callers that need a certain
// definition current afterwards take its number before the call and hand it to selectFieldRow
// after it.
void ParserForm::RefreshFieldsList()
{
    // The test has to come first: parserFieldRowText below reads gParserTestResults for each row.
    TestParserFields(psParSS);
    SetupFieldsList();
    const int32_t count = parserFieldCount(psParSS);
    const bool independent = IndependentCheck->Value() == 1;
    for (int32_t i = 0; i < count; ++i)
        fieldsList->appendRow({ parserFieldRowText(psParSS, i, psFormId, independent, gParserTestResults) });
    if (count > 0)
        fieldsList->setCurrentRow(fieldsList->rowAtPosition(count - 1));
    // Called directly so that the buttons and menu entries are also right when the list has ended
    // up empty.
    fieldsList_RowChange();
}

void ParserForm::SetupFieldsList()
{
    tsSetupPlainList(*fieldsList, 4);
    fieldsList->addColumn(QString());
    fieldsList->setColumnMultiLine(1, true);
}

// Header rows count as positions in the grid but not as definitions. With one header row, the row
// at position 3 is definition 2. A current row of 0 or less means that none is selected.
int32_t ParserForm::currentFieldIndex() const
{
    const int row = fieldsList->currentRow();
    return row > 0 ? fieldsList->positionOfRow(row) - fieldsList->headerRowCount() : -1;
}

// The reverse of currentFieldIndex: header rows are added to the definition number before the grid
// is asked for the row. When the grid has no such row the current one stays, and the buttons and
// menu entries are brought up to date either way.
void ParserForm::selectFieldRow(int32_t index)
{
    const int row = fieldsList->rowAtPosition(index + fieldsList->headerRowCount());
    if (row > 0)
        fieldsList->setCurrentRow(row);
    fieldsList_RowChange();
}

// Keeps everything that acts on the current definition in step with it: the edit and delete
// buttons and the two boundary entries of the pop-up menu, whose captions name the field.
void ParserForm::fieldsList_RowChange()
{
    const int32_t index = currentFieldIndex();
    const bool any = parserFieldCount(psParSS) > 0 && index >= 0;
    if (any) {
        const int32_t fieldId = ParGetNum(psParSS, parserFieldKey("field_id", index));
        // psFormI is -1 when the parser's record type no longer exists; the name is then left
        // empty instead of being looked up.
        const QString name = psFormI >= 0 ? frGetElement(fieldId, formAt(psFormI)).Name : QString();
        mnuEntry(mnuSample, 1)->setCaption(glFillPlaceholder(txGetText(2057, 2), name));
        mnuEntry(mnuSample, 2)->setCaption(glFillPlaceholder(txGetText(2057, 3), name));
    }
    mnuEntry(mnuSample, 1)->setVisible(any);
    mnuEntry(mnuSample, 2)->setVisible(any);
    fieldDel->setEnabled(any);
    fieldEdit->setEnabled(any);
}

// Obeys the state of the edit button, which fieldsList_RowChange sets, so a double click without a
// current definition does nothing.
void ParserForm::fieldsList_DblClick()
{
    if (fieldEdit->isEnabled())
        fieldEdit_Click();
}

bool ParserForm::editFieldOnWizard(int32_t index)
{
    QString params = psParSS;
    QString tag = QString::number(index);
    return suOpenWizardPage(wizardParserFieldPage, params, tag);
}

// The definition is added before the page opens, because the page works on a definition by its
// number. With 3 definitions the count becomes 4 and the page opens on number 3; cancelling writes
// field_n back to 3.
void ParserForm::fieldAdd_Click()
{
    ieParserAddField(psParSS, 0, QString(), QString());
    RefreshFieldsList();
    const int32_t count = parserFieldCount(psParSS);
    // A cancelled page drops the new definition: its keys stay behind the count, unread.
    if (!editFieldOnWizard(count - 1))
        ParSet(psParSS, QStringLiteral("field_n"), QString::number(count - 1));
    // Needed in both cases: after a cancelled page the list still has the row of the dropped
    // definition.
    RefreshFieldsList();
}

void ParserForm::fieldEdit_Click()
{
    const int32_t index = currentFieldIndex();
    if (parserFieldCount(psParSS) <= 0 || index < 0)
        return;
    if (editFieldOnWizard(index)) {
        RefreshFieldsList();
        // The refresh has moved the current row, so the number taken at the start is used to
        // return to the edited definition.
        selectFieldRow(index);
    }
}

void ParserForm::fieldDel_Click()
{
    const int32_t index = currentFieldIndex();
    if (parserFieldCount(psParSS) <= 0 || index < 0) {
        ui::Beep();
        return;
    }
    ieParserRemoveField(psParSS, index);
    RefreshFieldsList();
}

// The box and the key are opposites: ticked writes parse_depend 0, unticked 1, and loadControls
// turns it round again. While a parser is loading the refresh is left out, since SetParser does it
// once at its end.
void ParserForm::IndependentCheck_Click()
{
    store("parse_depend", IndependentCheck->Value() == 1 ? QStringLiteral("0") : QStringLiteral("1"));
    if (!m_loading)
        RefreshFieldsList();
}

// A blank is put after the text, so an emptied box stores one blank and not an empty string.
void ParserForm::kwText_Change(int16_t index)
{
    store(index == 0 ? "kw_good" : "kw_bad", kwText(index)->Text() + QLatin1Char(' '));
}

// The sample text is kept in the parser itself and comes back with it. Typing does not run the
// field test again; the results follow at the next RefreshFieldsList.
void ParserForm::IncomeText_Change() { store("text", IncomeText->Text()); }

void ParserForm::IncomeText_MouseUp(int16_t button, int16_t, double, double)
{
    if (button == 2)
        PopupMenu(mnuSample);
}

void ParserForm::mnuSample_Click(int16_t entry)
{
    switch (entry) {
    case 1:
    case 2:
        takeSelectionAsBoundary(entry == 1);
        break;
    case 3:
        newFieldFromSelection();
        break;
    case 4:
    case 5:
        // Entry 4 becomes box 0, the allowed keywords, and entry 5 box 1, the disallowed ones.
        addSelectionToKeywords(int16_t(entry - 4));
        break;
    case 6:
        takeSelectionAsSeparator();
        break;
    default:
        break;
    }
}

// Reports an empty selection itself, so callers just return on an empty result. With trim set, a
// selection of blanks alone also counts as empty.
QString ParserForm::GetSampleSelection(bool trim, bool keepLineBreaks)
{
    // SelStart counts from 0 and mathSafeMid from 1: a selection at the very start has SelStart 0
    // and is read from character 1.
    QString selection = mathSafeMid(IncomeText->Text(), IncomeText->SelStart() + 1, IncomeText->SelLength());
    if (trim)
        selection = trimBlanks(selection);
    if (!keepLineBreaks)
        glReplaceNoCase(selection, sampleCrLf, QStringLiteral("[BR]"), false);
    if (selection.isEmpty())
        suMsgBox(txGetText(2058, 0), MsgBoxInformation);
    return selection;
}

// The selection is taken untrimmed, because blanks at its edges are part of the boundary.
void ParserForm::takeSelectionAsBoundary(bool left)
{
    QString selection = GetSampleSelection(false, true);
    const int32_t index = currentFieldIndex();
    if (selection.isEmpty() || index < 0)
        return;
    selectTab(QStringLiteral("fields"));
    // Line breaks are stored as the marker [BR]: "Total", a line break and "EUR" become
    // "Total[BR]EUR".
    selection.replace(sampleCrLf, QStringLiteral("[BR]"));
    ParSet(psParSS, parserFieldKey(left ? "field_bl" : "field_br", index), selection);
    RefreshFieldsList();
    selectFieldRow(index);
}

// The selected text only has to be non-empty; it is not stored. The boundaries are worked out from
// the whole sample text and the position and length of the selection.
void ParserForm::newFieldFromSelection()
{
    if (GetSampleSelection(false, true).isEmpty())
        return;
    selectTab(QStringLiteral("fields"));
    const int32_t fieldId = suPickField(psFormId, -1, QString(), txGetText(2061, 0), QString(), -1);
    // Leaving the field picker without a choice ends here, before the parser has been changed.
    if (fieldId == -1)
        return;
    const SelectionBoundaries boundaries
        = parserSelectionBoundaries(IncomeText->Text(), IncomeText->SelStart(), IncomeText->SelLength());
    ieParserAddField(psParSS, fieldId, boundaries.left, boundaries.right);
    RefreshFieldsList();
    const int32_t count = parserFieldCount(psParSS);
    if (!editFieldOnWizard(count - 1))
        ParSet(psParSS, QStringLiteral("field_n"), QString::number(count - 1));
    RefreshFieldsList();
}

void ParserForm::addSelectionToKeywords(int16_t box)
{
    const QString keyword = GetSampleSelection(true, false);
    if (keyword.isEmpty())
        return;
    selectTab(QStringLiteral("keyw"));
    ui::TextBox& text = *kwText(box);
    // A keyword already in the box is reported and the box stays as it is.
    if (parserKeywordListed(text.Text(), keyword)) {
        suMsgBox(txGetText(2058, 1), MsgBoxInformation);
        return;
    }
    text.setText(text.Text() + sampleCrLf + keyword);
    // In an empty box the joined text starts with a blank line, which is removed here.
    text.setText(RemoveEmptyLines(text.Text()));
    text.setSelStart(int(text.Text().size()) - 1);
}

// Nothing is written to the parser here: the text goes into SepText, whose change handler stores
// sep_text. applyEnabling enables this menu entry only while the parser splits.
void ParserForm::takeSelectionAsSeparator()
{
    const QString separator = GetSampleSelection(true, false);
    if (!separator.isEmpty())
        SepText->setText(separator);
}

} // namespace korva
