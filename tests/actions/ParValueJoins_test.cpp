// Typed values edited through the real choosers: the record-type list and the field list for
// field pairs and related records, the object lists, the text-output part list, the formula
// editor and the file-set dialog. Each answer is given in the window a user would see.
#include "actions/FileSetDescription.h"
#include "actionwindows/ParValueEdit.h"
#include "base/CharCodes.h"
#include "base/LanguageTexts.h"
#include "dialogs/CodeForm.h"
#include "dialogs/InputForm.h"
#include "dialogs/PickList.h"
#include "options/FileSetPage.h"
#include "options/OptionsForm.h"
#include "options/OptionsWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/FieldCache.h"
#include "store/FormLookups.h"
#include "store/ReportModel.h"
#include "store/TextOutputRefs.h"
#include "store/TypedValues.h"
#include "store/ValueType.h"
#include "support/InputBoxAnswers.h"
#include "support/ListPickerAnswers.h"
#include "support/PickerFixture.h"
#include "support/QStringPrinting.h"
#include "support/TextFormulaAnswers.h"
#include "textout/TextOutState.h"
#include "textout/TextOutputPresets.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

namespace driver = ui::testing;
using testing::answerList;
using testing::ShownList;

constexpr int32_t linesGrid = 9001;  // a multi-relational grid of the supplier form
constexpr int32_t makerField = 9002; // a relational value field of the supplier form

// Row key of the pickers for a number: key(8) is "ffff8". Lists of forms, fields, parts and report
// styles are all answered with it.
QString key(int32_t number) { return QStringLiteral("ffff") + QString::number(number); }

// The field comes first and the record type second, the order in which field-pair values are
// stored. Swapping the arguments would still give a well-formed text, but one that names something
// else.
QString pair(int32_t fieldId, int32_t formId) { return QString::number(fieldId) + u' ' + QString::number(formId); }

// Adds two relation elements to the supplier form, which the relation kinds need to have something
// to offer. The item form gets none, so it serves as the case with an empty field list.
class ParValueJoins : public testing::PickerFixture {
protected:
    // The order matters: the base fixture must have set up the forms before one is looked up, and
    // the field cache is rebuilt after the elements are in place so that it covers them. Messages
    // are drained last, so a test reads just its own.
    void SetUp() override
    {
        testing::PickerFixture::SetUp();
        FormDef& supplier = formAt(frFormIndex(supplierForm));
        ElementDef grid;
        grid.Id = linesGrid;
        grid.Kind = ElRelationGrid;
        grid.Name = QStringLiteral("Lines");
        ElementDef maker;
        maker.Id = makerField;
        maker.Kind = ElValueButton;
        maker.Name = QStringLiteral("Maker");
        maker.Params = testing::params({ { "doing", "3" } });
        supplier.Elements.push_back(grid);
        supplier.Elements.push_back(maker);
        // The count is stored beside the vector and has to follow each change of it; otherwise the
        // two new elements at the end would lie outside the counted range.
        supplier.ElementCount = int16_t(supplier.Elements.size());
        ieRebuildFieldCache();
        takeMessages();
    }
    void TearDown() override
    {
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        // Empties the report styles with their count, and the text-output kinds, all of which
        // tests here fill in global state.
        gDatabase.reportStyles.clear();
        gDatabase.reportStyleCount = 0;
        gTextOutState.textOutputKinds.clear();
        testing::PickerFixture::TearDown();
    }

    // The changeable copies take whatever the call writes to them, and the label stays empty. As
    // in the call it wraps, the answers must already be queued when this runs.
    static QString edit(int16_t kind, const QString& value, QString previous = {}, QString extra = {})
    {
        QString label;
        return pvEditParValue(kind, value, extra, previous, label);
    }
};

TEST_F(ParValueJoins, AFieldPairIsChosenInTheRecordTypeListAndThenInTheFieldListOfTheKind)
{
    ShownList forms, fields;
    // The answers are used in the order they are queued: first the record type, then the field.
    // Both halves of the pair change here, so the result shows that each list supplies its own
    // half.
    answerList(key(supplierForm), &forms);
    answerList(key(makerField), &fields, QStringLiteral(KORVA_SCREENSHOT_DIR "/field-pair-fields.png"));
    EXPECT_EQ(edit(121, pair(titleField, itemForm)), pair(makerField, supplierForm));
    EXPECT_EQ(forms.currentKey, key(itemForm)) << "the pair's record type is current";
    EXPECT_TRUE(forms.keys.contains(key(supplierForm)));
    // The kind filters the field list: with 121, just the grid and the relational value field of
    // the supplier form are left.
    EXPECT_EQ(fields.captions, (QStringList { "Lines", "Maker" })) << "kind 121 offers relation fields only";

    answerList(key(itemForm));
    answerList(key(titleField), &fields);
    EXPECT_EQ(edit(108, pair(titleField, itemForm)), pair(titleField, itemForm));
    EXPECT_EQ(fields.currentKey, key(titleField)) << "the pair's field is current";
    EXPECT_FALSE(fields.keys.contains(key(linesGrid)));

    // Cancelling either step must return the whole old pair. A new record type combined with the
    // old field would be a pair nobody chose.
    const QString old = pair(makerField, supplierForm);
    answerList(QString());
    EXPECT_EQ(edit(108, old), old) << "record-type list cancelled";
    answerList(key(supplierForm));
    answerList(QString());
    EXPECT_EQ(edit(114, old), old) << "field list cancelled";

    // The item form has no relation field: the field list says so and the old pair stays.
    answerList(key(itemForm));
    // No answer is queued for the field list, because none opens when there is nothing to offer; a
    // message takes its place.
    EXPECT_EQ(edit(121, old), old);
    EXPECT_EQ(takeMessages(), QStringList { txGetText(508, 2) });
}

TEST_F(ParValueJoins, RelatedRecordsNameTheRelationFieldAndForAGridAllOrTheSelectedRows)
{
    // Answers the question about which rows to use: 0 is all, 1 is the selected rows and -1 is a
    // cancel. The caption check makes sure that the right question was asked.
    const auto answerChoice = [](int16_t choice) {
        testing::answerChoice(
            choice, [](InputForm& box) { EXPECT_EQ(box.Label1->Caption(), txGetText(3035, 0)); });
    };
    const QString related = QStringLiteral("8 - REL_FORM") + QString::number(supplierForm) + QStringLiteral(" REL_FIELD");

    // A grid takes four steps: the record-set kind, the record type, the field and the question
    // about rows. Kind 8 makes the text start with "8 - ", and choice 1 ends it with "sel".
    answerList(key(8));
    answerList(key(supplierForm));
    answerList(key(linesGrid));
    answerChoice(1);
    EXPECT_EQ(edit(120, QString()), related + QString::number(linesGrid) + QStringLiteral(" REL_RECSsel"));

    answerList(key(8));
    answerList(key(supplierForm));
    answerList(key(linesGrid));
    answerChoice(0);
    EXPECT_EQ(edit(120, QString()), related + QString::number(linesGrid) + QStringLiteral(" REL_RECSall"));

    // A value field skips the fourth step and takes "all" by itself, so no choice is queued.
    answerList(key(8));
    answerList(key(supplierForm));
    answerList(key(makerField));
    EXPECT_EQ(edit(120, QString()), related + QString::number(makerField) + QStringLiteral(" REL_RECSall"))
        << "not a grid: no question";

    // Each cancelled step leaves the empty specification.
    answerList(key(8));
    answerList(key(supplierForm));
    answerList(key(linesGrid));
    // Unlike a field pair, a related-records value is not kept when a later step is cancelled: the
    // old "2" is gone and the result is empty. The cases below stop one step earlier each time, or
    // at the record type.
    answerChoice(-1);
    EXPECT_EQ(edit(120, QStringLiteral("2")), QString());
    answerList(key(8));
    answerList(QString());
    EXPECT_EQ(edit(120, QStringLiteral("2")), QString());
    answerList(key(8));
    answerList(key(supplierForm));
    answerList(QString());
    EXPECT_EQ(edit(120, QStringLiteral("2")), QString());
}

TEST_F(ParValueJoins, RecordTypesAndObjectsComeFromTheirLists)
{
    ShownList shown;
    answerList(key(supplierForm), &shown);
    EXPECT_EQ(edit(103, QString::number(itemForm)), QString::number(supplierForm));
    EXPECT_EQ(shown.currentKey, key(itemForm));
    EXPECT_TRUE(shown.captions.contains(QStringLiteral("Supplier")));
    // On a cancel the old text comes back as it is, even though 12345 was not picked from the
    // list.
    answerList(QString());
    EXPECT_EQ(edit(103, QStringLiteral("12345")), QStringLiteral("12345")) << "cancelled: the old value";

    answerList(key(supplierForm));
    // The editor must show the formula alone, without the five-column record type in front of it.
    // The formula is left as it is, so what changes in the result is the record type.
    testing::answerTextFormula(std::nullopt, false, [](TFForm& editor) {
        EXPECT_EQ(editor.CodeText->Text(), QStringLiteral("[Name]"));
    });
    EXPECT_EQ(edit(116, QString::number(itemForm).leftJustified(5, u' ') + QStringLiteral("[Name]")),
        QString::number(supplierForm).leftJustified(5, u' ') + QStringLiteral("[Name]"));
    // A cancel in the record-type list ends the edit before the formula editor, so no formula
    // answer is queued and the whole text, padding included, is returned.
    answerList(QString());
    EXPECT_EQ(edit(116, QStringLiteral("12   T")), QStringLiteral("12   T")) << "cancelled: the old value";

    TextOutput letter;
    letter.Id = 4;
    letter.Name = QStringLiteral("Letter");
    letter.Kind = 2;
    TextOutput label = letter;
    label.Id = 5;
    label.Name = QStringLiteral("Label");
    // The two text outputs differ by Id and Name but share kind 2, which matters below: the part
    // captions belong to the kind, so either one leads to the same parts.
    formAt(frFormIndex(supplierForm)).TextOutputs = { letter, label };
    formAt(frFormIndex(supplierForm)).TextOutputCount = 2;
    // The row key is built from the full reference, record type included, because the number 5
    // alone would not say which form the text output belongs to.
    answerList(pickKey(neTextOutRef(supplierForm, 5)), &shown);
    EXPECT_EQ(edit(105, neTextOutRef(supplierForm, 4)), neTextOutRef(supplierForm, 5));
    EXPECT_EQ(shown.captions, (QStringList { "Letter", "Label" }));
    EXPECT_EQ(shown.currentKey, pickKey(neTextOutRef(supplierForm, 4)));

    // The part list offers the parts of the kind of the text output the previous value names.
    gTextOutState.textOutputKinds.resize(3);
    gTextOutState.textOutputKinds[2].PartCaptions = QStringList { "Head", "Body", "Foot" };
    answerList(key(2), &shown);
    // Part numbers count from 0 and double as row keys. "0:Head" makes row 0 current, and choosing
    // row 2 gives the number with its caption, "2:Foot".
    EXPECT_EQ(edit(95, QStringLiteral("0:Head"), neTextOutRef(supplierForm, 5)), QStringLiteral("2:Foot"));
    EXPECT_EQ(shown.captions, (QStringList { "Head", "Body", "Foot" }));
    EXPECT_EQ(shown.currentKey, key(0));

    ReportStyle wide;
    wide.Id = 31;
    wide.Name = QStringLiteral("Wide");
    ReportStyle narrow = wide;
    narrow.Id = 32;
    narrow.Name = QStringLiteral("Narrow");
    // The list and its count are set together; the rows are then keyed by Id, 31 and 32, not by
    // position.
    gDatabase.reportStyles = { wide, narrow };
    gDatabase.reportStyleCount = 2;
    answerList(key(32), &shown);
    EXPECT_EQ(edit(140, QStringLiteral("31")), QStringLiteral("32"));
    EXPECT_EQ(shown.captions, (QStringList { "Wide", "Narrow" }));
    EXPECT_EQ(shown.currentKey, key(31));
    answerList(QString());
    EXPECT_EQ(edit(140, QStringLiteral("31")), QStringLiteral("31")) << "cancelled: the old value";

    const QString items = QStringLiteral("abc  First*def  Second*ghi  Third");
    // The key is the part before the two spaces, so "ghi  Third" is chosen as ffffghi. The list
    // shows the caption alone, but the result is the whole item.
    answerList(QStringLiteral("ffffghi"), &shown);
    EXPECT_EQ(edit(200, QStringLiteral("def  Second"), {}, items), QStringLiteral("ghi  Third"));
    EXPECT_EQ(shown.captions, (QStringList { "First", "Second", "Third" }));
    EXPECT_EQ(shown.currentKey, QStringLiteral("ffffdef"));
}

TEST_F(ParValueJoins, FormulasAreEditedAsTextAndKeptAsCharacterCodes)
{
    QString shownText;
    // The callback runs during edit. It copies the text the editor opened with before replacing
    // it, so both directions are tested: codes to text on the way in, text to codes on the way
    // out.
    ui::testing::answerNextModal([&](QWidget* window) {
        auto* editor = qobject_cast<CodeForm*>(window);
        ASSERT_NE(editor, nullptr) << "the formula editor";
        shownText = editor->CodeText->Text();
        editor->CodeText->setText(QStringLiteral("2 + 3"));
        ui::testing::click(editor->RealOkButt);
    });
    const QString edited = edit(119, suTextToCharCodes(QStringLiteral("1")));
    EXPECT_EQ(shownText, QStringLiteral("1")) << "the plain number becomes a formula to edit";
    // Undone in two steps: the character codes become text again, then the formula is taken out of
    // that text.
    EXPECT_EQ(neFormulaText(suCharCodesToText(edited)), QStringLiteral("2 + 3"));

    ui::testing::answerNextModal([](QWidget* window) {
        auto* editor = qobject_cast<CodeForm*>(window);
        ASSERT_NE(editor, nullptr) << "the formula editor";
        ui::testing::click(editor->CancelButt);
    });
    // The value edited above is fed back in, and the cancel must return exactly the same codes
    // rather than a text encoded anew.
    EXPECT_EQ(edit(109, edited, QString::number(itemForm)), edited) << "cancelled: the same formula";
}

TEST_F(ParValueJoins, AFileSetIsEditedInTheFileSetDialogWithItsSourcesDescribed)
{
    // Installs the real options window, so that the kind opens an actual OptionsForm and the cast
    // below succeeds.
    installOptionsDialogWindow();
    const QString spacer = fileSetFieldSeparator();
    // An entry has four fields: description, source kind, source and mask. The descriptions passed
    // in, "-" and "old", are deliberately unlike what the sources yield.
    const QString file = QStringLiteral("-") + spacer + QStringLiteral("file") + spacer + QStringLiteral("/srv/a.txt")
        + spacer + QStringLiteral("*.txt");
    const QString record = QStringLiteral("old") + spacer + QStringLiteral("rec_by_id") + spacer
        + QString::number(supplierRecord) + spacer + QStringLiteral("*");
    QStringList shown;
    driver::answerNextModal([&](QWidget* window) {
        auto* form = qobject_cast<OptionsForm*>(window);
        ASSERT_NE(form, nullptr) << "the file-set dialog";
        // Takes the first field of each row while the form is still open; the rows cannot be read
        // through this pointer once edit has returned.
        for (int i = 0; i < form->fileSet->FilesList->ListCount(); ++i)
            shown << form->fileSet->FilesList->List(i).section(spacer, 0, 0);
        driver::click(form->OkButt);
    });
    const QString result = edit(160, file + QStringLiteral("\r\n") + record);
    // Descriptions are made from the sources when the dialog is filled: the mask and path for a
    // file, the record's title for attachments. Neither incoming description survives.
    EXPECT_EQ(shown, (QStringList { "Mask '*.txt', /srv/a.txt", "Attachments of 'Acme'" }));
    // The new description must also reach the value. Entries are separated by line breaks, so
    // index 1 is the record entry, where "old" has been replaced.
    EXPECT_EQ(result.split(QStringLiteral("\r\n")).value(1).section(spacer, 0, 0), QStringLiteral("Attachments of 'Acme'"));
}

} // namespace
} // namespace korva
