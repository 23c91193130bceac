// The wizard's new-parser pages (mode 19): where the text comes from, with a test import; what
// to do with it; the parser's name and record type and, for a text broken into several records,
// the separators and the fields of the columns. Finish appends the parser to the database's list.
#include "actions/ScriptVars.h"
#include "actions/TextFormula.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dialogs/FieldPicker.h"
#include "dialogs/FormFieldLists.h"
#include "dialogs/TextFormulaEdit.h"
#include "forms/MainRecordShow.h"
#include "parser/ParserSource.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Placement.h"
#include "store/Database.h"
#include "store/FormLookups.h"
#include "store/Parsers.h"
#include "store/RecordData.h"
#include "wizard/NewParserRules.h"
#include "wizard/WizardForm.h"

namespace korva {

namespace {

// Places inside the pages (twips).
constexpr double psLeft = 120;
// Usable width shared by all three pages. Full-width controls run from 120 to 5175, and the
// half-width pairs are measured to fill exactly the same span.
constexpr double psWidth = 5055;
constexpr double psRowHeight = 315;
constexpr double psLabelHeight = 225;
// Both placements of the test text end at the same bottom edge: 2280 + 1245 and 600 + 2925 are
// both 3525. Change one pair and the other has to follow.
constexpr double psTestTop = 2280;      // the test text below the source controls
constexpr double psTestHeight = 1245;
constexpr double psTestTopLarge = 600;  // a given test text covers the source controls
constexpr double psTestHeightLarge = 2925;
// Five choices at a step of 300 reach down to 840 + 5 * 300 = 2340, just above the picture at
// 2400. A sixth would need the picture moved.
constexpr double psWayTop = 840;
constexpr double psWayStep = 300;
constexpr double psPicTop = 2400;
constexpr double psPicHeight = 1215;
// Two halves and the gap of 195 between them make up the full width: 2430 + 195 + 2430 = 5055.
constexpr double psHalfWidth = 2430;
constexpr double psColumnsTop = 1140;   // the separators panel on the last page

// The values are the indexes in the control array, and the table of places in createNewParserPages
// is read by them, so a new label needs an entry at the same position there.
enum NewPSLabel : int16_t { WayLab = 0, SourceLab = 1, TestLab = 2, NameLab = 3, FormLab = 4, SepLab = 5, ColumnsLab = 6 };
enum NewPSBox : int16_t { SourceBox = 0, TestBox = 1, NameBox = 2 };
enum NewPSButton : int16_t { FormulaButt = 0, TestImportButt = 1 };
enum NewPSComboIndex : int16_t { FormList = 0, DataSepList = 1, LineSepList = 2 };
enum NewPSSource : int16_t { AskEachTime = 0, SameSource = 1 };
constexpr int16_t wayCount = 5;

// A mail source gets its rules from writeNewParserKeys whatever the way, so only the ways that
// differ from each other in "new_rec" alone are offered for it.
bool wayEnabledForMail(int16_t way)
{
    return way == int16_t(NewParserWay::OneRecord) || way == int16_t(NewParserWay::Variables);
}

} // namespace

// Builds the controls of the three pages once, without texts; setupNewParserPages fills in
// captions and starting values. Element 0 of each control array is used as it stands and the
// higher ones are loaded from it, so element 0 is given its page first.
void WizardForm::createNewParserPages()
{
    ui::PictureBox* source = NewPSFrame(0);
    ui::PictureBox* way = NewPSFrame(1);
    ui::PictureBox* last = NewPSFrame(2);
    // The fourth frame is no page of its own: it lies inside the last page, and newPSOpt_Click
    // shows it only for the way that makes several records.
    ui::PictureBox* separators = NewPSFrame.Load(3);
    separators->setParent(last);
    separators->Move(0, psColumnsTop, psLeft + psWidth + 120, 3735 - psColumnsTop);
    separators->setBorderStyle(0);
    separators->setBackColor(pageColor);
    separators->show();

    NewPSLab(0)->setParent(way);
    for (int16_t i = 1; i <= ColumnsLab; ++i)
        NewPSLab.Load(i);
    struct Place {
        QWidget* parent;
        double left, top, width, height;
    };
    // One entry per NewPSLabel value, in the order of that enum, because the loop below picks the
    // entry by the label's index.
    const Place labels[] = {
        { way, psLeft, 480, psWidth, psLabelHeight },
        { source, psLeft, 480, psWidth, 450 },
        { source, psLeft, 2010, 3000, psLabelHeight },
        { last, psLeft, 480, psHalfWidth, psLabelHeight },
        { last, psLeft + psHalfWidth + 195, 480, psHalfWidth, psLabelHeight },
        { separators, psLeft, 0, psWidth, psLabelHeight },
        { separators, psLeft, 660, psWidth, 420 },
    };
    for (ui::Label* label : NewPSLab.members()) {
        const Place& p = labels[label->Index()];
        label->setParent(p.parent);
        label->Move(p.left, p.top, p.width, p.height);
        label->setBackStyle(0);
        // Captions are shown as they are, so an ampersand in a language text stays visible instead
        // of marking a shortcut key.
        label->setUseMnemonic(false);
        label->show();
    }
    NewPSLab(WayLab)->setFontBold(true);

    NewPSText(0)->setParent(source);
    for (int16_t i = 1; i <= NameBox; ++i)
        NewPSText.Load(i);
    // The box starts at 480 and ends at 4695, which leaves 60 before the formula button at 4755.
    // The row at 1560 continues the step of 300 of the two source choices above it, at 960 and
    // 1260.
    NewPSText(SourceBox)->Move(psLeft + 360, 1560, psWidth - 360 - 480, psRowHeight);
    NewPSText(TestBox)->setMultiLine(true);
    NewPSText(TestBox)->setScrollBars(3);
    NewPSText(NameBox)->setParent(last);
    NewPSText(NameBox)->Move(psLeft, 720, psHalfWidth, psRowHeight);
    for (ui::TextBox* box : NewPSText.members())
        box->show();
    placeNewParserTestText(false);

    NewPsButt(0)->setParent(source);
    NewPsButt.Load(TestImportButt);
    NewPsButt(FormulaButt)->Move(psLeft + psWidth - 420, 1560, 420, psRowHeight);
    NewPsButt(TestImportButt)->Move(psLeft + psWidth - 1800, 1950, 1800, psRowHeight);
    for (ui::Button* button : NewPsButt.members())
        button->show();

    NewPSOpt2(0)->setParent(source);
    NewPSOpt2.Load(SameSource);
    for (ui::OptionButton* choice : NewPSOpt2.members()) {
        choice->Move(psLeft + 120, 960 + choice->Index() * 300, psWidth - 120, 285);
        choice->setBackColor(pageColor);
        choice->show();
    }
    // Start value for the first showing. setupNewParserPages does not reset this choice; it only
    // reads it to enable the source box and its button.
    NewPSOpt2(AskEachTime)->setValue(true);

    newPSOpt(0)->setParent(way);
    for (int16_t i = 1; i < wayCount; ++i)
        newPSOpt.Load(i);
    for (ui::OptionButton* choice : newPSOpt.members()) {
        choice->Move(psLeft + 120, psWayTop + choice->Index() * psWayStep, psWidth - 120, 285);
        choice->setBackColor(pageColor);
        choice->show();
    }
    psPic = ui::placeControl<ui::PictureBox>(way, "psPic", psLeft + 120, psPicTop, psWidth - 120, psPicHeight);
    psPic->setBorderStyle(0);
    psPic->setBackColor(pageColor);

    NewPsCombo(0)->setParent(last);
    NewPsCombo.Load(DataSepList);
    NewPsCombo.Load(LineSepList);
    NewPsCombo(FormList)->setStyle(2);
    NewPsCombo(FormList)->Move(psLeft + psHalfWidth + 195, 720, psHalfWidth, psRowHeight);
    NewPsCombo(DataSepList)->setParent(separators);
    NewPsCombo(LineSepList)->setParent(separators);
    // The line separator stands on the left although its index is the higher one, so position and
    // index do not go together here.
    NewPsCombo(LineSepList)->Move(psLeft, 240, psHalfWidth, psRowHeight);
    NewPsCombo(DataSepList)->Move(psLeft + psHalfWidth + 195, 240, psHalfWidth, psRowHeight);
    // Both separator lists accept typed text, so they are read through Text, while the record type
    // is read through its list index.
    NewPsCombo(DataSepList)->setStyle(0);
    NewPsCombo(LineSepList)->setStyle(0);
    for (const QString& separator : newParserDataSeparators())
        NewPsCombo(DataSepList)->AddItem(separator);
    NewPsCombo(LineSepList)->AddItem(QStringLiteral("[BR]"));
    for (ui::ComboBox* list : NewPsCombo.members())
        list->show();

    NewPSList = ui::placeControl<ui::ListBox>(separators, "NewPSList", psLeft, 1110, psWidth, 1365);
    NewPSList->show();

    // The handlers are attached last, because they reach across pages: newPSOpt_Click, for one,
    // uses the picture, the separators panel and the list of columns, and all of these must exist
    // before a first event arrives.
    NewPSOpt2.on(&ui::OptionButton::Click, this, &WizardForm::NewPSOpt2_Click);
    newPSOpt.on(&ui::OptionButton::Click, this, &WizardForm::newPSOpt_Click);
    NewPSText.on(&ui::TextBox::Change, this, &WizardForm::NewPSText_Change);
    NewPsButt.on(&ui::Button::Click, this, &WizardForm::NewPsButt_Click);
    NewPsCombo.on(&ui::ComboBox::Click, this, &WizardForm::NewPsCombo_Click);
    NewPsCombo.on(&ui::ComboBox::Change, this, &WizardForm::NewPsCombo_Change);
    ui::on(NewPSList->events(), &ui::ControlEvents::DblClick, this, &WizardForm::NewPSList_DblClick);
    ui::on(NewPSList->events(), &ui::ControlEvents::MouseUp, this,
        [](WizardForm* form, int16_t Button, int16_t, double, double) { form->NewPSList_MouseUp(Button); });
}

void WizardForm::placeNewParserTestText(bool enlarged)
{
    NewPSText(TestBox)->Move(psLeft, enlarged ? psTestTopLarge : psTestTop, psWidth,
        enlarged ? psTestHeightLarge : psTestHeight);
}

// Prepares the pages for one use of the wizard; psSourceTypeI and Tag must be set by then. The
// order counts, since several assignments run the change handlers: the record types and the way
// are settled before the given text is put in, so that its columns are worked out with the final
// choices.
void WizardForm::setupNewParserPages()
{
    // An opener that names no source type (the chooser of parsers of every type) gets a parser
    // of texts handed over.
    if (psSourceTypeI < 0 || psSourceTypeI > mailSourceType)
        psSourceTypeI = 0;
    const QString kind = txGetText(3710, psSourceTypeI);
    NewPSLab(SourceLab)->setCaption(glFillPlaceholder(txGetText(3715, 0), kind));
    NewPSOpt2(AskEachTime)->setCaption(glFillPlaceholder(txGetText(3715, 1), kind));
    NewPSOpt2(SameSource)->setCaption(glFillPlaceholder(txGetText(3715, 2), kind));
    NewPSLab(TestLab)->setCaption(txGetText(3720, 3));
    NewPsButt(FormulaButt)->setCaption(QStringLiteral("..."));
    NewPsButt(TestImportButt)->setCaption(txGetText(3720, 4));
    NewPSLab(WayLab)->setCaption(txGetText(3730, 0));
    for (ui::OptionButton* choice : newPSOpt.members())
        choice->setCaption(txGetText(3740, choice->Index()));
    NewPSLab(NameLab)->setCaption(txGetText(3750, 0));
    NewPSLab(SepLab)->setCaption(txGetText(3753, 0));
    NewPSLab(ColumnsLab)->setCaption(txGetText(3753, 2));
    const bool sameSource = NewPSOpt2(SameSource)->Value();
    NewPSText(SourceBox)->setEnabled(sameSource);
    NewPsButt(FormulaButt)->setEnabled(sameSource);

    NewPSText(SourceBox)->setText(QString());
    // Setting a choice that is already set may bring no click, so the handler is called directly
    // in that case. Either way NewPSWay, the picture and the visible controls end up matching way
    // 0.
    if (newPSOpt(0)->Value())
        newPSOpt_Click(0);
    else
        newPSOpt(0)->setValue(true);
    ui::ComboBox& forms = *NewPsCombo(FormList);
    glFillFormsCombo(forms, formIdAt(gCurFormIndex), false);
    // No form shown in the main window: the first record type, so that Finish has one.
    if (forms.ListIndex() < 0 && forms.ListCount() > 0)
        forms.setListIndex(0);
    // Proposes a name numbered one past the present count: with two parsers in the list the new
    // one ends in 3.
    NewPSText(NameBox)->setText(
        txGetText(3745, 0) + QLatin1Char(' ') + QString::number(gDatabase.head.ParserCount + 1));
    const bool mail = psSourceTypeI == mailSourceType;
    // Set for every choice in both directions, because an earlier use with a mail source may have
    // left some disabled.
    for (ui::OptionButton* choice : newPSOpt.members())
        choice->setEnabled(!mail || wayEnabledForMail(choice->Index()));
    // Way 0, selected above, is disabled for mail, so the selection moves to one that is allowed.
    if (mail)
        newPSOpt(int16_t(NewParserWay::OneRecord))->setValue(true);

    // Emptied first, so that the given text always runs the detection.
    const QString given = Tag();
    NewPSText(TestBox)->setText(QString());
    NewPSText(TestBox)->setText(given);
    // With a text given, the source page has nothing left to ask and the wizard starts one step
    // further; otherwise it starts at the source.
    StepNow = given.isEmpty() ? 0 : 1;
    placeNewParserTestText(!given.isEmpty());
}

void WizardForm::WriteSourceKeys(QString& parser) const
{
    writeNewParserSourceKeys(parser, NewPSOpt2(AskEachTime)->Value(), NewPSText(SourceBox)->Text(), psSourceTypeI);
}

// Guesses the separators for the test text and starts the column list afresh. An empty text
// changes nothing, so the separators stay as they are until there is something to judge by.
void WizardForm::DetectSeparators()
{
    const QString text = NewPSText(TestBox)->Text();
    if (text.isEmpty())
        return;
    NewPsCombo(LineSepList)->setText(QStringLiteral("[BR]"));
    QStringList offered;
    // The candidates are read back from the list on the page, so the guess is always one of the
    // offered entries.
    for (int i = 0; i < NewPsCombo(DataSepList)->ListCount(); ++i)
        offered.append(NewPsCombo(DataSepList)->List(i));
    NewPsCombo(DataSepList)->setText(detectDataSeparator(text, offered));
    // The picks are stored by column number, and after a new cut the same number may mean another
    // column. They are dropped before the list is rebuilt.
    NewPsFieldsParSS.clear();
    SetNewPSList();
}

// Rebuilds the association list from the test text, the way, the separators and the picked fields.
// Row numbers equal column numbers and are also the keys in NewPsFieldsParSS: for "a;b;c" cut at
// ";", a field stored under "1" shows beside "b".
void WizardForm::SetNewPSList()
{
    NewPSList->Clear();
    const QString text = NewPSText(TestBox)->Text();
    if (text.isEmpty())
        return;
    const int32_t formId = newParserFormId();
    // The boxes hold separators as typed, such as "[BR]". They are expanded for the cutting only;
    // finishNewParserPages stores the typed form.
    const QString lineSeparator = ieExpandForCurrentRecord(NewPsCombo(LineSepList)->Text());
    const QString dataSeparator = ieExpandForCurrentRecord(NewPsCombo(DataSepList)->Text());
    const QStringList columns = newParserColumns(text, NewParserWay(NewPSWay), lineSeparator, dataSeparator);
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const int32_t fieldId = ParGetNum(NewPsFieldsParSS, QString::number(i));
        NewPSList->AddItem(newParserRow(columns[i], frElementName(fieldId, formId)));
    }
}

// Gives the id kept with the selected entry, not its position, and 0 when nothing is selected.
int32_t WizardForm::newParserFormId() const
{
    const ui::ComboBox& forms = *NewPsCombo(FormList);
    return forms.ListIndex() < 0 ? 0 : forms.ItemData(forms.ListIndex());
}

// A text imported under the other choice no longer belongs to the source, so it is emptied and
// newParserNext asks for a new one.
void WizardForm::NewPSOpt2_Click(int16_t)
{
    NewPSText(TestBox)->setText(QString());
    const bool sameSource = NewPSOpt2(SameSource)->Value();
    NewPSText(SourceBox)->setEnabled(sameSource);
    NewPsButt(FormulaButt)->setEnabled(sameSource);
}

// Records the way for the column list and for the finish, then adapts the last page to it.
void WizardForm::newPSOpt_Click(int16_t Index)
{
    NewPSWay = Index;
    psPic->setPicture(ui::LoadPicture(
        gProgram.appPath + QStringLiteral("icons/misc/ps") + QString::number(Index) + QStringLiteral(".gif"))
                          .picture);
    NewPSFrame(3)->setVisible(Index == int16_t(NewParserWay::SeveralRecords));
    // Relies on the order of NewParserWay: ways 0 to 2 work on records, 3 and 4 on variables.
    // Hiding the list keeps its selection, which finishNewParserPages needs for every way.
    const bool withForm = Index <= int16_t(NewParserWay::FillRecord);
    NewPSLab(FormLab)->setVisible(withForm);
    NewPsCombo(FormList)->setVisible(withForm);
    NewPSLab(FormLab)->setCaption(txGetText(3750, Index == int16_t(NewParserWay::FillRecord) ? 2 : 1));
    // Resets typed separators and picked fields when there is a test text. Without one it returns
    // early, and the call after it still clears the list.
    DetectSeparators();
    SetNewPSList();
}

// Emptying the test text here raises a second change, for TestBox, which ends at once in
// DetectSeparators because the text is empty.
void WizardForm::NewPSText_Change(int16_t Index)
{
    if (Index == SourceBox)
        NewPSText(TestBox)->setText(QString());
    else if (Index == TestBox)
        DetectSeparators();
}

void WizardForm::NewPsButt_Click(int16_t Index)
{
    if (Index == FormulaButt) {
        NewPSText(SourceBox)->setText(suEditTextFormula(NewPSText(SourceBox)->Text(), -1, QString()));
        return;
    }
    // A throwaway parser holding only the source keys is enough to fetch the text; nothing is
    // added to the database by a test.
    QString parser;
    WriteSourceKeys(parser);
    VarStore vars;
    const QString text = ieParserSourceText(parser, gDatabase.curRecord, vars);
    NewPSText(TestBox)->setText(text);
    if (text.isEmpty())
        suMsgBox(txGetText(3720, 1), MsgBoxExclamation);
}

// Another record type has other fields and another separator gives other columns, so a pick from
// any of the lists drops the assigned fields. Typing goes through NewPsCombo_Change, which keeps
// them.
void WizardForm::NewPsCombo_Click(int16_t)
{
    NewPsFieldsParSS.clear();
    SetNewPSList();
}

void WizardForm::NewPsCombo_Change(int16_t) { SetNewPSList(); }

// Assigns a field of the selected record type to the column of the selected row, handing the
// present one to the picker.
void WizardForm::NewPSList_DblClick()
{
    const int row = NewPSList->ListIndex();
    if (row < 0)
        return;
    const QString key = QString::number(row);
    const int32_t fieldId = suPickField(newParserFormId(), ParGetNum(NewPsFieldsParSS, key), QString(), QString(), QString(), -1);
    ParSet(NewPsFieldsParSS, key, QString::number(fieldId));
    SetNewPSList();
}

// The right button takes the field off the selected row. Storing 0 means no field, as
// writeNewParserKeys counts only ids above 0.
void WizardForm::NewPSList_MouseUp(int16_t Button)
{
    constexpr int16_t rightButton = 2;
    const int row = NewPSList->ListIndex();
    if (Button != rightButton || row < 0)
        return;
    ParSet(NewPsFieldsParSS, QString::number(row), QStringLiteral("0"));
    SetNewPSList();
}

// Holds the wizard on the first step until there is a test text, since the later steps build on
// it; any other step may be left freely.
bool WizardForm::newParserNext() const
{
    if (StepNow != 0 || !NewPSText(TestBox)->Text().isEmpty())
        return true;
    suMsgBox(txGetText(3720, 2), MsgBoxInformation);
    return false;
}

void WizardForm::finishNewParserPages()
{
    // Without a record type there is nothing to make records of; a full list is refused (with
    // its message) by the adding. The wizard stays open either way.
    if (NewPsCombo(FormList)->ListIndex() < 0) {
        suMsgBox(txGetText(3750, 3), MsgBoxExclamation);
        return;
    }
    QString parser;
    if (!ieParserAdd(newParserFormId(), parser))
        return;
    NewParserChoice choice;
    choice.SourceType = psSourceTypeI;
    choice.AskEachTime = NewPSOpt2(AskEachTime)->Value();
    choice.Source = NewPSText(SourceBox)->Text();
    choice.Name = NewPSText(NameBox)->Text();
    choice.TestText = NewPSText(TestBox)->Text();
    choice.Way = NewParserWay(NewPSWay);
    choice.LineSeparator = NewPsCombo(LineSepList)->Text();
    choice.DataSeparator = NewPsCombo(DataSepList)->Text();
    // One entry per row, including those without a field, so that the position in the list remains
    // the column number.
    for (int row = 0; row < NewPSList->ListCount(); ++row)
        choice.ColumnFields.append(ParGetNum(NewPsFieldsParSS, QString::number(row)));
    // The keys go straight into the entry just appended, the last one: with a count of 3 that is
    // index 2. This must follow the successful ieParserAdd, or an existing parser would be
    // overwritten.
    writeNewParserKeys(gDatabase.head.Parsers[size_t(gDatabase.head.ParserCount - 1)], choice);
    Hide();
}

} // namespace korva
