// The designer's sheet editors (adding, deleting, moving and showing sheets, with the settings
// that belong to each sheet), the element's sheet and the Sheet menu, the stacking order and the
// tab order of the fields.
#include "DesignerFixture.h"

#include "actions/AutoTabOrder.h"
#include "base/AnswerRecording.h"
#include "base/MsgBox.h"
#include "common/ParamString.h"
#include "designer/model/DesignerSelection.h"
#include "designer/model/DesignerState.h"
#include "designer/model/SheetSettings.h"
#include "forms/ElementControls.h"
#include "forms/FormBuild.h"
#include "forms/FormPartSwitch.h"
#include "forms/FormWindowState.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PictureBox.h"
#include "store/Database.h"
#include "store/RecordData.h"
#include "support/InputBoxAnswers.h"
#include "support/QStringPrinting.h"
#include "tableview/IconList.h"
#include "tableview/ListGrids.h"

namespace korva::testing {
namespace {

namespace driver = ui::testing;

// Settings are keyed by the sheet's position, counted from 0, and not by its id, so they have to
// be carried along whenever a position changes.
QString key(const char* name, int32_t position) { return sheetSettingKey(name, position); }

// Each sheet's colour as "position=value", for the positions 0 .. count - 1.
QStringList sheetColours(const QString& params, int32_t count)
{
    // A missing setting is still listed, as "1=", so a position that should be empty is checked
    // too.
    QStringList colours;
    for (int32_t p = 0; p < count; ++p)
        colours << QString::number(p) + u'=' + ParGet(params, key("sheet_col", p));
    return colours;
}

// Works on the parameter text alone, without a designer, to fix how settings kept by position
// follow a sheet that is moved or removed.
TEST(SheetSettings, FollowTheirSheetWhenSheetsMoveOrGo)
{
    // Three sheets; the middle one has no settings at all.
    QString params;
    // Positions 0 and 2 get the colours 100 and 102. Position 1 stays empty so that a missing key
    // has to travel as well as a present one.
    for (const int32_t p : { 0, 2 }) {
        ParSet(params, key("sheet_col_use", p), QStringLiteral("1"));
        ParSet(params, key("sheet_col", p), QStringLiteral("%1").arg(100 + p));
        ParSet(params, key("sheet_script", p), QStringLiteral("script%1").arg(p));
    }

    // Swap and removal each work on a copy, so both start from the same three sheets.
    QString swapped = params;
    // Position 0 held 100 and position 1 nothing; after the swap 0 is empty and 1 holds 100, while
    // 2 keeps its 102. Leaving the old value behind at 0 would give both sheets the same colour.
    swapSheetSettings(swapped, 0, 1);
    EXPECT_EQ(sheetColours(swapped, 3), (QStringList { "0=", "1=100", "2=102" }));
    EXPECT_EQ(ParGet(swapped, key("sheet_col_use", 0)), QString()) << "the empty sheet's switch comes along";
    EXPECT_EQ(ParGet(swapped, key("sheet_script", 1)), QStringLiteral("script0"));

    QString removed = params;
    // The 3 is the number of sheets before the removal. The empty place 1 moves to 0, place 2 with
    // 102 moves to 1, and place 2 is then cleared.
    removeSheetSettings(removed, 0, 3);
    EXPECT_EQ(sheetColours(removed, 3), (QStringList { "0=", "1=102", "2=" })) << "later sheets move down one place";
    EXPECT_EQ(ParGet(removed, key("sheet_script", 1)), QStringLiteral("script2"));
    EXPECT_EQ(ParGet(removed, key("sheet_col_use", 2)), QString()) << "the last place is emptied";

    QString untouched;
    removeSheetSettings(untouched, 0, 2);
    swapSheetSettings(untouched, 0, 1);
    EXPECT_EQ(untouched, QString()) << "a form without settings gains no keys";
}

// Runs the tests on form 0, starting at its first sheet with the "pos" panel group chosen. The
// helpers press the designer's own buttons or call its list function, then read the result from
// the form's definition or from the lists.
class Sheets : public DesignerFixture {
protected:
    void SetUp() override
    {
        // The base goes first because the calls after it already use the designer and the open
        // database.
        DesignerFixture::SetUp();
        frSetPart(designer, gDatabase.curRecord, 0, false);
        glSelectDesignerObject(-1, 0);
        choosePanelGroup(*designer, "pos");
    }
    void TearDown() override
    {
        // The answer replay and the multi-selection flags are not part of a single test's objects,
        // so they are reset here before the next test. This comes before the base's TearDown
        // because the designer is still needed.
        stopAnswerReplay();
        designer->msSelPic->hide();
        gDesignerState.multiSelFlags.clear();
        // Problems the driver collected during the test fail it here, even when its own
        // expectations all held.
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
        DesignerFixture::TearDown();
    }

    // A reference to the live definition: tests change the form directly through it, and see what
    // the designer stored without fetching it again.
    FormDef& item() const { return formAt(0); }
    // A position from 0, not a sheet id: showing the sheet with id 2 in second place gives 1.
    int32_t shownSheet() const { return formWindowState(designer).FormFormPart; }
    // Rows count from 1 and are read until the first one that does not exist, while the keys count
    // positions from 0, so row 1 is "tabi0".
    QStringList sheetRows() const
    {
        QStringList rows;
        for (int row = 1; designer->tabList2->rowExists(row); ++row)
            rows << designer->tabList2->rowKey(row) + u'=' + designer->tabList2->cellText(row, iconListTextColumn);
        return rows;
    }
    // Selects by row key, so the position is the sheet's current place in the list and changes
    // meaning after a move or a deletion.
    void pickSheetRow(int32_t position) const
    {
        tsUpdateIconListRow(*designer->tabList2, QStringLiteral("tabi%1").arg(position), QStringLiteral("select"), {});
    }
    // Deletes the sheet of the current row, answering its question and then the questions of
    // deleting its elements.
    void deleteSheet(int32_t answer, const QList<int32_t>& elementAnswers = {}) const
    {
        // The order matters: the question about the sheet comes first, followed by one answer for
        // each message that deleting its elements brings up.
        QList<RecordedAnswer> answers { { QStringLiteral("msgbox"), QString(), QString::number(answer) } };
        for (const int32_t a : elementAnswers)
            answers.append({ QStringLiteral("msgbox"), QString(), QString::number(a) });
        // The replay covers just this one click, so the answers have to be ready before it and are
        // withdrawn right after it.
        startAnswerReplay(answers);
        driver::click(designer->tabDelButt);
        stopAnswerReplay();
    }
    // Without a name the input box is cancelled. The proposed text is read from the box before the
    // given name replaces it, which is why a test can add "Notes" and still see "Sheet 3".
    void addSheet(const std::optional<QString>& name, QString* proposed = nullptr) const
    {
        answerInputBox(name, [proposed](InputForm& box) {
            if (proposed)
                *proposed = box.Text1->Text();
        });
        driver::click(designer->tabAddButt);
    }
};

TEST_F(Sheets, TheListShowsTheSheetsAndPickingARowShowsThatSheet)
{
    // The fixture's form has two sheets, with ids 1 and 2 at positions 0 and 1; the tests below
    // rely on these numbers.
    EXPECT_EQ(sheetRows(), (QStringList { "tabi0=Sheet A", "tabi1=Sheet B" }));
    EXPECT_EQ(iconListCurrentKey(*designer->tabList2), QStringLiteral("tabi0")) << "the shown sheet's row";
    pickSheetRow(1);
    EXPECT_EQ(shownSheet(), 1);
    pickSheetRow(0);
    EXPECT_EQ(shownSheet(), 0);

    driver::screenshot(designer->TabsFrame, QStringLiteral(KORVA_SCREENSHOT_DIR "/sheets_list.png"));
    screenshot(QStringLiteral("sheets_designer"));
}

TEST_F(Sheets, AddingProposesTheNextSheetIdAndACancelAddsNothing)
{
    QString proposed;
    addSheet(QStringLiteral("Notes"), &proposed);
    // The number in the proposal is the next free id, which is also the id the new sheet gets,
    // whatever name is entered.
    EXPECT_EQ(proposed, QStringLiteral("Sheet 3"));
    ASSERT_EQ(item().SheetCount, 3);
    EXPECT_EQ(item().Sheets[2].Id, 3);
    EXPECT_EQ(item().Sheets[2].Name, QStringLiteral("Notes"));
    EXPECT_EQ(item().NextSheetId, 4);
    EXPECT_EQ(sheetRows().last(), QStringLiteral("tabi2=Notes"));

    // A cancelled box must not use up an id either, so the next id stays 4.
    addSheet(std::nullopt);
    EXPECT_EQ(item().SheetCount, 3);
    EXPECT_EQ(item().NextSheetId, 4);

    // Ids are never reused: with the second sheet gone the proposal still goes on from 4.
    pickSheetRow(1);
    // Two sheets are left now, so a proposal made from the count would be "Sheet 3"; the one made
    // from the next id is "Sheet 4".
    deleteSheet(AnswerNo);
    addSheet(QStringLiteral("More"), &proposed);
    EXPECT_EQ(proposed, QStringLiteral("Sheet 4"));
    EXPECT_EQ(sheetRows(), (QStringList { "tabi0=Sheet A", "tabi1=Notes", "tabi2=More" }));
}

TEST_F(Sheets, AFormWithoutSheetsPutsEveryElementOnItsFirstSheet)
{
    // The count and the vector are separate fields and both have to be emptied. The list is then
    // filled again by hand, because a direct change to the definition does not go through the
    // designer.
    item().SheetCount = 0;
    item().Sheets.clear();
    designer->edFillSheetList();
    EXPECT_TRUE(sheetRows().isEmpty());
    // With no sheet to act on, deleting, renaming and both directions of moving are switched off;
    // adding is what switches deletion back on.
    for (QWidget* button : { static_cast<QWidget*>(designer->tabDelButt), static_cast<QWidget*>(designer->tabNameButt),
             static_cast<QWidget*>((*designer->tabMoveButt)(0)), static_cast<QWidget*>((*designer->tabMoveButt)(1)) })
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();

    // Elements still carry ids of sheets that are gone, such as 2 for the combo box. The first
    // sheet added takes them all over, since an element with an unknown id would belong to no
    // sheet.
    addSheet(QStringLiteral("Main"));
    ASSERT_EQ(item().SheetCount, 1);
    for (const ElementDef& el : item().Elements)
        EXPECT_EQ(el.SheetId, item().Sheets[0].Id) << el.Name.toStdString();
    EXPECT_TRUE(designer->tabDelButt->isEnabled());
}

TEST_F(Sheets, TheOnlySheetIsNotDeleted)
{
    // Only the count is lowered and Sheets keeps both entries, so the refusal has to go by
    // SheetCount.
    item().SheetCount = 1;
    designer->edFillSheetList();
    driver::click(designer->tabDelButt);
    EXPECT_EQ(item().SheetCount, 1);
    // The click is answered with a message alone: no question is asked and the sheet remains.
    EXPECT_EQ(takeMessages(), QStringList { txGetText(552, 3) });
}

TEST_F(Sheets, DeletingASheetKeepsItsElementsOnEverySheetAndItsNeighboursSettings)
{
    // The new sheet has id 3 and position 2. Deleting position 0 then has to shift two sheets and
    // their settings, not just one.
    addSheet(QStringLiteral("Third"));
    item().Elements[ElText].SheetId = 1;
    item().Elements[ElFlag].SheetId = 1;
    // The settings belong to the two sheets that stay. After the deletion, 222 moves from position
    // 1 to 0 and the script from 2 to 1.
    ParSet(item().Params, key("sheet_col", 1), QStringLiteral("222"));
    ParSet(item().Params, key("sheet_script", 2), QStringLiteral("third"));

    // With messages off the question is answered No: the sheet goes, its elements stay.
    pickSheetRow(0);
    driver::click(designer->tabDelButt);
    EXPECT_EQ(takeMessages(), QStringList { txGetText(2655, 0) });
    ASSERT_EQ(item().SheetCount, 2);
    EXPECT_EQ(item().Sheets[0].Name, QStringLiteral("Sheet B"));
    EXPECT_EQ(item().Sheets[1].Name, QStringLiteral("Third"));
    EXPECT_EQ(item().Elements[ElText].SheetId, 0) << "kept, on every sheet";
    EXPECT_EQ(item().Elements[ElFlag].SheetId, 0);
    // Sheet B moved from position 1 to 0 but kept its id 2, so its elements need no change.
    EXPECT_EQ(item().Elements[ElCombo].SheetId, 2) << "another sheet's element stays where it was";
    // The place that held 222 is now empty, because Third, which moved into it, has no colour of
    // its own.
    EXPECT_EQ(sheetColours(item().Params, 2), (QStringList { "0=222", "1=" })) << "settings follow their sheet";
    EXPECT_EQ(ParGet(item().Params, key("sheet_script", 1)), QStringLiteral("third"));
    EXPECT_EQ(sheetRows(), (QStringList { "tabi0=Sheet B", "tabi1=Third" }));
}

TEST_F(Sheets, AnsweringYesDeletesTheSheetsElementsButTheFormKeepsItsLastTextField)
{
    // Puts one element that may be deleted and one that may not on the sheet that goes, so both
    // outcomes show in a single deletion.
    item().Elements[ElText].SheetId = 1;
    item().Elements[ElFlag].SheetId = 1;
    pickSheetRow(0);
    // The flag's deletion is confirmed; the text field's is refused with a message.
    deleteSheet(AnswerYes, { AnswerOk, AnswerOk });
    EXPECT_EQ(item().SheetCount, 1);
    // A negative index means the form has no such element. Deleting the flag can shift the
    // elements after it, so from here on they are found by id and not by their old index.
    EXPECT_LT(indexOfElement(0, itemElementId(ElFlag)), 0) << "deleted";
    const int16_t text = indexOfElement(0, itemElementId(ElText));
    ASSERT_GE(text, 0) << "the last text field stays";
    // Sheet id 1 no longer exists, so the element that survived must be freed from it; 0 places it
    // on every sheet.
    EXPECT_EQ(item().Elements[size_t(text)].SheetId, 0) << "on every sheet";
}

TEST_F(Sheets, MovingASheetTakesItsElementsAndSettingsAndShowsIt)
{
    // Only the first sheet has settings, so after the move position 0 must have lost them and
    // position 1 must have gained them.
    ParSet(item().Params, key("sheet_col_use", 0), QStringLiteral("1"));
    ParSet(item().Params, key("sheet_col", 0), QStringLiteral("255"));

    pickSheetRow(1);
    // Button 0 moves the current sheet up and button 1 moves it down. The sheet with id 2 goes
    // from position 1 to 0.
    driver::click((*designer->tabMoveButt)(0));
    EXPECT_EQ(item().Sheets[0].Id, 2);
    EXPECT_EQ(item().Sheets[1].Id, 1);
    EXPECT_EQ(item().Elements[ElCombo].SheetId, 2) << "elements refer to the sheet id";
    EXPECT_EQ(ParGet(item().Params, key("sheet_col", 1)), QStringLiteral("255")) << "the colour went with its sheet";
    EXPECT_EQ(ParGet(item().Params, key("sheet_col_use", 1)), QStringLiteral("1"));
    EXPECT_EQ(ParGet(item().Params, key("sheet_col_use", 0)), QString());
    // The moved sheet stays the shown and current one, now at position 0; the click at the upper
    // end below depends on that.
    EXPECT_EQ(shownSheet(), 0);
    EXPECT_EQ(iconListCurrentKey(*designer->tabList2), QStringLiteral("tabi0"));

    // At either end nothing moves.
    const FormDef before = item();
    driver::click((*designer->tabMoveButt)(0));
    pickSheetRow(1);
    driver::click((*designer->tabMoveButt)(1));
    // The settings are compared as well: swapping them without a neighbour to swap with would go
    // unnoticed in the sheet ids alone.
    EXPECT_EQ(item().Sheets[0].Id, before.Sheets[0].Id);
    EXPECT_EQ(item().Params, before.Params);
}

TEST_F(Sheets, TheElementsSheetListPutsItOnASheetAndShowsThatSheet)
{
    // The list acts on the element the panel shows, so the element has to be brought up first.
    showElement(ElText);
    // The keys are "tabi" with a position for a sheet, and "atab" for every sheet, which is stored
    // as sheet id 0.
    const auto pick = [this](const char* key) {
        tsUpdateIconListRow(*designer->tabList2Element, QLatin1String(key), QStringLiteral("select"), {});
    };
    pick("tabi1");
    EXPECT_EQ(item().Elements[ElText].SheetId, 2);
    EXPECT_EQ(shownSheet(), 1);
    pick("atab");
    EXPECT_EQ(item().Elements[ElText].SheetId, 0);
    EXPECT_EQ(shownSheet(), 1) << "every sheet switches nothing";

    // The Sheet menu does the same for the element the panel shows.
    designer->mnuEpSheet_Click(1);
    // The menu index is one above the sheet's position: entry 1 is the sheet at position 0, whose
    // id happens to be 1 as well.
    EXPECT_EQ(item().Elements[ElText].SheetId, 1);
    EXPECT_EQ(shownSheet(), 0);
    // The menu changed the element without touching the list, so the list's current row has to be
    // brought into line with it.
    EXPECT_EQ(iconListCurrentKey(*designer->tabList2Element), QStringLiteral("tabi0"));
}

TEST_F(Sheets, TheSheetMenuPutsAMultiSelectionOnASheet)
{
    // The multi-selection consists of the visible msSelPic and the flag of each element; TearDown
    // takes both back.
    designer->msSelPic->show();
    setMultiSelected(ElText, true);
    setMultiSelected(ElCombo, true);

    // Entry 0 stands for every sheet, and the sheets follow from 1.
    designer->mnuEpSheet_Click(0);
    EXPECT_EQ(item().Elements[ElText].SheetId, 0);
    EXPECT_EQ(item().Elements[ElCombo].SheetId, 0);
    // This list box was on sheet 2 from the start, so it shows that only flagged elements are
    // changed.
    EXPECT_EQ(item().Elements[ElList].SheetId, 2) << "not selected";
    EXPECT_EQ(shownSheet(), 0) << "every sheet leaves the shown sheet";

    // Entry 2 is the sheet at position 1. Unlike entry 0 it names one sheet, so the designer
    // switches to it and the elements stay in view.
    designer->mnuEpSheet_Click(2);
    EXPECT_EQ(item().Elements[ElText].SheetId, 2);
    EXPECT_EQ(item().Elements[ElCombo].SheetId, 2);
    EXPECT_EQ(shownSheet(), 1);
}

TEST_F(Sheets, TheSizeModeShowsItsPreviewAndIsStored)
{
    choosePanelGroup(*designer, "scal");
    ui::PictureBox* preview = (*designer->EditHelpPic)(0);
    // The middle pixel tells the modes apart: with mode 0 the picture does not reach it, with mode
    // 2 it does.
    const double middleX = preview->ScaleWidth() / 2, middleY = preview->ScaleHeight() / 2;
    (*designer->posCombo)(1)->setListIndex(0);
    const int32_t atTopLeft = preview->Point(middleX, middleY);
    (*designer->posCombo)(1)->setListIndex(2);
    EXPECT_EQ(item().SizeMode, 2) << "stored with the panel";
    EXPECT_NE(preview->Point(middleX, middleY), atTopLeft) << "the picture now fills the box";
}

// The list holds ids separated by blanks, front to back. With which 0 the id goes to the front
// end, with 1 to the back end, and the others keep their order.
TEST(ZOrder, MoveIdInZOrderTakesTheIdOutAndPutsItAtAnEnd)
{
    const struct {
        const char* list;
        int32_t id;
        int16_t which;
        const char* out;
    } cases[] = {
        { "1 2 3", 3, 0, "3 1 2" },
        { "3 1 2", 1, 1, "3 2 1" },
        { "1 12 2", 1, 1, "12 2 1" }, // whole words only
        { "12 2", 1, 0, "1 12 2" },   // an id not listed joins the list
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        QString list = QString::fromLatin1(c.list);
        // Changes the list in place. For "1 12 2" with id 1 the result is "12 2 1"; a plain text
        // search would also hit the 1 inside 12.
        DesignerForm::MoveIdInZOrder(list, c.id, c.which);
        EXPECT_EQ(list, QString::fromLatin1(c.out));
    }
}

TEST_F(Sheets, TheOrderMenuRestacksTheControls)
{
    QStringList ids;
    // The expected order starts as the order of the elements, and each menu choice is then
    // repeated on this list.
    for (const ElementDef& el : item().Elements)
        ids << QString::number(el.Id);
    // Qt stacks sibling widgets in the order of their parent's children, the last one on top. A
    // higher place is therefore nearer the front, the reverse of the stored list.
    const auto stackPlace = [this](int16_t elementIndex) {
        QWidget* control = frGetElementObj(designer, elementIndex);
        return control->parentWidget()->children().indexOf(control);
    };

    // The menu works on the object named here, so it is set before each choice.
    gDesignerState.propObjectId = itemElementId(ElText);
    designer->mnuOrder2_Click(0);
    ids.move(ElText, 0);
    EXPECT_EQ(ParGet(item().Params, QStringLiteral("zorder")), ids.join(u' '));
    for (int16_t other : { ElImage, ElLabel, ElFlag })
        EXPECT_GT(stackPlace(ElText), stackPlace(other)) << "frontmost";

    gDesignerState.propObjectId = itemElementId(ElImage);
    designer->mnuOrder2_Click(1);
    // The earlier move shifted the places, so the image is looked up by its id 1 and no longer by
    // its element index.
    ids.move(ids.indexOf(QStringLiteral("1")), ids.size() - 1);
    EXPECT_EQ(ParGet(item().Params, QStringLiteral("zorder")), ids.join(u' '));
    EXPECT_LT(stackPlace(ElImage), stackPlace(ElLabel)) << "at the back";
}

TEST(AutomaticTabOrder, NumbersFormsOfMoreThanAThousandElements)
{
    // One column of fields, listed bottom to top: the numbering runs against the list order.
    FormDef big;
    const int16_t count = 1100;
    for (int16_t i = 0; i < count; ++i) {
        ElementDef el = field(i + 1, "", ElText);
        el.Left = 100;
        // Top runs from 11000 for the first element down to 10 for the last, so the last must get
        // place 0 and the first place 1099.
        el.Top = (count - i) * 10;
        big.Elements.push_back(el);
    }
    // The count is kept beside the vector and has to be set by hand when a form is built like
    // this.
    big.ElementCount = count;
    pvSortTabOrder(big, 0);
    EXPECT_EQ(ParGet(big.Elements.back().Params, QStringLiteral("tabo")), QStringLiteral("0"));
    EXPECT_EQ(ParGet(big.Elements.front().Params, QStringLiteral("tabo")), QStringLiteral("1099"));
}

// A form of three fields and a label: (Left, Top) = A (100, 2000), B (100, 500), C (1500, 0).
class TabOrder : public Sheets {
protected:
    void SetUp() override
    {
        // The base shows form 0 first; the calls at the end of this method then switch the
        // designer to form 1, which is filled here.
        Sheets::SetUp();
        std::vector<ElementDef> elements;
        const struct {
            const char* name;
            int32_t left, top;
            int16_t kind;
        } places[] = { { "A", 100, 2000, ElText }, { "B", 100, 500, ElText }, { "C", 1500, 0, ElText },
            { "L", 0, 0, ElLabel } };
        // Raised before use, so the ids run from 301 to 304 and differ clearly from the indices 0
        // to 3 that the tests check.
        int32_t id = 300;
        for (const auto& p : places) {
            ElementDef el = field(++id, p.name, ElementKind(p.kind));
            el.Name = QString::fromLatin1(p.name);
            el.Left = p.left;
            el.Top = p.top;
            el.Width = 1000;
            el.Height = 300;
            elements.push_back(el);
        }
        formAt(1) = form(partForm, "Part", elements);
        formAt(1).Width = 6000;
        formAt(1).Height = 4500;
        frSet(designer, 1, true);
        glSelectDesignerObject(-1, 0);
        choosePanelGroup(*designer, "tabs");
    }
    QStringList entries() const
    {
        QStringList list;
        for (int i = 0; i < designer->TabOrdList->ListCount(); ++i)
            list << designer->TabOrdList->List(i);
        return list;
    }
    // The stored place counts from 0, while the list's text counts from 1: the entry "1 - B"
    // belongs to the value "0".
    QString tabo(int index) const { return ParGet(formAt(1).Elements[size_t(index)].Params, QStringLiteral("tabo")); }
};

TEST_F(TabOrder, NumbersTheFieldsTopToBottomOrLeftToRight)
{
    // Top to bottom goes column by column. A and B share Left 100, so B at 500 comes before A at
    // 2000, and C at Left 1500 follows although its Top is 0.
    driver::click((*designer->tabOrdButt)(2));
    EXPECT_EQ(entries(), (QStringList { "1 - B", "2 - A", "3 - C" }));
    EXPECT_EQ((QStringList { tabo(0), tabo(1), tabo(2), tabo(3) }), (QStringList { "1", "0", "2", "" }))
        << "the label gets no place";
    EXPECT_EQ(designer->TabOrdList->ListIndex(), 0);

    // Left to right goes row by row, so Top decides here: C at 0, B at 500, A at 2000.
    driver::click((*designer->tabOrdButt)(3));
    EXPECT_EQ(entries(), (QStringList { "1 - C", "2 - B", "3 - A" }));
    EXPECT_EQ(designer->TabOrdList->ItemData(0), 2) << "the element index";

    driver::screenshot((*designer->PrivateFrame)(0), QStringLiteral(KORVA_SCREENSHOT_DIR "/sheets_taborder.png"));
}

TEST_F(TabOrder, UpAndDownSwapNeighboursAndStopAtTheEnds)
{
    driver::click((*designer->tabOrdButt)(2));
    designer->TabOrdList->setListIndex(0);
    // Button 0 moves the selected entry up and button 1 moves it down.
    driver::click((*designer->tabOrdButt)(0));
    EXPECT_EQ(entries(), (QStringList { "1 - B", "2 - A", "3 - C" })) << "the first entry does not move up";

    // B is still selected and changes places with A. The stored places of both elements change
    // with the list, as the checks on tabo show.
    driver::click((*designer->tabOrdButt)(1));
    EXPECT_EQ(entries(), (QStringList { "1 - A", "2 - B", "3 - C" }));
    EXPECT_EQ(designer->TabOrdList->ListIndex(), 1) << "the selection follows";
    EXPECT_EQ(tabo(0), QStringLiteral("0"));
    EXPECT_EQ(tabo(1), QStringLiteral("1"));

    designer->TabOrdList->setListIndex(2);
    driver::click((*designer->tabOrdButt)(1));
    EXPECT_EQ(entries().last(), QStringLiteral("3 - C")) << "nor the last one down";

    // With -1 there is no selected entry, and the order must come through the click unchanged.
    designer->TabOrdList->setListIndex(-1);
    driver::click((*designer->tabOrdButt)(1));
    EXPECT_EQ(entries(), (QStringList { "1 - A", "2 - B", "3 - C" })) << "no entry selected moves nothing";
}

} // namespace
} // namespace korva::testing
