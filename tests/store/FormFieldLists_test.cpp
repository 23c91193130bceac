// The form, field and record-source lists of dialogs, on the window layer's combo box, and the
// numeric text-box filter.
#include "EventsFixture.h"

#include "common/ControlEventsFlag.h"
#include "dialogs/FormFieldLists.h"
#include "dialogs/NumericBoxFilter.h"
#include "mainwindow/RecordGrids.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "querywindows/RecordSourceList.h"
#include "store/Database.h"

using namespace korva;
using namespace korva::testing;

namespace {

// Each entry becomes its text, a # and its item data, as in Name#1, so that one comparison covers
// what the user sees and the id behind it.
QStringList items(const ui::ComboBox& box)
{
    QStringList texts;
    for (int i = 0; i < box.ListCount(); ++i)
        texts << box.List(i) + u'#' + QString::number(box.ItemData(i));
    return texts;
}

// Three forms are set up with the ids 1, 4 and 9 at the indexes 0, 1 and 2, so an index mistaken
// for an id does not go unnoticed. The second one is hidden.
class FormFieldLists : public EventsFixture {
protected:
    void SetUp() override
    {
        EventsFixture::SetUp();
        gDatabase.head.FormCount = 3;
        formAt(0).Elements.push_back(element(5, ElLabel, "Caption", {}));
        formAt(0).Elements.push_back(element(6, ElText, "Price", {{"ttype", "5"}}));
        formAt(0).Elements.push_back(element(7, ElText, "Internal", {{"is_system", "1"}}));
        // The count is kept apart from the vector and has to be set again after elements are
        // added.
        formAt(0).ElementCount = int16_t(formAt(0).Elements.size());
        formAt(1) = FormDef{};
        formAt(1).Id = 4;
        formAt(1).Name = QStringLiteral("Hidden form");
        formAt(1).Hidden = 1;
        formAt(2) = FormDef{};
        formAt(2).Id = 9;
        formAt(2).Name = QStringLiteral("Supplier");
        // The field cache is built from the forms, so it is rebuilt once all of them are in place.
        ieRebuildFieldCache();
        // The grid facts are globals that decide which record sources are offered. They are
        // cleared here and again in TearDown, so that no test sees the grids of another.
        gActiveGridFacts = {};
        gReportListFacts = {};
        gMReportListFacts = {};
        gQueryResultGrid = 0;
    }
    void TearDown() override
    {
        formAt(1) = FormDef{};
        formAt(2) = FormDef{};
        gActiveGridFacts = {};
        gReportListFacts = {};
        gMReportListFacts = {};
        gQueryResultGrid = 0;
        EventsFixture::TearDown();
    }
    ui::ComboBox box{nullptr, 2};
};

TEST_F(FormFieldLists, FormsListLeavesOutHiddenFormsAndSelectsTheGivenOne)
{
    box.AddItem(QStringLiteral("old"));
    glFillFormsCombo(box, 9, false);
    // The entry that was there before is gone, and so is the hidden form. Supplier is third among
    // the forms but second in the list, hence index 1.
    EXPECT_EQ(items(box), (QStringList{QStringLiteral("Item#1"), QStringLiteral("Supplier#9")}));
    EXPECT_EQ(box.ListIndex(), 1);

    glFillFormsCombo(box, 4, true);
    EXPECT_EQ(box.ListCount(), 4);
    EXPECT_EQ(box.ListIndex(), 1) << "a hidden form is never selected";
}

TEST_F(FormFieldLists, FieldsGoBeforeTheEntriesPresentAndFollowTheFilters)
{
    box.AddItem(QString());
    // With true as the fourth argument the entries present are kept and the fields go in before
    // them, so the blank one ends up last. The calls below pass false and start from an empty
    // list.
    glFillFieldsCombo(box, 1, false, true, serialField, false, false);
    EXPECT_EQ(items(box), (QStringList{QStringLiteral("Name#1"), QStringLiteral("Code#2"), QStringLiteral("Serial#3"),
                              QStringLiteral("Go#4"), QStringLiteral("Caption#5"), QStringLiteral("Price#6"),
                              QStringLiteral("Internal#7"), QStringLiteral("#0")}));
    // The field to select is given by its id: Serial has id 3 and stands at index 2.
    EXPECT_EQ(box.ListIndex(), 2);
    box.show();
    EXPECT_FALSE(ui::testing::screenshot(&box, tempPath(QStringLiteral("fieldlist.png"))).isEmpty());

    // The third and seventh arguments together leave out the button, the label and the system
    // field. The blank entry and the earlier fields do not survive this call.
    glFillFieldsCombo(box, 1, true, false, 0, false, true);
    EXPECT_EQ(items(box), (QStringList{QStringLiteral("Name#1"), QStringLiteral("Code#2"), QStringLiteral("Serial#3"),
                              QStringLiteral("Price#6")}));
    // With the sixth argument only Price is left, the one field that was given a ttype of 5.
    glFillFieldsCombo(box, 1, false, false, 0, true, false);
    EXPECT_EQ(items(box), QStringList{QStringLiteral("Price#6")});
    glFillFieldsCombo(box, 77, false, false, 0, false, false);
    EXPECT_EQ(box.ListCount(), 0) << "an unknown form has no fields";

    // The same filler serves a list box.
    ui::ListBox list;
    glFillFieldsCombo(list, 1, false, false, codeField, false, false);
    EXPECT_EQ(list.ListCount(), 7);
    EXPECT_EQ(list.ListIndex(), 1);
    EXPECT_TRUE(glSelectByItemData(list, 6));
    EXPECT_EQ(list.ListIndex(), 5);
    // When no entry has the id, the answer is false and the earlier selection stays, so a caller
    // that wants none selected has to clear it.
    EXPECT_FALSE(glSelectByItemData(list, 99));
    EXPECT_EQ(list.ListIndex(), 5);

}

TEST_F(FormFieldLists, SpecialFieldsByPositionAndById)
{
    int32_t fieldId = 0;
    QString name;
    GetSpecialElByI(2, fieldId, name);
    EXPECT_EQ(fieldId, -41);
    EXPECT_EQ(name, QStringLiteral("Attachments"));
    // An index past the end shows a message but returns nothing to test, and both results keep
    // their old values. A caller therefore has to stay within the list.
    GetSpecialElByI(13, fieldId, name);
    EXPECT_EQ(fieldId, -41) << "left as it was";
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("ERROR: GetSpecialElByI - to big index")});

    EXPECT_EQ(glSpecialElName(-256), QStringLiteral("Position in the folder"));
    EXPECT_EQ(glSpecialElName(-2), QStringLiteral("Title"));
    EXPECT_EQ(glSpecialElName(-7), QString()) << "the record id is no special field of the list";
}

TEST_F(FormFieldLists, RecordSourcesOfferWhatHoldsRecordsAndTheCurrentChoice)
{
    neLoadRoot(stock, gDatabase.curFolder, true);
    // The codes are the item data of the offered sources, in list order. The last number in the
    // facts of the active grid is its selected rows: with 2 the code 3 is offered, with 0 it is
    // not. Empty braces mean a grid with nothing to offer.
    const struct {
        const char* name;
        int32_t recordId;
        const char* spec;
        const char* choice;
        bool folderHasRecords;
        RecordGridFacts active, report, queryWindow;
        int16_t resultGrid;
        std::vector<int32_t> codes;
    } cases[] = {
        {"nothing available: the current record", 0, "", "", false, {}, {}, {}, 0, {1}},
        {"a record and a folder with records", 12, "", "", true, {}, {}, {}, 0, {1, 2}},
        {"selected rows of the active grid", 12, "", "", false, {true, true, 5, 2}, {}, {}, 0, {1, 3}},
        {"a grid without selection is left out", 12, "", "", false, {true, true, 5, 0}, {}, {}, 0, {1}},
        {"the current choice stays visible", 0, "", "3", false, {}, {}, {}, 0, {3}},
        {"query result in the report list with the other list filled", 0, "", "", false, {},
            {true, true, 4, 0}, {true, false, 2, 0}, 1, {4, 7}},
        {"no visible result: the filled visible lists", 0, "", "", false, {}, {true, true, 4, 0},
            {true, true, 2, 0}, 0, {7, 6}},
        {"a script variable alone", 12, "- ids", "1", true, {}, {}, {}, 0, {5}},
        {"a folder alone", 12, "F 5", "", true, {}, {}, {}, 0, {9}},
        {"a relation field of a missing form goes on as usual", 12, "REL_FORM77 REL_FIELD3 ", "", false, {}, {}, {},
            0, {1}},
        {"a relation field", 0, "REL_FORM1 REL_FIELD3 ", "", false, {}, {}, {}, 0, {8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is offered only when its count is above zero, so changing the count is enough
        // and the record list is left alone.
        gDatabase.curFolder.RecordCount = c.folderHasRecords ? 3 : 0;
        gActiveGridFacts = c.active;
        gReportListFacts = c.report;
        gMReportListFacts = c.queryWindow;
        gQueryResultGrid = c.resultGrid;
        // The same box serves all the cases, so each call also has to remove what the one before
        // put in. A script variable or a folder in the third argument is offered alone, even when
        // a record and a filled folder are at hand.
        glFillRecSetCombo(box, c.recordId, QString::fromUtf8(c.spec), QString::fromUtf8(c.choice));
        std::vector<int32_t> codes;
        for (int i = 0; i < box.ListCount(); ++i)
            codes.push_back(box.ItemData(i));
        EXPECT_EQ(codes, c.codes);
    }
    glFillRecSetCombo(box, 0, QStringLiteral("REL_FORM1 REL_FIELD3 "), QString());
    // The relation text names form 1 and field 3, and the entry shows their names. With a form
    // that does not exist, as in the case with 77, the usual sources are offered instead.
    EXPECT_EQ(box.List(0), QStringLiteral("Item: Serial"));
    glFillRecSetCombo(box, 0, QStringLiteral("- ids"), QString());
    EXPECT_EQ(box.List(0), QStringLiteral("Script variable: [$ids]"));
    gDatabase.curFolder.RecordCount = 3;
    glFillRecSetCombo(box, 0, QString(), QString());
    // Without a record the folder comes first. The current record is offered for a record id of 0
    // only when nothing else is, as in the first case of the table.
    EXPECT_EQ(box.List(0), QStringLiteral("Records of the folder Stock"));
}

TEST_F(FormFieldLists, NumericBoxesKeepANumberAndTheCaretInPlace)
{
    // In 1.2.3 the second point is dropped and the caret moves back with it, from 5 to 4. A minus
    // typed at the end goes to the front, and a second one cancels the first. The number of 52
    // digits is far below the maximum of 1E100, so it is its length that turns it into fifty
    // nines.
    const struct {
        const char* in;
        int caret;
        bool whole;
        double minimum, maximum;
        const char* out;
        int caretOut;
    } cases[] = {
        {"1,5", 3, false, -1E100, 1E100, "1.5", 3},
        {"0012", 4, false, -1E100, 1E100, "12", 3},
        {"0.5", 3, false, -1E100, 1E100, "0.5", 3},
        {"1.2.3", 5, false, -1E100, 1E100, "1.23", 4},
        {"12a3", 4, false, -1E100, 1E100, "12.3", 4},
        {"5-", 2, false, -1E100, 1E100, "-5", 2},
        {"--5", 3, false, -1E100, 1E100, "5", 1},
        {"1.5", 3, true, -1E100, 1E100, "15", 2},
        {"12a3", 4, true, -1E100, 1E100, "123", 3},
        {"5", 1, true, 10, 2000, "10", 0},
        {"2500", 4, true, 10, 2000, "2000", 3},
        {"", 0, false, -1E100, 1E100, "0", 1},
        {"0-", 2, false, -1E100, 1E100, "-0", 2},
        {"1234567890123456789012345678901234567890123456789012", 52, false, -1E100, 1E100,
            "99999999999999999999999999999999999999999999999999", 50},
    };
    ui::TextBox text;
    bool sawFlag = false;
    // The handler also runs for the test's own setText, when the flag is off, so it remembers
    // whether the flag was ever seen set instead of keeping the latest value.
    QObject::connect(&text, &ui::TextBox::Change, &text, [&] { sawFlag = sawFlag || gIgnoreControlEvents; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        text.setText(QString::fromUtf8(c.in));
        // The caret is set after the text, since it has to be a position in the new text.
        text.setSelStart(c.caret);
        glFilterNumericBox(text, c.whole, c.minimum, c.maximum);
        EXPECT_EQ(text.Text(), QString::fromUtf8(c.out));
        // The expected caret is capped at the length of the text: for 0012 the table says 3, but
        // the result 12 has two characters, so 2 is expected.
        EXPECT_EQ(text.SelStart(), std::min<int>(c.caretOut, int(text.Text().size())));
    }
    EXPECT_TRUE(sawFlag) << "the filter's own writes run with control events ignored";
    // The flag has to be off again afterwards, or later changes by the user would be ignored as
    // well.
    EXPECT_FALSE(gIgnoreControlEvents);
}

} // namespace
