// The parser list of a database: adding parsers with their ids (kept across a reopen), the
// defaults of a new parser, field definitions added and removed, and choosing a parser.
#include "ParserFixture.h"
#include "support/ListPickerAnswers.h"

#include "common/TextHelpers.h"
#include "dialogs/WizardLaunch.h"
#include "mainwindow/MainForm.h"
#include "store/Database.h"
#include "store/FormStream.h"

using namespace korva;
using namespace korva::testing;

namespace {

// Works on the parser strings in gDatabase.head and on the numbered field_ keys inside one string.
// ieParserAdd appends a string and gives it the id after ParserLastId, ieParserFind turns an id
// into a list index, and ieParserChoose lets the user pick an id from a list. Ids and indexes are
// different things throughout. The choosing tests set the answer before the call that shows the
// list.
class ParserDefinitions : public ParserFixture { };

// The keys of a parameter string in their order.
QStringList keysOf(const QString& par)
{
    QStringList keys, values;
    int32_t count = 0;
    // ParSplit reports how many entries it filled in count, so the list is cut to that length.
    ParSplit(par, keys, values, count);
    return keys.mid(0, count);
}

TEST_F(ParserDefinitions, AddingGivesDefaultsOrKeepsTheStringAndIdsContinueAfterAReopen)
{
    QString made;
    // An empty string asks for the defaults. The id stands last in the key order because it is
    // added after them.
    ASSERT_TRUE(ieParserAdd(7, made));
    EXPECT_EQ(keysOf(gDatabase.head.Parsers[0]), (QStringList{"form_id", "sep_text", "name", "id"}));
    EXPECT_EQ(ParGet(gDatabase.head.Parsers[0], QStringLiteral("form_id")), QStringLiteral("7"));
    EXPECT_EQ(ParGet(gDatabase.head.Parsers[0], QStringLiteral("sep_text")), QStringLiteral("[BR]"));
    EXPECT_EQ(ParGet(gDatabase.head.Parsers[0], QStringLiteral("name")), txGetText(12, 0));
    EXPECT_EQ(made, gDatabase.head.Parsers[0]) << "the caller gets the parser as added";

    QString given = params({{"id", "99"}, {"name", "Orders"}});
    ASSERT_TRUE(ieParserAdd(7, given));
    // A string with content gets no defaults, so form_id is absent even though 7 was passed. The
    // id 99 gives way to 2, the next free one.
    EXPECT_EQ(gDatabase.head.Parsers[1], params({ { "id", "2" }, { "name", "Orders" } }))
        << "only the id is replaced";
    EXPECT_EQ(gDatabase.head.ParserCount, 2);
    EXPECT_EQ(ieParserFind(2), 1);
    EXPECT_EQ(ieParserFind(99), -1);

    // The last parser is deleted; its id is not handed out again, also after a reopen.
    gDatabase.head.ParserCount = 1;
    EXPECT_TRUE(neSaveAllFR());
    ASSERT_TRUE(reopen(path));
    EXPECT_EQ(gDatabase.head.ParserCount, 1);
    EXPECT_EQ(ieParserFind(1), 0);
    QString third;
    ASSERT_TRUE(ieParserAdd(7, third));
    EXPECT_EQ(ParGetNum(gDatabase.head.Parsers[1], QStringLiteral("id")), 3);
}

TEST_F(ParserDefinitions, AFullListRefusesAnotherParserWithAMessage)
{
    takeMessages();
    for (int i = 0; i < maxParsers; ++i) {
        QString parser;
        ASSERT_TRUE(ieParserAdd(1, parser));
    }
    QString one = params({{"name", "one too many"}});
    EXPECT_FALSE(ieParserAdd(1, one));
    EXPECT_EQ(gDatabase.head.ParserCount, maxParsers);
    EXPECT_EQ(gDatabase.head.ParserLastId, maxParsers) << "no id was used up";
    // The array has one entry more than maxParsers, so this index is valid.
    EXPECT_TRUE(gDatabase.head.Parsers[size_t(maxParsers)].isEmpty()) << "the spare entry stays free";
    EXPECT_EQ(takeMessages(), QStringList{glFillPlaceholder(txGetText(3755, 3), maxParsers)});
}

TEST_F(ParserDefinitions, FieldDefinitionsMoveDownWhenOneIsRemoved)
{
    QString parser;
    ieParserDefaults(parser, 1);
    ieParserAddField(parser, 10, QStringLiteral("a"), QStringLiteral("A"));
    ieParserAddField(parser, 11, QStringLiteral("b"), QStringLiteral("B"));
    ieParserAddField(parser, 12, QStringLiteral("c"), QStringLiteral("C"));
    // The second definition gets a variable and a format, the third a variable only. After the
    // removal the third sits at index 1, where field_format1 must be empty: "text UCASE" left
    // there would format the wrong field.
    ParSet(parser, QStringLiteral("field_var1"), QStringLiteral("second"));
    ParSet(parser, QStringLiteral("field_format1"), QStringLiteral("text UCASE"));
    ParSet(parser, QStringLiteral("field_var2"), QStringLiteral("third"));

    ieParserRemoveField(parser, 0);
    EXPECT_EQ(ParGetNum(parser, QStringLiteral("field_n")), 2);
    const struct {
        const char* key;
        const char* value;
    } moved[] = {{"field_id0", "11"}, {"field_bl0", "b"}, {"field_br0", "B"}, {"field_var0", "second"},
        {"field_format0", "text UCASE"}, {"field_id1", "12"}, {"field_bl1", "c"}, {"field_br1", "C"},
        {"field_var1", "third"}, {"field_format1", ""}};
    for (const auto& m : moved)
        EXPECT_EQ(ParGet(parser, QLatin1String(m.key)), QLatin1String(m.value)) << m.key;

    // A definition added after the removal takes nothing of the one that was last before.
    ieParserAddField(parser, 13, QStringLiteral("d"), QStringLiteral("D"));
    // The new definition takes index 2, which the third one held before. A leftover field_var2
    // would give it the variable "third".
    EXPECT_EQ(ParGetNum(parser, QStringLiteral("field_n")), 3);
    EXPECT_EQ(ParGet(parser, QStringLiteral("field_id2")), QStringLiteral("13"));
    EXPECT_EQ(ParGet(parser, QStringLiteral("field_var2")), QString());

    // An index beyond the definitions removes nothing.
    ieParserRemoveField(parser, 3);
    EXPECT_EQ(ParGetNum(parser, QStringLiteral("field_n")), 3);
}

TEST_F(ParserDefinitions, ChoosingListsTheParsersOfTheTypeAndAnswersTheChosenOrCurrentId)
{
    // The ids 4, 6 and 9 match no index, so an index returned in place of an id would show.
    gDatabase.head.Parsers[0] = params({{"id", "4"}, {"name", "Shop"}, {"src_type", "1"}});
    gDatabase.head.Parsers[1] = params({{"id", "6"}, {"name", "Prices"}, {"src_type", "2"}});
    gDatabase.head.Parsers[2] = params({{"id", "9"}, {"name", "Stock"}, {"src_type", "1"}});
    gDatabase.head.ParserCount = 3;

    ShownList shown;
    // List keys are "ffff" followed by the id, so this answer picks parser 9.
    answerList(QStringLiteral("ffff9"), &shown);
    EXPECT_EQ(ieParserChoose(1, 4, QStringLiteral("Run which?")), 9);
    EXPECT_EQ(shown.keys, (QStringList{"ffff4", "ffff9"})) << "no main window offers the editor";
    EXPECT_EQ(shown.captions, (QStringList{"Shop", "Stock"}));
    EXPECT_EQ(shown.currentKey, QStringLiteral("ffff4"));
    EXPECT_EQ(shown.title, txGetText(2072, 0));
    EXPECT_EQ(shown.label, QStringLiteral("Run which?"));

    answerList(QString(), &shown);
    // Type -1 lists the parsers of all types, and an empty answer counts as a cancel.
    EXPECT_EQ(ieParserChoose(-1, 6, QString()), 6) << "a cancel keeps the current id";
    EXPECT_EQ(shown.keys, (QStringList{"ffff4", "ffff6", "ffff9"}));

    takeMessages();
    EXPECT_EQ(ieParserChoose(3, -1, QString()), 0);
    EXPECT_EQ(takeMessages(), QStringList{txGetText(1841, 3)});
}

TEST_F(ParserDefinitions, TheNewParserEntryOpensTheWizardForTheSourceType)
{
    MainForm& main = MainForm::load();
    // The entry for a new parser is offered when a main window exists and these menu entries are
    // visible.
    main.mnuMod->setVisible(true);
    main.mnuDesigner(6)->setVisible(true);
    QString wizardParams;
    setWizardWindow([&wizardParams](int16_t page, QString& params, QString&) {
        EXPECT_EQ(page, wizardNewParserPage);
        wizardParams = params;
        // The wizard ends without a parser made, so the choice below returns the current id, -1.
        return false;
    });
    ShownList shown;
    answerList(QStringLiteral("ffff-11"), &shown);
    EXPECT_EQ(ieParserChoose(2, -1, QString()), -1);
    EXPECT_EQ(shown.captions, QStringList{txGetText(2085, 0)});
    EXPECT_EQ(wizardParams, QStringLiteral("2"));
    // The handler holds a reference to the local wizardParams, so it is removed before the test
    // ends.
    setWizardWindow({});
}

} // namespace
