// Showing a record on a form: every element kind's value, parts filled once per record, the part
// a record opens on, and the values remembered as the old values of the fields.
#include "ShowFixture.h"

#include "base/LanguageTexts.h"
#include "common/ControlEventsFlag.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderViewState.h"
#include "forms/FormsState.h"
#include "forms/ValueButtons.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "store/RecordValues.h"
#include "store/RuleSets.h"

using namespace korva;
using namespace korva::testing;

namespace {

// Parts a memo value: the plain text stands before the mark and the rich text after it, as
// addDrill builds it for memoField.
const QChar richMark(8);
// Reads as "Keep dry." like the plain part before the mark, so comparing texts cannot tell which
// of the two is shown. The bold word is what tells them apart.
const QString memoRtf
    = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Keep \\b dry\\b0 .\\par}");

// Tests call addDrill first and then show the drill or the supplier. Until addDrill has run, both
// ids are 0 and stand for no record.
class RecordShow : public ShowFixture {
protected:
    // Puts the value into the shown record in memory and shows the field again.
    QString showValue(int32_t field, const QString& value)
    {
        // The value goes straight into the record held by the fixture, without a commit, so the
        // stored drill keeps its own values and a later load brings them back.
        int16_t position = -2;
        qePutData(record, field, value, position);
        return frShowFieldValue(form, record, toolIndex, field);
    }
    // Value buttons are picture boxes with no text of their own to ask for; the caption they show
    // is read from the Tag.
    QString caption(int32_t buttonField) { return as<ui::PictureBox>(buttonField).Tag(); }
    bool shown(int32_t id) { return ui::controlOf(control(id))->Visible(); }
    std::vector<int> selectedSizes()
    {
        // Rows count from 0 and are collected in ascending order, so a result compares directly
        // with a literal such as {1, 3}.
        std::vector<int> rows;
        auto& list = as<ui::ListBox>(sizesField);
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.Selected(i))
                rows.push_back(i);
        return rows;
    }
    int32_t supplier = 0;
    int32_t drill = 0;

    void addDrill()
    {
        // The supplier has to exist before the drill, because the drill's supplierButton value is
        // the supplier's id written as text.
        supplier = addTool({ { nameField, QStringLiteral("Acme Tools") } });
        // The values are chosen so that stored and shown text differ where an element converts
        // them: the price gets a format, the folder and supplier ids become names, and the memo
        // loses its plain part.
        drill = addTool({ { pictureField,
                              storePicture(QStringLiteral("drill.png"), { 96, 64 }, QColor(40, 140, 60)) },
            { nameField, QStringLiteral("Cordless drill") }, { priceField, QStringLiteral("1234.5") },
            { mailButton, QStringLiteral("sales@example.com") }, { colourField, QStringLiteral("Green") },
            { stockFlag, QStringLiteral("1") }, { notesField, QStringLiteral("Two batteries\r\nCarry case") },
            { sizesField, QStringLiteral("M\r\nXL") },
            { memoField, QStringLiteral("Keep dry.") + richMark + memoRtf },
            { folderButton, QString::number(folder) }, { supplierButton, QString::number(supplier) },
            { detailField, QStringLiteral("18 V") } });
    }
};

TEST_F(RecordShow, EveryElementKindShowsItsStoredValue)
{
    addDrill();
    form->show();
    show(drill);

    // Size and colour together show that the stored file itself was loaded: 96 by 64 pixels filled
    // with one green.
    EXPECT_EQ(as<ImageElement>(pictureField).Picture().size(), QSize(96, 64));
    EXPECT_EQ(as<ImageElement>(pictureField).Picture().pixelColor(5, 5), QColor(40, 140, 60));
    EXPECT_EQ(as<ui::TextBox>(nameField).Text(), QStringLiteral("Cordless drill"));
    EXPECT_EQ(as<ui::TextBox>(priceField).Text(), QStringLiteral("1,234.50")) << "the value format applies";
    EXPECT_EQ(caption(mailButton), QStringLiteral("sales@example.com"));
    // Green is row 1 because Blue sorts before it. The count of 3 in the next check shows that the
    // item was found in the list and not appended to it.
    EXPECT_EQ(as<ui::ComboBox>(colourField).ListIndex(), 1);
    EXPECT_EQ(as<ui::ComboBox>(colourField).ListCount(), 3);
    EXPECT_EQ(as<ui::CheckBox>(stockFlag).Value(), 1);
    EXPECT_EQ(as<ui::TextBox>(notesField).Text(), QStringLiteral("Two batteries\r\nCarry case"));
    // The sizes stand in the order S, M, L, XL, so the two lines "M" and "XL" select rows 1 and 3.
    EXPECT_EQ(selectedSizes(), (std::vector<int> { 1, 3 }));
    EXPECT_EQ(as<richtext::RichTextBox>(memoField).Text(), QStringLiteral("Keep dry."));
    EXPECT_EQ(as<richtext::RichTextBox>(memoField).toHtml().contains(QStringLiteral("font-weight")), true)
        << "the rich text, not the plain part, is shown";
    // Both buttons store an id and show a name: the folder's name for the one, the linked record's
    // name for the other.
    EXPECT_EQ(caption(folderButton), QStringLiteral("Tools"));
    EXPECT_EQ(caption(supplierButton), QStringLiteral("Acme Tools"));
    // The drill does hold "18 V" here. The box is empty because its part has not been opened yet,
    // so an empty control says nothing about the record's value.
    EXPECT_EQ(as<ui::TextBox>(detailField).Text(), QString()) << "the part not shown is filled when shown";
    EXPECT_FALSE(gIgnoreControlEvents) << "restored after the fill";

    form->MainPic->Move(0, 0, 9800, 6700);
    form->MainPic->show();
    form->MainPic->raise();
    ui::testing::screenshot(form->MainPic, QStringLiteral(KORVA_SCREENSHOT_DIR "/record_on_form.png"));
}

// The stored text is compared as a whole. It is not read as a number or a truth word, and a
// leading blank is enough to make it count as not set.
TEST_F(RecordShow, AFlagIsSetOnlyByExactlyOne)
{
    addDrill();
    show(drill);
    // The order matters for the second case: "1" has just set the box, so "True" also proves that
    // a value which does not count clears a set box.
    const struct {
        const char* value;
        int16_t shown;
    } cases[] = { { "1", 1 }, { "True", 0 }, { "-1", 0 }, { "", 0 }, { " 1", 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(showValue(stockFlag, QString::fromUtf8(c.value)), QString()) << "only combos answer a text";
        EXPECT_EQ(as<ui::CheckBox>(stockFlag).Value(), c.shown);
    }
}

TEST_F(RecordShow, AComboSelectsTheEqualItemOrAppendsTheValueUnlessItsListIsDrawnFromAField)
{
    addDrill();
    show(drill);
    auto& combo = as<ui::ComboBox>(colourField);
    // The answer is the text of the selected item, "Blue", and not the padded value that was
    // passed in.
    EXPECT_EQ(showValue(colourField, QStringLiteral("  Blue ")), QStringLiteral("Blue"))
        << "blanks are ignored";
    EXPECT_EQ(combo.ListIndex(), 0) << "the list is in ascending order";

    // Purple is not among the three items, so it becomes the fourth, at index 3. The item stays in
    // the list, which is why the count is still 4 further down.
    EXPECT_EQ(showValue(colourField, QStringLiteral("Purple")), QStringLiteral("Purple"));
    EXPECT_EQ(combo.ListCount(), 4);
    EXPECT_EQ(combo.ListIndex(), 3) << "appended as the last item";

    // With base_on set, an unknown value is not added. Orange selects the first item instead, and
    // the answer is that item's text, so a caller gets "Blue" although the record holds "Orange".
    setParam(colourField, "base_on", QStringLiteral("4"));
    EXPECT_EQ(showValue(colourField, QStringLiteral("Orange")), QStringLiteral("Blue"));
    EXPECT_EQ(combo.ListIndex(), 0);
    EXPECT_EQ(combo.ListCount(), 4);
}

TEST_F(RecordShow, AListSelectsExactlyTheItemsNamedByTheLinesOfTheValue)
{
    addDrill();
    show(drill);
    // Each case starts from the selection of the one before, so stale rows must be cleared: after
    // {0, 2}, the value "M" leaves just row 1. Matching is case-sensitive, lines naming no item
    // are passed over, and a lone line feed does not part lines, so "S\nL" is one unknown name.
    const struct {
        const char* value;
        std::vector<int> rows;
    } cases[] = { { "S\r\nL", { 0, 2 } }, { "M", { 1 } }, { "m", {} }, { "XL\r\nXXL", { 3 } }, { "", {} },
        { "S\nL", {} } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        showValue(sizesField, QString::fromUtf8(c.value));
        EXPECT_EQ(selectedSizes(), c.rows);
    }
}

TEST_F(RecordShow, RichTextShowsWhatFollowsTheMarkOrPlainTextWithoutOne)
{
    addDrill();
    show(drill);
    auto& box = as<richtext::RichTextBox>(memoField);
    showValue(memoField, QStringLiteral("Only plain"));
    EXPECT_EQ(box.Text(), QStringLiteral("Only plain"));
    // A mark with nothing behind it still means rich text, here an empty one. There is no falling
    // back to the plain part in front of it.
    showValue(memoField, QStringLiteral("Plain") + richMark);
    EXPECT_EQ(box.Text(), QString()) << "a mark at the end leaves the box empty";
    showValue(memoField, QString());
    EXPECT_EQ(box.Text(), QString());
}

TEST_F(RecordShow, ValueButtonCaptionsFollowWhatTheButtonHolds)
{
    addDrill();
    show(drill);
    // An empty value shows the button's own noval_text. Once that is empty too, the general text
    // from the language file takes its place.
    showValue(mailButton, QString());
    EXPECT_EQ(caption(mailButton), QStringLiteral("(no address)"));
    setParam(mailButton, "noval_text", QString());
    showValue(mailButton, QString());
    EXPECT_EQ(caption(mailButton), txGetText(1062, 0));

    // A folder button takes 0 like an empty value, so it shows the general text and not a folder
    // name.
    showValue(folderButton, QStringLiteral("0"));
    EXPECT_EQ(caption(folderButton), txGetText(1062, 0)) << "0 is no folder";

    showValue(supplierButton, QStringLiteral("987654"));
    EXPECT_EQ(caption(supplierButton), txGetText(1062, 0)) << "a missing linked record";

    // A button finding its record through another relational element of the form.
    setParam(mailButton, "doing", QStringLiteral("4"));
    // rel2_rel names the element that holds the linked record's id and rel2_field the field to
    // read from that record. The mail button's own value is empty here, so the caption can come
    // from the supplier alone.
    setParam(mailButton, "rel2_rel", QString::number(supplierButton));
    setParam(mailButton, "rel2_field", QString::number(nameField));
    // The supplier's id must be back in the record before the mail button is shown, since the
    // button looks it up there.
    showValue(supplierButton, QString::number(supplier));
    showValue(mailButton, QString());
    EXPECT_EQ(caption(mailButton), QStringLiteral("Acme Tools"));
    // A linked record that cannot be found gives this kind of button an empty caption, unlike the
    // supplier button above, which falls back to the general text.
    showValue(supplierButton, QStringLiteral("987654"));
    showValue(mailButton, QString());
    EXPECT_EQ(caption(mailButton), QString());

    // Through a relation grid, which links many records, the button is left as it is.
    frSetButtonCaption(form, elementOf(mailButton).KindOrdinal, QStringLiteral("kept"));
    setParam(mailButton, "rel2_rel", QString::number(partsGrid));
    showValue(mailButton, QString());
    EXPECT_EQ(caption(mailButton), QStringLiteral("kept"));
}

TEST_F(RecordShow, APictureFieldShowsOnlyStoredPicturesAndKeepsAnyOtherValue)
{
    addDrill();
    show(drill);
    auto& picture = as<ImageElement>(pictureField);
    // A value that names no stored picture empties the box but stays in the record, so a later
    // save does not lose it.
    showValue(pictureField, QStringLiteral("abc"));
    EXPECT_TRUE(picture.Picture().isNull());
    EXPECT_EQ(qeGetData(record, pictureField), QStringLiteral("abc")) << "showing never changes the record";
    // Neither putting the value nor showing it marks the record as changed.
    EXPECT_EQ(record.Changed, 0);

    showValue(pictureField, storePicture(QStringLiteral("saw.png"), { 30, 20 }, Qt::red));
    EXPECT_EQ(picture.Picture().size(), QSize(30, 20));

    // A stored file that is not a picture is reported; the picture stays.
    const QString text = tempPath(QStringLiteral("notes.txt"));
    // The text file goes through the same store as pictures and gets a valid id, so showing it
    // fails when the content is read and not when the file is looked up.
    ASSERT_TRUE(writeTestFile(text, "not a picture"));
    int32_t id = 0;
    ASSERT_TRUE(neFileElementOp(1, text, id, false));
    // Drops messages left from the steps before, so that the comparison below sees just the one
    // raised by showing.
    takeMessages();
    showValue(pictureField, neMakeFileValue(text, id));
    EXPECT_EQ(takeMessages(), QStringList { txGetText(1011, 0) });
    // Still the saw's 30 by 20 picture. An unreadable stored file leaves the box alone, whereas
    // "abc" above cleared it.
    EXPECT_EQ(picture.Picture().size(), QSize(30, 20));

    showValue(pictureField, QString());
    EXPECT_TRUE(picture.Picture().isNull());
}

TEST_F(RecordShow, EachPartIsFilledOncePerRecordAndAgainForTheNextRecord)
{
    addDrill();
    show(drill);
    int16_t position = -2;
    // Changing the record behind the form's back makes a second fill visible: had part 0 been
    // filled again, the box would show the new name.
    qePutData(record, nameField, QStringLiteral("Changed meanwhile"), position);
    frFillPartValues(form, record, 0);
    EXPECT_EQ(as<ui::TextBox>(nameField).Text(), QStringLiteral("Cordless drill"))
        << "part 0 is filled already";

    // Switching parts takes these steps in this order: note the new part, swap the visible
    // elements, then fill the part's values.
    formWindowState(form).FormFormPart = 1;
    frApplyPartVisibility(form, record, 1, 0);
    frFillPartValues(form, record, 1);
    EXPECT_EQ(as<ui::TextBox>(detailField).Text(), QStringLiteral("18 V"));
    EXPECT_EQ(as<ui::TextBox>(nameField).Text(), QStringLiteral("Changed meanwhile"))
        << "elements on all parts too";
    EXPECT_FALSE(shown(pictureField));
    EXPECT_TRUE(shown(detailField));

    formWindowState(form).FormFormPart = 0; // back to "General", as switching parts does
    frApplyPartVisibility(form, record, 0, 1);
    // A new record starts with no part filled, so part 0 is filled again. The supplier has no
    // picture, and the drill's must not remain in the box.
    show(supplier);
    EXPECT_EQ(as<ui::TextBox>(nameField).Text(), QStringLiteral("Acme Tools"));
    EXPECT_TRUE(shown(pictureField));
    EXPECT_FALSE(shown(detailField));
    EXPECT_TRUE(as<ImageElement>(pictureField).Picture().isNull());
}

TEST_F(RecordShow, ARecordOpensOnTheFirstPartItsRulesShowOrOnNoPart)
{
    addDrill();
    // The part "General" shows only for a record named "Secret".
    RuleSet set;
    // The first entry of the set carries parameters and no condition. The condition follows as the
    // second entry, and RuleCount covers both.
    Rule head;
    ParSet(head.Params, QStringLiteral("comment"), QStringLiteral("1"));
    Rule secret;
    secret.Field = nameField;
    secret.Operator = 3; // equal
    // The leading 0 is not part of the compared text; the name itself starts after it.
    secret.Right = QStringLiteral("0Secret");
    set.FormId = toolFormId;
    set.Rules = { head, secret };
    set.RuleCount = 2;
    FormDef& tool = formAt(toolIndex);
    // The number at the end of both parameter names is the part's index: sheet_rule_use0 switches
    // the rule on for part 0 and sheet_rule0 holds it as text.
    ParSet(tool.Params, QStringLiteral("sheet_rule_use0"), QStringLiteral("1"));
    ParSet(tool.Params, QStringLiteral("sheet_rule0"), frRuleSetToText(set));

    // The drill is not named Secret, so part 0 is hidden and the form opens on part 1, whose
    // values are filled at once without a switch of parts.
    show(drill);
    EXPECT_EQ(formWindowState(form).FormFormPart, 1);
    EXPECT_FALSE(shown(pictureField));
    EXPECT_TRUE(shown(detailField));
    EXPECT_EQ(as<ui::TextBox>(detailField).Text(), QStringLiteral("18 V"));
    // "Named Cordless drill and named Secret" holds for no record; cut short in its last rule,
    // what is read of it would hold for the drill.
    RuleSet both = set;
    // Goes in behind the head entry, giving the order head, "Cordless drill", "Secret".
    both.Rules.insert(both.Rules.begin() + 1, secret);
    both.Rules[1].Right = QStringLiteral("0Cordless drill");
    both.RuleCount = 3;
    // Takes the sections up to the last but one and so drops the text's final section. The
    // "Cordless drill" rule survives whole, which is why the cut set has to be refused and not
    // judged by what is left.
    ParSet(tool.Params, QStringLiteral("sheet_rule0"), frRuleSetToText(both).section(QChar(5), 0, -2));
    show(drill);
    EXPECT_FALSE(gFormsState.tabShown[size_t(toolIndex)][0]) << "a rule cut short holds for no record";
    ParSet(tool.Params, QStringLiteral("sheet_rule0"), frRuleSetToText(set));

    // Now both parts ask for a record named Secret, and for Acme Tools neither is shown. Parts 0
    // and 1 exist, so the value for no part is 2.
    ParSet(tool.Params, QStringLiteral("sheet_rule_use1"), QStringLiteral("1"));
    ParSet(tool.Params, QStringLiteral("sheet_rule1"), frRuleSetToText(set));
    show(supplier);
    EXPECT_EQ(formWindowState(form).FormFormPart, 2) << "the part count stands for no part";
    EXPECT_FALSE(shown(pictureField));
    EXPECT_FALSE(shown(detailField));
    // The grid counts as hidden if it is invisible or if it has been moved above the top edge.
    EXPECT_FALSE(shown(partsGrid) && ui::controlOf(control(partsGrid))->Top() >= 0);
    // Elements that belong to every part remain visible and are filled even when no part is open.
    EXPECT_TRUE(shown(nameField));
    EXPECT_EQ(as<ui::TextBox>(nameField).Text(), QStringLiteral("Acme Tools"));
}

TEST_F(RecordShow, TheShownTextsOfTextDateCheckTimeAndNumberFieldsAreTheirOldValues)
{
    addDrill();
    show(drill);
    // A parameter text keyed by field id. It holds what the controls show and not what is stored,
    // hence "1,234.50" for the stored 1234.5.
    const QString& old = formWindowState(form).FormOldValsParSS;
    EXPECT_EQ(ParGet(old, QString::number(nameField)), QStringLiteral("Cordless drill"));
    EXPECT_EQ(ParGet(old, QString::number(priceField)), QStringLiteral("1,234.50"));
    EXPECT_EQ(ParGet(old, QString::number(stockFlag)), QStringLiteral("1"));
    EXPECT_EQ(ParGet(old, QString::number(colourField)), QStringLiteral("Green"));
    for (int32_t kept : { pictureField, supplierButton, partsGrid }) {
        // Called for gParFound, which tells a missing key from one with an empty value; the
        // returned text alone could not.
        ParGet(old, QString::number(kept));
        EXPECT_FALSE(gParFound) << kept;
    }
}

TEST_F(RecordShow, NothingIsShownForAnotherRecordOrWhileTheMainWindowHasNoFormArea)
{
    addDrill();
    show(drill);
    // The window now claims another record than the one passed in, so the value is not shown: the
    // answer is empty and the combo stays on Green, row 1.
    formWindowState(form).FormRecordID = supplier;
    EXPECT_EQ(showValue(colourField, QStringLiteral("Blue")), QString());
    EXPECT_EQ(as<ui::ComboBox>(colourField).ListIndex(), 1);

    RecordData other;
    ASSERT_TRUE(neLoadQeRec(supplier, other, false, true));
    // The window already expects the supplier's id, so this flag is the one thing holding back the
    // first fill. The same call succeeds as soon as the flag is cleared.
    gFolderViewState.noMainFormArea = true;
    frFillWindow(form, other);
    EXPECT_EQ(as<ui::TextBox>(nameField).Text(), QStringLiteral("Cordless drill"));
    gFolderViewState.noMainFormArea = false;
    frFillWindow(form, other);
    EXPECT_EQ(as<ui::TextBox>(nameField).Text(), QStringLiteral("Acme Tools"));
}

} // namespace
