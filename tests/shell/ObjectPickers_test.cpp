// The object pickers: saved queries, record types, records out of a set of ids, items of "*"
// and ";" separated lists, timers, text outputs and their parts, report styles and report
// elements. What each offers and preselects, what it answers, cancelling and empty lists.
#include "base/CurrentUser.h"
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "dialogs/EditorLaunch.h"
#include "dialogs/FormPick.h"
#include "dialogs/ObjectPickers.h"
#include "dialogs/QueryPicker.h"
#include "dialogs/RecordIdPicker.h"
#include "formula/FormulaCompiler.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/testing/Driver.h"
#include "records/SelectFieldForm.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormLookups.h"
#include "store/FormulaValues.h"
#include "store/ReportModel.h"
#include "store/Timers.h"
#include "support/PickerFixture.h"
#include "support/QStringPrinting.h"
#include "tableview/IconList.h"
#include "textout/TextOutState.h"
#include "textout/TextOutputPresets.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace korva {
namespace {

namespace driver = ui::testing;
using testing::params;

// What the picker showed.
struct Seen {
    QString caption;
    QString label;
    QString selected; // the key of the row the list opened on
    QStringList captions;
    // Runs parallel to captions, one entry for each row. The tests' keys are "ffff" followed by
    // the id, position or reference of the object.
    QStringList keys;
};

// Answers the next list picker: chooses the row of the key, or cancels for an empty key.
void answerList(Seen& seen, const QString& chooseKey, const QString& shotPath = {})
{
    // The handler runs later, while the picker is open. It keeps a reference to seen, which has to
    // live until the picker returns, and copies of the other arguments.
    driver::answerNextModal([&seen, chooseKey, shotPath](QWidget* window) {
        auto* picker = qobject_cast<SelectFieldForm*>(window);
        ASSERT_NE(picker, nullptr) << "the selection window";
        // Read before a row is chosen, so selected holds the row the picker itself opened on. The
        // assignment replaces the whole record, which lets a test use one Seen for several
        // pickers.
        seen = Seen{picker->Caption(), picker->Label1->Caption(), iconListCurrentKey(*picker->lv2), {}, {}};
        // Rows count from 1, so 0 is free to mean that no row has the key.
        int chosenRow = 0;
        for (int row = 1; picker->lv2->rowExists(row); ++row) {
            seen.captions << picker->lv2->cellText(row, iconListTextColumn);
            seen.keys << picker->lv2->rowKey(row);
            if (picker->lv2->rowKey(row) == chooseKey)
                chosenRow = row;
        }
        if (!shotPath.isEmpty())
            driver::screenshot(picker, shotPath);
        if (chooseKey.isEmpty()) {
            driver::click(picker->CancelButt);
            return;
        }
        // A key that is not in the list fails here by name, before any row is chosen.
        ASSERT_GT(chosenRow, 0) << chooseKey.toStdString();
        picker->lv2->setCurrentRow(chosenRow);
        driver::click(picker->OkButt);
    });
}

// The Cancel button's tag tells how the last pick ended, and it is still readable after the window
// has closed: "1" after a cancel, "0" after a choice in the query editor, and empty when a single
// record type was answered without a list.
QString cancelTag() { return gSelectFieldForm().CancelButt->Tag(); }

class ObjectPickers : public testing::PickerFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first because it creates the database that the next line changes.
        // Messages are taken last, so that the tests count only their own.
        testing::PickerFixture::SetUp();
        gDatabase.head.SavedQueryCount = 0; // the new database's own query is not wanted here
        takeMessages();
    }
    void TearDown() override
    {
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        // A test's query editor handler refers to that test's local variables, so it must not stay
        // in place for the next test.
        resetEditorLaunch();
        gTextOutState.textOutputKinds.clear();
        testing::PickerFixture::TearDown();
    }
    // Fills the next slot of the table and raises the count with it. The table itself does not
    // grow here, so it must already have room for the slot.
    void addQuery(int32_t id, const char* name, int32_t formId, const QString& par = {})
    {
        SavedQuery& query = gDatabase.head.SavedQueries[size_t(gDatabase.head.SavedQueryCount++)];
        // Clears the slot first, because lowering the count leaves the old entries in the table.
        query = SavedQuery();
        query.Id = id;
        query.Name = QString::fromUtf8(name);
        query.FormId = formId;
        query.Params = par;
    }
};

TEST_F(ObjectPickers, QueriesOfTheFilterFormAndTheShownOnesOnly)
{
    addQuery(31, "Cheap items", itemForm);
    addQuery(32, "Suppliers", supplierForm);
    // The "nomenu" parameter makes this a query that is listed only on request.
    addQuery(33, "Old items", itemForm, params({{"nomenu", "1"}}));
    Seen seen;
    answerList(seen, QStringLiteral("ffff33"), QStringLiteral(KORVA_SCREENSHOT_DIR "/query-picker.png"));
    // The filter form leaves out "Suppliers". With false as the last argument the "nomenu" query
    // is offered too, and can be chosen.
    EXPECT_EQ(suPickQuery(31, QString(), QStringLiteral("Query of the folder"), itemForm, false), 33);
    EXPECT_EQ(seen.captions, (QStringList{QStringLiteral("Cheap items"), QStringLiteral("Old items")}));
    EXPECT_EQ(seen.selected, QStringLiteral("ffff31"));
    EXPECT_EQ(seen.caption, txGetText(1230, 0));
    EXPECT_EQ(seen.label, QStringLiteral("Query of the folder"));

    answerList(seen, QString());
    // A filter form of -1 takes the queries of every form, while true leaves out the "nomenu" one.
    // So the supplier query now appears and "Old items" does not.
    EXPECT_EQ(suPickQuery(32, QStringLiteral("Pick"), QString(), -1, true), 32) << "cancelled: the current id";
    EXPECT_EQ(seen.captions, (QStringList{QStringLiteral("Cheap items"), QStringLiteral("Suppliers")}));
    EXPECT_EQ(cancelTag(), QStringLiteral("1"));

    // No query of the filter form: the message names the form and the current id comes back.
    gDatabase.head.SavedQueryCount = 0;
    EXPECT_EQ(suPickQuery(5, QString(), QString(), supplierForm, false), 5);
    const QStringList messages = takeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Supplier"))) << messages[0];
}

TEST_F(ObjectPickers, TheLabelEditChoosesInTheQueryEditorUnlessItIsOpen)
{
    // Every right is granted, so that rights do not decide whether the editor may open.
    gProgram.rightEnabled.fill(1);
    gUserRights.fill(1);
    addQuery(31, "Cheap items", itemForm);
    QueryEditorRequest request;
    // Stands in for the editor window: it keeps the request for the checks below and answers with
    // query 77, which is not in the list, so the result can only come from here.
    setQueryEditorWindow([&](QueryEditorRequest& r) {
        request = r;
        r.defaultQueryId = 77;
        return true;
    });
    EXPECT_EQ(suPickQuery(31, QString(), QStringLiteral("edit"), itemForm, false), 77);
    EXPECT_TRUE(request.chooseMode);
    EXPECT_EQ(request.filterFormId, itemForm);
    EXPECT_EQ(request.caption, txGetText(1230, 0));
    // A choice made in the editor also has to set the tag, since callers cannot tell a cancel from
    // the returned id alone.
    EXPECT_EQ(cancelTag(), QStringLiteral("0"));

    QWidget queryEditor;
    // The open editor is recognised by a visible window of this name, so a plain widget is enough
    // to play its part.
    queryEditor.setObjectName(QStringLiteral("ReportForm"));
    queryEditor.show();
    Seen seen;
    answerList(seen, QStringLiteral("ffff31"));
    // The same call as before now opens the list, and "edit" is shown as an ordinary label.
    EXPECT_EQ(suPickQuery(31, QString(), QStringLiteral("edit"), itemForm, false), 31);
    EXPECT_EQ(seen.label, QStringLiteral("edit")) << "the editor is open: the list";
}

TEST_F(ObjectPickers, RecordTypesLeaveOutHiddenOnesAndASingleOneIsAnsweredAtOnce)
{
    Seen seen;
    answerList(seen, QStringLiteral("ffff") + QString::number(supplierForm));
    EXPECT_EQ(suPickForm(itemForm, QString(), QString()), supplierForm);
    EXPECT_EQ(seen.captions, (QStringList{formAt(0).Name, QStringLiteral("Supplier")}));
    EXPECT_EQ(seen.selected, QStringLiteral("ffff") + QString::number(itemForm));
    EXPECT_EQ(seen.caption, txGetText(1090, 1));

    answerList(seen, QString());
    EXPECT_EQ(suPickForm(itemForm, QString(), QString()), itemForm) << "cancelled";
    EXPECT_EQ(cancelTag(), QStringLiteral("1"));

    // No answer is queued for the next call, so a list that opened would be reported as a problem.
    // The tag has to be empty afterwards, although the cancel above left it at "1".
    formAt(0).Hidden = 1; // one shown record type: no list
    EXPECT_EQ(suPickForm(itemForm, QString(), QString()), supplierForm);
    EXPECT_EQ(cancelTag(), QString());
}

TEST_F(ObjectPickers, RecordsOutOfASetOfIds)
{
    // The second id belongs to no record, and the fourth is reached only when the count passed is
    // 4.
    const std::vector<int32_t> ids{items[0], 999999, items[2], supplierRecord};
    Seen seen;
    answerList(seen, QStringLiteral("ffff") + QString::number(items[2]));
    // The count limits the ids looked at, not the rows shown: of the first three ids one has no
    // record, so two rows remain and the supplier does not move up.
    EXPECT_EQ(suPickRecordFromIds(3, ids, QString(), true), QString::number(items[2]));
    EXPECT_EQ(seen.captions, (QStringList{QStringLiteral("Hammer"), QStringLiteral("Drill")}))
        << "a missing record is left out, and only the first three ids are offered";
    EXPECT_EQ(seen.caption, txGetText(1809, 0));

    answerList(seen, QString());
    // A cancel answers "0" in this mode and an empty text in the several mode below, so callers
    // have to test for the one that fits.
    EXPECT_EQ(suPickRecordFromIds(4, ids, QStringLiteral("Remove link"), true), QStringLiteral("0"));
    EXPECT_EQ(seen.caption, QStringLiteral("Remove link"));

    answerList(seen, QStringLiteral("ffff") + QString::number(supplierRecord));
    EXPECT_EQ(suPickRecordFromIds(4, ids, QString(), false), QString::number(supplierRecord)) << "several mode";
    answerList(seen, QString());
    EXPECT_EQ(suPickRecordFromIds(4, ids, QString(), false), QString());
}

TEST_F(ObjectPickers, StarListShowsTheCaptionsAndAnswersTheWholeItem)
{
    // Items are parted by "*". In each, the text before the colon becomes the key and the text
    // after it the caption, so "XYZ: second" is listed as "second" under "ffffXYZ".
    const QString items = QStringLiteral("ABC: first*XYZ: second");
    Seen seen;
    answerList(seen, QStringLiteral("ffffXYZ"));
    EXPECT_EQ(suPickFromStarList(items, QStringLiteral("ABC: first"), QString(), QStringLiteral("Mode")),
        QStringLiteral("XYZ: second"));
    EXPECT_EQ(seen.captions, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_EQ(seen.selected, QStringLiteral("ffffABC"));
    EXPECT_EQ(seen.caption, txGetText(1355, 3));
    EXPECT_EQ(seen.label, QStringLiteral("Mode"));

    answerList(seen, QString());
    // The current text comes back unchanged after a cancel, even though the list does not contain
    // it.
    EXPECT_EQ(suPickFromStarList(items, QStringLiteral("QQQ: gone"), QString(), QString()), QStringLiteral("QQQ: gone"))
        << "cancelled on an item no part has";
}

TEST_F(ObjectPickers, SemicolonListPreselectsTheLastEqualItemWhateverItsCase)
{
    // Keys are positions counted from 0. "Green" equals the items at 1 and 3 when case is ignored,
    // and the later one, 3, is preselected.
    const QString items = QStringLiteral("Red;green;Blue;GREEN");
    Seen seen;
    answerList(seen, QStringLiteral("ffff2"));
    // The last argument decides the form of the answer: false gives the item's text, true its
    // position as text.
    EXPECT_EQ(suPickFromSemicolonList(items, QStringLiteral("Green"), QString(), QString(), false), QStringLiteral("Blue"));
    EXPECT_EQ(seen.selected, QStringLiteral("ffff3"));
    EXPECT_EQ(seen.captions.size(), 4);
    EXPECT_EQ(seen.caption, txGetText(499, 0));

    answerList(seen, QStringLiteral("ffff1"));
    EXPECT_EQ(suPickFromSemicolonList(items, QStringLiteral("none"), QStringLiteral("Colour"), QString(), true),
        QStringLiteral("1"));
    EXPECT_EQ(seen.selected, QStringLiteral("ffff0")) << "no equal item: the first";

    answerList(seen, QString());
    // A cancel answers the preselected item in the list's own spelling, so "blue" comes back as
    // "Blue".
    EXPECT_EQ(suPickFromSemicolonList(items, QStringLiteral("blue"), QString(), QString(), false), QStringLiteral("Blue"));

    // An empty list: the list picker's message, then "0" or "".
    EXPECT_EQ(suPickFromSemicolonList(QString(), QStringLiteral("x"), QString(), QString(), true), QStringLiteral("0"));
    EXPECT_EQ(suPickFromSemicolonList(QString(), QStringLiteral("x"), QString(), QString(), false), QString());
    // One message for each of the two calls on an empty list.
    EXPECT_EQ(takeMessages().size(), 2);
}

TEST_F(ObjectPickers, TimersAnswerTheirIdAsText)
{
    gDatabase.timers
        = { { 4, QStringLiteral("Backup"), 1, {}, {}, {} }, { 9, QStringLiteral("Report"), 1, {}, {}, {} } };
    // The picker goes by this count and not by the size of the vector; that is why setting it to 0
    // below is enough to have no timers.
    gDatabase.timerCount = 2;
    Seen seen;
    answerList(seen, QStringLiteral("ffff9"));
    EXPECT_EQ(suPickTimer(QStringLiteral("4"), QString()), QStringLiteral("9"));
    EXPECT_EQ(seen.selected, QStringLiteral("ffff4"));
    EXPECT_EQ(seen.caption, txGetText(2171, 0));
    answerList(seen, QString());
    EXPECT_EQ(suPickTimer(QStringLiteral("4"), QString()), QStringLiteral("4"));

    gDatabase.timerCount = 0;
    // With nothing to list, the current id comes back as after a cancel, but with a message.
    EXPECT_EQ(suPickTimer(QStringLiteral("4"), QString()), QStringLiteral("4")) << "no timers";
    EXPECT_EQ(takeMessages().size(), 1);
}

TEST_F(ObjectPickers, TextOutputsOfEveryFormByReference)
{
    EXPECT_EQ(suPickTextOutput(QString(), QString(), QString(), true), QString()) << "none, and none offered";
    EXPECT_EQ(takeMessages(), QStringList{txGetText(1845, 0)});

    // Keeps the form's own count in step with its vector, as the outputs are counted there.
    const auto addOutput = [](FormDef& form, int32_t id, const char* name) {
        TextOutput output;
        output.Id = id;
        output.Name = QString::fromUtf8(name);
        form.TextOutputs.push_back(output);
        form.TextOutputCount = int16_t(form.TextOutputs.size());
    };
    addOutput(formAt(0), 2, "Price list");
    addOutput(formAt(1), 5, "Addresses");
    addOutput(formAt(0), 3, "Labels");
    // An output is named by its form and its own id, joined with "*", so equal output ids in
    // different forms stay apart.
    const QString labels = QString::number(itemForm) + QStringLiteral("*3");
    const QString addresses = QString::number(supplierForm) + QStringLiteral("*5");
    Seen seen;
    answerList(seen, QStringLiteral("ffff") + addresses);
    EXPECT_EQ(suPickTextOutput(labels, QString(), QString(), false), addresses);
    // The order is form by form and, within a form, as added: "Labels" was added last but comes
    // before the supplier form's "Addresses".
    EXPECT_EQ(seen.captions, (QStringList{QStringLiteral("Price list"), QStringLiteral("Labels"), QStringLiteral("Addresses")}));
    EXPECT_EQ(seen.selected, QStringLiteral("ffff") + labels);
    EXPECT_EQ(seen.caption, txGetText(1758, 0));
    answerList(seen, QString());
    EXPECT_EQ(suPickTextOutput(labels, QString(), QString(), false), labels);
}

TEST_F(ObjectPickers, TemplatePartsOfAKind)
{
    // One kind, at index 0, with three parts. Parts are numbered from 0, so the key "ffff2" stands
    // for "Foot".
    gTextOutState.textOutputKinds = { { QStringLiteral("One file"),
        { QStringLiteral("Head"), QStringLiteral("Record"), QStringLiteral("Foot") }, 1 } };
    Seen seen;
    answerList(seen, QStringLiteral("ffff2"));
    EXPECT_EQ(suPickTextOutputPart(0, 1, QString()), 2);
    EXPECT_EQ(seen.captions, (QStringList{QStringLiteral("Head"), QStringLiteral("Record"), QStringLiteral("Foot")}));
    EXPECT_EQ(seen.selected, QStringLiteral("ffff1"));
    EXPECT_EQ(seen.caption, txGetText(1772, 0));

    // Only kind 0 exists. For kind 6 the current part comes back, with one message and no list.
    EXPECT_EQ(suPickTextOutputPart(6, 1, QString()), 1) << "an unknown kind lists nothing";
    EXPECT_EQ(takeMessages().size(), 1);
}

TEST_F(ObjectPickers, ReportStylesInTableOrder)
{
    // There is one entry more than the count says; the third must not be listed.
    gDatabase.reportStyles.resize(3);
    // The two styles carry different "formid" values and both are offered, so the form of a style
    // does not limit the list.
    gDatabase.reportStyles[0] = { 41, QStringLiteral("Price list"), {}, params({ { "formid", "12345" } }) };
    gDatabase.reportStyles[1] = { 42, QStringLiteral("Supplier sheet"), {},
        params({ { "formid", QString::number(supplierForm).toUtf8().constData() } }) };
    gDatabase.reportStyleCount = 2;
    Seen seen;
    answerList(seen, QStringLiteral("ffff42"));
    EXPECT_EQ(suPickReportStyle(41, QString(), QStringLiteral("Print with")), 42);
    EXPECT_EQ(seen.captions, (QStringList{QStringLiteral("Price list"), QStringLiteral("Supplier sheet")}));
    EXPECT_EQ(seen.selected, QStringLiteral("ffff41"));
    EXPECT_EQ(seen.caption, txGetText(347, 2));
    EXPECT_EQ(seen.label, QStringLiteral("Print with"));
    answerList(seen, QString());
    EXPECT_EQ(suPickReportStyle(41, QString(), QString()), 41);
}

TEST_F(ObjectPickers, AreaElementsCaptionedByKindAndTheDataOnesOnly)
{
    ReportArea area;
    area.FormId = itemForm;
    // Adds an element and keeps ElementCount equal to the vector's size. The tests below lower the
    // count by hand.
    const auto add = [&](int32_t id, int16_t kind, const QString& props, const QString& extra = {}) {
        area.Elements.push_back({id, 0, 0, 100, 100, kind, props, extra});
        area.ElementCount = int16_t(area.Elements.size());
    };
    CompiledFormula compiled;
    // The element stores its formula together with the compiled form, so the text has to be
    // compiled before the value can be made. The caption then shows the source text "2*3".
    mathCheckFormula(QStringLiteral("2*3"), compiled);
    add(1, 0, params({{"text", "Price list"}}));
    add(2, 1, params({{"field", QString::number(titleField).toUtf8().constData()}}));
    add(3, 2, QString(), neMakeFormulaValue(QStringLiteral("2*3"), compiled));
    // Without a "specname" the caption is the stored text for the number, less its first
    // character. The next element has a "specname", which is shown in place of that text.
    add(4, 3, params({{"spec", "2"}}));
    add(5, 3, params({{"spec", "0"}, {"specname", "Heading"}}));
    add(6, 4, QString());
    // No caption is known for kind 6, yet the element is still listed, with an empty one.
    add(7, 6, QString());
    const QString fieldName = frGetElement(titleField, formAt(0)).Name;

    Seen seen;
    answerList(seen, QStringLiteral("ffff4"));
    EXPECT_EQ(suPickAreaElement(2, area, QString(), false), 4);
    EXPECT_EQ(seen.captions,
        (QStringList{QStringLiteral("TEXT: Price list"), QStringLiteral("DATA: ") + fieldName, QStringLiteral("MATH: 2*3"),
            QStringLiteral("SPEC: ") + txGetText(1505, 2).mid(1), QStringLiteral("SPEC: Heading"),
            QStringLiteral("IMAG: Image"), QString()}));
    EXPECT_EQ(seen.selected, QStringLiteral("ffff2"));
    EXPECT_EQ(seen.caption, txGetText(1625, 0));

    answerList(seen, QString());
    EXPECT_EQ(suPickAreaElement(2, area, QStringLiteral("Refer to"), true), 2);
    // Only kinds 1, 2 and 3 count as data, which leaves elements 2 to 5. The text, the image and
    // the element of kind 6 drop out.
    EXPECT_EQ(seen.keys, (QStringList{QStringLiteral("ffff2"), QStringLiteral("ffff3"), QStringLiteral("ffff4"),
                             QStringLiteral("ffff5")}));
    EXPECT_EQ(seen.caption, QStringLiteral("Refer to"));

    // Nothing to list: the kind's message and a cancel.
    area.Elements.resize(1);
    // The one element left is a text, so the area is not empty but has nothing to offer when only
    // data is wanted.
    area.ElementCount = 1;
    const struct {
        bool dataOnly;
        int16_t message;
    } empties[] = {{true, 3}, {false, 2}};
    // The order of the cases matters: the first needs the text element still counted, and the
    // second then sets the count to 0 so that the full list is empty as well.
    for (const auto& c : empties) {
        if (!c.dataOnly)
            area.ElementCount = 0;
        // Cleared before each call, so the "1" checked below comes from this call and not from the
        // cancel before it.
        gSelectFieldForm().CancelButt->setTag(QString());
        EXPECT_EQ(suPickAreaElement(9, area, QString(), c.dataOnly), 9);
        EXPECT_EQ(takeMessages(), QStringList{txGetText(1653, c.message)});
        EXPECT_EQ(cancelTag(), QStringLiteral("1"));
    }
}

} // namespace
} // namespace korva
