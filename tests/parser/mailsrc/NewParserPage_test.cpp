// The new-parser wizard: guessing the data separator, the columns of the first line with their
// fields, the keys written for each way and for a mail source, and the three steps of the window
// with Finish appending the parser (or refusing when it cannot).
#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dialogs/WizardLaunch.h"
#include "forms/MainRecordShow.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Scale.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "store/Database.h"
#include "store/NewObjects.h"
#include "store/Parsers.h"
#include "support/ListPickerAnswers.h"
#include "support/PickerFixture.h"
#include "support/QStringPrinting.h"
#include "wizard/NewParserRules.h"
#include "wizard/WizardForm.h"
#include "wizard/WizardWindow.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

// The parser's keys and values in their order.
QStringList entries(const QString& parser)
{
    QStringList keys;
    QStringList values;
    int32_t count = 0;
    // ParSplit gives the pairs as two parallel lists with a count. They are joined in that order,
    // so comparing the result checks the order of the keys as well as their values.
    ParSplit(parser, keys, values, count);
    QStringList out;
    for (int32_t i = 0; i < count; ++i)
        out << keys[i] + QLatin1Char('=') + values[i];
    return out;
}

// What ieParserAdd leaves for a new parser of form 5 with id 9.
QString addedParser() { return params({ { "form_id", "5" }, { "sep_text", "[BR]" }, { "name", "Parser" }, { "id", "9" } }); }

} // namespace

// The candidate that occurs most often wins: the last text has two tabs against one comma. On a
// tie the order of the candidate list decides, so the cases rely on newParserDataSeparators()
// listing the comma before the semicolon and the dot before the tab.
TEST(NewParserRules, TheDataSeparatorIsTheMostFrequentEarlierOnATie)
{
    const struct {
        const char* text;
        const char* separator;
    } cases[] = {
        { "a;b;c\r\nd;e;f", ";" },
        { "no separator here", "," },      // none occurs: the first
        { "a,b;c,d;e", "," },              // as many commas as semicolons
        { "1.5\t2.5\t3", "." },            // dots and tabs tie: the dot comes first
        { "x\ty\tz,w", "\t" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(detectDataSeparator(QString::fromLatin1(c.text), newParserDataSeparators()), QString::fromLatin1(c.separator));
    }
    // With no candidates to count the answer is a semicolon, even though this text holds only a
    // comma.
    EXPECT_EQ(detectDataSeparator(QStringLiteral("a,b"), {}), QStringLiteral(";"));
}

// With several records the text is cut at the line separator first and only its first line is
// split. One record takes the whole text, so the line break stays inside a column: "c\r\nd" is the
// third of five.
TEST(NewParserRules, ColumnsComeFromTheFirstLineOnlyWhenTheTextMakesSeveralRecords)
{
    const QString text = QStringLiteral("a;b;c\r\nd;e;f");
    const QString br = QStringLiteral("\r\n");
    EXPECT_EQ(newParserColumns(text, NewParserWay::SeveralRecords, br, QStringLiteral(";")), (QStringList { "a", "b", "c" }));
    EXPECT_EQ(newParserColumns(text, NewParserWay::OneRecord, br, QStringLiteral(";")),
        (QStringList { "a", "b", "c\r\nd", "e", "f" }));
    // An empty data separator leaves the first line whole, as one column. The check after it gets
    // the same from a separator that does not occur in the text.
    EXPECT_EQ(newParserColumns(text, NewParserWay::SeveralRecords, br, QString()), QStringList { "a;b;c" });
    EXPECT_EQ(newParserColumns(QStringLiteral("one line"), NewParserWay::SeveralRecords, br, QStringLiteral(",")),
        QStringList { "one line" });
    EXPECT_EQ(newParserRow(QStringLiteral("b"), QStringLiteral("Price")), QStringLiteral("b -> Price"));
    EXPECT_EQ(newParserRow(QStringLiteral("b"), QStringLiteral("???")), QStringLiteral("b"));
}

TEST(NewParserRules, TheWorkedExampleWritesItsKeysInOrder)
{
    QString parser = addedParser();
    NewParserChoice choice;
    choice.SourceType = 2;
    choice.AskEachTime = true;
    choice.Name = QStringLiteral("People");
    choice.TestText = QStringLiteral("Smith;12\r\nJones;7");
    choice.Way = NewParserWay::SeveralRecords;
    choice.LineSeparator = QStringLiteral("[BR]");
    choice.DataSeparator = QStringLiteral(";");
    // Entry i is the field id for column i, and 0 means no field. Here "Smith" goes to field 31
    // and "12" goes nowhere, yet both columns get a rule.
    choice.ColumnFields = { 31, 0 };
    writeNewParserKeys(parser, choice);
    // Keys that addedParser already holds keep their place: "name" changes to People but stays
    // third. The new keys follow "id". The left boundaries are empty because parse_depend=1 lets
    // each rule start where the previous one ended, and the last right boundary is empty because
    // no separator follows the last column.
    EXPECT_EQ(entries(parser),
        (QStringList { "form_id=5", "sep_text=[BR]", "name=People", "id=9", "src_ask=1", "src_url=", "src_type=2",
            "text=Smith;12\r\nJones;7", "new_rec=1", "sep=1", "parse_depend=1", "field_n=2", "field_bl0=", "field_br0=;",
            "field_id0=31", "field_bl1=", "field_br1=", "field_id1=0" }));
}

TEST(NewParserRules, EachWayAndTheMailSourceWriteTheirOwnRules)
{
    NewParserChoice choice;
    choice.SourceType = 1;
    choice.AskEachTime = false;
    choice.Source = QStringLiteral("https://example.org/[id]");
    choice.LineSeparator = QStringLiteral("[BR]");
    choice.DataSeparator = QStringLiteral(",");

    // Way 0 without any column's field: the separators' keys but no rules.
    QString parser = addedParser();
    choice.ColumnFields = { 0, 0 };
    writeNewParserKeys(parser, choice);
    EXPECT_EQ(ParGet(parser, QStringLiteral("src_ask")), QStringLiteral("0"));
    EXPECT_EQ(ParGet(parser, QStringLiteral("src_url")), choice.Source);
    EXPECT_EQ(ParGet(parser, QStringLiteral("parse_depend")), QStringLiteral("1"));
    ParGet(parser, QStringLiteral("field_n"));
    // ParGet is called here only for its side effect: it sets gParFound for the key just asked.
    // The check must therefore follow directly, before another ParGet overwrites the flag.
    EXPECT_FALSE(gParFound);

    // Three columns, only the middle one with a field.
    parser = addedParser();
    // One column with a field is enough to write a rule for all three. The outer two carry id 0,
    // because they still have to consume their part of the text for the middle one to start at the
    // right place.
    choice.ColumnFields = { 0, 44, 0 };
    writeNewParserKeys(parser, choice);
    EXPECT_EQ(ParGet(parser, QStringLiteral("field_n")), QStringLiteral("3"));
    EXPECT_EQ(ParGet(parser, QStringLiteral("field_id1")), QStringLiteral("44"));
    EXPECT_EQ(ParGet(parser, QStringLiteral("field_id2")), QStringLiteral("0"));
    EXPECT_EQ(ParGet(parser, QStringLiteral("field_br1")), QStringLiteral(","));
    EXPECT_EQ(ParGet(parser, QStringLiteral("field_br2")), QString());

    // Way 3: one rule, the whole text into the variable "txt".
    parser = addedParser();
    choice.Way = NewParserWay::OneVariable;
    writeNewParserKeys(parser, choice);
    // The first eight entries are skipped: four from addedParser and the four source keys src_ask,
    // src_url, src_type and text. The list that remains is complete, so it also shows that the
    // columns still held in the choice write no field_id here.
    EXPECT_EQ(entries(parser).mid(8), (QStringList { "new_rec=2", "field_n=1", "field_bl0=[BEGIN]", "field_br0=[END]", "field_var0=txt" }));

    // A mail source: the fifteen mail rules into variables, whatever the way, and no columns.
    for (const NewParserWay way : { NewParserWay::OneRecord, NewParserWay::Variables }) {
        // Each round starts from a fresh parser string. Otherwise keys written by the round
        // before, or by way 3 above, could satisfy or spoil the checks.
        parser = addedParser();
        choice.SourceType = mailSourceType;
        choice.Way = way;
        writeNewParserKeys(parser, choice);
        EXPECT_EQ(ParGet(parser, QStringLiteral("out_subject")), QStringLiteral("*"));
        // The rules are numbered 0 to 14. Rule 13 still ends at a line break, while the last one,
        // the body, runs to the end of the text and so has to come after the others.
        EXPECT_EQ(ParGet(parser, QStringLiteral("field_n")), QStringLiteral("15"));
        EXPECT_EQ(ParGet(parser, QStringLiteral("field_bl0")), QStringLiteral("#SUBJECT: "));
        EXPECT_EQ(ParGet(parser, QStringLiteral("field_bl1")), QStringLiteral("#FROM_NAME: "));
        EXPECT_EQ(ParGet(parser, QStringLiteral("field_br13")), QStringLiteral("[BR]"));
        EXPECT_EQ(ParGet(parser, QStringLiteral("field_bl14")), QStringLiteral("#BODY: "));
        EXPECT_EQ(ParGet(parser, QStringLiteral("field_br14")), QStringLiteral("[END]"));
        EXPECT_EQ(ParGet(parser, QStringLiteral("field_var11")), QStringLiteral("reply_recipients"));
        // The choice still carries its separators and the column fields { 0, 44, 0 } from above,
        // so the absence of these keys shows that a mail source ignores them.
        for (const char* key : { "sep", "parse_depend", "field_id0" }) {
            ParGet(parser, QString::fromLatin1(key));
            EXPECT_FALSE(gParFound) << key;
        }
    }
}

namespace {

// Runs the real wizard window against the global database. SetUp gives the first form an extra
// text field "Price" and empties the parser list; each test then drives the window through open()
// and reads the outcome from gDatabase.head.
class NewParserPage : public PickerFixture {
protected:
    void SetUp() override
    {
        PickerFixture::SetUp();
        installWizardWindow();
        FormDef& items = formAt(0);
        // The new element goes into the slot just behind the last one in use. ElementCount is
        // raised only after the slot is filled, since both this call and the index below need the
        // old count.
        neInitElement(0, items.ElementCount, ElText);
        ElementDef& price = items.Elements[size_t(items.ElementCount)];
        price.Name = QStringLiteral("Price");
        priceField = price.Id;
        ++items.ElementCount;
        gCurFormIndex = 0;
        // The slots and their count are separate, so both are reset. The tests expect the parser
        // they add in slot 0 with a count of 1.
        gDatabase.head.Parsers.fill({});
        gDatabase.head.ParserCount = 0;
    }

    void TearDown() override
    {
        // Problems the driver recorded while it worked the window are collected here, so they fail
        // the test even when its own checks passed.
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        gDatabase.head.Parsers.fill({});
        gDatabase.head.ParserCount = 0;
        PickerFixture::TearDown();
    }

    // Opens the wizard for the source type with the test text; `work` runs in the shown window
    // and closes it.
    static bool open(int16_t sourceType, const QString& testText, const std::function<void(WizardForm&)>& work)
    {
        // The answer has to be registered before the window opens, because suOpenWizardPage
        // returns only when the modal window has closed. That is also why the lambda may capture
        // `work` by reference.
        driver::answerNextModal([&](QWidget* window) {
            auto* wizard = qobject_cast<WizardForm*>(window);
            ASSERT_NE(wizard, nullptr);
            work(*wizard);
            // A failed ASSERT inside `work` leaves only that function, and a refused Finish keeps
            // the window open. Cancelling here ends the modal call in both cases, and open() then
            // returns false.
            if (wizard->isVisible())
                driver::click(wizard->CancelButt);
        });
        // The page takes the source type as decimal text and the test text as the tag. The result
        // is true after Finish and false after Cancel.
        QString input = QString::number(sourceType);
        QString tag = testText;
        return suOpenWizardPage(wizardNewParserPage, input, tag);
    }

    static QStringList rows(const WizardForm& wizard)
    {
        QStringList out;
        for (int i = 0; i < wizard.NewPSList->ListCount(); ++i)
            out << wizard.NewPSList->List(i);
        return out;
    }

    static QString shot(const char* name)
    {
        const QString folder = QStringLiteral(KORVA_SCREENSHOT_DIR);
        // mkpath creates missing parent folders too and does no harm when the folder already
        // exists.
        QDir().mkpath(folder);
        return folder + QLatin1Char('/') + QString::fromLatin1(name);
    }

    // The row's middle, in pixels of the list.
    static QPoint rowPoint(const ui::ListBox& list, int row) { return list.visualItemRect(list.item(row)).center(); }

    // The id neInitElement gave the Price field. The tests need it to answer the field list and to
    // recognise the field in the written rules.
    int32_t priceField = 0;
};

} // namespace

TEST_F(NewParserPage, AGivenTextStartsOnTheWayAndTheColumnsTakeTheirFields)
{
    const bool finished = open(2, QStringLiteral("a;b;c\r\nd;e;f"), [&](WizardForm& wizard) {
        EXPECT_TRUE(wizard.NewPSFrame(1)->isVisible()) << "a given text starts on the second step";
        EXPECT_TRUE(wizard.newPSOpt(0)->Value());
        // A source of type 2 offers all five ways, unlike the mail source in the next test.
        for (int way = 0; way < 5; ++way)
            EXPECT_TRUE(wizard.newPSOpt(int16_t(way))->isEnabled()) << way;
        driver::screenshot(&wizard, shot("new-parser-way.png"));
        driver::click(wizard.BackButt);
        EXPECT_TRUE(wizard.NewPSFrame(0)->isVisible());
        EXPECT_EQ(wizard.NewPSText(1)->y(), ui::pixelsFromTwips(600)) << "the box covers the source controls";
        // Back led to the first step, so it takes two clicks to reach the columns: one to the ways
        // and one past them.
        driver::click(wizard.NextButt);
        driver::click(wizard.NextButt);
        ASSERT_TRUE(wizard.NewPSFrame(2)->isVisible());
        EXPECT_EQ(wizard.NewPSText(2)->Text(), txGetText(3745, 0) + QStringLiteral(" 1"));
        // The separator was guessed from the test text, which holds semicolons but no comma.
        EXPECT_EQ(wizard.NewPsCombo(1)->Text(), QStringLiteral(";"));
        EXPECT_EQ(wizard.NewPsCombo(2)->Text(), QStringLiteral("[BR]"));
        EXPECT_EQ(rows(wizard), (QStringList { "a", "b", "c" })) << "the second line is never listed";

        // A field for column 1 by double click; a right click takes it away again.
        answerList(QStringLiteral("ffff") + QString::number(priceField));
        // The double click opens the field list, so its answer is queued beforehand. Rows count
        // from 0, so row 1 is "b". The click goes to the viewport because visualItemRect gives its
        // coordinates there.
        driver::doubleClick(wizard.NewPSList->viewport(), rowPoint(*wizard.NewPSList, 1));
        EXPECT_EQ(rows(wizard), (QStringList { "a", "b -> Price", "c" }));
        driver::click(wizard.NewPSList->viewport(), rowPoint(*wizard.NewPSList, 1), Qt::RightButton);
        EXPECT_EQ(rows(wizard), (QStringList { "a", "b", "c" }));

        // Typing a separator keeps the fields by column number; choosing one from the list
        // empties them.
        answerList(QStringLiteral("ffff") + QString::number(priceField));
        driver::doubleClick(wizard.NewPSList->viewport(), rowPoint(*wizard.NewPSList, 1));
        // The box is emptied first so that the typed "b" is the whole separator. It cuts "a;b;c"
        // into "a;" and ";c", and Price stays with column 1 although that column's text is now
        // different.
        wizard.NewPsCombo(1)->setText(QString());
        driver::type(wizard.NewPsCombo(1), QStringLiteral("b"));
        EXPECT_EQ(rows(wizard), (QStringList { "a;", ";c -> Price" }));
        driver::choose(wizard.NewPsCombo(1), QStringLiteral(";"));
        EXPECT_EQ(rows(wizard), (QStringList { "a", "b", "c" }));
        // Choosing from the list has emptied the fields, so Price is assigned once more for Finish
        // to have something to write.
        answerList(QStringLiteral("ffff") + QString::number(priceField));
        driver::doubleClick(wizard.NewPSList->viewport(), rowPoint(*wizard.NewPSList, 1));
        wizard.NewPSText(2)->setText(QStringLiteral("Goods"));
        driver::screenshot(&wizard, shot("new-parser-columns.png"));
        driver::click(wizard.FinButt);
    });
    ASSERT_TRUE(finished);
    ASSERT_EQ(gDatabase.head.ParserCount, 1);
    const QString& parser = gDatabase.head.Parsers[0];
    EXPECT_EQ(ParGet(parser, QStringLiteral("name")), QStringLiteral("Goods"));
    EXPECT_EQ(ParGetNum(parser, QStringLiteral("form_id")), itemForm);
    EXPECT_EQ(ParGet(parser, QStringLiteral("src_type")), QStringLiteral("2"));
    EXPECT_EQ(ParGet(parser, QStringLiteral("src_ask")), QStringLiteral("1"));
    // All three columns have a rule although only "b" has a field; the checks below find Price in
    // rule 1 and 0 in rule 0.
    EXPECT_EQ(ParGet(parser, QStringLiteral("field_n")), QStringLiteral("3"));
    EXPECT_EQ(ParGetNum(parser, QStringLiteral("field_id1")), priceField);
    EXPECT_EQ(ParGet(parser, QStringLiteral("field_id0")), QStringLiteral("0"));
}

TEST_F(NewParserPage, TheSourceStepNeedsATestTextAndTheWaysShowTheirControls)
{
    QStringList messages;
    const bool finished = open(4, QString(), [&](WizardForm& wizard) {
        ASSERT_TRUE(wizard.NewPSFrame(0)->isVisible());
        EXPECT_EQ(wizard.NewPSLab(1)->Caption(), glFillPlaceholder(txGetText(3715, 0), txGetText(3710, 4)));
        EXPECT_TRUE(wizard.NewPSOpt2(0)->Value());
        // With the first option the source is asked for each time, so its box is disabled. The
        // second option enables it and is written as src_ask=0 at the end.
        EXPECT_FALSE(wizard.NewPSText(0)->isEnabled());
        EXPECT_EQ(wizard.NewPSText(1)->y(), ui::pixelsFromTwips(2280));
        driver::screenshot(&wizard, shot("new-parser-source.png"));
        // Drops messages from earlier steps, so that the list taken after the click holds only
        // what Next reported.
        takeMessages();
        driver::click(wizard.NextButt);
        messages = takeMessages();
        EXPECT_TRUE(wizard.NewPSFrame(0)->isVisible()) << "no test text: the wizard stays";

        driver::click(wizard.NewPSOpt2(1));
        EXPECT_TRUE(wizard.NewPSText(0)->isEnabled());
        EXPECT_TRUE(wizard.NewPsButt(0)->isEnabled());
        // The test text is filled before the source is typed; on an empty box the clearing checked
        // below could not be seen.
        wizard.NewPSText(1)->setText(QStringLiteral("#SUBJECT: Hello\r\n"));
        driver::type(wizard.NewPSText(0), QStringLiteral("Inbox"));
        EXPECT_EQ(wizard.NewPSText(1)->Text(), QString()) << "a new source empties the test text";
        // Next refuses an empty test text, so the text that the new source cleared has to be put
        // back.
        wizard.NewPSText(1)->setText(QStringLiteral("#SUBJECT: Hello\r\n"));
        driver::click(wizard.NextButt);
        // A mail source: only ways 1 and 4, way 1 chosen.
        EXPECT_TRUE(wizard.newPSOpt(1)->Value());
        for (int way = 0; way < 5; ++way)
            EXPECT_EQ(wizard.newPSOpt(int16_t(way))->isEnabled(), way == 1 || way == 4) << way;
        driver::click(wizard.newPSOpt(4));
        driver::click(wizard.NextButt);
        EXPECT_FALSE(wizard.NewPsCombo(0)->isVisible()) << "way 4 fills no record type";
        EXPECT_FALSE(wizard.NewPSFrame(3)->isVisible());
        driver::click(wizard.FinButt);
    });
    EXPECT_EQ(messages, QStringList { txGetText(3720, 2) });
    ASSERT_TRUE(finished);
    ASSERT_EQ(gDatabase.head.ParserCount, 1);
    EXPECT_EQ(ParGet(gDatabase.head.Parsers[0], QStringLiteral("src_url")), QStringLiteral("Inbox"));
    EXPECT_EQ(ParGet(gDatabase.head.Parsers[0], QStringLiteral("src_ask")), QStringLiteral("0"));
    // Way 4 gives new_rec=2, and the count of 15 below shows that the mail rules were written.
    EXPECT_EQ(ParGet(gDatabase.head.Parsers[0], QStringLiteral("new_rec")), QStringLiteral("2"));
    EXPECT_EQ(ParGet(gDatabase.head.Parsers[0], QStringLiteral("field_n")), QStringLiteral("15"));
}

TEST_F(NewParserPage, FinishIsRefusedWithoutARecordTypeOrRoomAndCancelAddsNothing)
{
    EXPECT_FALSE(open(2, QStringLiteral("x"), [](WizardForm& wizard) { driver::click(wizard.CancelButt); }));
    EXPECT_EQ(gDatabase.head.ParserCount, 0);

    gDatabase.head.Parsers.fill({});
    // Only the count is raised to the limit; the slots stay empty, as the refusal depends on the
    // count alone.
    gDatabase.head.ParserCount = maxParsers;
    QStringList messages;
    EXPECT_FALSE(open(2, QStringLiteral("x"), [&](WizardForm& wizard) {
        driver::click(wizard.NextButt);
        takeMessages();
        driver::click(wizard.FinButt);
        messages = takeMessages();
        // Since the wizard is still open when this function ends, open() cancels it, which is why
        // the call returns false.
        EXPECT_TRUE(wizard.isVisible()) << "the wizard stays open";
    }));
    EXPECT_EQ(messages, QStringList { glFillPlaceholder(txGetText(3755, 3), maxParsers) });
    EXPECT_EQ(gDatabase.head.ParserCount, maxParsers);

    // A database without record types leaves the list empty.
    gDatabase.head.Parsers.fill({});
    // The list has room again, so only the lack of a record type can refuse Finish this time.
    gDatabase.head.ParserCount = 0;
    EXPECT_FALSE(open(2, QStringLiteral("x"), [&](WizardForm& wizard) {
        // Emptying the record type box stands in for a database without record types.
        wizard.NewPsCombo(0)->Clear();
        driver::click(wizard.NextButt);
        takeMessages();
        driver::click(wizard.FinButt);
        messages = takeMessages();
    }));
    EXPECT_EQ(messages, QStringList { txGetText(3750, 3) });
    EXPECT_EQ(gDatabase.head.ParserCount, 0);
}

// The type -1 is treated as type 0: the caption uses the name of type 0 and the parser gets
// src_type=0. The given text "x" skips the source step, so a single Next leads to Finish.
TEST_F(NewParserPage, AnOpenerWithoutASourceTypeMakesAParserOfGivenTexts)
{
    ASSERT_TRUE(open(-1, QStringLiteral("x"), [](WizardForm& wizard) {
        EXPECT_EQ(wizard.NewPSOpt2(0)->Caption(), glFillPlaceholder(txGetText(3715, 1), txGetText(3710, 0)));
        driver::click(wizard.NextButt);
        driver::click(wizard.FinButt);
    }));
    ASSERT_EQ(gDatabase.head.ParserCount, 1);
    EXPECT_EQ(ParGet(gDatabase.head.Parsers[0], QStringLiteral("src_type")), QStringLiteral("0"));
}
