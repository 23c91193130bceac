// Finding field values between boundaries, run the way the parser editor tests a parser: the
// values found and the reasons for values not found, and nothing written.
#include "ParserFixture.h"

#include "common/TextHelpers.h"
#include "parser/ParseText.h"
#include "store/Database.h"
#include "store/Parsers.h"

using namespace korva;
using namespace korva::testing;

namespace {

class ParseFields : public ParserFixture {
protected:
    // Parses the text in test mode with one definition per boundary pair.
    QStringList values(const QString& text, const QList<QPair<QString, QString>>& boundaries, bool dependent = false)
    {
        QString par = parser({{"parse_depend", dependent ? "1" : "0"}});
        for (int i = 0; i < boundaries.size(); ++i)
            define(par, i, boundaries[i].first, boundaries[i].second, nameField);
        // The results are global, so without this an entry of an earlier run could be read as one
        // of this run.
        gParserTestResults.clear();
        VarStore vars;
        ieParseFields(text, gDatabase.curRecord, par, vars, true);
        QStringList found;
        for (int i = 0; i < boundaries.size(); ++i) {
            // A miss is reported under "e" plus the index and a value under the bare index. The
            // "!" put before a reason keeps a miss apart from a value that was found but is empty.
            const QString error = ParGet(gParserTestResults, QStringLiteral("e") + QString::number(i));
            found << (error.isEmpty() ? ParGet(gParserTestResults, QString::number(i)) : QStringLiteral("!") + error);
        }
        return found;
    }
    static QString leftMissing(const QString& left) { return QStringLiteral("!") + glFillPlaceholder(txGetText(2064, 0), left); }
    static QString rightMissing(const QString& right) { return QStringLiteral("!") + glFillPlaceholder(txGetText(2064, 1), right); }
};

TEST_F(ParseFields, BoundariesAndTheirMarkers)
{
    const QString crLf = QStringLiteral("\r\n");
    // [N=2]x= goes to the second "x=", at offset 4, so the value is the 2 between offset 6 and the
    // ";" at 7. [N=0]xy needs no occurrence: the length of "xy" is counted off from the start of
    // "abcdef", and the value runs from "c" up to "f". [N=02] still counts to two but also stays
    // in the searched text, so the second "[N=02]x=" gives 5.
    const struct {
        const char* name;
        // Boundaries that touch give an empty value without a reason, while a left boundary at the
        // very end is a miss of the right one. The reasons name the text really searched for: CR
        // LF for [BR], and "a x=" where [N=2] was taken out of the middle.
        QString text, left, right, expected;
    } cases[] = {
        {"line break as right boundary", "Name: Ann\r\nAge: 7", "Name: ", "[BR]", "Ann"},
        {"line break in any letter case", "Name: Ann\r\nAge: 7", "[br]Age: ", "", "7"},
        {"second occurrence", "x=1;x=2;x=3;", "[N=2]x=", ";", "2"},
        {"marker inside the boundary", "a x=1;x=2;", "a [N=2]x=", ";", leftMissing("a x=")},
        {"missing occurrence", "x=1;x=2;x=3;", "[N=4]x=", ";", leftMissing("x=")},
        {"count zero takes the search start", "abcdef", "[N=0]xy", "f", "cde"},
        {"count written with a zero stays in the boundary", "[N=02]x=1;[N=02]x=5;", "[N=02]x=", ";", "5"},
        {"begin and end", "whole\r\ntext", "[BEGIN]ignored", "[END]ignored", "whole\r\ntext"},
        {"empty boundaries", "whole text", "", "", "whole text"},
        {"boundaries that touch", "<b></b>", "<b>", "</b>", ""},
        {"markers only in capitals", "[begin]v[end]", "[begin]", "[end]", "v"},
        {"case-sensitive search", "Name: Ann;", "name: ", ";", leftMissing("name: ")},
        {"right boundary missing", "Name: Ann", "Name: ", ";", rightMissing(";")},
        {"right boundary with a line break", "Name: Ann", "Name: ", "[BR]", rightMissing(crLf)},
        {"left boundary at the very end", "Name:", "Name:", ";", rightMissing(";")},
        {"value up to the end", "Name: Ann", "Name: ", "[END]", "Ann"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(values(c.text, {{c.left, c.right}}), QStringList{c.expected});
    }
}

TEST_F(ParseFields, DependentDefinitionsSearchOnFromThePreviousRightBoundary)
{
    // The first "</b>" starts at offset 4. A dependent second search goes on from there and meets
    // the "<b>" at 8, which gives B; an independent one starts at 0 again and gives A.
    const QString text = QStringLiteral("<b>A</b><b>B</b>");
    const QList<QPair<QString, QString>> twice{{"<b>", "</b>"}, {"<b>", "</b>"}};
    EXPECT_EQ(values(text, twice, true), (QStringList{"A", "B"}));
    EXPECT_EQ(values(text, twice, false), (QStringList{"A", "A"}));
    // A definition that finds nothing leaves the search start where it was.
    EXPECT_EQ(values(text, {{"<i>", "</i>"}, {"<b>", "</b>"}}, true), (QStringList{leftMissing("<i>"), "A"}));
    // After a value that ran to the end, only the search start itself is left.
    EXPECT_EQ(values(text, {{"", "[END]"}, {"", ""}, {"<b>", "</b>"}}, true),
        (QStringList{text, "", leftMissing("<b>")}));
}

TEST_F(ParseFields, TestModeFormatsAndSetsVariablesButWritesNothing)
{
    gDatabase.curRecord
        = storedRecord(addListedRecordOfForm(firstFolder, formAt(0).Id, { { nameField, "old" } }));
    QString par = parser({{"act_use", "1"}, {"act_value", "not an action"}});
    // The variable is looked up below as "who", so the spaces around its name must be trimmed when
    // it is set. The format applies before the value is stored, in the results as well as in the
    // variable.
    define(par, 0, QStringLiteral("Name: "), QStringLiteral("[BR]"), nameField, QStringLiteral(" who "),
        QStringLiteral("text UCASE"));
    VarStore vars;
    ieParseFields(QStringLiteral("Name: ann\r\n"), gDatabase.curRecord, par, vars, true);
    EXPECT_EQ(ParGet(gParserTestResults, QStringLiteral("0")), QStringLiteral("ANN"));
    EXPECT_EQ(pvGetVarValue(vars, QStringLiteral("who")), QStringLiteral("ANN"));
    EXPECT_EQ(qeGetData(gDatabase.curRecord, nameField), QStringLiteral("old"));
    EXPECT_EQ(gDatabase.curRecord.Changed, 0);
}

TEST_F(ParseFields, DamagedParserStringsFindNothingAndChangeNothing)
{
    gDatabase.curRecord
        = storedRecord(addListedRecordOfForm(firstFolder, formAt(0).Id, { { nameField, "old" } }));
    const QString damaged[] = {
        QStringLiteral("not a parser"),
        params({{"field_n", "-3"}}),
        params({{"field_n", "x"}, {"field_id0", "1"}}),
    };
    for (const QString& d : damaged) {
        QString par = d;
        gParserTestResults.clear();
        VarStore vars;
        // Writing mode, since test mode would leave the record alone anyway. The same record stays
        // current through the loop, so the checks after it cover these runs too.
        ieParseFields(QStringLiteral("Name: Ann"), gDatabase.curRecord, par, vars, false);
        EXPECT_TRUE(gParserTestResults.isEmpty());
    }
    // Definitions the count promises but the string lacks act as empty boundaries on a field
    // that is none: nothing is written.
    QString par = params({{"field_n", "2"}});
    VarStore vars;
    ieParseFields(QStringLiteral("Name: Ann"), gDatabase.curRecord, par, vars, false);
    EXPECT_EQ(qeGetData(gDatabase.curRecord, nameField), QStringLiteral("old"));
    EXPECT_EQ(gDatabase.curRecord.Changed, 0);
    // A count far beyond the string's entries names no more definitions than the string holds.
    par = params({{"field_n", "2147483647"}, {"name", "Damaged"}});
    // The string has two entries, field_n and name, so the count of 2147483647 is cut down to 2.
    EXPECT_EQ(parserFieldCount(par), 2);
    ieParseFields(QStringLiteral("Name: Ann"), gDatabase.curRecord, par, vars, false);
    EXPECT_EQ(gDatabase.curRecord.Changed, 0);
}

TEST_F(ParseFields, ARecordThatRefusesTheChangeIsToldOnceAndKeepsItsValues)
{
    // The standard user may read the folder's records but not change them.
    const int32_t groupId = gDatabase.groups[size_t(gDatabase.users[size_t(standardIndex)].GroupIndex)].Id;
    QString levels = params({{"!c", "1"}});
    ParSet(levels, QString::number(groupId) + QStringLiteral("!g"), QStringLiteral("1"));
    const int32_t readOnly = addFolder(levels);
    gDatabase.curRecord
        = storedRecord(addListedRecordOfForm(readOnly, formAt(0).Id, { { nameField, "old" }, { ageField, "40" } }));
    QString par = parser({});
    define(par, 0, QStringLiteral("Name: "), QStringLiteral(";"), nameField);
    define(par, 1, QStringLiteral("Age: "), QStringLiteral(";"), ageField);
    loginAs(standardIndex);
    // Drops messages left over from the setup, so that the count below belongs to the run alone.
    takeMessages();
    VarStore vars;
    // Both definitions find a value, Ann and 30, so a refusal per field would give two messages.
    ieParseFields(QStringLiteral("Name: Ann; Age: 30;"), gDatabase.curRecord, par, vars, false);
    EXPECT_EQ(takeMessages().size(), 1) << "one refusal for the record, not one for each field";
    EXPECT_EQ(qeGetData(gDatabase.curRecord, nameField), QStringLiteral("old"));
    EXPECT_EQ(qeGetData(gDatabase.curRecord, ageField), QStringLiteral("40"));
}

} // namespace
