// The import of a record type from another database of ours: the map of equal record types,
// adding one under its own or a fresh id with its table styles, merging one into the record type
// with its id, the questions on the way, the user groups its fields name, and a failed write.
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "common/IntMap.h"
#include "common/ParamString.h"
#include "dialogs/InputForm.h"
#include "dialogs/PickList.h"
#include "exchange/FormImport.h"
#include "exchange/ImportIdMaps.h"
#include "platform/engine/Engine.h"
#include "platform/ui/testing/Driver.h"
#include "records/SelectFieldForm.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DbHead.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/FormStream.h"
#include "store/HeadStream.h"
#include "store/NewObjects.h"
#include "store/TableStyleDefaults.h"
#include "store/UsersGroups.h"
#include "support/DatabaseFixture.h"
#include "support/DialogAnswers.h"
#include "support/FileSizeLimit.h"
#include "support/FormBuilders.h"
#include "support/InputBoxAnswers.h"
#include "support/ListPickerAnswers.h"
#include "support/QStringPrinting.h"

#include <QFile>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

// The environment variable wins over the folder compiled in as a macro. That default applies only
// while the variable is unset, since a variable set to nothing still counts as set.
QString shotPath(const char* name)
{
    const QString folder = qEnvironmentVariable("KORVA_SCREENSHOT_DIR", QStringLiteral(KORVA_SCREENSHOT_DIR));
    return folder + QLatin1Char('/') + QLatin1String(name);
}

// Still an ElText element, marked as a date only by its "ttype" parameter. That is why the import
// can merge it with a plain text field, while an ElImage element clashes.
ElementDef dateField(int32_t id, const char* name)
{
    return field(id, name, ElText, "ttype", "3");
}

// Builds the two databases of an import and inspects the result. gDatabase and gDbHead are globals
// holding one open database at a time, so a test calls makeSource first, which closes its file
// again, and then makeTarget, which leaves its own open. After that the globals describe the
// target, and the checks read them directly.
class FormImportTest : public DatabaseFixture {
protected:
    FormImportTest()
        : DatabaseFixture(Start::Program)
    {
    }

    // The database's record types become these, each on the settings of a new record type.
    static void putForms(const std::vector<FormDef>& forms)
    {
        int32_t largest = 0;
        for (size_t i = 0; i < forms.size(); ++i) {
            // Only the id, name and elements are taken over below; everything else in a FormDef
            // passed in is dropped. Text outputs and other settings therefore have to be set by
            // the callback that runs after putForms.
            neInitNewForm(int32_t(i));
            FormDef& made = formAt(int32_t(i));
            made.Id = forms[i].Id;
            made.Name = forms[i].Name;
            made.Elements = forms[i].Elements;
            made.ElementCount = forms[i].ElementCount;
            // Keeps the next element id above every id in use: fields 1, 2 and 4 need at least 5.
            for (const ElementDef& element : made.Elements)
                made.NextElementId = std::max(made.NextElementId, element.Id + 1);
            largest = std::max(largest, made.Id);
        }
        gDatabase.head.FormCount = int32_t(forms.size());
        // One above the largest id, not the count: contacts alone, with id 7, gives 8, the id a
        // form gets when it is added beside it. An empty list gives 1.
        gDbHead.NextFormId = largest + 1;
    }

    // Forms and head go into one batch, and the commit is reached only when both were written. A
    // failing ASSERT leaves this function only, so the caller runs on with the failure recorded.
    static void save()
    {
        engine::Batch batch;
        ASSERT_TRUE(neSaveAllFR() && neSaveHead(gDbHead) && batch.commit());
    }

    // A closed database with these record types; more runs before it is saved.
    QString makeSource(const std::vector<FormDef>& forms, const std::function<void()>& more = {})
    {
        const QString made = createDatabase(QStringLiteral("source.korva"));
        putForms(forms);
        // Runs once the forms exist, so it can reach them through formAt, and before the save, so
        // its changes get into the file.
        if (more)
            more();
        save();
        // The import takes the source by its path, so the file is closed before the target is
        // created. EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(neCloseDb());
        return made;
    }

    // The open database the import writes into; its messages are shown and answered unless
    // quiet.
    void makeTarget(
        const std::vector<FormDef>& forms, const std::function<void()>& more = {}, bool quiet = false)
    {
        // Kept in the member so that a test can reopen or delete the file later.
        target = createDatabase(QStringLiteral("target.korva"));
        putForms(forms);
        if (more)
            more();
        // Set before the save, so the parameter is still there after the target is reopened.
        if (!quiet)
            ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
        save();
    }

    // Index of the style of the form with that name; -1 when none.
    static int32_t styleIndex(int32_t formId, const QString& name)
    {
        // The form id has to match as well as the name, because a style belongs to one form. The
        // search ends at TableStyleCount, which is kept apart from the list itself.
        for (int32_t i = 0; i < gDbHead.TableStyleCount; ++i) {
            const QString& style = gDbHead.TableStyles[size_t(i)];
            if (ParGetNum(style, QStringLiteral("ts_form_id")) == formId
                && ParGet(style, QStringLiteral("ts_name")) == name)
                return i;
        }
        return -1;
    }

    // Relies on tsAddStyle putting the new style last in the list. The line and criteria values
    // are there to be recognised later in a copy of the style.
    static void addStyle(int32_t formId, const char* name, const char* lines)
    {
        ASSERT_TRUE(tsAddStyle(formId, QString::fromUtf8(name)));
        QString& style = gDbHead.TableStyles[size_t(gDbHead.TableStyleCount - 1)];
        ParSet(style, QStringLiteral("ts_lines"), QString::fromUtf8(lines));
        ParSet(style, QStringLiteral("cr_count"), QStringLiteral("1"));
    }

    static void giveTextOutputs(FormDef& form, std::initializer_list<const char*> names)
    {
        form.TextOutputs.clear();
        for (const char* name : names) {
            TextOutput output;
            output.Name = QString::fromUtf8(name);
            // The counter is raised before use, so it holds the last id given out, unlike
            // NextFormId, which holds the next one to give. Clearing the list does not turn it
            // back, so old ids are not used again.
            output.Id = ++form.NextTextOutputId;
            form.TextOutputs.push_back(output);
        }
        // The count is a field of its own and must follow the list.
        form.TextOutputCount = int16_t(form.TextOutputs.size());
    }

    // Gives entries such as "7 Contacts" in list order, so one comparison checks ids, names, order
    // and number of forms together.
    static QStringList formNames()
    {
        QStringList names;
        for (int32_t i = 0; i < gDatabase.head.FormCount; ++i)
            names << QString::number(formAt(i).Id) + u' ' + formAt(i).Name;
        return names;
    }

    void TearDown() override
    {
        // Whatever the dialog driver recorded as a problem fails the test, even when all checks in
        // its body passed.
        EXPECT_EQ(driver::takeProblems(), QStringList());
        DatabaseFixture::TearDown();
    }

    QString target;
};

// The usual form in the target. It shares id 7 with the "People" forms of the sources, which is
// what raises the question whether to add or merge. Those forms have no field 3, so a merge drops
// "Fax".
const FormDef contacts
    = form(7, "Contacts", { field(1, "Name", ElText), field(2, "Phone", ElText), field(3, "Fax", ElText) });

// The map leads from a form id in the source to one here, or to -1. Form 10 finds 1 although the
// form names differ, and 11 equals both 2 and 3, so the later one wins. Form 12 has the elements
// of 1 in reverse order and finds none; 13 and "Card" differ in element id and type.
TEST_F(FormImportTest, TheMapPairsFormsOfTheSameElementsOnlyAndTheLastOfEqualOnes)
{
    const QString source = makeSource({
        form(10, "Book", { field(1, "Title", ElText), field(2, "Cover", ElImage) }),
        form(11, "Memo", { field(1, "Text", ElText) }),
        form(12, "Book in another order", { field(2, "Cover", ElImage), field(1, "Title", ElText) }),
        form(13, "Picture card", { field(11, "", ElText) }),
    });
    makeTarget({
        form(1, "Books", { field(1, "Title", ElText), field(2, "Cover", ElImage) }),
        form(2, "Note", { field(1, "Text", ElText) }),
        form(3, "Note again", { field(1, "Text", ElText) }),
        form(4, "Card", { field(1, "", ElStaticImage) }),
    });

    ASSERT_TRUE(ieFormIdMapBuild(source));
    const struct {
        int32_t sourceId, hereId;
    } pairs[] = { { 10, 1 }, { 11, 3 }, { 12, -1 }, { 13, -1 } };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.sourceId);
        EXPECT_EQ(txIntMapGet(gImportFormIdMap, pair.sourceId, false), pair.hereId);
    }
    EXPECT_EQ(formNames().size(), 4) << "the open database is back";

    QString refusal;
    // The answer is prepared first, because the message box opens inside the call that follows.
    answerMessage(&refusal);
    EXPECT_FALSE(ieFormIdMapBuild(tempPath(QStringLiteral("missing.korva"))));
    EXPECT_EQ(refusal, txGetText(1068, 0));
    // The first build had paired 10 with 1, so -1 here shows that the old pairs were dropped.
    EXPECT_EQ(txIntMapGet(gImportFormIdMap, 10, false), -1) << "a failed build leaves the map empty";
}

TEST_F(FormImportTest, AnAddedFormKeepsAFreeIdOrGetsAFreshOneAndTakesCopiesOfItsTableStyles)
{
    int32_t sourceStyleId = 0;
    const QString source = makeSource(
        {
            form(20, "Journal", { field(1, "Title", ElText), field(2, "Issue", ElText) }),
            form(5, "Letter", { field(1, "To", ElText), field(2, "Sent", ElText) }),
        },
        [&] {
            addStyle(20, "Journals", "3");
            // Read inside the callback, while gDbHead still belongs to the source; later it
            // describes the target.
            sourceStyleId = gDbHead.TableStyleLastId;
        });
    makeTarget(
        { form(1, "Books", { field(1, "Title", ElText) }), form(5, "Shelf", { field(1, "Place", ElText) }) },
        [&] {
            // The target's list runs behind the source's: the copy cannot keep the source's id.
            addStyle(1, "Books", "1");
            addStyle(5, "Shelves", "1");
        });
    // Taken before the import, because the copied style raises it: the copy is expected to get
    // exactly the next id.
    const int32_t lastStyleId = gDbHead.TableStyleLastId;

    // Merging is allowed by the third argument, but id 20 is free here, so no question comes up
    // and no answer is prepared.
    EXPECT_TRUE(ieImportForm(source, 20, true, false, false, false));
    EXPECT_EQ(formNames(), QStringList({ "1 Books", "5 Shelf", "20 Journal" }));
    EXPECT_EQ(gDbHead.NextFormId, 22) << "the largest id in use plus 2";
    const int32_t copied = styleIndex(20, QStringLiteral("Journals"));
    ASSERT_GE(copied, 0);
    const QString& style = gDbHead.TableStyles[size_t(copied)];
    EXPECT_EQ(ParGetNum(style, QStringLiteral("ts_id")), lastStyleId + 1);
    EXPECT_NE(ParGetNum(style, QStringLiteral("ts_id")), sourceStyleId);
    EXPECT_EQ(ParGet(style, QStringLiteral("ts_lines")), "3");
    EXPECT_EQ(ParGet(style, QStringLiteral("cr_count")), "1");
    EXPECT_EQ(txIntMapGet(gImportFormIdMap, 20, false), 20) << "the map is built again with the new form";

    // Merging not allowed: the taken id 5 gives way to the next free one.
    EXPECT_TRUE(ieImportForm(source, 5, false, false, false, false));
    EXPECT_EQ(formNames(), QStringList({ "1 Books", "5 Shelf", "20 Journal", "22 Letter" }));
    // The second import used up the 22 left by the first, and the counter moved on by one.
    EXPECT_EQ(gDbHead.NextFormId, 23);
    // "Letter" and "Journal" both consist of text fields 1 and 2, so forms 20 and 22 are equal
    // here and the later one is paired.
    EXPECT_EQ(txIntMapGet(gImportFormIdMap, 5, false), 22);
    EXPECT_GE(styleIndex(5, QStringLiteral("Shelves")), 0) << "the form here keeps its style";

    // Reads everything back from the file; the checks above saw only the state in memory.
    ASSERT_TRUE(reopen(target));
    EXPECT_EQ(formNames(), QStringList({ "1 Books", "5 Shelf", "20 Journal", "22 Letter" }));
    EXPECT_GE(styleIndex(20, QStringLiteral("Journals")), 0);
}

// Two boxes come up in turn: the choice between adding and merging, then the list of changes.
// Fields are paired by id, not by name, so "Name" becomes "Full name" as field 1, field 3 goes and
// field 4 is new.
TEST_F(FormImportTest, MergingWritesTheImportedFormOverTheFormWithItsIdAfterShowingTheChanges)
{
    const QString source = makeSource(
        { form(7, "People",
            { field(1, "Full name", ElText), field(2, "Phone", ElText), field(4, "Email", ElText) }) },
        [] { addStyle(7, "People list", "2"); });
    makeTarget({ form(1, "Books", { field(1, "Title", ElText) }), contacts },
        [] { addStyle(7, "Contacts list", "1"); });
    const int16_t stylesBefore = gDbHead.TableStyleCount;

    QString question;
    // The boxes run inside ieImportForm, so both answers are prepared beforehand, in the order the
    // boxes appear. An ASSERT in such a handler leaves only the handler, not the test.
    driver::answerNextModal([&question](QWidget* window) {
        auto* box = qobject_cast<InputForm*>(window);
        ASSERT_NE(box, nullptr);
        // The captions are copied while the box is open, to be checked after the import has
        // returned.
        question
            = box->Label1->Caption() + u'|' + box->TValOpt(0)->Caption() + u'|' + box->TValOpt(1)->Caption();
        driver::screenshot(box, shotPath("form-import-question.png"));
        ui::OptionButton* merge = box->TValOpt(1);
        // Aims near the left edge, halfway down, so the hit does not depend on how far the caption
        // reaches.
        driver::click(merge, QPoint(6, merge->height() / 2));
        driver::click(box->OkButt);
    });
    QString changes;
    driver::answerNextModal([&changes](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr);
        changes = box->text();
        driver::screenshot(box, shotPath("form-import-merge-changes.png"));
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_FALSE(ieImportForm(source, 7, true, false, false, false)) << "a merge adds no form";

    EXPECT_TRUE(question.contains(QStringLiteral("\"Contacts\""))) << question;
    EXPECT_TRUE(question.contains(QStringLiteral("Merge \"People\""))) << question;
    // The leading line break ties each entry to the start of a line, so it cannot match in the
    // middle of another.
    for (const char* line :
        { "\nName >> Full name (kept)", "\nPhone >> Phone (kept)", "\nFax (removed)", "\nEmail (new)" })
        EXPECT_TRUE(changes.contains(QString::fromUtf8(line))) << line << " in " << changes.toStdString();
    EXPECT_EQ(formNames(), QStringList({ "1 Books", "7 People" }));
    // The source's "People list" is not copied, whereas an added form does bring its styles.
    EXPECT_EQ(gDbHead.TableStyleCount, stylesBefore) << "the merged form keeps its table styles only";
    EXPECT_GE(styleIndex(7, QStringLiteral("Contacts list")), 0);

    ASSERT_TRUE(reopen(target));
    EXPECT_EQ(formNames(), QStringList({ "1 Books", "7 People" }));
    EXPECT_EQ(frFormSignature(formAt(1)).count(u'*'), 3);
}

TEST_F(FormImportTest, TheFormIsAddedInsteadWhenTheUserOrTheFieldTypesSaySo)
{
    enum Outcome { Merged, Added };
    // Choice 0 adds and choice 1 merges. A merge can still turn into an addition, by No to the
    // list of changes or by a clash of field types. In the clash case that list does not come up,
    // so confirm stays empty there.
    const struct {
        const char* what;
        ElementDef phone; // field 2 of the imported form; "Phone" is a text field here
        int16_t choice;
        std::optional<QMessageBox::StandardButton> confirm; // the list of changes
        bool clash; // the clash message shows
        Outcome outcome;
    } cases[] = {
        { "the first choice", field(2, "Phone", ElText), 0, {}, false, Added },
        { "No to the changes", field(2, "Phone", ElText), 1, QMessageBox::No, false, Added },
        { "an image field against a text field", field(2, "Photo", ElImage), 1, {}, true, Added },
        { "a date field against a text field", dateField(2, "Born"), 1, QMessageBox::Yes, false, Merged },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString source = makeSource({ form(7, "People", { field(1, "Name", ElText), c.phone }) });
        makeTarget({ contacts });

        // Answers are prepared in the order of the boxes: the question, then either the clash
        // message or the list of changes.
        driver::answerNextModal([&c](QWidget* window) {
            auto* box = qobject_cast<InputForm*>(window);
            ASSERT_NE(box, nullptr);
            ui::OptionButton* option = box->TValOpt(c.choice);
            driver::click(option, QPoint(6, option->height() / 2));
            driver::click(box->OkButt);
        });
        QString clash;
        if (c.clash)
            answerMessage(&clash);
        QString ignored; // lives until the box is answered
        if (c.confirm)
            answerMessage(&ignored, *c.confirm);
        EXPECT_EQ(ieImportForm(source, 7, true, false, false, false), c.outcome == Added);
        if (c.clash) {
            EXPECT_EQ(clash,
                QStringLiteral("The fields Phone -> Photo cannot be matched: one holds pictures or files and "
                               "the other does not."));
        }
        // An added form cannot have the taken id 7 and gets 8, the next free one; a merged form
        // replaces "Contacts" under id 7.
        EXPECT_EQ(formNames(),
            c.outcome == Added ? QStringList({ "7 Contacts", "8 People" }) : QStringList({ "7 People" }));

        // Each round creates files of the same names, so the target is closed and both are deleted
        // before the next. The source was already closed by makeSource.
        ASSERT_TRUE(neCloseDb());
        ASSERT_TRUE(QFile::remove(source) && QFile::remove(target));
    }
}

TEST_F(FormImportTest, CancellingImportsNothingAndOnlyACancelledPickerBuildsTheMapAgain)
{
    const QString source = makeSource(
        { form(7, "People", { field(1, "Name", ElText) }), form(8, "Places", { field(1, "Town", ElText) }) });
    makeTarget({ contacts });
    // A marker no build would produce, as the source has no form 99: while it is there, the map
    // has not been built again.
    txIntMapSet(gImportFormIdMap, 99, 7);

    // -1 cancels the question whether to add or merge.
    answerChoice(-1);
    EXPECT_FALSE(ieImportForm(source, 7, true, false, false, false));
    EXPECT_EQ(formNames(), QStringList({ "7 Contacts" }));
    EXPECT_EQ(txIntMapGet(gImportFormIdMap, 99, false), 7) << "the cancelled question leaves the map";

    // With -1 as the form id the import asks which form to take, and this answer picks none.
    answerList(QString());
    EXPECT_FALSE(ieImportForm(source, -1, true, false, false, false));
    EXPECT_EQ(formNames(), QStringList({ "7 Contacts" }));
    EXPECT_EQ(txIntMapGet(gImportFormIdMap, 99, false), -1) << "no form chosen: the map is built again";

    ASSERT_TRUE(reopen(target));
    EXPECT_EQ(formNames(), QStringList({ "7 Contacts" }));
}

TEST_F(FormImportTest, TextOutputsComeAlongOnlyWhenTheUserSaysSo)
{
    const QString source = makeSource({ form(7, "People", { field(1, "Name", ElText) }),
                                          form(30, "Orders", { field(1, "Number", ElText) }) },
        [] {
            // The index follows the order of the list above: 0 is "People", 1 is "Orders".
            giveTextOutputs(formAt(0), { "Address label" });
            giveTextOutputs(formAt(1), { "Invoice", "Reminder" });
        });
    makeTarget({ contacts }, [] { giveTextOutputs(formAt(0), { "Letter" }); });

    QString asked;
    answerMessage(&asked, QMessageBox::No);
    // Id 30 is free here, so the text outputs are the only thing asked about.
    EXPECT_TRUE(ieImportForm(source, 30, true, false, false, false));
    EXPECT_EQ(asked, QStringLiteral("The record type brought in has text-output templates. Keep them?"));
    EXPECT_EQ(formAt(1).TextOutputCount, 0);

    // Merged, the form keeps its own text outputs when the imported ones are refused.
    answerChoice(1);
    QString ignored;
    answerMessage(&ignored, QMessageBox::Yes);
    answerMessage(&ignored, QMessageBox::No);
    EXPECT_FALSE(ieImportForm(source, 7, true, false, false, false));
    // The new name proves that the merge took place, so the old text output was kept by a merge
    // and not by a cancelled import.
    EXPECT_EQ(formAt(0).Name, "People");
    ASSERT_EQ(formAt(0).TextOutputCount, 1);
    EXPECT_EQ(formAt(0).TextOutputs[0].Name, "Letter");

    // Without asking, they are taken.
    answerChoice(1);
    answerMessage(&ignored, QMessageBox::Yes);
    // The last argument, true, takes the text outputs without a question, so one answer fewer is
    // prepared.
    EXPECT_FALSE(ieImportForm(source, 7, true, false, false, true));
    // The imported list replaces the old one: "Letter" is gone, and the count stays 1.
    ASSERT_EQ(formAt(0).TextOutputCount, 1);
    EXPECT_EQ(formAt(0).TextOutputs[0].Name, "Address label");
}

// The source's group ids name unrelated groups here: access goes by the groups' names.
TEST_F(FormImportTest, TheGroupsThatMaySeeOrEditAFieldArePairedByName)
{
    // In the visible list "3 4 2", group 3 is "Editors", found here as "EDITORS" with id 8, as
    // case does not matter. Group 4, "Auditors", has no namesake and drops out, and 2 stays 2,
    // which gives "8 2". Going by ids would have let "Guests" see the field.
    const QString source
        = makeSource({ form(7, "People", { field(1, "Name", ElText), field(2, "Salary", ElText) }) }, [] {
              gDatabase.groups.push_back(GroupDef { 3, QStringLiteral("Editors"), 2, {}, {} });
              gDatabase.groups.push_back(GroupDef { 4, QStringLiteral("Auditors"), 2, {}, {} });
              gDatabase.groupCount = int32_t(gDatabase.groups.size());
              QString& salary = formAt(0).Elements[1].Params;
              ParSet(salary, QStringLiteral("visible_i"), QStringLiteral("3"));
              ParSet(salary, QStringLiteral("visible_groups"), QStringLiteral("3 4 2"));
              ParSet(salary, QStringLiteral("edit_i"), QStringLiteral("3"));
              ParSet(salary, QStringLiteral("edit_groups"), QStringLiteral("4"));
          });
    makeTarget({ form(1, "Books", { field(1, "Title", ElText) }) }, [] {
        gDatabase.groups.push_back(GroupDef { 3, QStringLiteral("Guests"), 2, {}, {} });
        gDatabase.groups.push_back(GroupDef { 8, QStringLiteral("EDITORS"), 2, {}, {} });
        gDatabase.groupCount = int32_t(gDatabase.groups.size());
    });
    // Clears the log after both databases are made, so that the warnings counted below come from
    // the import alone.
    resetLog();

    EXPECT_TRUE(ieImportForm(source, 7, true, false, false, false));
    const QString& salary = formAt(1).Elements[1].Params;
    EXPECT_EQ(ParGet(salary, QStringLiteral("visible_groups")), "8 2");
    EXPECT_EQ(ParGet(salary, QStringLiteral("edit_groups")), "") << "no group here may edit it";
    QStringList warnings;
    for (const LogRow& row : logWindowRows())
        if (row.kind == QLatin1String("warning"))
            warnings << row.text;
    // Both lists lose "Auditors", hence two warnings. The ASSERT also guards the access to the
    // first one below.
    ASSERT_EQ(warnings.size(), 2) << warnings.join(u'\n').toStdString();
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("\"Salary\""))) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("(Auditors)"))) << warnings[0].toStdString();
}

// The import has to undo its work in memory as well as in the file, so forms, styles and the next
// form id are compared before and after a reopen.
TEST_F(FormImportTest, AFullDiskHalfWayLeavesTheDatabaseAsItWas)
{
    const QString source = makeSource({ form(7, "People", { field(1, "Name", ElText) }),
                                          form(20, "Journal", { field(1, "Title", ElText) }) },
        [] { addStyle(20, "Journals", "3"); });
    // Quiet, so that the refusal can be read from the collected messages instead of needing an
    // answer.
    makeTarget(
        { contacts }, [] { addStyle(7, "Contacts list", "1"); }, true);
    const int16_t stylesBefore = gDbHead.TableStyleCount;
    const int32_t nextFormId = gDbHead.NextFormId;

    // The disk fills up while the user chooses the record type in the source.
    std::optional<FileSizeLimit> fullDisk;
    // The limit lives outside the handler, because it has to hold on after the picker has closed,
    // while the import writes.
    driver::answerNextModal([&fullDisk](QWidget* window) {
        auto* picker = qobject_cast<SelectFieldForm*>(window);
        ASSERT_NE(picker, nullptr);
        // Rows count from 1, and the form is found by its key, so its place in the list does not
        // matter.
        for (int row = 1; picker->lv2->rowExists(row); ++row)
            if (picker->lv2->rowKey(row) == pickKey(20))
                picker->lv2->setCurrentRow(row);
        // Set before the click, which lets the import go on to its writes; by now the source has
        // been read for the list.
        fullDisk.emplace(0);
        driver::click(picker->OkButt);
    });
    EXPECT_FALSE(ieImportForm(source, -1, true, false, false, false));
    // Lifted before the checks, so that reopening the database and the cleanup can write again.
    fullDisk.reset();
    // The message text has a "[*]" placeholder that is filled in when shown, so only the part
    // before it can be compared.
    const QString refused = txGetText(2903, 3).section(QStringLiteral("[*]"), 0, 0);
    EXPECT_EQ(takeMessages().filter(refused).size(), 1) << "the refusal is told";

    EXPECT_EQ(formNames(), QStringList({ "7 Contacts" }));
    EXPECT_EQ(gDbHead.TableStyleCount, stylesBefore);
    // Still 8; a completed import of form 20 would have moved it on.
    EXPECT_EQ(gDbHead.NextFormId, nextFormId);
    ASSERT_TRUE(reopen(target));
    EXPECT_EQ(formNames(), QStringList({ "7 Contacts" }));
    EXPECT_EQ(gDbHead.TableStyleCount, stylesBefore);
}

} // namespace
