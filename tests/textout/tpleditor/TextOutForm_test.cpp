// The template editor as the user meets it: opened through its launcher on a group, its parts
// edited, templates cloned, deleted, sorted, renamed in bulk and previewed, and closed.
#include "TemplatesFixture.h"

#include "base/Log.h"
#include "base/ProgramFolders.h"
#include "common/TextHelpers.h"
#include "dialogs/EditorLaunch.h"
#include "net/SettingSecrets.h"
#include "options/OptionsForm.h"
#include "options/OptionsWindow.h"
#include "options/TextOutputPages.h"
#include "platform/grid/Grid.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/testing/Driver.h"
#include "records/SelectFieldForm.h"
#include "store/Database.h"
#include "support/DialogAnswers.h"
#include "support/FakeLauncher.h"
#include "support/InputBoxAnswers.h"
#include "support/ListPickerAnswers.h"
#include "support/QStringPrinting.h"
#include "tableview/CheckList.h"
#include "textout/TextOutForm.h"
#include "textout/TextOutPreview.h"
#include "textout/TextOutState.h"
#include "textout/TextOutputTemplates.h"
#include "wizard/WizardForm.h"
#include "wizard/WizardWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include <functional>

namespace korva {
namespace {

namespace driver = ui::testing;
using testing::answerMessage;

// The group the editor is opened on throughout. The tests use the kinds found from it, in and out,
// and not fixed numbers, so they follow the group's filter text.
constexpr int16_t group = 1;

// Runs the editor through suOpenTextOutputEditor as the program does. Modal windows, popups,
// messages and input boxes block until they are answered, so a test queues the answers first, in
// the order they will be asked for, and then clicks.
class TemplateEditor : public testing::TemplatesFixture {
protected:
    void SetUp() override
    {
        // Has to come first: it sets up the database and the table of kinds that the steps below
        // change or use.
        TemplatesFixture::SetUp();
        installTextOutputEditorWindow();
        // The editor's questions are answered as a user would.
        ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
        in = kindIn(group);
        out = kindOutside(group);
        // The searches answer -1 when nothing fits. That value would later be used as an index
        // into the table of kinds, so the setup stops here instead.
        ASSERT_GE(in, 0);
        ASSERT_GE(out, 0);
    }

    void TearDown() override
    {
        // Problems collected by the driver fail the test here, even when its own checks passed.
        // They are taken while the fixture is still in place.
        EXPECT_EQ(driver::takeProblems(), QStringList());
        TemplatesFixture::TearDown();
    }

    // Opens the editor through its launcher and acts in it while it shows; closes it after.
    static void openEditor(int16_t formIndex, int16_t templateIndex, const std::function<void(TextOutForm&)>& act)
    {
        // Tells a launcher that opened nothing from one whose window was used. It also stays false
        // when the modal window is not the editor, because the failed assertion leaves just the
        // callback.
        bool shown = false;
        // Queued before the launcher is called, since that call returns only after the window has
        // closed; everything a test does in the editor happens inside this callback.
        driver::answerNextModal([&](QWidget* w) {
            auto* editor = qobject_cast<TextOutForm*>(w);
            ASSERT_NE(editor, nullptr);
            shown = true;
            act(*editor);
            // Some tests close the window themselves or delete the group's last template, which
            // hides it. OK is clicked just when the window is still open.
            if (editor->isVisible())
                driver::click(editor->OkButt);
        });
        suOpenTextOutputEditor(group, formIndex, templateIndex);
        EXPECT_TRUE(shown);
        EXPECT_FALSE(gTextOutForm().isVisible());
    }

    // The texts of the template list in display order, each made of the record type's name, "::"
    // and the template's name.
    static QStringList listed(const TextOutForm& editor)
    {
        QStringList items;
        for (int i = 0; i < editor.TmpCombo->ListCount(); ++i)
            items << editor.TmpCombo->List(i);
        return items;
    }

    // Clicks the part's line in the tree with the mouse, so the editor switches parts by its own
    // event handling. Part numbers count from 0, and the keys are "area0", "area1" and so on.
    static void clickPart(TextOutForm& editor, int part)
    {
        QTreeWidgetItem* node = editor.ArList->Node(QStringLiteral("area%1").arg(part));
        ASSERT_NE(node, nullptr);
        // visualItemRect gives viewport coordinates, so the click must go to the viewport and not
        // to the tree widget around it.
        driver::click(editor.ArList->viewport(), editor.ArList->visualItemRect(node).center());
    }

    // Answers the next check-list picker by ticking the items with the keys.
    static void answerChecks(const QStringList& keys)
    {
        // The keys are captured by value because the callback runs later, when the caller's
        // temporary list may already be gone.
        driver::answerNextModal([keys](QWidget* w) {
            auto* picker = qobject_cast<SelectFieldForm*>(w);
            ASSERT_NE(picker, nullptr);
            grid::Grid& grid = *picker->ListGrid;
            // Starts at row 1, below the heading row, and runs until the grid has no further row.
            // Keys that are not found are passed over without an error, so a mistyped key shows up
            // only in the result.
            for (int row = 1; grid.rowExists(row); ++row)
                if (keys.contains(grid.cellText(row, checkListKeyColumn)))
                    grid.setCellValue(row, checkListStateColumn, 1);
            driver::click(picker->OkButt);
        });
    }

    int16_t in = -1; // a kind of the group
    int16_t out = -1; // a kind of another group
};

TEST_F(TemplateEditor, TheChosenTemplateOfTheGroupIsCurrentElseTheFirst)
{
    addTemplate(0, QStringLiteral("elsewhere"), out);
    addTemplate(0, QStringLiteral("first"), in);
    addTemplate(1, QStringLiteral("second"), in);

    // Template indexes count within the record type and not within the shown list. In
    // "ofAnotherGroup" the wanted template 0 of People is "elsewhere", which the group does not
    // list, so the first listed one is current: form 0, template 1.
    const struct {
        const char* name;
        int16_t formIndex, templateIndex;
        int16_t currentForm, currentTemplate;
    } cases[] = {
        { "chosen", 1, 0, 1, 0 },
        { "ofAnotherGroup", 0, 0, 0, 1 },
        { "none", -1, -1, 0, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openEditor(c.formIndex, c.templateIndex, [&](TextOutForm& editor) {
            EXPECT_EQ(listed(editor), QStringList({ "People::first", "Orders::second" }));
            EXPECT_EQ(editor.currentFormIndex(), c.currentForm);
            EXPECT_EQ(editor.currentTemplateIndex(), c.currentTemplate);
            EXPECT_EQ(editor.Caption(), glFillPlaceholder(txGetText(1750, 0), txGetText(3650, group)));
        });
    }
}

TEST_F(TemplateEditor, AGroupWithoutTemplatesOpensNoWindow)
{
    addTemplate(0, QStringLiteral("elsewhere"), out);
    QString question;
    // The launcher offers to make a template when the group has none. With No the call ends
    // without loading the window, which the checks below confirm.
    answerMessage(&question, QMessageBox::No);
    int16_t formIndex = -1, templateIndex = -1;
    suOpenTextOutputEditor(group, formIndex, templateIndex);
    EXPECT_EQ(question, glFillPlaceholder(txGetText(1752, 0), txGetText(3650, group)));
    EXPECT_FALSE(gTextOutForm().isVisible());
    EXPECT_FALSE(gTextOutForm().isLoaded());
    EXPECT_EQ(gTextOutForm().TmpCombo->ListCount(), 0);
}

TEST_F(TemplateEditor, PartsAreShownAndEditedInPlace)
{
    const int32_t fieldId = addElement(ElText, QString());
    const QString field = element(fieldId).Name;
    gDatabase.head.GlobalVarNames = QStringLiteral("total");
    // The field button works just in the repeated part, so this kind needs one. The change is made
    // in the global table, which the fixture puts back afterwards.
    gTextOutState.textOutputKinds[size_t(in)].RepeatedPart = 1;
    addTemplate(0, QStringLiteral("list"), in, {},
        { QStringLiteral("<h1>"), QStringLiteral("[Name]"), QStringLiteral("</h1>") });
    openEditor(0, 0, [&](TextOutForm& editor) {
        QStringList captions;
        for (int i = 0; i < editor.ArList->topLevelItemCount(); ++i)
            captions << editor.ArList->topLevelItem(i)->text(0);
        EXPECT_EQ(captions, gTextOutState.textOutputKinds[size_t(in)].PartCaptions);
        // The first part is selected on opening, without a click.
        EXPECT_EQ(editor.ArEditText->Text(), QStringLiteral("<h1>"));

        clickPart(editor, 2);
        EXPECT_EQ(editor.currentPart(), 2);
        EXPECT_EQ(editor.ArEditText->Text(), QStringLiteral("</h1>"));
        // After a part is chosen the caret stands at the start, so the typed text goes before
        // "</h1>". The template itself has changed by the next line, without any confirmation.
        driver::type(editor.ArEditText, QStringLiteral("<p>"));
        EXPECT_EQ(templateAt(0, 0).Parts[2], QStringLiteral("<p></h1>"));

        // Fields go only into the part repeated per record; variables anywhere.
        QString refusal;
        // Part 2 is not the repeated one, so the click ends in a message and the text stays the
        // same.
        answerMessage(&refusal);
        driver::click(editor.InsFieldButt);
        EXPECT_EQ(refusal, txGetText(1772, 1));
        EXPECT_EQ(templateAt(0, 0).Parts[2], QStringLiteral("<p></h1>"));
        // Typing left the caret after "<p>". Without moving it back the variable would land there
        // and give "<p>[$total]</h1>".
        editor.ArEditText->setSelStart(0);
        // The text before ">" is the submenu and the text after it the entry to pick. A variable
        // is inserted with a dollar sign in its brackets, a field without one.
        driver::answerNextPopup(txGetText(2270, 2) + QStringLiteral(">total"));
        driver::click(editor.InsVarButt);
        EXPECT_EQ(templateAt(0, 0).Parts[2], QStringLiteral("[$total]<p></h1>"));

        clickPart(editor, 1);
        driver::answerNextPopup(field);
        driver::click(editor.InsFieldButt);
        EXPECT_EQ(templateAt(0, 0).Parts[1], QStringLiteral("[%1][Name]").arg(field));
    });
}

// New opens the wizard's new-template page for the group; the template it adds is chosen.
TEST_F(TemplateEditor, NewMakesATemplateWithTheWizardAndChoosesIt)
{
    installWizardWindow();
    addTemplate(0, QStringLiteral("Existing"), in);
    openEditor(0, 0, [&](TextOutForm& editor) {
        // Queued while the editor is itself open as a modal window, so the wizard opens on top of
        // it. The steps inside follow the wizard's pages: pick the option, go on, choose kind and
        // record type, enter the name and finish.
        driver::answerNextModal([&](QWidget* w) {
            auto* wizard = qobject_cast<WizardForm*>(w);
            ASSERT_NE(wizard, nullptr);
            wizard->UseWizOpt(0)->setValue(true);
            driver::click(wizard->NextButt);
            driver::choose(wizard->NewTOCombo, gTextOutState.textOutputKinds[size_t(in)].Name);
            driver::choose(wizard->toNoWizFormsCombo, QStringLiteral("Orders"));
            wizard->newTOText(0)->setText(QStringLiteral("Fresh"));
            driver::click(wizard->FinButt);
        });
        driver::click(editor.toButt(0));
        // Ends the callback if nothing was added, because template 0 of Orders is read right
        // after.
        ASSERT_EQ(textOutputCountOf(formAt(1)), 1);
        EXPECT_EQ(templateAt(1, 0).Kind, in);
        // The editor was on a template of People. It has to move to the other record type, so both
        // the form index and the template index change.
        EXPECT_EQ(editor.TmpCombo->Text(), QStringLiteral("Orders::Fresh"));
        EXPECT_EQ(editor.currentFormIndex(), 1);
        EXPECT_EQ(editor.currentTemplateIndex(), 0);
    });
}

// The settings dialog edits a copy: a cancel leaves the template as it was, OK renames it.
TEST_F(TemplateEditor, PropertiesChangeTheTemplateOnlyWhenConfirmed)
{
    installOptionsDialogWindow();
    addTemplate(0, QStringLiteral("Catalogue"), in, { { "ext", "html" } });
    openEditor(0, 0, [&](TextOutForm& editor) {
        // Cancel comes before OK on purpose: after a confirmed change the old name would be gone
        // and the cancel round could show nothing.
        for (const bool confirm : { false, true }) {
            SCOPED_TRACE(confirm);
            driver::answerNextModal([confirm](QWidget* w) {
                auto* dialog = qobject_cast<OptionsForm*>(w);
                ASSERT_NE(dialog, nullptr);
                dialog->textOutputProps->toNamText->setText(QStringLiteral("Price list"));
                driver::click(confirm ? dialog->OkButt : dialog->CancelButt);
            });
            driver::click(editor.toButt(1));
            EXPECT_EQ(templateAt(0, 0).Name, confirm ? QStringLiteral("Price list") : QStringLiteral("Catalogue"));
            EXPECT_EQ(editor.TmpCombo->Text(), QStringLiteral("People::") + templateAt(0, 0).Name);
            // The dialog is unloaded after each round, so the second one does not start from the
            // name typed and dropped in the first.
            EXPECT_FALSE(gOptionsDialog().isLoaded());
        }
    });
}

TEST_F(TemplateEditor, ACloneIsMadeFromTheMenuAndChosen)
{
    addTemplate(0, QStringLiteral("Report"), in, { { "ext", "html" } }, { QStringLiteral("head") });
    openEditor(0, 0, [&](TextOutForm& editor) {
        // A cancelled name makes nothing.
        testing::answerInputBox(std::nullopt);
        // The menu entry is the clone command. The name box that follows is cancelled, which is
        // not the same as confirming an empty name, as the second half of the test does.
        driver::answerNextPopup(txGetText(1751, 4));
        driver::click(editor.toDropButt);
        EXPECT_EQ(textOutputCountOf(formAt(0)), 1);

        QString proposed;
        // The callback reads the proposed name before the box is answered. The answer is an empty
        // text, which is accepted as the clone's name, so the list shows "People::" with nothing
        // after it.
        testing::answerInputBox(QString(), [&](InputForm& box) { proposed = box.Text1->Text(); });
        driver::answerNextPopup(txGetText(1751, 4));
        driver::click(editor.toDropButt);
        EXPECT_EQ(proposed, QStringLiteral("Report - clone"));
        ASSERT_EQ(textOutputCountOf(formAt(0)), 2);
        EXPECT_EQ(templateAt(0, 1).Name, QString());
        EXPECT_EQ(templateAt(0, 1).Parts, templateAt(0, 0).Parts);
        EXPECT_EQ(templateAt(0, 1).Settings, templateAt(0, 0).Settings);
        EXPECT_EQ(editor.currentTemplateIndex(), 1);
        EXPECT_EQ(listed(editor), QStringList({ "People::Report", "People::" }));
        // Sorting and replacing are offered from two templates on. The clone is the second, so
        // both buttons must now be enabled.
        EXPECT_TRUE(editor.toButt(3)->isEnabled());
        EXPECT_TRUE(editor.ReplaceButt->isEnabled());
    });
}

TEST_F(TemplateEditor, ACloneIsRefusedWhenTheRecordTypeIsFull)
{
    // Fills the record type through the fixture, up to the limit itself, so the very first clone
    // is refused.
    for (int i = 0; i < textOutputLimit; ++i)
        addTemplate(0, QStringLiteral("t%1").arg(i), in);
    openEditor(0, 0, [&](TextOutForm& editor) {
        QString refusal;
        answerMessage(&refusal);
        driver::answerNextPopup(txGetText(1751, 4));
        driver::click(editor.toDropButt);
        EXPECT_EQ(refusal, glFillPlaceholder(txGetText(1752, 1), textOutputItemFactor));
        EXPECT_EQ(textOutputCountOf(formAt(0)), textOutputLimit);
    });
}

TEST_F(TemplateEditor, DeletingKeepsThePlaceOrFallsBackToTheFirst)
{
    addTemplate(0, QStringLiteral("a"), in);
    addTemplate(0, QStringLiteral("b"), in);
    addTemplate(0, QStringLiteral("c"), in);
    // Declared outside the callback because the launcher's offer comes after the editor has closed
    // and is checked at the end of the test.
    QString offer;
    // Opens on b, the middle one of three, so that the first deletion has a template behind it to
    // move up and the second has none.
    openEditor(0, 1, [&](TextOutForm& editor) {
        QString question;
        answerMessage(&question, QMessageBox::No);
        driver::click(editor.toButt(2));
        EXPECT_EQ(question, glFillPlaceholder(txGetText(1755, 0), QStringLiteral("People::b")));
        EXPECT_EQ(names(0), QStringList({ "a", "b", "c" }));

        answerMessage(&question, QMessageBox::Yes);
        driver::click(editor.toButt(2));
        EXPECT_EQ(names(0), QStringList({ "a", "c" }));
        EXPECT_EQ(editor.TmpCombo->Text(), QStringLiteral("People::c")) << "the one that moved up";

        answerMessage(&question, QMessageBox::Yes);
        // This deletes c, which stood at the end of the list. Nothing takes its place, so the
        // editor falls back to a, and with one template left there is nothing to sort or replace
        // across.
        driver::click(editor.toButt(2));
        EXPECT_EQ(editor.TmpCombo->Text(), QStringLiteral("People::a")) << "the last one gone: the first";
        EXPECT_FALSE(editor.toButt(3)->isEnabled());
        EXPECT_FALSE(editor.ReplaceButt->isEnabled());

        // The group's last template gone, the window closes and the launcher offers a new one.
        answerMessage(&question, QMessageBox::Yes);
        // Two messages are queued for one click: Yes to the deletion and then No to the launcher's
        // offer of a new template. The order must match the order in which they appear.
        answerMessage(&offer, QMessageBox::No);
        driver::click(editor.toButt(2));
        EXPECT_FALSE(editor.isVisible());
    });
    EXPECT_EQ(textOutputCountOf(formAt(0)), 0);
    EXPECT_EQ(offer, glFillPlaceholder(txGetText(1752, 0), txGetText(3650, group)));
}

TEST_F(TemplateEditor, SortingKeepsThePlace)
{
    addTemplate(0, QStringLiteral("beta"), in);
    addTemplate(0, QStringLiteral("Alpha"), in);
    addTemplate(1, QStringLiteral("other group"), out);
    addTemplate(1, QStringLiteral("Another group"), out);
    openEditor(0, 0, [&](TextOutForm& editor) {
        // An empty key stands for closing the list without a choice, and the order must then stay
        // as it is.
        testing::answerList(QString());
        driver::click(editor.toButt(3));
        EXPECT_EQ(names(0), QStringList({ "beta", "Alpha" })) << "cancelled";

        testing::ShownList shown;
        testing::answerList(QStringLiteral("ffff0"), &shown);
        driver::click(editor.toButt(3));
        // One entry for each sort order that is offered. A new one changes this number.
        EXPECT_EQ(shown.keys.size(), 6);
        EXPECT_EQ(shown.title, txGetText(1776, 0));
        EXPECT_EQ(names(0), QStringList({ "Alpha", "beta" }));
        // These templates belong to another group and are not listed in the editor, yet they are
        // sorted too.
        EXPECT_EQ(names(1), QStringList({ "Another group", "other group" }));
        // The selection keeps its position and not its template: place 0 held beta before and
        // holds Alpha now.
        EXPECT_EQ(editor.TmpCombo->Text(), QStringLiteral("People::Alpha")) << "the same place";
    });
}

TEST_F(TemplateEditor, MassReplaceInNamesShowsTheNewNames)
{
    addTemplate(0, QStringLiteral("Invoice"), in);
    addTemplate(1, QStringLiteral("Invoice copy"), in);
    addTemplate(1, QStringLiteral("invoice list"), in);
    openEditor(0, 0, [&](TextOutForm& editor) {
        // An empty replacement ends the command before anything is asked or changed.
        answerChecks({ QStringLiteral("ffff0") });
        // The command asks in a fixed sequence: which templates, which field, the text to find and
        // the replacement. The answers are queued in the same order.
        testing::answerList(QStringLiteral("Name"));
        testing::answerInputBox(QStringLiteral("Invoice"));
        testing::answerInputBox(QString());
        driver::click(editor.ReplaceButt);
        EXPECT_EQ(names(0), QStringList({ "Invoice" }));

        // A key is "ffff" followed by the template's list number, record type times 700 plus
        // index: ffff0 is template 0 of People, ffff700 and ffff701 are templates 0 and 1 of
        // Orders.
        answerChecks({ QStringLiteral("ffff0"), QStringLiteral("ffff700"), QStringLiteral("ffff701") });
        testing::answerList(QStringLiteral("Name"));
        testing::answerInputBox(QStringLiteral("Invoice"));
        testing::answerInputBox(QStringLiteral("Bill"));
        QStringList asked;
        // Two questions are expected for three ticked templates. Each answer adds its text to the
        // list, so both wording and order can be checked afterwards.
        for (int i = 0; i < 2; ++i) {
            driver::answerNextModal([&asked](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                ASSERT_NE(box, nullptr);
                asked << box->text();
                box->button(QMessageBox::Yes)->click();
            });
        }
        driver::click(editor.ReplaceButt);
        ASSERT_EQ(asked.size(), 2) << "\"invoice list\" holds the text in another case only";
        // The question ends with the whole old text on a line of its own, so the user sees what is
        // about to change.
        EXPECT_TRUE(asked[1].endsWith(QStringLiteral("\r\nInvoice copy")));
        // The names are shown in the list, so it has to be filled again after the replacement.
        EXPECT_EQ(listed(editor), QStringList({ "People::Bill", "Orders::Bill copy", "Orders::invoice list" }));

        // Nothing to replace: the user is told.
        answerChecks({ QStringLiteral("ffff0") });
        // No part contains "absent", so no question comes up and the one message is the report
        // that nothing was found.
        testing::answerList(QStringLiteral("Text"));
        testing::answerInputBox(QStringLiteral("absent"));
        testing::answerInputBox(QStringLiteral("x"));
        QString told;
        answerMessage(&told);
        driver::click(editor.ReplaceButt);
        EXPECT_EQ(told, txGetText(1777, 7));
    });
}

// The secret setting is asked and confirmed without showing it, and the question is not logged.
TEST_F(TemplateEditor, MassReplaceOfThePasswordShowsNoCharacterOfIt)
{
    addTemplate(0, QStringLiteral("Mail"), in, { { "smtp_password", "old-secret" } });
    // Not changed by the test, but needed: with a single template the replace button is disabled.
    addTemplate(0, QStringLiteral("Mail 2"), in);
    // Logging must be on, otherwise the checks of the log file at the end would have nothing to
    // look at.
    txOpenLogFile();
    ASSERT_TRUE(loggingOn());
    // The path is noted while the log is open, because the file is read after resetLog.
    const QString log = logFilePath();
    openEditor(0, 0, [&](TextOutForm& editor) {
        answerChecks({ QStringLiteral("ffff0") });
        testing::answerList(QStringLiteral("smtp_password"));
        bool masked = false;
        // The callback runs while the input box is shown and notes whether it hides what is typed.
        testing::answerInputBox(QStringLiteral("old"), [&](InputForm& box) { masked = !box.Text1->PasswordChar().isEmpty(); });
        testing::answerInputBox(QStringLiteral("new"));
        QString question;
        answerMessage(&question, QMessageBox::Yes);
        driver::click(editor.ReplaceButt);
        EXPECT_TRUE(masked);
        // Neither the text searched for nor the rest of the password may appear in the question; a
        // row of asterisks takes their place.
        EXPECT_FALSE(question.contains(QStringLiteral("old")));
        EXPECT_FALSE(question.contains(QStringLiteral("secret")));
        EXPECT_TRUE(question.contains(QStringLiteral("**********")));
        // The new password is kept for the template as the mail page keeps it, not in its settings.
        EXPECT_EQ(keptSettingSecret(templateAt(0, 0).Settings, QStringLiteral("smtp_password")), QStringLiteral("new-secret"));
        EXPECT_FALSE(templateAt(0, 0).Settings.contains(QStringLiteral("new-secret")));
    });
    resetLog();
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(file.readAll());
    // The log holds a note in place of the question. Even the asterisks must be absent, which
    // shows that the question was not written with its secret merely masked.
    EXPECT_TRUE(logged.contains(QStringLiteral("(not logged)")));
    EXPECT_FALSE(logged.contains(QStringLiteral("*****")));
}

TEST_F(TemplateEditor, TheCloseBoxHidesTheWindow)
{
    addTemplate(0, QStringLiteral("only"), in);
    openEditor(0, 0, [](TextOutForm& editor) {
        // Closing by the window's own close box must end the modal call just as OK does. The
        // helper then finds the window hidden and does not click OK.
        editor.close();
        EXPECT_FALSE(editor.isVisible());
    });
    EXPECT_FALSE(gTextOutForm().isLoaded());
}

// The preview runs the template over five sample records into "preview." and its extension.
TEST_F(TemplateEditor, PreviewWritesTheSampleRunToTheTemporaryFolder)
{
    // The empty extension gives the file name "preview." with nothing after the dot.
    addTemplate(0, QStringLiteral("Plain"), in, { { "ext", "" }, { "noopen", "1" } },
        { QStringLiteral("head;"), QStringLiteral("rec;"), QStringLiteral("foot") });
    const QString path = suGetTempFolder() + QStringLiteral("preview.");
    // Removes a file left by an earlier run, so the text read below must come from this preview.
    QFile::remove(path);
    openEditor(0, 0, [](TextOutForm& editor) { driver::click(editor.PreviewButt); });
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Part 0 is written once, part 1 for each of the five sample records and part 2 once at the
    // end.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), QStringLiteral("head;rec;rec;rec;rec;rec;foot"));
}

// Issue 80: on a desktop with no program for web pages the preview of a Web Pages template
// failed without a word; the launcher's failure now tells the user where the file is.
TEST_F(TemplateEditor, APreviewNoProgramOpensSaysWhereTheFileIs)
{
    addTemplate(0, QStringLiteral("Web"), in, { { "ext", "html" } },
        { QStringLiteral("<ul>"), QStringLiteral("<li>row</li>"), QStringLiteral("</ul>") });
    const QString path = suGetTempFolder() + QStringLiteral("preview.html");
    // Stands in for the desktop's launcher and reports failure. It also keeps the target it was
    // given, which is compared with the expected path below.
    const testing::FakeLauncher launcher(3);
    QString told;
    openEditor(0, 0, [&](TextOutForm& editor) {
        answerMessage(&told);
        driver::click(editor.PreviewButt);
        // The launcher's failure is not known yet when the click returns, so the test waits for
        // the message to arrive instead of checking at once.
        EXPECT_TRUE(driver::waitFor([&] { return !told.isEmpty(); }));
        EXPECT_TRUE(editor.isVisible()) << "the window stays while the launcher runs";
    });
    // Compared as file information and not as text, so two spellings of the same path count as
    // equal.
    EXPECT_EQ(QFileInfo(launcher.target()), QFileInfo(path));
    EXPECT_TRUE(told.contains(path)) << told.toStdString();
}

// The preview's file stays in the run's temporary folder, whatever the template's extension.
TEST_F(TemplateEditor, ThePreviewFileStaysInTheTemporaryFolder)
{
    const struct {
        const char* ext;
        // Slashes and backslashes are dropped and the dots are kept. "../../x/y" becomes "....xy",
        // and after "preview." that gives "preview.....xy", a plain file name that cannot lead out
        // of the folder.
        const char* file;
    } cases[] = { { "", "preview." }, { "html", "preview.html" }, { "../../x/y", "preview.....xy" },
        { "a\\b", "preview.ab" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ext);
        TextOutput output;
        ParSet(output.Settings, QStringLiteral("ext"), QString::fromUtf8(c.ext));
        const QFileInfo path(textOutputPreviewPath(output));
        EXPECT_EQ(path.fileName(), QString::fromUtf8(c.file));
        // The folder is compared separately, because a right file name alone would not show where
        // the file goes.
        EXPECT_EQ(QDir(path.absolutePath()), QDir(suGetTempFolder()));
    }
}

TEST_F(TemplateEditor, Screenshot)
{
    addTemplate(0, QStringLiteral("Address list"), in, {},
        { QStringLiteral("<html><body><h1>Addresses</h1><table>"), QStringLiteral("<tr><td>[Name]</td></tr>"),
            QStringLiteral("</table></body></html>") });
    addTemplate(1, QStringLiteral("Order list"), in);
    openEditor(0, 0, [](TextOutForm& editor) {
        // The environment variable takes precedence over the folder of the same name set at build
        // time.
        const QString dir = qEnvironmentVariable("KORVA_SCREENSHOT_DIR", QStringLiteral(KORVA_SCREENSHOT_DIR));
        // The driver answers with an empty result when no picture was made. The picture's contents
        // are not checked.
        EXPECT_FALSE(driver::screenshot(&editor, dir + QStringLiteral("/template-editor.png")).isEmpty());
    });
}

} // namespace
} // namespace korva
