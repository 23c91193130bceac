/*
 * Tests how new elements get onto a form: their defaults by kind, the questions asked on the way,
 * what a cancelled question leaves behind and the limit for one kind. A typical test queues the
 * answers, calls glCreateElement and then reads the newest element of form 0 and its Params keys.
 * The answers must be queued first because the dialogs open inside the call. Two suites without
 * the fixture check element type names and icons, and the formula texts a form keeps by field id.
 */
#include "DesignerFixture.h"

#include "base/TextCodec.h"
#include "common/Colors.h"
#include "common/TextHelpers.h"
#include "designer/model/ElementCreation.h"
#include "designer/model/ElementTypes.h"
#include "dialogs/CodeForm.h"
#include "forms/FormBuild.h"
#include "forms/FormPartSwitch.h"
#include "formula/FormDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextBox.h"
#include "records/InputIcoForm.h"
#include "store/Database.h"
#include "store/TypedValues.h"
#include "support/DialogAnswers.h"
#include "support/InputBoxAnswers.h"
#include "support/ListPickerAnswers.h"
#include "support/QStringPrinting.h"
#include "support/ScriptEditorAnswers.h"

namespace korva::testing {
namespace {

namespace driver = ui::testing;

// last() goes by ElementCount, not by the size of Elements, so it needs a count of at least one.
// Its reference should not be kept across another creation, which can move the elements.
class ElementCreation : public DesignerFixture {
protected:
    FormDef& item() { return formAt(0); }
    const ElementDef& last() { return item().Elements[size_t(item().ElementCount - 1)]; }
    QString key(const ElementDef& element, const char* name)
    {
        return ParGet(element.Params, QString::fromLatin1(name));
    }
};

TEST_F(ElementCreation, EveryKindIsMadeWithItsDefaultsOnTheShownSheet)
{
    frSetPart(designer, gDatabase.curRecord, 1, false);
    // Indexed by kind, so the rows must stay in the numeric order of the kinds, one row for each
    // up to ElHtml.
    const struct {
        int32_t width, height;
    } sizes[] = { { 1000, 1000 }, { 2000, 250 }, { 3000, 250 }, { 1500, 250 }, { 1000, 300 }, { 1000, 300 },
        { 3000, 500 }, { 2000, 500 }, { 1500, 400 }, { 1500, 1000 }, { 2000, 250 }, { 1000, 500 },
        { 1000, 1000 }, { 3000, 1000 }, { 3000, 2000 } };
    for (int16_t kind = 0; kind <= ElHtml; ++kind) {
        SCOPED_TRACE(kind);
        const int32_t id = item().NextElementId;
        const int16_t count = item().ElementCount;
        // The offsets are even and so leave the rounding cases intact. Kind 5 gets column 2000 and
        // row 800: 2300.5 becomes 2300 and 1801.5 becomes 1802.
        const int32_t column = kind % 4 * 2000, row = kind / 4 * 800;
        glCreateElement(kind, 300.5 + column, 1001.5 + row, true, -1);
        ASSERT_EQ(item().ElementCount, count + 1);
        EXPECT_EQ(item().NextElementId, id + 1);
        const ElementDef& made = last();
        EXPECT_EQ(made.Id, id);
        EXPECT_EQ(made.Kind, kind);
        EXPECT_EQ(made.Left, 300 + column) << "rounded half to even";
        EXPECT_EQ(made.Top, 1002 + row);
        EXPECT_EQ(made.Width, sizes[kind].width);
        EXPECT_EQ(made.Height, sizes[kind].height);
        EXPECT_EQ(made.SheetId, 2) << "the sheet shown";
        // Without the name question two kinds still get a name built from their id, such as
        // shape12 for id 12; the others stay nameless.
        const QString name = kind == ElShape ? QStringLiteral("shape%1").arg(id)
            : kind == ElStaticImage          ? QStringLiteral("image%1").arg(id)
                                             : QString();
        EXPECT_EQ(made.Name, name) << "no name is asked";
    }
    // The last element made has kind ElHtml and sits at ElementCount - 1, so this one has kind
    // ElHtml - 12, the text field. Created with subtype -1, it falls back to ttype 0.
    EXPECT_EQ(key(item().Elements[size_t(item().ElementCount - 13)], "ttype"), u"0");
    screenshot(QStringLiteral("elements_every_kind"));
}

TEST_F(ElementCreation, TheNameQuestionNamesTheElementAndItsCancelCreatesNothing)
{
    answerInputBox(QStringLiteral("Title"));
    glCreateElement(ElLabel, 100, 100, false, -1);
    EXPECT_EQ(last().Name, u"Title");
    EXPECT_EQ(last().ForeColor, glContrastColor(item().BackColor)) << "a label contrasts with the form";
    // Pins the actual colour, since the line above would also pass if glContrastColor itself gave
    // a wrong value.
    EXPECT_EQ(last().ForeColor, 0);

    // An empty answer is still an answer: the element is created and named after its id, for
    // example Field 20. The std::nullopt further down is the cancel.
    answerInputBox(QString());
    glCreateElement(ElFlag, 100, 100, false, -1);
    EXPECT_EQ(last().Name, QStringLiteral("Field %1").arg(last().Id));

    const int16_t count = item().ElementCount;
    // This is the id the cancelled call uses up. If it is 21, no element gets 21 and the next one
    // created has 22.
    const int32_t cancelledId = item().NextElementId;
    answerInputBox(std::nullopt);
    glCreateElement(ElFlag, 100, 100, false, -1);
    EXPECT_EQ(item().ElementCount, count);
    answerInputBox(QStringLiteral("Next"));
    glCreateElement(ElActionText, 100, 100, false, -1);
    EXPECT_EQ(last().Id, cancelledId + 1) << "the cancelled element's id is not given again";
    EXPECT_EQ(key(last(), "at_type"), u"1");
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(ElementCreation, CancelledQuestionsOfTheKindsCreateNothing)
{
    const struct {
        const char* what;
        int16_t kind, subtype;
        std::function<void()> cancel;
    } cases[] = {
        { "picture of a static image", ElStaticImage, -1,
            [] {
                // The cast also checks that the expected dialog opened. ASSERT_NE returns from the
                // function it stands in, here just the lambda, which therefore has to return void.
                driver::answerNextModal([](QWidget* w) {
                    auto* picker = qobject_cast<InputIcoForm*>(w);
                    ASSERT_NE(picker, nullptr);
                    driver::click(picker->CancelButt);
                });
            } },
        { "script of a button", ElButton, -1, [] { answerScriptEditor(std::nullopt); } },
        { "form of a grid", ElRelationGrid, -1, [] { answerList(QString()); } },
        { "form of a relational field", ElValueButton, 3, [] { answerList(QString()); } },
        { "source of a combo", ElCombo, -1, [] { answerChoice(-1); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int16_t count = item().ElementCount;
        const int32_t nextId = item().NextElementId;
        c.cancel();
        glCreateElement(c.kind, 500, 500, false, c.subtype);
        EXPECT_EQ(item().ElementCount, count);
        // A cancelled creation still uses up an id, so ids can have gaps and must not be taken for
        // positions in Elements.
        EXPECT_EQ(item().NextElementId, nextId + 1);
        EXPECT_TRUE(driver::takeProblems().isEmpty());
    }
}

TEST_F(ElementCreation, AFormulaFieldOpensTheFormulaEditorForItsDefault)
{
    answerInputBox(QStringLiteral("Total"));
    driver::answerNextModal([](QWidget* w) {
        auto* editor = qobject_cast<CodeForm*>(w);
        ASSERT_NE(editor, nullptr) << "the formula editor";
        editor->CodeText->setText(QStringLiteral("2 + 3"));
        driver::click(editor->RealOkButt);
    });
    glCreateElement(ElText, 300, 300, false, 2);
    const ElementDef& total = last();
    EXPECT_EQ(total.Name, u"Total");
    EXPECT_EQ(key(total, "ttype"), u"2");
    EXPECT_EQ(key(total, "mathstatic"), u"1");
    EXPECT_EQ(total.TextAlign, 1) << "right";
    // The formula is kept in two places that have to agree: as the form's default for this field
    // id, and encoded in the element's mathformula key.
    const QString formula = ieGetFormulaText(item(), total.Id);
    EXPECT_EQ(neFormulaText(formula), u"2 + 3");
    EXPECT_EQ(key(total, "mathformula"), txEncodeString(formula));

    answerInputBox(QStringLiteral("Untouched"));
    // Unlike the cancelled questions in the test above, cancelling this editor keeps the new field
    // and just leaves its formula empty in both places.
    driver::answerNextModal([](QWidget* w) {
        auto* editor = qobject_cast<CodeForm*>(w);
        ASSERT_NE(editor, nullptr) << "the formula editor";
        driver::click(editor->CancelButt);
    });
    glCreateElement(ElText, 300, 300, false, 2);
    EXPECT_EQ(last().Name, u"Untouched") << "the field stays";
    EXPECT_EQ(ieGetFormulaText(item(), last().Id), QString());
    EXPECT_EQ(key(last(), "mathformula"), QString());

    answerInputBox(QStringLiteral("Amount"));
    // Subtype 5 aligns right like a formula but has no mathstatic mark. A null QString equals an
    // empty one, so that check accepts a missing key as well as an empty value.
    glCreateElement(ElText, 300, 300, false, 5);
    EXPECT_EQ(key(last(), "ttype"), u"5");
    EXPECT_EQ(last().TextAlign, 1);
    EXPECT_EQ(key(last(), "mathstatic"), QString());
}

TEST_F(ElementCreation, ARelationalFieldAndItsLookupAskTheirForms)
{
    formAt(1).MainFieldId = partName;
    const int32_t folder = addFolder(mainFolderId, QStringLiteral("Parts"));
    // The picked form's default folder becomes rel_root if it exists; an empty id and the unknown
    // 99999 fall back to the main folder. The nullptr row stands for the folder added above, whose
    // id is known at run time only.
    const struct {
        const char* folderId;
        int32_t root;
    } cases[] = { { "", mainFolderId }, { "99999", mainFolderId }, { nullptr, folder } };
    int32_t relationalId = 0;
    for (const auto& c : cases) {
        const QString defaultFolder = c.folderId ? QString::fromLatin1(c.folderId) : QString::number(folder);
        SCOPED_TRACE(defaultFolder.toStdString());
        ParSet(formAt(1).Params, QStringLiteral("root_default_use"), QStringLiteral("1"));
        ParSet(formAt(1).Params, QStringLiteral("root_default_id"), defaultFolder);
        answerList(QStringLiteral("ffff%1").arg(partForm));
        answerInputBox(QStringLiteral("Part"));
        glCreateElement(ElValueButton, 0, 0, false, 3);
        relationalId = last().Id;
        EXPECT_EQ(key(last(), "doing"), u"3");
        EXPECT_EQ(key(last(), "rel_rectype"), QString::number(partForm));
        EXPECT_EQ(key(last(), "rel_recfield"), QString::number(partName));
        EXPECT_EQ(key(last(), "rel_root"), QString::number(c.root));
        EXPECT_EQ(key(last(), "onevent_use1"), u"2");
    }

    // The list answers are used in turn: first the relational field already on the form, then the
    // field to show from the form it points to.
    answerList(QStringLiteral("ffff%1").arg(relationalId));
    answerList(QStringLiteral("ffff%1").arg(partPrice));
    answerInputBox(QStringLiteral("Price"));
    glCreateElement(ElValueButton, 0, 0, false, 4);
    EXPECT_EQ(key(last(), "doing"), u"4");
    EXPECT_EQ(key(last(), "rel2_rel"), QString::number(relationalId));
    EXPECT_EQ(key(last(), "rel2_field"), QString::number(partPrice));

    answerInputBox(QStringLiteral("Drawing"));
    glCreateElement(ElValueButton, 0, 0, false, 7);
    EXPECT_EQ(key(last(), "doing"), u"7");
    EXPECT_EQ(key(last(), "limit_file_type"), txGetText(3910, 0));
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST_F(ElementCreation, AGridShowsTheRecordsOfThePickedForm)
{
    answerList(QStringLiteral("ffff%1").arg(partForm));
    // Accepting the chooser untouched is enough to give the grid its columns: ts_col_n is expected
    // to be filled although the test picks none.
    driver::answerNextModal([](QWidget* w) {
        auto* chooser = qobject_cast<SelectFieldForm*>(w);
        ASSERT_NE(chooser, nullptr) << "the column chooser";
        driver::click(chooser->OkButt);
    });
    answerInputBox(QStringLiteral("Parts"));
    const int16_t count = item().ElementCount;
    glCreateElement(ElRelationGrid, 0, 0, false, -1);
    ASSERT_EQ(item().ElementCount, count + 1);
    EXPECT_EQ(last().Name, u"Parts");
    EXPECT_EQ(key(last(), "rel_rectype"), QString::number(partForm));
    EXPECT_EQ(key(last(), "rel_root"), QString::number(mainFolderId));
    EXPECT_EQ(key(last(), "onevent_use3"), u"2");
    EXPECT_EQ(key(last(), "ts_form_id"), QString::number(partForm)) << "the table view's keys";
    EXPECT_FALSE(key(last(), "ts_col_n").isEmpty());
}

TEST_F(ElementCreation, ALookupNeedsARelationalFieldOnTheForm)
{
    frSet(designer, 1, true);
    ASSERT_EQ(gCurFormIndex, 1);
    takeMessages();
    glCreateElement(ElValueButton, 0, 0, false, 4);
    EXPECT_EQ(formAt(1).ElementCount, 2);
    EXPECT_EQ(takeMessages(), QStringList({ txGetText(508, 2), txGetText(191, 1) }));
}

TEST_F(ElementCreation, TheLimitCountsOneKindOnly)
{
    ElementDef label = field(0, "", ElLabel);
    FormDef& form = item();
    // Cuts Elements down to the counted ones. ElementCount is later taken from the container's
    // size, so spare entries would otherwise be counted as elements.
    form.Elements.resize(size_t(form.ElementCount));
    // Adds 9,998 labels to the one the form has, so the first check asks about the 10,000th.
    // appendElement then adds that one, and a further label is refused.
    for (int32_t i = 0; i < 10000 - 2; ++i) { // the form has a label
        label.Id = 1000 + i;
        form.Elements.push_back(label);
    }
    form.ElementCount = int16_t(form.Elements.size());
    EXPECT_TRUE(glCanAddElement(0, ElLabel, true)) << "the 10000th label";
    appendElement(0, label);
    takeMessages();
    EXPECT_FALSE(glCanAddElement(0, ElLabel, false));
    EXPECT_EQ(takeMessages(), QStringList({ glFillPlaceholder(txGetText(530, 0), 10000) }));
    EXPECT_TRUE(glCanAddElement(0, ElText, true));
    const int16_t count = form.ElementCount;
    // The limit also holds with the questions turned off. The text element is still accepted
    // although the form as a whole already has more than 10,000 elements.
    glCreateElement(ElLabel, 0, 0, true, -1);
    EXPECT_EQ(item().ElementCount, count);
    glCreateElement(ElText, 0, 0, true, -1);
    EXPECT_EQ(item().ElementCount, count + 1);
}

TEST_F(ElementCreation, AComboTakesItsListFromAnotherComboNotItself)
{
    const int32_t ownId = itemElementId(ElCombo);
    ElementDef other = field(50, "Other combo", ElCombo);
    appendElement(0, other);
    answerChoice(1);
    answerList(QStringLiteral("ffff%1").arg(ownId));
    answerList(QStringLiteral("ffff50"));
    takeMessages();
    const int16_t comboIndex = indexOfElement(0, ownId);
    EXPECT_TRUE(glAskComboSource(comboIndex));
    EXPECT_EQ(takeMessages(), QStringList({ txGetText(2652, 2) })) << "itself is refused and asked again";
    EXPECT_EQ(key(item().Elements[size_t(comboIndex)], "base_on"), u"50");
    EXPECT_EQ(key(item().Elements[size_t(comboIndex)], "combo_type"), u"1");

    answerChoice(0);
    EXPECT_TRUE(glAskComboSource(comboIndex));
    EXPECT_EQ(key(item().Elements[size_t(comboIndex)], "combo_type"), u"0");

    answerChoice(1);
    answerList(QString());
    EXPECT_FALSE(glAskComboSource(comboIndex));
    // The source is stored only once the follow-up list is answered, so combo_type still holds the
    // 0 of the last completed call, not 1 or 2.
    answerChoice(2);
    answerList(QString());
    EXPECT_FALSE(glAskComboSource(comboIndex)) << "no record set chosen";
    EXPECT_EQ(key(item().Elements[size_t(comboIndex)], "base_recss"), QString());
    EXPECT_EQ(key(item().Elements[size_t(comboIndex)], "combo_type"), u"0") << "unchanged";
    EXPECT_TRUE(driver::takeProblems().isEmpty());
}

TEST(ElementTypes, TypeNameAndIconFollowKindAndSubtype)
{
    // An empty key leaves Params empty. Subtypes are read by their leading number: x counts as 0
    // and 6z as 6. Subtypes out of range, such as -1 or 8, and the unknown kind 15 give b0 as both
    // icon and name.
    const struct {
        int16_t kind;
        const char* key;
        const char* value;
        const char* icon;
        const char* name;
    } cases[] = {
        { ElText, "ttype", "0", "2text", "1Text" },
        { ElText, "ttype", "x", "2text", "1Text" },
        { ElText, "ttype", "2", "2formula", "1Formula" },
        { ElText, "ttype", "5", "2number", "1Number" },
        { ElText, "ttype", "6", "b0", "b0" },
        { ElText, "ttype", "-1", "b0", "b0" },
        { ElValueButton, "doing", "0", "2mail", "1Mail" },
        { ElValueButton, "doing", "2", "2url", "1Url" },
        { ElValueButton, "doing", "3", "rel1", "4Relational" },
        { ElValueButton, "doing", "4", "rel0", "0Relational Lookup" },
        { ElValueButton, "doing", "6z", "rootid", "1folder" },
        { ElValueButton, "doing", "7", "file", "2File" },
        { ElValueButton, "doing", "8", "b0", "b0" },
        { ElImage, "", "", "2i", "2Image" },
        { ElRelationGrid, "", "", "rel2", "3Multi-Relational" },
        { ElShape, "", "", "addgr", "0Image" },
        { ElStaticImage, "", "", "stim", "0Static Image" },
        { ElHtml, "", "", "html", "0HTML" },
        { 15, "", "", "b0", "b0" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.kind).arg(QString::fromLatin1(c.value)).toStdString());
        ElementDef element;
        element.Kind = c.kind;
        if (*c.key)
            ParSet(element.Params, QString::fromLatin1(c.key), QString::fromLatin1(c.value));
        EXPECT_EQ(glElementIconKey(element), QString::fromLatin1(c.icon));
        EXPECT_EQ(glElementTypeName(element), QString::fromLatin1(c.name));
    }
}

// Setting a second default for a field overwrites the first in place. Setting 7, 9 and 7 again
// leaves a count of 2, with slot 0 of both parallel arrays holding field 7 and its new text c.
TEST(FormDefaults, AFieldHasOneDefaultThatKeepsItsPlace)
{
    FormDef form;
    EXPECT_EQ(ieGetFormulaText(form, 7), QString());
    ieSetFormulaText(form, 7, QStringLiteral("a"));
    ieSetFormulaText(form, 9, QStringLiteral("b"));
    ieSetFormulaText(form, 7, QStringLiteral("c"));
    EXPECT_EQ(form.DefaultCount, 2);
    EXPECT_EQ(form.DefaultFieldIds[0], 7);
    EXPECT_EQ(form.DefaultTexts[0], u"c");
    EXPECT_EQ(ieGetFormulaText(form, 9), u"b");
    EXPECT_EQ(ieGetFormulaText(form, 8), QString());
}

} // namespace
} // namespace korva::testing
