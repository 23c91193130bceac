// The parser editor window on a database with parsers of several source types: the list of
// one type, edits kept or dropped by switching, OK, Cancel and the close box, copy and delete,
// the behaviour's enabling rules, the field list and the sample text's menu, the layout at any
// size, a parser whose record type is gone, and opening it from the program. Screenshots of
// every tab.
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dialogs/WizardLaunch.h"
#include "parser/ParserForm.h"
#include "parser/pareditor/ParserEditorFixture.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/Parsers.h"
#include "support/DialogAnswers.h"
#include "support/ListPickerAnswers.h"
#include "support/QStringPrinting.h"

#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace korva {
namespace {

namespace driver = ui::testing;
using testing::params;

// The boundaries, keywords and expected results of the tests are cut from this text, so a changed
// word or line break alters them. "Customer" starts at position 21, right after the first line
// break at 19.
const QString sample = QStringLiteral("Order number: 10452\r\nCustomer: Mary Jones\r\nTotal: 219.60\r\n");

QString shotPath(const char* name)
{
    // The quoted name is the environment variable, the bare one inside QStringLiteral a macro that
    // supplies the folder when the variable is not set.
    const QString folder = qEnvironmentVariable("KORVA_SCREENSHOT_DIR", QStringLiteral(KORVA_SCREENSHOT_DIR));
    return folder + QLatin1Char('/') + QLatin1String(name);
}

// Reads one key of a parser's parameter string. The tests use it on the stored parsers in
// gDatabase.head.Parsers and on form.psParSS, the settings being edited; the two differ until the
// window saves.
QString key(const QString& parser, const char* name) { return ParGet(parser, QLatin1String(name)); }

QStringList entries(const ui::ComboBox& list)
{
    QStringList texts;
    for (int i = 0; i < list.ListCount(); ++i)
        texts << list.List(i);
    return texts;
}

QStringList tabKeys(const ParserForm& form)
{
    QStringList keys;
    // Tabs are counted from 1, while the entries of a combo box are counted from 0.
    for (int i = 1; i <= form.MainTab->TabCount(); ++i)
        keys << form.MainTab->TabKey(i);
    return keys;
}

// Must be called before the click that opens the box, because that click does not return until the
// box is answered. A given text pointer has to stay valid until then.
void answerMessageWith(const QString& button, QString* text = nullptr)
{
    // The handler runs after this function has returned, so it holds the button and the pointer by
    // value.
    driver::answerNextModal([button, text](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr) << "a message box";
        if (text)
            *text = box->text();
        driver::clickButton(box, button);
    });
}

// Adds four parsers to the two record types and drives the one shared editor window. Because that
// window outlives each test, TearDown has to undo whatever a test left in it.
class ParserFormTest : public testing::ParserEditorFixture {
protected:
    void SetUp() override
    {
        ParserEditorFixture::SetUp();
        // The tests address these by position, one less than the id. Type 2 owns positions 1 and 3
        // with another type's parser between them, so an entry's place in the window's list
        // differs from its position here.
        gDatabase.head.Parsers = {
            params({ { "id", "1" }, { "name", "Web A" }, { "src_type", "1" }, { "form_id", "1" } }),
            params({ { "id", "2" }, { "name", "File A" }, { "src_type", "2" }, { "form_id", "2" }, { "new_rec", "0" },
                { "sep", "1" }, { "sep_text", "[BR]" } }),
            params({ { "id", "3" }, { "name", "Mail A" }, { "src_type", "4" }, { "form_id", "1" },
                { "out_subjectf", "1" }, { "out_subject", "Order*" } }),
            params({ { "id", "4" }, { "name", "File B" }, { "src_type", "2" }, { "form_id", "1" }, { "new_rec", "1" },
                { "sep", "1" }, { "sep_text", "***" }, { "root_set", "1" }, { "field_n", "2" }, { "field_id0", "11" },
                { "field_bl0", "number: " }, { "field_br0", "[BR]" }, { "field_id1", "12" },
                { "field_bl1", "Customer: " }, { "field_var1", "who" }, { "kw_good", "Order " } }),
        };
        // With the sample text stored, the field rows of "File B" can show what its definitions
        // find.
        ParSet(gDatabase.head.Parsers[3], QStringLiteral("text"), sample);
        gDatabase.head.ParserCount = 4;
        // A copied parser gets the number after this one, so the copy test expects id 5.
        gDatabase.head.ParserLastId = 4;
    }

    void TearDown() override
    {
        // Window, flag and wizard callback are reset before the base fixture takes the record
        // types away, so the editor is no longer showing when its data goes.
        ParserForm& form = sharedParserForm();
        form.Hide();
        // A flag left at -1 would make OK ask its question in a later test.
        form.AskUseOnOk = 0;
        // The callbacks set by the tests hold references to local variables that no longer exist
        // once the test body has ended.
        setWizardWindow({});
        for (QString& parser : gDatabase.head.Parsers)
            parser.clear();
        gDatabase.head.ParserCount = 0;
        gDatabase.head.ParserLastId = 0;
        // Taken after the window is hidden, so that problems met while hiding it also fail the
        // test that caused them.
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
        ParserEditorFixture::TearDown();
    }

    // The editor for the source type, initialised and shown without waiting, as the opener
    // shows it modally.
    static ParserForm& openFor(int16_t sourceType)
    {
        // The same object comes back on each call, so a reference from an earlier openFor stays
        // valid and shows the newly loaded type.
        ParserForm& form = sharedParserForm();
        // Has to precede Init, which fills the list with the parsers of this type and loads the
        // last of them.
        form.psSourceTypeI = sourceType;
        form.Init();
        // Undoes the size a previous test may have left; the layout test measures its growth from
        // these same 10095 by 5685 twips.
        form.resize(ui::pixelsFromTwips(10095), ui::pixelsFromTwips(5685));
        form.Show();
        driver::runEvents();
        return form;
    }

    // The user's answers to the window's questions come from the test.
    static void askTheUser() { ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0")); }

    // Types at the end of the box's text, as a user who clicked behind it.
    static void typeAtEnd(ui::TextBox* box, const QString& text)
    {
        // Puts the caret behind the last character, so typing "X" turns "File B" into "File BX"
        // instead of replacing or prefixing it.
        box->setSelStart(int(box->Text().size()));
        driver::type(box, text);
    }

    // Selects the first occurrence of the part. A failed assertion leaves only this helper, not
    // the calling test, which then goes on with the old selection.
    static void selectSample(ParserForm& form, const QString& part)
    {
        const int start = int(form.IncomeText->Text().indexOf(part));
        ASSERT_GE(start, 0) << part;
        form.IncomeText->setSelStart(start);
        form.IncomeText->setSelLength(int(part.size()));
    }

    // Releases the right mouse button over the sample text and chooses the menu entry.
    static void chooseSampleEntry(ParserForm& form, const QString& caption)
    {
        // Queued first because the menu opens, and waits for its choice, while the mouse event is
        // being handled.
        driver::answerNextPopup(caption);
        // A QPlainTextEdit receives its mouse events on the viewport, not on the outer widget.
        QWidget* editor = form.IncomeText->plainTextEdit()->viewport();
        driver::mouseUp(editor, QPoint(20, 20), Qt::RightButton);
        driver::runEvents();
    }
};

TEST_F(ParserFormTest, ListsTheParsersOfItsSourceTypeAndShowsTheLast)
{
    ParserForm& form = openFor(2);
    EXPECT_EQ(entries(*form.PsCombo), (QStringList { QStringLiteral("File A"), QStringLiteral("File B") }));
    // The item data holds the parser's position in gDatabase.head.Parsers: entries 0 and 1 stand
    // for positions 1 and 3.
    EXPECT_EQ(form.PsCombo->ItemData(0), 1);
    EXPECT_EQ(form.PsCombo->ItemData(1), 3);
    EXPECT_EQ(form.PsCombo->ListIndex(), 1);
    EXPECT_EQ(form.NameText->Text(), QStringLiteral("File B"));
    // The caption names the record type of the shown parser; form_id 1 is "Order".
    EXPECT_EQ(form.Caption(), glFillPlaceholder(txGetText(2050, 0), QStringLiteral("Order")));
    EXPECT_EQ(form.SepText->Text(), QStringLiteral("***"));
    // The trailing blank of the keyword survives loading.
    EXPECT_EQ(form.kwText(0)->Text(), QStringLiteral("Order "));
    EXPECT_EQ(form.IncomeText->Text(), sample);

    // Type 0 has a keyword tab where the others have a source tab, and no source to run on, so its
    // test menu's entry 2 is disabled. Type 4 adds the mail tab.
    const struct {
        int16_t type;
        QStringList tabs;
        bool runsOnSource;
    } cases[] = {
        { 0, { "main", "fields", "keyw", "actions" }, false },
        { 2, { "main", "fields", "src", "actions" }, true },
        { 4, { "main", "fields", "src", "outlook", "actions" }, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        openFor(c.type);
        EXPECT_EQ(tabKeys(form), c.tabs);
        EXPECT_EQ(form.mnuEntry(form.mnuTest, 2)->Enabled(), c.runsOnSource);
    }
}

// Follows one name through every way out of the window. The letters X, Y and Z mark which edit was
// kept: the final "File BXZ" lacks the Y that was typed before Cancel.
TEST_F(ParserFormTest, EditsReachTheListOnSwitchOkAndCloseBoxButNotOnCancel)
{
    ParserForm& form = openFor(2);
    typeAtEnd(form.NameText, QStringLiteral("X"));
    // The list entry follows each keystroke, whereas the stored parser keeps its old name until
    // another parser is chosen.
    EXPECT_EQ(form.PsCombo->List(1), QStringLiteral("File BX"));
    EXPECT_EQ(key(gDatabase.head.Parsers[3], "name"), QStringLiteral("File B"));
    driver::choose(form.PsCombo, 0);
    EXPECT_EQ(key(gDatabase.head.Parsers[3], "name"), QStringLiteral("File BX"));
    driver::choose(form.PsCombo, 1);
    EXPECT_EQ(form.NameText->Text(), QStringLiteral("File BX"));

    typeAtEnd(form.NameText, QStringLiteral("Y"));
    driver::click(form.CancelButt);
    EXPECT_FALSE(form.isVisible());
    // Tag "1" marks a window left by Cancel or the close box; OK leaves it empty.
    EXPECT_EQ(form.CancelButt->Tag(), QStringLiteral("1"));
    EXPECT_EQ(key(gDatabase.head.Parsers[3], "name"), QStringLiteral("File BX"));

    openFor(2);
    typeAtEnd(form.NameText, QStringLiteral("Z"));
    form.close();
    driver::runEvents();
    EXPECT_FALSE(form.isVisible());
    // The close box only hides the shared window, which stays loaded for the next opening.
    EXPECT_TRUE(form.isLoaded());
    EXPECT_EQ(form.CancelButt->Tag(), QStringLiteral("1"));
    // Closing saves the edit although the tag reads as after Cancel, so the tag alone doesn't tell
    // whether anything was stored.
    EXPECT_EQ(key(gDatabase.head.Parsers[3], "name"), QStringLiteral("File BXZ"));

    openFor(2);
    typeAtEnd(form.SepText, QStringLiteral(";"));
    driver::click(form.OkButt);
    EXPECT_EQ(form.CancelButt->Tag(), QString());
    EXPECT_EQ(key(gDatabase.head.Parsers[3], "sep_text"), QStringLiteral("***;"));
}

// The separator is edited but not saved before copying, which shows that the copy is made from the
// window's settings and not from the stored parser.
TEST_F(ParserFormTest, CopyAppendsTheShownSettingsUnderANewIdAndShowsTheCopy)
{
    ParserForm& form = openFor(2);
    typeAtEnd(form.SepText, QStringLiteral(";"));
    // The button opens a menu, so the choice of its copy entry is queued before the click.
    driver::answerNextPopup(txGetText(2085, 1));
    driver::click(form.psButt(0));
    driver::runEvents();

    ASSERT_EQ(gDatabase.head.ParserCount, 5);
    EXPECT_EQ(key(gDatabase.head.Parsers[4], "name"), QStringLiteral("File B") + txGetText(13, 0));
    EXPECT_EQ(key(gDatabase.head.Parsers[4], "id"), QStringLiteral("5"));
    EXPECT_EQ(key(gDatabase.head.Parsers[4], "sep_text"), QStringLiteral("***;"));
    EXPECT_EQ(key(gDatabase.head.Parsers[4], "field_bl1"), QStringLiteral("Customer: "));
    // Showing the copy saved the parser shown before it.
    EXPECT_EQ(key(gDatabase.head.Parsers[3], "sep_text"), QStringLiteral("***;"));
    // The list now holds "File A", "File B" and the copy, so the copy is entry 2 although it is
    // stored at position 4.
    EXPECT_EQ(form.PsCombo->ListIndex(), 2);
    EXPECT_EQ(form.NameText->Text(), QStringLiteral("File B") + txGetText(13, 0));
}

TEST_F(ParserFormTest, DeleteAsksThenMovesTheLaterParsersForwardAndTheLastOneClosesTheWindow)
{
    askTheUser();
    ParserForm& form = openFor(2);
    // Picks "File A" at position 1, so that a deletion has later parsers to move.
    driver::choose(form.PsCombo, 0);
    // Any answer but Yes must leave all four parsers in place.
    for (const char* declined : { "No", "Cancel" }) {
        answerMessageWith(QLatin1String(declined));
        driver::click(form.psButt(1));
        EXPECT_EQ(gDatabase.head.ParserCount, 4) << declined;
    }

    answerMessageWith(QStringLiteral("Yes"));
    driver::click(form.psButt(1));
    ASSERT_EQ(gDatabase.head.ParserCount, 3);
    // "Mail A" moves from position 2 to 1 and "File B" from 3 to 2; both keep their ids.
    EXPECT_EQ(key(gDatabase.head.Parsers[1], "id"), QStringLiteral("3"));
    EXPECT_EQ(key(gDatabase.head.Parsers[2], "id"), QStringLiteral("4"));
    EXPECT_EQ(entries(*form.PsCombo), QStringList { QStringLiteral("File B") });
    EXPECT_TRUE(form.isVisible());

    answerMessageWith(QStringLiteral("Yes"));
    driver::click(form.psButt(1));
    // "File B" was the last parser of type 2. "Web A" and "Mail A" remain, but this window has
    // nothing left to show and hides itself.
    EXPECT_EQ(gDatabase.head.ParserCount, 2);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(ParserFormTest, TheBehaviourDecidesSeparatorRecordTypeAndTargetFolder)
{
    ParserForm& form = openFor(2);
    // "File B" starts with behaviour 1, the one of the three that shows the target folder's check
    // box.
    EXPECT_TRUE(form.RootCheck->isVisible());
    EXPECT_TRUE(form.SepText->isEnabled());

    driver::choose(form.BehCombo, 2);
    // The list index of the behaviour is the value written to "new_rec".
    EXPECT_EQ(key(form.psParSS, "new_rec"), QStringLiteral("2"));
    EXPECT_FALSE(form.FormCombo->isVisible());
    EXPECT_FALSE(form.RootCheck->isVisible());
    EXPECT_TRUE(form.SepCheck->isEnabled());
    EXPECT_EQ(form.SepCheck->text(), txGetText(2087, 1));

    // Behaviour 0 clears the separator as well as disabling it, so "sep" falls from 1 to 0 and the
    // sample menu's entry 6 is disabled with it.
    driver::choose(form.BehCombo, 0);
    EXPECT_EQ(form.SepCheck->Value(), 0);
    EXPECT_FALSE(form.SepCheck->isEnabled());
    EXPECT_FALSE(form.SepText->isEnabled());
    EXPECT_FALSE(form.mnuEntry(form.mnuSample, 6)->Enabled());
    EXPECT_TRUE(form.FormCombo->isVisible());
    EXPECT_EQ(key(form.psParSS, "sep"), QStringLiteral("0"));

    // Loading a parser that fills the current record writes "sep" 0 whatever it held.
    driver::choose(form.PsCombo, 0);
    EXPECT_EQ(key(form.psParSS, "sep"), QStringLiteral("0"));
    EXPECT_EQ(form.Caption(), glFillPlaceholder(txGetText(2050, 0), QStringLiteral("Contact")));
}

// The "..." of a mail source opened the text-formula editor: it offers the mail
// store's folders and mail files.
TEST_F(ParserFormTest, TheMailSourcesButtonChoosesAFolderOrMailFiles)
{
    // TabIndex counts from 1 and tabRect from 0, hence the minus one. The source tab of type 4 is
    // tab 3 and has rectangle 2.
    ParserForm& form = openFor(4);
    driver::click(form.MainTab, form.MainTab->tabRect(form.MainTab->TabIndex(QStringLiteral("src")) - 1).center());
    const QString eml = testing::tempPath(QStringLiteral("orders.eml"));
    QFile mail(eml);
    ASSERT_TRUE(mail.open(QIODevice::WriteOnly));
    mail.write("Subject: Order\r\n\r\nbody\r\n");
    mail.close();
    // Both answers are queued before the click, which runs first the list and then, for its files
    // entry, the file dialog.
    testing::answerList(QStringLiteral("ffff*files"));
    testing::answerFileDialog(eml);
    driver::click(form.NewPsButt(0));
    EXPECT_EQ(form.NewPSText(0)->Text(), eml);
    // The chosen path reaches the text box and the edited settings together.
    EXPECT_EQ(key(form.psParSS, "src_url"), eml);
}

TEST_F(ParserFormTest, TheSourceMailAndActionChoicesWriteTheirKeysAndEnableTheirBoxes)
{
    ParserForm& form = openFor(4);
    driver::click(form.MainTab, form.MainTab->tabRect(form.MainTab->TabIndex(QStringLiteral("src")) - 1).center());
    EXPECT_TRUE(form.SepPic(5)->isVisible());
    EXPECT_TRUE(form.NewPSText(0)->isEnabled());
    driver::click(form.NewPSOpt2(0), QPoint(8, form.NewPSOpt2(0)->height() / 2));
    // With "src_ask" at 1 the source is asked for at run time, so the fixed source's box and
    // button are disabled.
    EXPECT_EQ(key(form.psParSS, "src_ask"), QStringLiteral("1"));
    EXPECT_FALSE(form.NewPSText(0)->isEnabled());
    EXPECT_FALSE(form.NewPsButt(0)->isEnabled());

    // setSelectedIndex counts from 1 as TabIndex does, so nothing is subtracted here.
    form.MainTab->setSelectedIndex(form.MainTab->TabIndex(QStringLiteral("outlook")));
    EXPECT_EQ(form.outText(0)->Text(), QStringLiteral("Order*"));
    EXPECT_TRUE(form.outText(0)->isEnabled());
    // The loaded parser has this box ticked, so one click clears it and writes "0". The pattern
    // "Order*" can then no longer be edited.
    driver::click(form.outCheck(0));
    EXPECT_EQ(key(form.psParSS, "out_subjectf"), QStringLiteral("0"));
    EXPECT_FALSE(form.outText(0)->isEnabled());
    EXPECT_FALSE(form.outButt(0)->isEnabled());
    driver::click(form.outCheck(1));
    EXPECT_EQ(key(form.psParSS, "out_movetof"), QStringLiteral("1"));
    // This button goes with the second check box: it is enabled while the first one is still off.
    EXPECT_TRUE(form.outButt(0)->isEnabled());

    form.MainTab->setSelectedIndex(form.MainTab->TabIndex(QStringLiteral("actions")));
    EXPECT_FALSE(form.ActButt(0)->isEnabled());
    driver::click(form.actCheck(1));
    EXPECT_EQ(key(form.psParSS, "act_use"), QStringLiteral("1"));
    EXPECT_TRUE(form.ActButt(0)->isEnabled());
}

// A flag of -1 puts a question in front of the usual OK. Cancel withdraws the OK, while No goes
// through with it.
TEST_F(ParserFormTest, OkAsksFirstWhetherToParseWhenTheWizardJustMadeTheParser)
{
    askTheUser();
    ParserForm& form = openFor(2);
    form.AskUseOnOk = -1;
    QString asked;
    answerMessageWith(QStringLiteral("Cancel"), &asked);
    driver::click(form.OkButt);
    EXPECT_EQ(asked, txGetText(3754, 0));
    EXPECT_TRUE(form.isVisible());
    // The flag survives Cancel, so the next OK asks again.
    EXPECT_EQ(form.AskUseOnOk, -1);

    answerMessageWith(QStringLiteral("No"));
    driver::click(form.OkButt);
    EXPECT_FALSE(form.isVisible());
    // An answer that closes the window also clears the flag, so the question isn't repeated at the
    // next opening.
    EXPECT_EQ(form.AskUseOnOk, 0);
    EXPECT_EQ(form.CancelButt->Tag(), QString());
}

TEST_F(ParserFormTest, TheFieldListShowsEachDefinitionAndOffersBoundaryEntriesOnlyWithOne)
{
    ParserForm& form = openFor(1);
    // "Web A" has no field definitions: there is no current row, so change and remove are disabled
    // and both boundary entries are hidden.
    EXPECT_EQ(form.fieldsList->rowCount(), 0);
    EXPECT_FALSE(form.fieldDel->isEnabled());
    EXPECT_FALSE(form.fieldEdit->isEnabled());
    EXPECT_FALSE(form.mnuEntry(form.mnuSample, 1)->Visible());
    EXPECT_FALSE(form.mnuEntry(form.mnuSample, 2)->Visible());

    openFor(2);
    ASSERT_EQ(form.fieldsList->rowCount(), 2);
    // rowAtPosition turns a place on the screen into the grid's own row number, which the cell
    // calls expect.
    const QString firstRow = form.fieldsList->cellText(form.fieldsList->rowAtPosition(0), 1);
    EXPECT_TRUE(firstRow.contains(QStringLiteral("[Number]"))) << firstRow;
    // Each row shows what the test over the sample text found.
    EXPECT_TRUE(firstRow.endsWith(QStringLiteral("\r\n") + txGetText(2064, 2) + QStringLiteral(" 10452"))) << firstRow;
    EXPECT_TRUE(form.fieldDel->isEnabled());
    // The last row is current, so the boundary entries name its field.
    EXPECT_EQ(form.mnuEntry(form.mnuSample, 1)->Caption(), glFillPlaceholder(txGetText(2057, 2), QStringLiteral("Customer")));

    // Choosing another record type keeps the definitions; a field it lacks loses its name.
    driver::choose(form.FormCombo, QStringLiteral("Contact"));
    // The definitions keep ids 11 and 12. "Contact" has only field 21, so neither finds a name,
    // and the menu caption is filled with an empty one.
    EXPECT_EQ(key(form.psParSS, "form_id"), QStringLiteral("2"));
    ASSERT_EQ(form.fieldsList->rowCount(), 2);
    EXPECT_FALSE(form.fieldsList->cellText(form.fieldsList->rowAtPosition(0), 1).contains(QStringLiteral("[Number]")));
    EXPECT_EQ(form.mnuEntry(form.mnuSample, 1)->Caption(), glFillPlaceholder(txGetText(2057, 2), QString()));
}

TEST_F(ParserFormTest, TheSampleTextsMenuMakesBoundariesKeywordsAndSeparators)
{
    ParserForm& form = openFor(2);
    // The last row is current, so the boundary goes to definition 1, "Customer". The selected line
    // break is written as the marker [BR].
    selectSample(form, QStringLiteral("\r\nCustomer"));
    chooseSampleEntry(form, glFillPlaceholder(txGetText(2057, 3), QStringLiteral("Customer")));
    EXPECT_EQ(key(form.psParSS, "field_br1"), QStringLiteral("[BR]Customer"));
    // Setting a boundary also switches to the tab where its definition is listed.
    EXPECT_EQ(form.MainTab->TabKey(form.MainTab->SelectedIndex()), QStringLiteral("fields"));

    selectSample(form, QStringLiteral("Total: "));
    chooseSampleEntry(form, txGetText(2057, 0));
    // A new keyword is appended on a line of its own below "Order ", not put in its place.
    EXPECT_EQ(form.kwText(0)->Text(), QStringLiteral("Order \r\nTotal: "));
    EXPECT_EQ(key(form.psParSS, "kw_good"), QStringLiteral("Order \r\nTotal:  "));
    // Drops earlier messages, so that the check below sees only the one from adding the same
    // keyword twice.
    takeMessages();
    // The selection hasn't changed, so this offers a keyword that is already there. It is refused
    // with a message and the box stays as it was.
    chooseSampleEntry(form, txGetText(2057, 0));
    EXPECT_EQ(form.kwText(0)->Text(), QStringLiteral("Order \r\nTotal: "));
    EXPECT_EQ(takeMessages(), QStringList { txGetText(2058, 1) });

    selectSample(form, QStringLiteral("\r\n"));
    chooseSampleEntry(form, txGetText(2054, 3));
    // Unlike a keyword, the separator replaces what was there: "***" is gone.
    EXPECT_EQ(form.SepText->Text(), QStringLiteral("[BR]"));
    EXPECT_EQ(key(form.psParSS, "sep_text"), QStringLiteral("[BR]"));

    // Without a selection there is nothing to add, so the menu entry only reports that and the box
    // of bad keywords stays empty.
    form.IncomeText->setSelLength(0);
    chooseSampleEntry(form, txGetText(2057, 1));
    EXPECT_EQ(takeMessages(), QStringList { txGetText(2058, 0) });
    EXPECT_EQ(form.kwText(1)->Text(), QString());
}

TEST_F(ParserFormTest, ANewFieldFromTheSelectionGoesThroughTheWizardsFieldPage)
{
    ParserForm& form = openFor(2);
    selectSample(form, QStringLiteral("Customer"));
    // An empty answer cancels the choice of the target field, so no definition is added and
    // "field_n" stays 2.
    testing::answerList(QString());
    chooseSampleEntry(form, txGetText(2057, 4));
    EXPECT_EQ(key(form.psParSS, "field_n"), QStringLiteral("2"));

    int pages = 0;
    // Stands in for the wizard's page. It checks the definition prepared from the selection and
    // answers as a user who finishes the page.
    setWizardWindow([&pages](int16_t page, QString& parser, QString& tag) {
        ++pages;
        EXPECT_EQ(page, wizardParserFieldPage);
        // The tag is the definition's number counted from 0, so the third definition is "2".
        EXPECT_EQ(tag, QStringLiteral("2"));
        EXPECT_EQ(key(parser, "field_id2"), QStringLiteral("11"));
        // The proposed boundaries are the text around the selection: the line break before
        // "Customer" and the ten characters after it, ": Mary Jon".
        EXPECT_EQ(key(parser, "field_bl2"), QStringLiteral("[BR]"));
        EXPECT_EQ(key(parser, "field_br2"), QStringLiteral(": Mary Jon"));
        ParSet(parser, QStringLiteral("field_var2"), QStringLiteral("label"));
        // The page hands its result back through the window's psParSS, and the true returned
        // afterwards accepts it.
        sharedParserForm().psParSS = parser;
        return true;
    });
    testing::answerList(QStringLiteral("ffff11"));
    chooseSampleEntry(form, txGetText(2057, 4));
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(key(form.psParSS, "field_n"), QStringLiteral("3"));
    EXPECT_EQ(key(form.psParSS, "field_var2"), QStringLiteral("label"));
    EXPECT_EQ(form.fieldsList->rowCount(), 3);

    // A cancelled page drops the new definition again.
    setWizardWindow([](int16_t, QString&, QString&) { return false; });
    testing::answerList(QStringLiteral("ffff12"));
    chooseSampleEntry(form, txGetText(2057, 4));
    // The count returns to 3, so the half-made definition 3 isn't left behind.
    EXPECT_EQ(key(form.psParSS, "field_n"), QStringLiteral("3"));
    EXPECT_EQ(form.fieldsList->rowCount(), 3);
}

// One callback plays a cancelled and then a finished page, switched by a variable it holds by
// reference, and records which definition each call was opened for.
TEST_F(ParserFormTest, AddChangeAndRemoveEditTheFieldDefinitions)
{
    ParserForm& form = openFor(2);
    driver::click(form.MainTab, form.MainTab->tabRect(form.MainTab->TabIndex(QStringLiteral("fields")) - 1).center());
    QStringList tags;
    bool finish = false;
    setWizardWindow([&tags, &finish](int16_t, QString& parser, QString& tag) {
        tags << tag;
        if (finish) {
            // Builds the key from the tag, so the same callback writes field_bl2 when adding and
            // field_bl0 when changing.
            ParSet(parser, QStringLiteral("field_bl") + tag, QStringLiteral("Total: "));
            sharedParserForm().psParSS = parser;
        }
        return finish;
    });
    driver::click(form.fieldAdd);
    EXPECT_EQ(key(form.psParSS, "field_n"), QStringLiteral("2"));
    finish = true;
    driver::click(form.fieldAdd);
    EXPECT_EQ(key(form.psParSS, "field_n"), QStringLiteral("3"));
    EXPECT_EQ(key(form.psParSS, "field_bl2"), QStringLiteral("Total: "));
    ASSERT_EQ(form.fieldsList->rowCount(), 3);

    // Change opens the page on the current row and keeps that row current.
    form.fieldsList->setCurrentRow(form.fieldsList->rowAtPosition(0));
    driver::click(form.fieldEdit);
    EXPECT_EQ(key(form.psParSS, "field_bl0"), QStringLiteral("Total: "));
    EXPECT_EQ(form.fieldsList->positionOfRow(form.fieldsList->currentRow()), 0);
    // Both additions were opened as number 2, because the cancelled first one gave its number
    // back; the change used row 0.
    EXPECT_EQ(tags, (QStringList { "2", "2", "0" }));

    // Remove takes the current definition out; the later ones move down.
    driver::click(form.fieldDel);
    EXPECT_EQ(key(form.psParSS, "field_n"), QStringLiteral("2"));
    // Definition 0 is removed, so the former definition 1 with "Customer: " takes its place and
    // the count drops from 3 to 2.
    EXPECT_EQ(key(form.psParSS, "field_bl0"), QStringLiteral("Customer: "));
    EXPECT_EQ(form.fieldsList->rowCount(), 2);
}

TEST_F(ParserFormTest, ARecordTypeThatIsGoneIsKeptAndReported)
{
    // Record types 1 and 2 exist, 7 does not. It is set before opening because the window reads
    // the parser while loading.
    ParSet(gDatabase.head.Parsers[3], QStringLiteral("form_id"), QStringLiteral("7"));
    ParserForm& form = openFor(2);
    EXPECT_EQ(form.FormCombo->ListIndex(), -1);
    // With nothing selected in the list the id must still be kept, or merely opening and closing
    // the window would lose it.
    EXPECT_EQ(key(form.psParSS, "form_id"), QStringLiteral("7"));
    EXPECT_EQ(takeMessages(), QStringList { txGetText(2058, 2) });
    ASSERT_EQ(form.fieldsList->rowCount(), 2);
    EXPECT_TRUE(form.fieldsList->cellText(form.fieldsList->rowAtPosition(0), 1).contains(QStringLiteral(" to ???")));
}

TEST_F(ParserFormTest, TheLayoutFollowsTheWindowsSizeAndNeverGoesNegative)
{
    ParserForm& form = openFor(2);
    // Seven pixels in twips, the unit of the controls' positions; the gap separates the buttons
    // from each other and from the right edge.
    const double gap = 7.0 * gProgram.twipsPerPixelX;
    const double tabWidth = form.MainTab->Width();
    form.resize(ui::pixelsFromTwips(10095), ui::pixelsFromTwips(5685));
    driver::runEvents();
    const double sampleWidth = form.IncomeText->Width();
    const double comboWidth = form.PsCombo->Width();
    // The first width is the starting size and should show no growth; the second adds about 3905
    // twips.
    for (const double width : { 10095.0, 14000.0 }) {
        SCOPED_TRACE(width);
        form.resize(ui::pixelsFromTwips(width), ui::pixelsFromTwips(6500));
        driver::runEvents();
        // Read back from the window because whole pixels rarely equal the requested twips. The
        // tolerance of 15 twips is one pixel at 96 dots per inch.
        const double clientWidth = form.clientSize().width() * double(gProgram.twipsPerPixelX);
        const double grown = clientWidth - 10095;
        // The buttons are chained from the right edge: Cancel, then OK, then Help, each placed
        // against the next one.
        EXPECT_NEAR(form.CancelButt->Left() + form.CancelButt->Width() + gap, clientWidth, 15);
        EXPECT_NEAR(form.OkButt->Left() + form.OkButt->Width() + gap, form.CancelButt->Left(), 15);
        EXPECT_NEAR(form.HelpButt->Left() + form.HelpButt->Width() + gap, form.OkButt->Left(), 15);
        EXPECT_EQ(form.psButt(2)->Top(), form.OkButt->Top());
        EXPECT_EQ(form.psButt(2)->Left(), 120);
        // The tab strip keeps its width, so all of the growth goes to the sample text and the
        // parser list.
        EXPECT_EQ(form.MainTab->Width(), tabWidth);
        EXPECT_NEAR(form.IncomeText->Width(), sampleWidth + grown, 15);
        EXPECT_NEAR(form.PsCombo->Width(), comboWidth + grown, 15);
        EXPECT_NEAR(form.SepPic(1)->Width(), form.IncomeText->Width() + 120, 15);
    }

    // Far smaller than the fixed margins and buttons, so what remains for the flexible controls
    // would be negative if it weren't held at 0.
    form.resize(20, 20);
    driver::runEvents();
    for (const ui::Control* control : std::initializer_list<const ui::Control*> {
             form.MainTab, form.IncomeText, form.PsCombo, form.SepPic(0), form.SepPic(1) }) {
        EXPECT_GE(control->Width(), 0);
        EXPECT_GE(control->Height(), 0);
    }
    EXPECT_EQ(form.MainTab->Height(), 0);
    EXPECT_EQ(form.IncomeText->Height(), 0);
    EXPECT_GE(form.fieldsList->height(), 0);
}

// The clerk is turned away before any parser is looked for. The administrator then meets a type
// without parsers, twice with different outcomes, and finally one that has a parser.
TEST_F(ParserFormTest, OpeningNeedsFullRightsAndAParserOfTheType)
{
    testing::loginAs(1);
    ieParserEditorOpen(2, -1);
    EXPECT_EQ(takeMessages(), QStringList { txGetText(2548, 0) });
    EXPECT_FALSE(sharedParserForm().isVisible());

    testing::loginAs(0);
    // No parser of type 0 exists. This type only gets a message, whereas type 3 below gets a
    // question that names the type.
    ieParserEditorOpen(0, -1);
    EXPECT_EQ(takeMessages(), QStringList { txGetText(3755, 2) });

    // Needed only from here on: the messages above are collected by takeMessages, while the
    // question has to appear as a box that the queued answer can find.
    askTheUser();
    QString asked;
    answerMessageWith(QStringLiteral("No"), &asked);
    ieParserEditorOpen(3, -1);
    EXPECT_EQ(asked, glFillPlaceholder(txGetText(3755, 0), txGetText(3700, 3)));

    QString shown;
    // The opener waits until the editor closes, so the handler must both read the name and click
    // Cancel; otherwise the call would not return.
    driver::answerNextModal([&shown](QWidget* window) {
        auto* form = qobject_cast<ParserForm*>(window);
        ASSERT_NE(form, nullptr) << "the parser editor";
        shown = form->NameText->Text();
        driver::click(form->CancelButt);
    });
    ieParserEditorOpen(4, -1);
    EXPECT_EQ(shown, QStringLiteral("Mail A"));
}

TEST_F(ParserFormTest, Screenshots)
{
    const struct {
        int16_t type;
        const char* tab;
        const char* file;
    } shots[] = {
        { 2, "main", "parser-editor-main.png" },
        { 2, "fields", "parser-editor-fields.png" },
        { 2, "src", "parser-editor-source.png" },
        { 4, "outlook", "parser-editor-mail.png" },
        { 4, "actions", "parser-editor-actions.png" },
        { 0, "keyw", "parser-editor-keywords.png" },
    };
    // SetUp has no parser of type 0, so the keyword tab's picture needs this fifth one.
    gDatabase.head.Parsers[4] = params({ { "id", "5" }, { "name", "Order mails" }, { "src_type", "0" },
        { "form_id", "1" }, { "kw_good", "Order number\r\nCustomer " }, { "kw_bad", "Cancelled " } });
    // A parser beyond the count isn't listed, so filling position 4 alone would not be enough.
    gDatabase.head.ParserCount = 5;
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.file);
        ParserForm& form = openFor(shot.type);
        form.MainTab->setSelectedIndex(form.MainTab->TabIndex(QLatin1String(shot.tab)));
        driver::runEvents();
        EXPECT_FALSE(driver::screenshot(&form, shotPath(shot.file)).isEmpty());
    }
}

} // namespace
} // namespace korva
