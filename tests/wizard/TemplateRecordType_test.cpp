// The new-record-type pages: the template list read from the templates database, the name and
// option boxes, Finish with a folder and a relation, the relation and plural rules, the first
// record type of a new database, and a missing or damaged templates file.
#include "RuleEditFixture.h"

#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "designer/model/DesignerState.h"
#include "designer/window/DesignerForm.h"
#include "dialogs/DesignerEntry.h"
#include "dialogs/DialogsState.h"
#include "dialogs/WizardLaunch.h"
#include "exchange/SourceDatabase.h"
#include "forms/MainRecordShow.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/DatabaseClose.h"
#include "store/DatabaseCreate.h"
#include "store/FormDef.h"
#include "store/FormStream.h"
#include "store/HeadStream.h"
#include "store/NewObjects.h"
#include "store/TableStyleDefaults.h"
#include "support/QStringPrinting.h"
#include "tableview/IconList.h"
#include "wizard/RecordTypeRelation.h"
#include "wizard/ReportStyleBuild.h"
#include "wizard/TemplateImport.h"
#include "wizard/TemplateList.h"
#include "wizard/WizardForm.h"

#include <QFile>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

// The templates database of these tests: "Author" (a label, Name, Born as a date, a button,
// Notes) with a table style of its own, "Category" (only a label, a button and a shape), two
// templates named "Book", and "Chapter", hidden.
QString makeTemplates(QString file)
{
    // SetUp calls this before the base fixture's SetUp, so the texts are loaded here. The function
    // works on the same global database as the program, and therefore saves and closes it before
    // another one is opened.
    txLoadTextFile(gProgram.appPath + QStringLiteral("Texts/main_eng.txt"), false);
    neCreateDatabase(file);
    // Fills the record type at a table index with the named elements and returns its id, which the
    // styles and the Hidden field below refer to.
    const auto form = [](int32_t index, const char* name, std::initializer_list<std::pair<const char*, int16_t>> elements) {
        // A new database already has a record type at index 0, which is reused. For the others the
        // count is raised first, so that the index lies inside the table when the record type is
        // initialised.
        if (index > 0) {
            gDatabase.head.FormCount = index + 1;
            neInitNewForm(index);
        }
        FormDef& f = formAt(index);
        f.Name = QString::fromLatin1(name);
        // Elements, count and next id are reset together, so that nothing the record type came
        // with is left in front of the test's own elements.
        f.Elements.clear();
        f.ElementCount = 0;
        f.NextElementId = 1;
        for (const auto& [elementName, kind] : elements) {
            // The element is initialised at the index equal to the current count. The next line
            // names that same element and then raises the count: the first pass fills element 0
            // and leaves the count at 1.
            neInitElement(index, f.ElementCount, kind);
            f.Elements[size_t(f.ElementCount++)].Name = QString::fromLatin1(elementName);
        }
        f.Width = 6000;
        f.Height = 3000;
        return f.Id;
    };
    const int32_t author = form(0, "Author",
        { { "Name:", ElLabel }, { "Name", ElText }, { "Born", ElText }, { "Look up", ElButton }, { "Notes", ElMultiLine } });
    // Index 2 is "Born", after the label at 0 and "Name" at 1. The type 3 is looked for again in
    // the record type made from this template.
    ParSet(formAt(0).Elements[2].Params, QStringLiteral("ttype"), QStringLiteral("3"));
    form(1, "Category", { { "Heading", ElLabel }, { "Go", ElButton }, { "Line", ElShape } });
    // Two templates share the name "Book" and differ in their fields, so a list that went by name
    // would mix them up.
    const int32_t book = form(2, "Book", { { "Title", ElText } });
    form(3, "Book", { { "Title", ElText }, { "Genre", ElCombo } });
    form(4, "Chapter", { { "Heading", ElText } });
    // Hidden holds a record type's id, not a plain flag; 0 means the record type is offered.
    formAt(4).Hidden = book;
    // This style joins the one the record type already has, so importing "Author" brings two
    // styles along.
    EXPECT_TRUE(tsAddStyle(author, QStringLiteral("Authors")));
    engine::Batch batch;
    // The batch is opened before the writes and committed last. Because of the && a failed save
    // skips the commit. The head is saved too, as it holds the table styles.
    EXPECT_TRUE(neSaveAllFR() && neSaveHead(gDbHead) && batch.commit());
    EXPECT_TRUE(neCloseDb());
    return file;
}

// Each test gets the base fixture's open database, with an item and a supplier record type, and a
// fresh templates file at the place where the wizard looks for it. Tests drive the wizard through
// open() and then check the global database. Reading the templates makes them the current database
// for a while, so ids and counts are taken either wholly before or wholly after that.
class TemplateRecordTypeTest : public RuleEditFixture {
protected:
    void SetUp() override
    {
        // The templates come first because making them uses the one current database, which the
        // base SetUp then fills with the test's own.
        const QString templates = makeTemplates(tempPath(QStringLiteral("templates-made.dat")));
        RuleEditFixture::SetUp();
        // The plural rule applies to English, and the expected folder names such as "Writers"
        // depend on it.
        gProgram.langCode = QStringLiteral("eng");
        // QFile::copy fails when the target exists, so a file left there has to go first.
        QFile::remove(reportTemplatesPath());
        ASSERT_TRUE(QFile::copy(templates, reportTemplatesPath()));
        QFile::setPermissions(reportTemplatesPath(), QFile::ReadOwner | QFile::WriteOwner);
    }

    // Opens the pages; work runs in the shown wizard, which Finish then ends (Cancel when Finish
    // left it open, or when finish is false).
    static bool open(const std::function<void(WizardForm&)>& work, bool finish = true)
    {
        // Queued before the launcher is called, since the wizard is modal. The references captured
        // here stay valid because the launcher returns only after the wizard has closed.
        driver::answerNextModal([&, finish](QWidget* window) {
            auto* wizard = qobject_cast<WizardForm*>(window);
            ASSERT_NE(wizard, nullptr);
            work(*wizard);
            // Finish is clicked when it is enabled; on the first step it is not, so work has to go
            // on with Next for a record type to be made.
            if (finish && wizard->FinButt->isEnabled())
                driver::click(wizard->FinButt);
            // Ends a wizard that Finish left open, which would otherwise block the test. It does
            // nothing when work or Finish has already closed the window, or when Cancel is
            // disabled.
            if (wizard->isVisible() && wizard->CancelButt->isEnabled())
                driver::click(wizard->CancelButt);
        });
        QString input;
        QString tag;
        // The answer is true when Finish made a record type and false after Cancel.
        return suOpenWizardPage(wizardNewFormPage, input, tag);
    }

    static QStringList rowKeys(const grid::Grid& grid)
    {
        // The keys come in the order the rows are displayed, which the tests compare with the
        // order of the templates table.
        QStringList keys;
        for (int p = 0; p < grid.rowCount(); ++p)
            keys << grid.rowKey(grid.rowAtPosition(p));
        return keys;
    }

    static QStringList entries(const ui::ComboBox& list)
    {
        QStringList texts;
        for (int i = 0; i < list.ListCount(); ++i)
            texts << list.List(i);
        return texts;
    }

    // The second argument is a position in Elements, not an element's id.
    static const ElementDef& element(int32_t formIndex, int16_t e) { return formAt(formIndex).Elements[size_t(e)]; }

    // The templates database the program ships in place of the one of these tests.
    static void useShippedTemplates()
    {
        // To be called before open(), as the wizard fills its list from this file when it comes
        // up.
        QFile::remove(reportTemplatesPath());
        ASSERT_TRUE(QFile::copy(QStringLiteral(KORVA_BUILD_PROGRAM_DIR "/KORVA/templates.dat"), reportTemplatesPath()));
        // A copy takes over the permissions of its source, so a read-only shipped file would give
        // a read-only copy.
        QFile::setPermissions(reportTemplatesPath(), QFile::ReadOwner | QFile::WriteOwner);
    }

    // The ids of the templates database's record types, in table order.
    static std::vector<int32_t> templateIds()
    {
        std::vector<int32_t> ids;
        // Between open and close, gDatabase and formAt() refer to the templates database. The ids
        // are copied out before ieSourceDbClose brings the test's own database back.
        EXPECT_TRUE(ieSourceDbOpen(reportTemplatesPath()));
        for (int32_t i = 0; i < gDatabase.head.FormCount; ++i)
            ids.push_back(formAt(i).Id);
        ieSourceDbClose();
        return ids;
    }
};

TEST(TemplateRecordType, PluralNamesFollowTheEnglishRuleOnly)
{
    // In English a final small y becomes "ies", whatever letter stands before it, a final small s
    // is left as it is, and other endings get an "s". Capitals do not match the two special
    // endings, so "KEY" gives "KEYs". Other languages keep the name unchanged, and an empty name
    // gives the fallback word in any language tested.
    const struct {
        const char* name;
        const char* lang;
        const char* plural;
    } cases[] = { { "Book", "eng", "Books" }, { "Category", "eng", "Categories" }, { "Address", "eng", "Address" },
        { "Day", "eng", "Daies" }, { "KEY", "eng", "KEYs" }, { "BUS", "eng", "BUSs" }, { "", "eng", "Records" },
        { "Book", "spa", "Book" }, { "", "spa", "Records" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.lang);
        EXPECT_EQ(wzPluralName(QString::fromLatin1(c.name), QStringLiteral("Records"), QString::fromLatin1(c.lang)),
            QString::fromLatin1(c.plural));
    }
}

TEST(TemplateRecordType, TheFieldListHoldsTheDataElementsInOrder)
{
    // The form is built by hand, without a database, which is why this test needs no fixture. The
    // ids jump from 3 to 7 and 9, so a list that gave positions instead of ids would be noticed.
    FormDef form;
    const struct {
        const char* name;
        int16_t kind;
        int32_t id;
    } elements[] = { { "Title:", ElLabel, 1 }, { "Title", ElText, 2 }, { "Go", ElButton, 3 }, { "Cover", ElImage, 7 },
        { "Done", ElFlag, 9 }, { "Box", ElShape, 10 }, { "Authors", ElRelationGrid, 11 } };
    for (const auto& e : elements) {
        ElementDef element;
        element.Name = QString::fromLatin1(e.name);
        element.Kind = e.kind;
        element.Id = e.id;
        form.Elements.push_back(element);
    }
    // The count is kept apart from the vector and has to be set to match it.
    form.ElementCount = int16_t(form.Elements.size());
    const QString list = wzTemplateFieldList(form);
    // Each data element takes two lines, its name and then its id, both ended by CR LF. The label
    // (1), the button (3) and the shape (10) are left out.
    EXPECT_EQ(list, QStringLiteral("Title\r\n2\r\nCover\r\n7\r\nDone\r\n9\r\nAuthors\r\n11\r\n"));
    // The names list keeps the first line of each pair and drops the id.
    EXPECT_EQ(wzTemplateFieldNames(list), QStringLiteral("Title\r\nCover\r\nDone\r\nAuthors\r\n"));
    EXPECT_EQ(wzTemplateFieldNames(QString()), QString());
}

TEST_F(TemplateRecordTypeTest, ARelationAddsAGridAndItsLabelBelowTheDesign)
{
    const int32_t supplierIndex = 1;
    // The grid widths fit the form's width less 1500 on the left and 200 on the right, held
    // between 1000 and 10000. A width of 6000 gives 4300; 2500 would give 800 and gets 1000; 12000
    // would give 10300 and gets 10000. A multiple relation has a height of 2000 and a plural
    // label, a single one 350 and the singular.
    const struct {
        const char* what;
        bool multiple;
        int32_t width;
        int32_t gridWidth;
        int32_t gridHeight;
        const char* label;
    } cases[] = { { "multiple, narrow form", true, 2500, 1000, 2000, "Suppliers" },
        { "single, wide form", false, 12000, 10000, 350, "Supplier" },
        { "multiple, middle width", true, 6000, 4300, 2000, "Suppliers" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same form is used in every round and keeps the relations added before. Its height is
        // set back to 3100, so each new pair is expected at the same top.
        FormDef& form = formAt(0);
        form.Width = c.width;
        form.Height = 3100;
        const int16_t before = form.ElementCount;
        wzAddRelation(0, supplierIndex, c.multiple);
        ASSERT_EQ(form.ElementCount, before + 2);
        // The references are taken after wzAddRelation, because adding elements can move the
        // vector's contents. The grid comes first and its label directly after it.
        const ElementDef& grid = element(0, before);
        const ElementDef& label = element(0, int16_t(before + 1));
        EXPECT_EQ(grid.Kind, ElRelationGrid);
        EXPECT_EQ(grid.Name, QString::fromLatin1(c.label));
        EXPECT_EQ(grid.Top, 3100);
        EXPECT_EQ(grid.Left, 1500);
        EXPECT_EQ(grid.Width, c.gridWidth);
        EXPECT_EQ(grid.Height, c.gridHeight);
        // The form grows by the grid's height and a margin of 200: 3100 + 2000 + 200 = 5300 for a
        // multiple relation, 3100 + 350 + 200 = 3650 for a single one.
        EXPECT_EQ(form.Height, 3100 + c.gridHeight + 200);
        EXPECT_EQ(ParGetNum(grid.Params, QStringLiteral("rel_rectype")), supplierForm);
        // The relation needs a folder for new related records. Without a default folder on the
        // related record type, the main folder is used.
        EXPECT_EQ(ParGetNum(grid.Params, QStringLiteral("rel_root")), mainFolderId) << "the supplier has no folder";
        EXPECT_EQ(ParGet(grid.Params, QStringLiteral("onevent_use3")), QStringLiteral("2"));
        EXPECT_EQ(ParGetNum(grid.Params, QStringLiteral("ts_form_id")), supplierForm);
        // Column headings are switched on for a grid of several records and off for the one-line
        // grid.
        EXPECT_EQ(ParGet(grid.Params, QStringLiteral("ts_header")), c.multiple ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(label.Kind, ElLabel);
        EXPECT_EQ(label.Name, QString::fromLatin1(c.label) + QLatin1Char(':'));
        EXPECT_EQ(label.Top, 3100);
        EXPECT_EQ(label.Left, 200);
        EXPECT_EQ(label.Width, 2000);
        EXPECT_NE(label.Id, grid.Id);
    }
}

TEST_F(TemplateRecordTypeTest, TheTemplateListShowsEveryTemplateAndTheChosenOnesFields)
{
    // Read before the wizard opens, since reading swaps the current database.
    const std::vector<int32_t> ids = templateIds();
    ASSERT_EQ(ids.size(), 5u);
    open(
        [&](WizardForm& wizard) {
            EXPECT_EQ(wizard.Caption(), txGetText(1910, 4));
            EXPECT_TRUE(wizard.frFrame(1)->isVisible());
            EXPECT_EQ(wizard.StepLab->Caption(), QStringLiteral("Step 1 of 2"));
            EXPECT_FALSE(wizard.FinButt->isEnabled());
            EXPECT_EQ(wizard.frLab(9)->Caption(), txGetText(1961, 0));
            QStringList keys;
            for (int32_t id : ids)
                keys << QStringLiteral("form%1").arg(id);
            EXPECT_EQ(rowKeys(*wizard.frList1a), keys) << "hidden and same-named templates too, keyed by id";
            // Two lists run side by side: the visible grid frList1a, whose positions start at 0,
            // and the hidden list view frList1, whose items start at 1. Item 4 therefore belongs
            // to keys[3].
            ASSERT_EQ(wizard.frList1->ItemCount(), 5);
            EXPECT_FALSE(wizard.frList1->isVisible());
            EXPECT_EQ(ui::ListView::ItemKey(wizard.frList1->Item(4)), keys[3]);
            // The first template is chosen.
            EXPECT_EQ(wizard.frList1->SelectedItem(), wizard.frList1->Item(1));
            EXPECT_EQ(wizard.frText(0)->Text(), QStringLiteral("Author"));
            EXPECT_EQ(wizard.frText(1)->Text(), QStringLiteral("Name\r\nBorn\r\nNotes\r\n"));
            driver::screenshot(&wizard, QStringLiteral(KORVA_SCREENSHOT_DIR "/template-list.png"));
            driver::screenshot(&wizard, shot("template-list.png"));

            // Position 3 is the second "Book". The field "Genre" proves that the row's own
            // template was read and not the first one of that name.
            wizard.frList1a->setCurrentRow(wizard.frList1a->rowAtPosition(3));
            EXPECT_EQ(wizard.frList1->SelectedItem(), wizard.frList1->Item(4));
            EXPECT_EQ(wizard.frText(0)->Text(), QStringLiteral("Book"));
            EXPECT_EQ(wizard.frText(1)->Text(), QStringLiteral("Title\r\nGenre\r\n"));
            // Going to "Category" after a template with fields also shows that the field box is
            // emptied, not left with the previous text.
            wizard.frList1a->setCurrentRow(wizard.frList1a->rowAtPosition(1));
            EXPECT_EQ(wizard.frText(0)->Text(), QStringLiteral("Category"));
            EXPECT_EQ(wizard.frText(1)->Text(), QString()) << "labels, buttons and shapes hold no data";
        },
        false);
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(TemplateRecordTypeTest, TheNameBoxNamesTheFolderTheOptionAndTheRelationKinds)
{
    open(
        [&](WizardForm& wizard) {
            driver::click(wizard.NextButt);
            EXPECT_TRUE(wizard.frFrame(2)->isVisible());
            EXPECT_TRUE(wizard.frAdvPic->isVisible());
            EXPECT_TRUE(wizard.FinButt->isEnabled());
            // The list offers the database's own record types as partners for a relation, not the
            // templates.
            EXPECT_EQ(entries(*wizard.frCombo(0)), (QStringList { formAt(0).Name, QStringLiteral("Supplier") }));
            EXPECT_EQ(wizard.frCombo(0)->Text(), QStringLiteral("Supplier")) << "the last record type is chosen";
            EXPECT_FALSE(wizard.frCombo(0)->isEnabled());

            // Setting the name is enough to renew the folder name, the caption of the folder
            // option and the relation texts.
            wizard.frText(0)->setText(QStringLiteral("Category"));
            EXPECT_EQ(wizard.frText(2)->Text(), QStringLiteral("Categories"));
            EXPECT_EQ(wizard.frCheck(0)->Caption(), glFillPlaceholder(txGetText(2920, 0), QStringLiteral("Category")));
            // The expected text is built from the raw one: [*1] takes the new record type's name
            // and [*2] that of the chosen partner.
            QString third = txGetText(2930, 2);
            third.replace(QStringLiteral("[*1]"), QStringLiteral("Category")).replace(QStringLiteral("[*2]"), QStringLiteral("Supplier"));
            const QStringList kinds = entries(*wizard.frCombo(1));
            ASSERT_EQ(kinds.size(), 4);
            EXPECT_EQ(kinds[0], txGetText(2930, 0));
            EXPECT_EQ(kinds[2], third);
            EXPECT_FALSE(kinds[3].contains(QStringLiteral("[*"))) << kinds[3];
            // With an empty name the folder box falls back to a general text instead of showing an
            // empty plural.
            wizard.frText(0)->setText(QString());
            EXPECT_EQ(wizard.frText(2)->Text(), txGetText(2920, 3));

            // The relation's two boxes follow the second option, which starts unticked.
            tick(wizard.frCheck(1));
            EXPECT_TRUE(wizard.frCombo(0)->isEnabled());
            EXPECT_TRUE(wizard.frCombo(1)->isEnabled());
            // The folder option starts ticked, so the first tick turns it off and disables the
            // folder name; the second turns it on again.
            tick(wizard.frCheck(0));
            EXPECT_FALSE(wizard.frText(2)->isEnabled());
            tick(wizard.frCheck(0));
            EXPECT_TRUE(wizard.frText(2)->isEnabled());
            // The option is put back, since the wizard's boxes can keep their values for a later
            // opening.
            tick(wizard.frCheck(1));
        },
        false);
}

TEST_F(TemplateRecordTypeTest, FinishMakesTheRecordTypeWithItsFolderAndRelatesItToAnother)
{
    const int32_t formsBefore = gDatabase.head.FormCount;
    // The main folder is loaded before the wizard runs, so that the new subfolder can be counted
    // against it.
    FolderInfo mainBefore;
    neLoadRoot(mainFolderId, mainBefore, true);
    const bool finished = open([&](WizardForm& wizard) {
        wizard.frList1a->setCurrentRow(wizard.frList1a->rowAtPosition(0)); // Author
        driver::click(wizard.NextButt);
        wizard.frText(0)->setText(QStringLiteral("Writer"));
        // tick() toggles, and the option may still hold a value from an earlier use, so it is
        // clicked only when it is off.
        if (wizard.frCheck(0)->Value() != 1)
            tick(wizard.frCheck(0));
        tick(wizard.frCheck(1));
        wizard.frCombo(0)->setListIndex(1); // Supplier
        // Index 2 is the third kind. It gives a multiple grid on the new record type and a single
        // one on the supplier, as the checks below confirm.
        wizard.frCombo(1)->setListIndex(2); // the writer has many suppliers, a supplier one writer
        driver::screenshot(&wizard, QStringLiteral(KORVA_SCREENSHOT_DIR "/options-page.png"));
        driver::screenshot(&wizard, shot("options-page.png"));
    });
    EXPECT_TRUE(finished);
    EXPECT_TRUE(takeMessages().isEmpty());
    ASSERT_EQ(gDatabase.head.FormCount, formsBefore + 1);

    // A new record type is appended, so it has the last index.
    const int32_t index = gDatabase.head.FormCount - 1;
    const FormDef& writer = formAt(index);
    EXPECT_EQ(writer.Name, QStringLiteral("Writer"));
    EXPECT_NE(writer.Id, itemForm);
    EXPECT_NE(writer.Id, supplierForm);
    EXPECT_EQ(ParGet(writer.Params, QStringLiteral("just_created")), QStringLiteral("1"));
    EXPECT_EQ(ParGet(writer.Params, QStringLiteral("root_default_use")), QStringLiteral("1"));

    // Its folder: first under the main folder, with the record type's table style and one record.
    const int32_t folderId = ParGetNum(writer.Params, QStringLiteral("root_default_id"));
    // Loaded into a second object, as the first one keeps the state from before.
    FolderInfo mainAfter;
    neLoadRoot(mainFolderId, mainAfter, true);
    ASSERT_EQ(mainAfter.SubFolderCount, mainBefore.SubFolderCount + 1);
    EXPECT_EQ(mainAfter.SubFolderIds[0], folderId);
    FolderInfo folder;
    neLoadRoot(folderId, folder, true);
    EXPECT_EQ(folder.Name, QStringLiteral("Writers"));
    EXPECT_EQ(folder.RecordCount, 1);
    // The template's two styles came along under new ids; the folder shows the first.
    std::vector<int32_t> styleIds;
    QStringList styleNames;
    // The styles of all record types share one list in the head. Those of the new one are picked
    // out by ts_form_id, in list order, so that index 0 is the template's first style.
    for (int16_t s = 0; s < gDbHead.TableStyleCount; ++s) {
        const QString& style = gDbHead.TableStyles[size_t(s)];
        if (ParGetNum(style, QStringLiteral("ts_form_id")) == writer.Id) {
            styleIds.push_back(ParGetNum(style, QStringLiteral("ts_id")));
            styleNames << ParGet(style, QStringLiteral("ts_name"));
        }
    }
    ASSERT_EQ(styleIds.size(), 2u);
    EXPECT_EQ(styleNames[1], QStringLiteral("Authors"));
    EXPECT_NE(styleIds[0], styleIds[1]);
    // The folder refers to the style by the new id, not by the id it had in the templates
    // database.
    EXPECT_EQ(folder.TableStyleId, styleIds[0]);

    // The template's fields with their ids, then the relation to the supplier.
    ASSERT_EQ(writer.ElementCount, 5 + 2);
    EXPECT_EQ(element(index, 1).Name, QStringLiteral("Name"));
    EXPECT_EQ(ParGetNum(element(index, 2).Params, QStringLiteral("ttype")), 3);
    // The template's five elements take positions 0 to 4, so the relation grid is at 5 and its
    // label at 6.
    const ElementDef& suppliers = element(index, 5);
    EXPECT_EQ(suppliers.Kind, ElRelationGrid);
    EXPECT_EQ(suppliers.Name, QStringLiteral("Suppliers"));
    EXPECT_EQ(suppliers.Height, 2000);
    const FormDef& supplier = formAt(1);
    // On the supplier the pair was also added at the end: the label is last, and the grid is the
    // one before it.
    const ElementDef& writerGrid = supplier.Elements[size_t(supplier.ElementCount - 2)];
    // The name is singular and the height 350 because a supplier has one writer, while the
    // writer's own grid is plural and 2000 high.
    EXPECT_EQ(writerGrid.Name, QStringLiteral("Writer"));
    EXPECT_EQ(writerGrid.Height, 350);
    EXPECT_EQ(ParGetNum(writerGrid.Params, QStringLiteral("rel_rectype")), writer.Id);
    EXPECT_EQ(ParGetNum(writerGrid.Params, QStringLiteral("rel_root")), folderId) << "new writers go to their folder";
    EXPECT_EQ(ParGet(writerGrid.Params, QStringLiteral("ts_header")), QStringLiteral("0"));

    // The new record type is stored with the database.
    ASSERT_TRUE(reopen(path));
    // After reopening, the count comes from the file, so this checks what was saved and not what
    // was in memory.
    ASSERT_EQ(gDatabase.head.FormCount, formsBefore + 1);
    EXPECT_EQ(formAt(gDatabase.head.FormCount - 1).Name, QStringLiteral("Writer"));
}

// A database with room for one more table style takes the template's first and says that its
// second was left out.
TEST_F(TemplateRecordTypeTest, TableStylesBeyondTheDatabasesRoomAreToldNotDropped)
{
    // The list counts as full at one less than its number of slots. The loop fills it to one below
    // that, which leaves room for a single style.
    const int16_t full = headListSlots - 1;
    for (int16_t s = gDbHead.TableStyleCount; s < full - 1; ++s) {
        QString& style = gDbHead.TableStyles[size_t(s)];
        style.clear();
        // Each filler style gets an id of its own by raising the last id used, so the imported
        // style cannot clash with one of them.
        ParSet(style, QStringLiteral("ts_id"), QString::number(++gDbHead.TableStyleLastId));
        // The fillers belong to the item record type and so cannot be mistaken for the style that
        // is imported.
        ParSet(style, QStringLiteral("ts_form_id"), QString::number(itemForm));
    }
    // The count is set after the loop has written the slots, so that it covers them.
    gDbHead.TableStyleCount = full - 1;
    const int32_t author = templateIds()[0];
    // The import is called directly, without the wizard. A negative result would mean that no
    // record type was added.
    const int32_t index = wzImportTemplateForm(reportTemplatesPath(), author);
    ASSERT_GE(index, 0);
    EXPECT_EQ(gDbHead.TableStyleCount, full);
    // The last usable slot holds the template's first style, now tied to the new record type's id.
    EXPECT_EQ(ParGetNum(gDbHead.TableStyles[size_t(full - 1)], QStringLiteral("ts_form_id")), formAt(index).Id);
    // "Author" has two styles and one fitted, so the message gives 1 as the number left out.
    EXPECT_EQ(takeMessages(), QStringList{glFillPlaceholder(txGetText(1961, 6), 1)});
}

// Hidden record types are not offered, so a list position is no table position; with nothing
// chosen the new record type is made without a relation.
TEST_F(TemplateRecordTypeTest, TheRelationGoesToTheChosenRecordTypeAmongHiddenOnes)
{
    // The first record type hidden: the list holds the supplier alone, which the relation reaches.
    formAt(0).Hidden = supplierForm;
    // The counts are taken before any relation is made. A relation adds two elements, a grid and
    // its label, so a changed count shows which record type was reached.
    const int16_t itemElements = formAt(0).ElementCount;
    const int16_t supplierElements = formAt(1).ElementCount;
    const auto finishRelated = [](int expectedChoice) {
        return open([expectedChoice](WizardForm& wizard) {
            // The options are set to fixed values, not toggled, because the helper runs twice and
            // the first run may leave them changed.
            wizard.frCheck(0)->setValue(0);
            wizard.frCheck(1)->setValue(1);
            driver::click(wizard.NextButt);
            EXPECT_EQ(wizard.frCombo(0)->ListIndex(), expectedChoice);
        });
    };
    // The supplier is at position 0 in the list but at index 1 in the table. Using the position as
    // an index would put the relation on the hidden item record type.
    EXPECT_TRUE(finishRelated(0));
    EXPECT_EQ(formAt(0).ElementCount, itemElements);
    EXPECT_EQ(formAt(1).ElementCount, supplierElements + 2);
    EXPECT_EQ(formAt(gDatabase.head.FormCount - 1).ElementCount, 5 + 2);

    // The last record type hidden: nothing is chosen, and the new record type has no relation.
    formAt(0).Hidden = 0;
    // The last record type is now the one made by the first run. The last is the one preselected,
    // so with it hidden the choice is -1.
    formAt(gDatabase.head.FormCount - 1).Hidden = itemForm;
    EXPECT_TRUE(finishRelated(-1));
    EXPECT_EQ(formAt(0).ElementCount, itemElements);
    // The supplier still has just the two elements of the first run, and the second new record
    // type has its template's five.
    EXPECT_EQ(formAt(1).ElementCount, supplierElements + 2);
    EXPECT_EQ(formAt(gDatabase.head.FormCount - 1).ElementCount, 5);
}

TEST_F(TemplateRecordTypeTest, EnterInAFieldBoxFinishesWithTheFirstTemplateAndNoFolder)
{
    // The count is set to 0 to bring about the case checked at the end, where Finish adds a saved
    // query.
    gDatabase.head.SavedQueryCount = 0;
    FolderInfo mainBefore;
    neLoadRoot(mainFolderId, mainBefore, true);
    const int32_t formsBefore = gDatabase.head.FormCount;
    const bool finished = open(
        [&](WizardForm& wizard) {
            // The options of the next page, as an earlier use may have left them.
            wizard.frCheck(0)->setValue(0);
            wizard.frCheck(1)->setValue(0);
            // Enter is pressed in the field list of the first step, where the Finish button is
            // still disabled.
            driver::press(wizard.frText(1), Qt::Key_Return);
            EXPECT_FALSE(wizard.isVisible()) << "Enter ran Finish on the first step";
        },
        false);
    EXPECT_TRUE(finished);
    ASSERT_EQ(gDatabase.head.FormCount, formsBefore + 1);
    const FormDef& author = formAt(gDatabase.head.FormCount - 1);
    EXPECT_EQ(author.Name, QStringLiteral("Author"));
    // Without the folder option the parameter is stored as "0", and the main folder keeps its
    // number of subfolders.
    EXPECT_EQ(ParGet(author.Params, QStringLiteral("root_default_use")), QStringLiteral("0"));
    FolderInfo mainAfter;
    neLoadRoot(mainFolderId, mainAfter, true);
    EXPECT_EQ(mainAfter.SubFolderCount, mainBefore.SubFolderCount);
    EXPECT_EQ(author.ElementCount, 5) << "no relation";
    // A database without saved queries gets one, for its first record type, named for what it
    // shows rather than like a command.
    ASSERT_EQ(gDatabase.head.SavedQueryCount, 1);
    // The query belongs to the database's first record type, not to the one just made.
    EXPECT_EQ(gDatabase.head.SavedQueries[0].FormId, itemForm);
    EXPECT_EQ(gDatabase.head.SavedQueries[0].Name, txGetText(12, 6));
}

TEST_F(TemplateRecordTypeTest, ANewDatabasesFirstRecordTypeReplacesItsBlankOne)
{
    // This flag tells the wizard that it is choosing the first record type of a new database.
    gDialogsState.newDbFirstForm = true;
    const bool finished = open([&](WizardForm& wizard) {
        // Cancel is disabled in this mode, so open() cannot fall back on it and the test depends
        // on Finish closing the wizard.
        EXPECT_FALSE(wizard.CancelButt->isEnabled());
        driver::click(wizard.NextButt);
        // The panel with the folder and relation options is hidden, which leaves the name to be
        // set.
        EXPECT_FALSE(wizard.frAdvPic->isVisible());
        wizard.frText(0)->setText(QStringLiteral("Person"));
    });
    // The flag is global and outlives the test. It is reset before the first ASSERT, which could
    // leave the test early.
    gDialogsState.newDbFirstForm = false;
    EXPECT_TRUE(finished);
    // The record types of the fixture's database are replaced, so one remains and the new one
    // stands at index 0.
    ASSERT_EQ(gDatabase.head.FormCount, 1);
    EXPECT_EQ(formAt(0).Name, QStringLiteral("Person"));
    EXPECT_EQ(gDatabase.head.SavedQueryCount, 1);
    EXPECT_EQ(gDatabase.head.SavedQueries[0].FormId, formAt(0).Id);
}

TEST_F(TemplateRecordTypeTest, AMissingOrDamagedTemplatesFileIsReportedAndNothingIsAdded)
{
    for (const bool damaged : { false, true }) {
        SCOPED_TRACE(damaged ? "damaged" : "missing");
        QFile::remove(reportTemplatesPath());
        if (damaged) {
            QFile file(reportTemplatesPath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // The damaged file is 4096 bytes of the same letter: it exists and can be opened, but
            // is no database. The QFile goes out of scope at the end of this block, which writes
            // and closes it before the wizard reads it.
            file.write(QByteArray(4096, 'x'));
        }
        const int32_t formsBefore = gDatabase.head.FormCount;
        const QString firstName = formAt(0).Name;
        const bool finished = open(
            [&](WizardForm& wizard) {
                // Both lists stay empty, so there is no template for Finish to use.
                EXPECT_EQ(wizard.frList1a->rowCount(), 0);
                EXPECT_EQ(wizard.frList1->ItemCount(), 0);
                driver::click(wizard.NextButt);
                driver::click(wizard.FinButt);
                EXPECT_TRUE(wizard.isVisible()) << "the wizard stays for Cancel";
            },
            false);
        EXPECT_FALSE(finished);
        EXPECT_EQ(gDatabase.head.FormCount, formsBefore);
        // Trying to open the templates must not leave them, or nothing, in place of the user's
        // database.
        EXPECT_EQ(formAt(0).Name, firstName) << "the open database is back";
        // Both messages are expected in this order. Taking them also empties the store, so the
        // second round is checked against its own messages.
        EXPECT_EQ(takeMessages(), (QStringList { txGetText(1068, 0), txGetText(1961, 5) }));
    }
}

// Opened from the form designer, the wizard leaves the new record type (a shipped template) on
// the designer's canvas, listed in its tree and shown in the property panel.
TEST_F(TemplateRecordTypeTest, TheDesignerShowsTheNewRecordType)
{
    useShippedTemplates();
    // The flag has to be set before the wizard opens, as it is what makes Finish hand the new
    // record type to the designer.
    gDialogsState.designerOpen = true;
    // The canvas starts on the first record type, so the later check of gCurFormIndex shows a real
    // change.
    gCurFormIndex = 0;
    DesignerForm& designer = designerForm();
    dmPrepareDesigner(designer);
    designer.show();
    EXPECT_TRUE(open([](WizardForm& wizard) {
        wizard.frCheck(0)->setValue(0);
        wizard.frCheck(1)->setValue(0);
        driver::click(wizard.NextButt);
        wizard.frText(0)->setText(QStringLiteral("Poet"));
    }));
    EXPECT_EQ(gCurFormIndex, gDatabase.head.FormCount - 1) << "the canvas shows the new record type";
    QStringList listed;
    // The iterator also visits nested items, so the record type is found at whatever level of the
    // tree it is listed.
    for (QTreeWidgetItemIterator it(designer.FormsList); *it; ++it)
        listed << (*it)->text(0);
    EXPECT_TRUE(listed.contains(QStringLiteral("Poet"))) << listed.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(gDesignerState.propElementType, -1) << "the record type itself is selected";
    driver::screenshot(&designer, QStringLiteral(KORVA_SCREENSHOT_DIR "/designer-new-contact.png"));
    // The designer and its flag are put back, because both outlive this test.
    designer.hide();
    gDialogsState.designerOpen = false;
}

// The templates the program ships: every one lists several kinds of fields and can be added.
TEST_F(TemplateRecordTypeTest, TheShippedTemplatesHaveFieldsOfSeveralKinds)
{
    useShippedTemplates();
    // Until ieSourceDbClose, gDatabase and gDbHead both describe the templates file, so the forms
    // and styles looked at here are the shipped ones.
    ASSERT_TRUE(ieSourceDbOpen(reportTemplatesPath()));
    QStringList names;
    for (int32_t i = 0; i < gDatabase.head.FormCount; ++i) {
        const FormDef& form = formAt(i);
        names << form.Name;
        // A set counts each kind once, so a template with many text fields alone would not reach
        // the three kinds asked for.
        std::set<int16_t> kinds;
        for (int16_t e = 0; e < form.ElementCount; ++e)
            kinds.insert(form.Elements[size_t(e)].Kind);
        EXPECT_GE(kinds.size(), 3u) << form.Name.toStdString();
        int16_t styles = 0;
        // Counts the styles that belong to this template. Exactly one is expected, so a template
        // with none or with a surplus one fails.
        for (int16_t s = 0; s < gDbHead.TableStyleCount; ++s)
            styles += ParGetNum(gDbHead.TableStyles[size_t(s)], QStringLiteral("ts_form_id")) == form.Id ? 1 : 0;
        EXPECT_EQ(styles, 1) << form.Name.toStdString();
    }
    ieSourceDbClose();
    // The names were copied into the list, so they can be checked after the templates database has
    // been closed. Further templates beside these eight are allowed.
    for (const char* name : { "Contact", "Company", "Product", "Book", "Task", "Event", "Note", "Expense" })
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;

    // Taken after the close, so this is the count of the test's own database.
    const int32_t formsBefore = gDatabase.head.FormCount;
    EXPECT_TRUE(open([](WizardForm& wizard) {
        EXPECT_EQ(wizard.frText(0)->Text(), QStringLiteral("Contact"));
        driver::screenshot(&wizard, QStringLiteral(KORVA_SCREENSHOT_DIR "/shipped-templates.png"));
        driver::click(wizard.NextButt);
    }));
    // The name box was not touched, so the new record type keeps the template's name.
    ASSERT_EQ(gDatabase.head.FormCount, formsBefore + 1);
    EXPECT_EQ(formAt(gDatabase.head.FormCount - 1).Name, QStringLiteral("Contact"));
}

} // namespace
