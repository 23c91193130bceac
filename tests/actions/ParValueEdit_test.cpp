// Editing typed parameter values: each kind opens its dialog and turns the answer into the
// value; a cancelled dialog keeps the old value where the kind says so, and values that do not
// parse or name nothing still open the dialog and give the kind's fallback.
#include "actionwindows/ListTextPick.h"
#include "actionwindows/ParValueEdit.h"
#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/ProgramGlobals.h"
#include "base/TextCodec.h"
#include "common/ParamString.h"
#include "dialogs/EditorLaunch.h"
#include "dialogs/OptionsDialogLaunch.h"
#include "dialogs/RuleSetEditLaunch.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/testing/Driver.h"
#include "records/SelectFieldForm.h"
#include "records/SelectRootForm.h"
#include "records/SortForm.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormLookups.h"
#include "store/RecordSort.h"
#include "store/RuleSets.h"
#include "store/TableStyleDefaults.h"
#include "store/TextOutputRefs.h"
#include "support/DialogAnswers.h"
#include "support/InputBoxAnswers.h"
#include "support/ListPickerAnswers.h"
#include "support/PickerFixture.h"
#include "support/QStringPrinting.h"
#include "support/TextFormulaAnswers.h"
#include "tableview/IconList.h"
#include "textout/TextOutState.h"
#include "textout/TextOutputPresets.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace korva {
namespace {

namespace driver = ui::testing;
using testing::answerList;
using testing::params;
using testing::ShownList;

// Must be called before the edit that opens the picker, because it only queues what to do with the
// next modal window. The tree keys its nodes as "root" plus the folder number, so folder 12 is
// looked up as "root12". If another kind of window appears, the assertion leaves the callback
// before OK is clicked.
void answerFolder(int32_t folderId)
{
    driver::answerNextModal([folderId](QWidget* window) {
        auto* picker = qobject_cast<SelectRootForm*>(window);
        ASSERT_NE(picker, nullptr) << "the folder picker";
        picker->RootList->setSelectedItem(
            picker->RootList->Node(QStringLiteral("root") + QString::number(folderId)));
        driver::click(picker->OkButt);
    });
}

// Creates the directory on each call, so a test can save a screenshot without preparing anything;
// mkpath also succeeds when the directory is already there.
QString shots()
{
    const QString dir = QStringLiteral(KORVA_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    return dir;
}

// The tests share global state: the saved queries in gDatabase and the installed dialog hooks. A
// test queues its answers first, in the order the dialogs will open, then calls edit, which runs
// through them before it returns.
class ParValueEdit : public testing::PickerFixture {
protected:
    // Problems the driver collected during the test become a failure here, so a test need not ask
    // for them itself. The hooks are then put back, because their lambdas capture locals of a test
    // that has ended, and the base fixture is torn down last.
    void TearDown() override
    {
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        setRuleSetEditorWindow({});
        resetEditorLaunch();
        resetOptionsDialogLaunch();
        // Clears the slot and the count together; a count left at 1 would still offer a saved
        // query to the next test.
        gDatabase.head.SavedQueries[0] = SavedQuery {};
        gDatabase.head.SavedQueryCount = 0;
        testing::PickerFixture::TearDown();
    }

    // The texts are taken by value because pvEditParValue can write to the previous value; such
    // changes end in these copies. A test that needs to see them must call pvEditParValue
    // directly. Note the order: previous comes before extra here, but extra comes before previous
    // in the call.
    QString edit(
        int16_t kind, const QString& value, QString previous = {}, QString extra = {}, QString label = {})
    {
        return pvEditParValue(kind, value, extra, previous, label);
    }
};

TEST_F(ParValueEdit, TextsAreAskedInTheInputBoxAndACancelKeepsTheOldText)
{
    QString prompt;
    // The callback runs while the box is open inside edit, so the caption is copied out into
    // prompt and compared after the call has returned.
    testing::answerInputBox(QStringLiteral("new text"), [&](InputForm& box) {
        prompt = box.Label1->Caption();
        driver::screenshot(&box, shots() + QStringLiteral("/typed-value-input.png"));
    });
    // No label is passed, and the prompt falls back to "Value:".
    EXPECT_EQ(edit(1, QStringLiteral("old")), QStringLiteral("new text"));
    // It once asked for a folder's new name, whatever the value was.
    EXPECT_EQ(prompt, QStringLiteral("Value:"));

    // nullopt means the box was cancelled, which is different from an answer that is an empty
    // text. Kind 110 must then hand back the path it was given.
    testing::answerInputBox(std::nullopt);
    EXPECT_EQ(edit(110, QStringLiteral("/tmp/old.txt")), QStringLiteral("/tmp/old.txt"));
    testing::answerInputBox(QStringLiteral("/tmp/other.db"));
    EXPECT_EQ(edit(111, QStringLiteral("/tmp/old.db")), QStringLiteral("/tmp/other.db"));

    testing::answerInputBox(QStringLiteral("total"));
    EXPECT_EQ(edit(150, QStringLiteral("sum")), QStringLiteral("total")) << "a variable's name";
}

TEST_F(ParValueEdit, ACancelledSaveDialogKeepsTheOldPath)
{
    // An empty path stands for a cancelled file dialog. The second answer is just a name built in
    // the temp folder; no file is created here, so the kind has to accept a path that need not
    // exist yet.
    testing::answerFileDialog(QString());
    EXPECT_EQ(edit(112, QStringLiteral("/tmp/report.txt")), QStringLiteral("/tmp/report.txt"));
    const QString chosen = QDir::temp().filePath(QStringLiteral("korva-params-out.txt"));
    testing::answerFileDialog(chosen);
    EXPECT_EQ(edit(112, QStringLiteral("/tmp/report.txt")), chosen);
}

TEST_F(ParValueEdit, RecordSetKindsAreOfferedByTheKindOfValueAndTheOldKindIsSelected)
{
    ShownList shown;
    // Row keys are "ffff" followed by the number of the record-set kind. The leading number of the
    // old value selects the current row: "9 F 1044" gives ffff9. Choosing ffff2 needs no further
    // dialog, so the result is the bare "2".
    answerList(QStringLiteral("ffff2"), &shown, shots() + QStringLiteral("/record-set-kinds.png"));
    EXPECT_EQ(edit(120, QStringLiteral("9 F 1044"), {}, {}, QStringLiteral("Records to print")),
        QStringLiteral("2"));
    EXPECT_EQ(shown.currentKey, QStringLiteral("ffff9"));
    EXPECT_EQ(shown.title, txGetText(1095, 0)) << "no title of its own";
    EXPECT_EQ(shown.label, QStringLiteral("Records to print"));
    // The rows are not in numeric order: kind 5 stands after kind 7, at index 7. That is why
    // captions[7] is compared with text 5, while captions[2] happens to match text 2.
    const QStringList order { "ffff0", "ffff1", "ffff2", "ffff3", "ffff4", "ffff6", "ffff7", "ffff5", "ffff8",
        "ffff9", "ffff10" };
    EXPECT_EQ(shown.keys, order);
    EXPECT_EQ(shown.captions[2], txGetText(3990, 2));
    EXPECT_EQ(shown.captions[7], txGetText(3990, 5) + QStringLiteral("...")) << "opens a further dialog";

    // Kind 126 offers just the folder and saved-query rows, and takes their captions from text
    // 3992 instead of 3990. Index 0 is therefore caption 9.
    answerList(QString(), &shown);
    EXPECT_EQ(edit(126, QStringLiteral("10 Q 7")), QStringLiteral("10 Q 7")) << "cancelled: the old value";
    EXPECT_EQ(shown.keys, (QStringList { "ffff9", "ffff10" }));
    EXPECT_EQ(shown.captions[0], txGetText(3992, 9) + QStringLiteral("..."));

    // A text without a leading number counts as kind 0. The list for kind 125 has no such row, so
    // the selection falls to its first row, ffff5.
    answerList(QString(), &shown);
    edit(125, QStringLiteral("not a record set"));
    EXPECT_EQ(shown.keys, (QStringList { "ffff5", "ffff9", "ffff10" }));
    EXPECT_EQ(shown.currentKey, QStringLiteral("ffff5")) << "no row of kind 0: the first row";
}

TEST_F(ParValueEdit, RecordSetKindsWithAFurtherDialogBuildTheirText)
{
    // Two answers are queued because two windows open one after the other: the kind list, then the
    // folder picker. The parts are joined as kind, letter and folder number.
    answerList(QStringLiteral("ffff9"));
    answerFolder(tools);
    EXPECT_EQ(edit(120, QStringLiteral("2")), QStringLiteral("9 F ") + QString::number(tools));

    answerList(QStringLiteral("ffff5"));
    testing::answerInputBox(QStringLiteral("picked"));
    EXPECT_EQ(edit(125, QString()), QStringLiteral("5 - picked"));

    // Cancelling the second dialog differs from cancelling the list: the old "5 - old" is lost and
    // the result is empty, since the new kind had already been chosen.
    answerList(QStringLiteral("ffff5"));
    testing::answerInputBox(std::nullopt);
    EXPECT_EQ(edit(125, QStringLiteral("5 - old")), QString()) << "a cancelled variable name: empty";

    // The query needs both a filled slot and a count of 1 to be offered. Its row key comes from
    // the Id, not from the slot, so ffff7 picks slot 0 and the value becomes "10 Q 7".
    gDatabase.head.SavedQueries[0] = SavedQuery {};
    gDatabase.head.SavedQueries[0].Id = 7;
    gDatabase.head.SavedQueries[0].Name = QStringLiteral("Open orders");
    gDatabase.head.SavedQueryCount = 1;
    answerList(QStringLiteral("ffff10"));
    answerList(QStringLiteral("ffff7"));
    EXPECT_EQ(edit(126, QString()), QStringLiteral("10 Q 7"));
    answerList(QStringLiteral("ffff10"));
    answerList(QString());
    EXPECT_EQ(edit(126, QString()), QString()) << "no query chosen: empty";
}

TEST_F(ParValueEdit, TableStylesAndTableColumnsAreChosenFromLists)
{
    // TableStyleLastId holds the number of the style added last, so it has to be read after each
    // add and before the next one overwrites it.
    ASSERT_TRUE(tsAddStyle(itemForm, QStringLiteral("Wide")));
    const int32_t wide = gDbHead.TableStyleLastId;
    ASSERT_TRUE(tsAddStyle(itemForm, QStringLiteral("Narrow")));
    const int32_t narrow = gDbHead.TableStyleLastId;
    QStringList made;
    // Starts at 2 because the first two entries are the built-in styles. The names gathered here
    // are what the list is expected to show, in stored order.
    for (int i = 2; i < gDbHead.TableStyleCount; ++i)
        made << ParGet(gDbHead.TableStyles[size_t(i)], QStringLiteral("ts_name"));
    ASSERT_EQ(made.mid(made.size() - 2), (QStringList { "Wide", "Narrow" }));
    ShownList shown;
    answerList(QStringLiteral("ffff") + QString::number(narrow), &shown);
    EXPECT_EQ(edit(141, QString::number(wide)), QString::number(narrow));
    EXPECT_EQ(shown.captions, made) << "the two built-in styles are not offered";
    EXPECT_EQ(shown.title, txGetText(853, 0));
    EXPECT_EQ(shown.currentKey, QStringLiteral("ffff") + QString::number(wide));

    // A table element of the item form whose table shows the supplier form's title and a field
    // the supplier form lacks.
    FormDef& items = formAt(0);
    // The title field's element is turned into the table by replacing its parameters. Two columns
    // are declared, 99999 and the title field; the supplier form has no field 99999, so one row is
    // left, captioned by the ts_col_title entry of its field.
    ElementDef& table = items.Elements[size_t(frElementIndex(titleField, items))];
    table.Params = params({ { "ts_col_n", "2" }, { "ts_col_id0", "99999" } });
    ParSet(table.Params, QStringLiteral("ts_form_id"), QString::number(supplierForm));
    ParSet(table.Params, QStringLiteral("ts_col_id1"), QString::number(titleField));
    ParSet(table.Params, QStringLiteral("ts_col_title") + QString::number(titleField),
        QStringLiteral("Company"));
    const QString element = QString::number(titleField) + u' ' + QString::number(itemForm);
    answerList(QStringLiteral("ffff") + QString::number(titleField), &shown);
    // Empties the message queue, so that the later check sees just what the column choice itself
    // produced.
    takeMessages();
    const QString expected = QString::number(titleField) + u' ' + QString::number(supplierForm);
    // The element is named through the previous value, as field then form. The answer pairs the
    // column with the supplier form, because ts_form_id says whose records the table shows, not
    // with the item form that holds the table.
    EXPECT_EQ(edit(177, QString(), element), expected);
    EXPECT_EQ(shown.captions, QStringList { QStringLiteral("Company") });
    EXPECT_EQ(shown.currentKey, QStringLiteral("ffff") + QString::number(titleField)) << "the only row";
    EXPECT_EQ(takeMessages(), QStringList()) << "the choice shows no message";

    // No list answer is queued: with no element to read columns from, the result is empty at once
    // and the old "5 5" is not kept.
    EXPECT_EQ(edit(177, QStringLiteral("5 5"), QStringLiteral("99999 99999")), QString())
        << "no such element";
}

TEST_F(ParValueEdit, EncodedSettingsAreDecodedForTheirDialogAndEncodedAgain)
{
    QString seen;
    int16_t kindSeen = -1;
    // Stands in for the options dialog. It copies the text as it arrives, before changing it, so
    // seen shows what the dialog was given and the result shows what came back. Returning true
    // accepts the change.
    setOptionsDialogWindow({ [&](OptionsDialogRequest& request) -> std::optional<bool> {
                                seen = request.text;
                                kindSeen = request.kind;
                                ParSet(request.text, QStringLiteral("inputrec_rootid"), QStringLiteral("77"));
                                return true;
                            },
        [] {} });
    QString previous = QStringLiteral("12");
    // The folder from the previous value is merged into the decoded settings before the dialog
    // opens: 12 is seen next to the untouched one-only flag. The dialog then sets 77, which must
    // appear in the encoded result.
    const QString result = edit(122, txEncodeString(params({ { "inputrec_one_only", "1" } })), previous);
    EXPECT_EQ(ParGet(seen, QStringLiteral("inputrec_rootid")), QStringLiteral("12"));
    EXPECT_EQ(ParGet(seen, QStringLiteral("inputrec_one_only")), QStringLiteral("1"));
    EXPECT_EQ(kindSeen, 1);
    EXPECT_EQ(ParGet(txDecodeString(result), QStringLiteral("inputrec_rootid")), QStringLiteral("77"));

    QString extra, label;
    previous = QStringLiteral("12");
    // Called without the helper, since edit would lose the write to previous in its own copy. Here
    // 12 goes in and 77 must come out.
    pvEditParValue(122, QString(), extra, previous, label);
    EXPECT_EQ(previous, QStringLiteral("77"))
        << "the folder the dialog chose goes back to the previous value";

    const QString form = QString::number(itemForm);
    // The settings name record type 3 but the previous value names the item form, and the previous
    // value wins: the dialog receives the item form.
    edit(124, txEncodeString(params({ { "inputrec_formid", "3" } })), form);
    EXPECT_EQ(kindSeen, 0);
    EXPECT_EQ(ParGet(seen, QStringLiteral("inputrec_formid")), form);
    // The table settings are encoded inside the settings text, so they need a decode of their own
    // before ts_form_id can be read.
    EXPECT_EQ(
        ParGetNum(txDecodeString(ParGet(seen, QStringLiteral("inputrec_ts"))), QStringLiteral("ts_form_id")),
        itemForm);
    // None of these switches is in the text passed in; kind 124 turns them on itself before the
    // dialog opens.
    for (const char* key :
        { "inputrec_ts_use", "inputrec_no_root", "inputrec_blockfolder", "inputrec_blocknew" })
        EXPECT_EQ(ParGet(seen, QString::fromLatin1(key)), QStringLiteral("1")) << key;
    EXPECT_EQ(ParGet(seen, QStringLiteral("inputrec_rootid")), QStringLiteral("3"));

    // Table-view settings: an empty value starts from the record type's first table style.
    QString first;
    // Finds the expected name by walking the styles in stored order and stopping at the first one
    // of the item form. A second style for the same form is added next, so that picking the latest
    // would be noticed.
    for (int i = 0; i < gDbHead.TableStyleCount && first.isEmpty(); ++i)
        if (ParGetNum(gDbHead.TableStyles[size_t(i)], QStringLiteral("ts_form_id")) == itemForm)
            first = ParGet(gDbHead.TableStyles[size_t(i)], QStringLiteral("ts_name"));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_TRUE(tsAddStyle(itemForm, QStringLiteral("Wide")));
    QString styleSeen;
    setTableStyleWindow([&](TableStyleRequest& request) {
        styleSeen = request.params;
        ParSet(request.params, QStringLiteral("ts_name"), QStringLiteral("Edited"));
        return true;
    });
    // With an empty value the record type is unknown, so its list comes first and the style window
    // second. The later call passes a finished value and queues no list answer.
    answerList(QStringLiteral("ffff") + QString::number(itemForm));
    const QString edited = edit(131, QString());
    EXPECT_EQ(ParGet(styleSeen, QStringLiteral("ts_name")), first) << "not a later one";
    EXPECT_EQ(ParGet(txDecodeString(edited), QStringLiteral("ts_name")), QStringLiteral("Edited"));
    setTableStyleWindow([](TableStyleRequest&) { return false; });
    EXPECT_EQ(edit(131, edited), edited) << "cancelled: the old value";
}

TEST_F(ParValueEdit, RuleSetsAreEditedThroughTheirTextAndACancelKeepsEvenATextThatDoesNotParse)
{
    QString seen;
    // The text is passed by reference, and rewriting it is how the edited set gets back to the
    // caller. Parsing it inside the hook also proves that an empty value reaches the editor as a
    // valid rule-set text.
    setRuleSetEditorWindow([&](QString& text) {
        seen = text;
        RuleSet set;
        EXPECT_TRUE(frRuleSetFromText(set, text, false));
        set.Note = QStringLiteral("edited");
        text = frRuleSetToText(set);
        return true;
    });
    const QString result = edit(161, QString());
    RuleSet opened;
    EXPECT_TRUE(frRuleSetFromText(opened, seen, false));
    EXPECT_EQ(opened.FormId, -1) << "a new set has no record type";
    EXPECT_EQ(opened.RuleCount, 0);
    RuleSet set;
    EXPECT_TRUE(frRuleSetFromText(set, result, false));
    EXPECT_EQ(set.Note, QStringLiteral("edited"));

    // The hook refuses without touching the text. The result must be the original string, not a
    // new set built because "garbage" could not be parsed.
    setRuleSetEditorWindow([](QString&) { return false; });
    EXPECT_EQ(edit(161, QStringLiteral("garbage")), QStringLiteral("garbage"));
}

TEST_F(ParValueEdit, RecordTypesFormulasAndKindsWithoutAnEditor)
{
    const QString form = QString::number(itemForm);
    const QString formKey = QStringLiteral("ffff") + form;
    answerList(formKey);
    EXPECT_EQ(edit(103, QStringLiteral("not a number")), form);
    // The value holds the record type padded to five columns, followed directly by the formula.
    // The padding keeps the formula at a fixed position: record type 12 with formula T is "12
    // T".
    const QString formula = form.leftJustified(5, u' ') + QStringLiteral("T");
    answerList(formKey);
    testing::answerTextFormula();
    EXPECT_EQ(edit(116, formula), formula);
    answerList(formKey);
    testing::answerTextFormula();
    EXPECT_EQ(edit(116, QStringLiteral("T")), form.leftJustified(5, u' '))
        << "too short for a form: the chosen one, and no formula";
    answerList(QString());
    EXPECT_EQ(
        edit(108, QString::number(titleField) + u' ' + form), QString::number(titleField) + u' ' + form)
        << "cancelled: the old pair";
    // Kinds without an editor answer an empty text, not the value they were given, and no dialog
    // answer is queued for them.
    for (const int16_t kind : { 0, 162, 999, -5 })
        EXPECT_EQ(edit(kind, QStringLiteral("value")), QString()) << kind;

    // A sort text: the record-type list (the stand-in keeps the current one), then the sort dialog.
    const QString sortText = form + u';' + QString::number(titleField) + u'z';
    // Two windows again, list then sort dialog. Cancelling the second keeps the old text here,
    // unlike the record-set kinds, where a cancelled second step gives an empty one.
    answerList(formKey);
    driver::answerNextModal([](QWidget* window) {
        auto* sort = qobject_cast<SortForm*>(window);
        ASSERT_NE(sort, nullptr) << "the sort dialog";
        driver::click(sort->CancelButt);
    });
    EXPECT_EQ(edit(130, sortText), sortText) << "cancelled: the old sort text";
    answerList(formKey);
    driver::answerNextModal([](QWidget* window) {
        auto* sort = qobject_cast<SortForm*>(window);
        ASSERT_NE(sort, nullptr) << "the sort dialog";
        driver::click(sort->SortButt);
    });
    // The accepted text is parsed and compared by record type, so the check does not depend on how
    // the dialog writes its fields.
    EXPECT_EQ(neParseSortSpec(edit(130, sortText)).FormId, itemForm);

    // A part of a text output: its caption comes from the kind of the text output named before.
    TextOutput letter;
    letter.Id = 4;
    letter.Kind = 2;
    formAt(0).TextOutputs = {letter};
    formAt(0).TextOutputCount = 1;
    // Kind is an index into this list, so kind 2 needs three entries before its captions can be
    // set.
    gTextOutState.textOutputKinds.resize(3);
    gTextOutState.textOutputKinds[2].PartCaptions = QStringList {"Head", "Body", "Foot"};
    answerList(QStringLiteral("ffff1"));
    // The number before the colon selects the part and the caption is looked up anew, so "1:Old"
    // comes back as "1:Body". With part 7, outside 0 to 2, the number stays and the caption is
    // empty.
    EXPECT_EQ(edit(95, QStringLiteral("1:Old"), neTextOutRef(itemForm, 4)), QStringLiteral("1:Body"));
    answerList(QString());
    EXPECT_EQ(edit(95, QStringLiteral("7:Old"), neTextOutRef(itemForm, 4)), QStringLiteral("7:")) << "no such part";
    EXPECT_EQ(edit(95, QStringLiteral("x"), QStringLiteral("garbage")), QStringLiteral("0:")) << "nothing named";
    // Cleared in the test because the TearDown of this class does not touch the text-output kinds.
    gTextOutState.textOutputKinds.clear();

    // The catalogue's "*" list: the chooser answers the current item when nothing is chosen.
    answerList(QString());
    // The items come in the extra text, separated by "*", each one a key, two spaces and a
    // caption.
    EXPECT_EQ(edit(200, QStringLiteral("abc  First"), {}, QStringLiteral("abc  First*def  Second")),
        QStringLiteral("abc  First"));
}

TEST_F(ParValueEdit, AListTextShowsCaptionsAndAnswersTheValueOfTheChosenLine)
{
    // Each line is value, caption and an ignored rest, split at "->". "Pear" has no arrow and
    // serves as both value and caption; the last line has a caption but an empty value.
    const QString list = QStringLiteral("a->Apple->unused\r\nPear\r\n->Nameless");
    ShownList shown;
    answerList(QStringLiteral("ffff1"), &shown);
    // Row keys count from 1, so ffff1 is the Apple line and its value "a" is returned. The first
    // line of the heading becomes the title, the second the label.
    EXPECT_EQ(pvPickFromList(QStringLiteral("Fruit\r\nPick one"), list, QStringLiteral("list")),
        QStringLiteral("a"));
    EXPECT_EQ(shown.captions, (QStringList { "Apple", "Pear", "Nameless" }));
    EXPECT_EQ(shown.title, QStringLiteral("Fruit"));
    EXPECT_EQ(shown.label, QStringLiteral("Pick one"));

    answerList(QStringLiteral("ffff2"));
    EXPECT_EQ(pvPickFromList(QStringLiteral("Fruit"), list, QString()), QStringLiteral("Pear"));
    answerList(QString());
    EXPECT_EQ(pvPickFromList(QStringLiteral("Fruit"), list, QString()), QString()) << "cancelled";
    EXPECT_EQ(pvPickFromList(QStringLiteral("Fruit"), QString(), QString()), QString())
        << "no list, no window";

    QStringList many;
    // More lines than the list takes: of 1100 lines, 1025 become rows.
    for (int i = 0; i < 1100; ++i)
        many << QString::number(i);
    answerList(QString(), &shown);
    pvPickFromList(QString(), many.join(QStringLiteral("\r\n")), QString());
    EXPECT_EQ(shown.keys.size(), 1025);
}

} // namespace
} // namespace korva
