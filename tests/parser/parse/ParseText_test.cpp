// Parsing whole texts into records: into the given record or a new record per part, values of
// one field joined, the after-parse action once per part, records the store refuses to make.
#include "ParserFixture.h"

#include "base/CurrentUser.h"
#include "folderview/FolderTableStyle.h"
#include "forms/MainRecord.h"
#include "parser/ParseText.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FolderInfo.h"
#include "store/NewFolder.h"

using namespace korva;
using namespace korva::testing;

namespace {

// Runs ieParseText over whole texts and checks the records, variables and messages that come out.
// The parser string decides the path: without new_rec the values go into gDatabase.curRecord, with
// "1" a record is made for each part of the text, and with "2" no field is written. The tests set
// the current record or the target folder first, then parse. Where records were made, they leave
// the main record before they read the folder back.
class ParseText : public ParserFixture {
protected:
    bool parse(QString text, const QString& par)
    {
        // Each call starts with an empty variable store, so no variable of an earlier parse can
        // reach a later action.
        VarStore vars;
        return ieParseText(text, gDatabase.curRecord, par, vars);
    }
    void showRecord(const std::map<int32_t, QString>& values)
    {
        gDatabase.curRecord = storedRecord(addListedRecordOfForm(firstFolder, formAt(0).Id, values));
    }
};

TEST_F(ParseText, TheGivenRecordGetsTheValuesAndTwoDefinitionsOfOneFieldAreJoined)
{
    showRecord({{nameField, "old"}, {ageField, "1"}});
    QString par = parser({});
    define(par, 0, QStringLiteral("First: "), QStringLiteral("[BR]"), nameField);
    define(par, 1, QStringLiteral("Last: "), QStringLiteral("[BR]"), nameField);
    define(par, 2, QStringLiteral("Age: "), QStringLiteral("[END]"), ageField);
    EXPECT_TRUE(parse(QStringLiteral("First: Ann\r\nLast: Lee\r\nAge: 7"), par));
    // The first definition replaces "old" with Ann, and the second, on the same field, appends Lee
    // instead of replacing Ann.
    EXPECT_EQ(qeGetData(gDatabase.curRecord, nameField), QStringLiteral("AnnLee"));
    EXPECT_EQ(qeGetData(gDatabase.curRecord, ageField), QStringLiteral("7"));

    // The first definition finds nothing: the second one's value joins the old value.
    showRecord({{nameField, "old"}});
    // Joining follows from the order of the definitions, not from whether the earlier one found
    // anything. The text lacks "First: ", so Lee is appended to what the record held.
    EXPECT_TRUE(parse(QStringLiteral("Last: Lee\r\n"), par));
    EXPECT_EQ(qeGetData(gDatabase.curRecord, nameField), QStringLiteral("oldLee"));
}

TEST_F(ParseText, EachPartBecomesANewRecordInTheTargetFolderAndTheActionRunsPerPart)
{
    const int32_t target = addFolder();
    // The line breaks split the text into three parts, and skip_first drops "Name;Age". In "Ann;7"
    // the empty left boundary starts at the beginning of the part and the empty right one runs to
    // its end, not to the end of the whole text, which gives Ann and 7.
    QString par = parser({{"new_rec", "1"}, {"sep", "1"}, {"sep_text", "[br]"}, {"skip_first", "1"}, {"root_set", "1"},
        {"root_id", QByteArray::number(target).constData()}, {"act_use", "1"}});
    ParSet(par, QStringLiteral("act_value"), logVariableAction("name"));
    define(par, 0, QStringLiteral(""), QStringLiteral(";"), nameField, QStringLiteral("name"));
    define(par, 1, QStringLiteral(";"), QStringLiteral(""), ageField);

    EXPECT_TRUE(parse(QStringLiteral("Name;Age\r\nAnn;7\r\nBob;9"), par));
    frLeaveMainRecord(false);
    const std::vector<RecordData> made = recordsIn(target);
    // Stops the test here on a wrong count, since the checks below index both records.
    ASSERT_EQ(made.size(), 2u) << "the heading line is skipped";
    EXPECT_EQ(qeGetData(made[0], nameField), QStringLiteral("Ann"));
    EXPECT_EQ(qeGetData(made[0], ageField), QStringLiteral("7"));
    EXPECT_EQ(qeGetData(made[1], nameField), QStringLiteral("Bob"));
    EXPECT_EQ(qeGetData(made[1], ageField), QStringLiteral("9"));
    // Each run of the action logs one bracketed value. Two pairs in this order show one run per
    // part, with that part's variable already set.
    EXPECT_EQ(loggedValues(), QStringLiteral("<Ann><Bob>"));
    EXPECT_TRUE(recordsIn(firstFolder).empty());
}

TEST_F(ParseText, ASeparatorThatDoesNotOccurParsesTheWholeTextOnce)
{
    const int32_t target = addFolder();
    QString par = parser({{"new_rec", "1"}, {"sep", "1"}, {"sep_text", "###"}, {"root_set", "1"},
        {"root_id", QByteArray::number(target).constData()}});
    define(par, 0, QString(), QStringLiteral("[BR]"), nameField);
    EXPECT_TRUE(parse(QStringLiteral("Ann\r\nBob"), par));
    frLeaveMainRecord(false);
    // The text stays one part, so there is one record. Its value ends at the line break, and Bob
    // is not read.
    const std::vector<RecordData> made = recordsIn(target);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(qeGetData(made[0], nameField), QStringLiteral("Ann"));
}

TEST_F(ParseText, VariablesOnlyWriteNoFieldButRunTheAction)
{
    showRecord({{nameField, "old"}});
    QString par = parser({{"new_rec", "2"}, {"act_use", "1"}});
    ParSet(par, QStringLiteral("act_value"), logVariableAction("who"));
    // The definition names a field as well as a variable, so a value is there to be written and
    // the unchanged field shows that new_rec "2" holds it back.
    define(par, 0, QStringLiteral("Name: "), QString(), nameField, QStringLiteral("who"));
    EXPECT_TRUE(parse(QStringLiteral("Name: Ann"), par));
    EXPECT_EQ(qeGetData(gDatabase.curRecord, nameField), QStringLiteral("old"));
    EXPECT_EQ(gDatabase.curRecord.Changed, 0);
    EXPECT_EQ(loggedValues(), QStringLiteral("<Ann>"));
}

TEST_F(ParseText, EmptyAndUnparsableTextsChangeNothing)
{
    showRecord({{nameField, "old"}});
    QString par = parser({{"act_use", "1"}});
    ParSet(par, QStringLiteral("act_value"), logVariableAction("who"));
    define(par, 0, QStringLiteral("Name: "), QStringLiteral(";"), nameField, QStringLiteral("who"));
    EXPECT_FALSE(parse(QString(), par));
    EXPECT_EQ(loggedValues(), QString()) << "an empty text runs no action";

    // The result is true although no value was found, so it does not tell whether a field was
    // filled. The empty text above is the case that gives false.
    EXPECT_TRUE(parse(QStringLiteral("Nothing to find here"), par));
    EXPECT_EQ(qeGetData(gDatabase.curRecord, nameField), QStringLiteral("old"));
    EXPECT_EQ(gDatabase.curRecord.Changed, 0);
    EXPECT_EQ(ParGet(gParserTestResults, QStringLiteral("0")), QString());
}

TEST_F(ParseText, APartWhoseRecordIsRefusedWritesIntoNoOtherRecord)
{
    // The folder takes records of another type only: the store refuses each new record.
    const int32_t strict = addFolder(params({{"root_rectype", "999"}}));
    showRecord({{nameField, "shown"}});
    const int32_t shown = gDatabase.curRecord.Id;
    QString par = parser({{"new_rec", "1"}, {"sep", "1"}, {"sep_text", "[BR]"}, {"root_set", "1"},
        {"root_id", QByteArray::number(strict).constData()}});
    // Empty boundaries take the whole part, so Ann and Bob are both found. If a refused record did
    // not stop the write, they would land in the record shown.
    define(par, 0, QString(), QString(), nameField);
    takeMessages();
    // A refusal does not make the parse fail. There are two parts but just one message, so the
    // refusal is not repeated for the second.
    EXPECT_TRUE(parse(QStringLiteral("Ann\r\nBob"), par));
    EXPECT_EQ(takeMessages().size(), 1) << "the store's refusal, once";
    EXPECT_TRUE(recordsIn(strict).empty());
    EXPECT_EQ(gDatabase.curRecord.Id, shown);
    EXPECT_EQ(qeGetData(gDatabase.curRecord, nameField), QStringLiteral("shown"));
}

// The columns of the table the folder shows.
QList<int32_t> shownColumns(int32_t folderId)
{
    FolderInfo folder;
    neLoadRoot(folderId, folder, false);
    // The style string holds the number of columns in ts_col_n and their field ids in ts_col_id0,
    // ts_col_id1 and so on. The order is kept, so comparing two of these lists also compares the
    // column order.
    const QString style = frFolderTableStyle(folder);
    QList<int32_t> columns;
    for (int32_t i = 0; i < ParGetNum(style, QStringLiteral("ts_col_n")); ++i)
        columns.append(ParGetNum(style, QStringLiteral("ts_col_id") + QString::number(i)));
    return columns;
}

TEST_F(ParseText, ANewFolderFilledByTheRunShowsTheFieldsTheParserFills)
{
    QString name = QStringLiteral("Parsed");
    const int32_t target = qeNewFolder(mainFolderId, gCurUser, 0, name, true, QStringLiteral("<ico>root"));
    ASSERT_GT(target, 0);
    QString par = parser({{"new_rec", "1"}, {"sep", "1"}, {"sep_text", "[br]"}, {"root_set", "1"},
        {"root_id", QByteArray::number(target).constData()}});
    define(par, 0, QString(), QStringLiteral(";"), nameField);
    define(par, 1, QStringLiteral(";"), QString(), ageField);
    // Taken before the first run, so that both later checks measure against it: one style is added
    // for the first folder and none for the second.
    const int32_t stylesBefore = gDbHead.TableStyleCount;

    EXPECT_TRUE(parse(QStringLiteral("Ann;7\r\nBob;9"), par));
    frLeaveMainRecord(false);
    ASSERT_EQ(recordsIn(target).size(), 2u);
    const QList<int32_t> columns = shownColumns(target);
    EXPECT_TRUE(columns.contains(nameField) && columns.contains(ageField)) << "columns " << columns.size();
    EXPECT_EQ(gDbHead.TableStyleCount, stylesBefore + 1) << "the record type had no style showing them";

    // A second new folder takes that style; no further one is made.
    QString second = QStringLiteral("Parsed again");
    const int32_t again = qeNewFolder(mainFolderId, gCurUser, 0, second, true, QStringLiteral("<ico>root"));
    // Nothing but the target folder changes, so the same fields are wanted again and the style
    // made before fits.
    ParSet(par, QStringLiteral("root_id"), QString::number(again));
    EXPECT_TRUE(parse(QStringLiteral("Cid;3"), par));
    frLeaveMainRecord(false);
    EXPECT_EQ(shownColumns(again), columns);
    EXPECT_EQ(gDbHead.TableStyleCount, stylesBefore + 1);

    // A folder that held records before keeps the table it shows.
    const int32_t kept = addFolder();
    // This record makes the folder one that was in use before the run. Its columns are read before
    // the parse, for comparison afterwards.
    addListedRecordOfForm(kept, formAt(0).Id, {{nameField, "Old"}});
    const QList<int32_t> keptColumns = shownColumns(kept);
    ParSet(par, QStringLiteral("root_id"), QString::number(kept));
    EXPECT_TRUE(parse(QStringLiteral("Dan;4"), par));
    frLeaveMainRecord(false);
    EXPECT_EQ(shownColumns(kept), keptColumns);
}

} // namespace
