// Typed parameter values in words, read from a small database: objects named by id, field
// pairs, record sets, sort texts, rule sets and file sets, and the fixed texts of what is
// missing or does not parse.
#include "actions/FieldPairs.h"
#include "actions/FileSetDescription.h"
#include "actions/ParValueDescription.h"
#include "base/CharCodes.h"
#include "base/LanguageTexts.h"
#include "base/Paths.h"
#include "common/CompiledRules.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "query/RuleText.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FormLookups.h"
#include "store/FormulaValues.h"
#include "store/Parsers.h"
#include "store/ReportModel.h"
#include "store/RuleSets.h"
#include "store/TableStyleDefaults.h"
#include "store/TextOutputRefs.h"
#include "store/TypedValues.h"
#include "support/PickerFixture.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

using testing::params;

// One entry is a separator, the kind, a separator, the value, a separator and the mask. The
// leading separator leaves the first field empty; that is the place where pvDescribeFileSet puts
// the words.
QString fileSetEntry(const char* kind, const QString& value, const char* mask)
{
    return fileSetFieldSeparator() + QString::fromUtf8(kind) + fileSetFieldSeparator() + value
        + fileSetFieldSeparator() + QString::fromUtf8(mask);
}

// Makes an equality rule. The extra parameters carry what joins it to its neighbours: isor for the
// connective, br_o and br_c for the numbers of opening and closing brackets.
Rule rule(
    int32_t field, const char* right, std::initializer_list<std::pair<const char*, const char*>> extra = {})
{
    Rule r;
    r.Operator = opEqual;
    r.Field = field;
    r.Right = QString::fromUtf8(right);
    r.Params = params(extra);
    return r;
}

// RuleCount has to be set by hand to match the vector. The rule at index 0 is only a placeholder
// that is not described, so callers put an empty Rule first and their real rules after it.
QString ruleSetText(int32_t formId, std::vector<Rule> rules)
{
    RuleSet set;
    frInitRuleSet(set, formId, 0);
    set.FormId = formId;
    set.Rules = std::move(rules);
    set.RuleCount = int16_t(set.Rules.size());
    return frRuleSetToText(set);
}

// Adds named objects with known ids to the small database of PickerFixture, so the tests can look
// each one up by id: text output 4, saved query 7, report style 21, parser 5 and preset 3.
class ParValueDescription : public testing::PickerFixture {
protected:
    void SetUp() override
    {
        PickerFixture::SetUp();
        FormDef& orders = formAt(0);
        orders.Name = QStringLiteral("Orders");
        // The title element is renamed, which is why the tests below expect "Orders: Total" for
        // the pair of titleField and itemForm.
        orders.Elements[size_t(frElementIndex(titleField, orders))].Name = QStringLiteral("Total");
        TextOutput letter;
        letter.Id = 4;
        letter.Name = QStringLiteral("Letter");
        orders.TextOutputs = { letter };
        orders.TextOutputCount = 1;

        // A fresh SavedQuery replaces whatever slot 0 held, so no older values mix with the id and
        // name set here.
        gDatabase.head.SavedQueries[0] = SavedQuery {};
        gDatabase.head.SavedQueries[0].Id = 7;
        gDatabase.head.SavedQueries[0].Name = QStringLiteral("Open orders");
        gDatabase.head.SavedQueryCount = 1;

        repResetReportModel();
        ReportStyle style;
        style.Id = 21;
        style.Name = QStringLiteral("Invoice");
        // The style goes in at the front because the count of 1 set below covers only the first
        // entry.
        gDatabase.reportStyles.insert(gDatabase.reportStyles.begin(), style);
        gDatabase.reportStyleCount = 1;

        ASSERT_TRUE(tsAddStyle(itemForm, QStringLiteral("Wide")));
        // The new style's id is read back from the last id given out, so the tests need not assume
        // a number.
        wideStyle = gDbHead.TableStyleLastId;

        gDatabase.head.Parsers[0] = params({ { "id", "5" }, { "name", "Prices" } });
        gDatabase.head.ParserCount = 1;
        gDbHead.ImExPresets[0] = params({ { "id", "3" }, { "name", "Nightly" } });
        gDbHead.ImExPresetCount = 1;
    }
    // The objects added here are taken out of the shared database before the base class does its
    // own clean-up.
    void TearDown() override
    {
        gDatabase.head.SavedQueries[0] = SavedQuery {};
        gDatabase.head.SavedQueryCount = 0;
        repResetReportModel();
        gDatabase.head.Parsers[0].clear();
        gDatabase.head.ParserCount = 0;
        PickerFixture::TearDown();
    }

    // A field pair is stored with the field first and the form second, parted by one blank.
    QString pair(int32_t field, int32_t form) const
    {
        return QString::number(field) + u' ' + QString::number(form);
    }

    int32_t wideStyle = 0;
};

// Each half is read by itself, so a bad one gives 0 without spoiling the other: "x 12" is 0 and
// 12. Without a blank there is no pair, and even the 34 that is there reads as 0.
TEST(FieldPairs, TheNumbersOfAPairAndTheKindsThatHoldOne)
{
    const struct {
        const char* text;
        int32_t first, second;
    } cases[] = {
        { "34 12", 34, 12 },
        { "34", 0, 0 }, // no blank: neither number
        { "34  12", 34, 0 }, // every single blank splits: the second piece is empty
        { "x 12", 0, 12 },
        { "2.5 3.5", 2, 4 }, // rounded halves to even
        { "99999999999 1", 0, 1 }, // outside the 32-bit range
        { "", 0, 0 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pvFirstNumOfPair(QString::fromUtf8(c.text)), c.first) << c.text;
        EXPECT_EQ(pvSecondNumOfPair(QString::fromUtf8(c.text)), c.second) << c.text;
    }
    for (const int16_t kind : { 108, 112, 113, 114, 121, 123, 132, 133, 143 })
        EXPECT_TRUE(pvIsFieldParKind(kind)) << kind;
    // Kind 177 is not in the set of field kinds, although pvDescribeParValue words it as a field
    // pair just like 108.
    for (const int16_t kind : { 1, 103, 109, 177, 0, -1 })
        EXPECT_FALSE(pvIsFieldParKind(kind)) << kind;
}

TEST_F(ParValueDescription, ObjectsNamedByIdAreShownByNameAndMissingOnesByTheirFixedText)
{
    const QString missing = QStringLiteral("99999");
    const struct {
        int16_t type;
        QString value;
        QString words;
    } cases[] = {
        { 1, QStringLiteral("as it is"), QStringLiteral("as it is") },
        { 112, QStringLiteral("/tmp/out.txt"), QStringLiteral("/tmp/out.txt") },
        { 95, QStringLiteral("3:Body"), QStringLiteral("Body") },
        { 95, QStringLiteral("3"), QString() },
        { 101, QStringLiteral("varix"), QStringLiteral("[$x]") },
        { 101, QString::number(stock), QStringLiteral("Stock") },
        { 101, missing, QStringLiteral("???") },
        { 101, QStringLiteral("not a number"), QStringLiteral("???") },
        { 102, QString::number(items[0]), QStringLiteral("Hammer") },
        { 102, missing, QString() },
        { 103, QString::number(supplierForm), QStringLiteral("Supplier") },
        { 103, missing, QString() },
        { 104, QStringLiteral("7"), QStringLiteral("Open orders") },
        { 104, missing, QStringLiteral("???") },
        { 105, neTextOutRef(itemForm, 4), QStringLiteral("Letter") },
        { 105, neTextOutRef(itemForm, 5), QString() },
        { 106, QStringLiteral("3"), QStringLiteral("Nightly") },
        { 107, missing, QString() },
        { 116, QStringLiteral("12   [Total] each"), QStringLiteral("[Total] each") },
        { 200, QStringLiteral("abc  Second item"), QStringLiteral("Second item") },
        { 122, QStringLiteral("anything"), QStringLiteral("Custom...") },
        { 131, QString(), QStringLiteral("Default") },
        { 131, QStringLiteral("x"), QStringLiteral("Custom...") },
        { 140, QStringLiteral("21"), QStringLiteral("Invoice") },
        { 140, missing, QString() },
        { 141, QString::number(wideStyle), QStringLiteral("Wide") },
        { 141, missing, QStringLiteral("???") },
        { 150, QStringLiteral("total"), QStringLiteral("[$total]") },
        { 152, missing, QStringLiteral("???") },
        { 165, QStringLiteral("5"), QStringLiteral("Prices") },
        { 165, missing, QStringLiteral("?") },
        { 170, QStringLiteral("Inbox\r\nid-1"), QStringLiteral("Inbox") },
        { 170, QStringLiteral("Inbox"), QStringLiteral("???") },
        { 999, QStringLiteral("1"), QString() },
    };
    for (const auto& c : cases)
        EXPECT_EQ(pvDescribeParValue(c.type, c.value), c.words) << c.type << " " << c.value.toStdString();
}

TEST_F(ParValueDescription, FieldPairsAndFormulasInWords)
{
    EXPECT_EQ(pvDescribeParValue(108, pair(titleField, itemForm)), QStringLiteral("Orders: Total"));
    EXPECT_EQ(pvDescribeParValue(177, pair(titleField, itemForm)), QStringLiteral("Orders: Total"));
    // Without a blank both halves read as 0, so neither a form nor a field is found, and the words
    // stay empty as they do for unknown ids.
    EXPECT_EQ(pvDescribeParValue(108, QString::number(titleField)), QString()) << "no blank";
    EXPECT_EQ(pvDescribeParValue(108, pair(99999, itemForm)), QString()) << "no such element";
    EXPECT_EQ(pvDescribeParValue(108, pair(titleField, 99999)), QString()) << "no such form";

    // A stored formula holds its text together with a compiled form, and the parameter keeps the
    // whole as character codes. Only the formula text may show in the words.
    const QString stored = neMakeFormulaValue(QStringLiteral("[Total] * 2"), CompiledFormula {});
    EXPECT_EQ(pvDescribeParValue(109, suTextToCharCodes(stored)), QStringLiteral("[Total] * 2"));
    EXPECT_EQ(pvDescribeParValue(119, suTextToCharCodes(QStringLiteral("2+2"))), QStringLiteral("2+2"))
        << "a plain formula text is shown whole";
}

TEST_F(ParValueDescription, RecordSetsReadAsTheirKindAndWhatTheyName)
{
    const QString related
        = QStringLiteral("8 - REL_FORM%1 REL_FIELD%2 REL_RECS").arg(itemForm).arg(titleField);
    const struct {
        QString value;
        QString words;
    } cases[] = {
        { QString(), txGetText(3990, 0) },
        { QStringLiteral("2"), txGetText(3990, 2) },
        { QStringLiteral("5 - picked "), txGetText(473, 0) + QStringLiteral(": [$picked]") },
        { related + QStringLiteral("sel"), QStringLiteral("Orders: Total (") + txGetText(3035, 3) + u')' },
        { related + QStringLiteral("all"), QStringLiteral("Orders: Total") },
        { QStringLiteral("8 - REL_FORM1 REL_FIELD99999 REL_RECSall"), txGetText(3990, 8) },
        { QStringLiteral("9 F ") + QString::number(tools),
            glFillPlaceholder(txGetText(473, 1), QStringLiteral("Tools")) },
        { QStringLiteral("9 F 99999"), glFillPlaceholder(txGetText(473, 1), QStringLiteral("???")) },
        { QStringLiteral("10 Q 7"), glFillPlaceholder(txGetText(473, 2), QStringLiteral("Open orders")) },
        { QStringLiteral("10 Q x"), glFillPlaceholder(txGetText(473, 2), QStringLiteral("???")) },
        { QStringLiteral("42"), QString() },
    };
    // The three types share one wording, so each case has to hold for all of them.
    for (const int16_t type : { 120, 125, 126 })
        for (const auto& c : cases)
            EXPECT_EQ(pvDescribeParValue(type, c.value), c.words) << type << " " << c.value.toStdString();
}

TEST_F(ParValueDescription, SortTextsNameTheirFieldsAndSkipThoseTheRecordTypeLacks)
{
    const QString form = QString::number(itemForm);
    const QString title = QString::number(titleField);
    // A sort text is the form id and then its fields, parted by semicolons; a z after a field
    // means descending. Here titleField with z gives "Total desc", and -2 gives "Total" again
    // because that is the main field.
    EXPECT_EQ(pvDescribeParValue(130, form + u';' + title + QStringLiteral("z;-2")), QStringLiteral("Total desc, Total"))
        << "-2 is the main field";
    EXPECT_EQ(pvDescribeParValue(130, form + QStringLiteral(";99999;") + title), QStringLiteral(", Total"))
        << "the comma follows the place in the sort text";
    EXPECT_EQ(pvDescribeParValue(130, form), QStringLiteral("Total"))
        << "a record type alone: its main field";
    // An unknown record type and an empty sort text read the same, even when a valid field follows
    // the unknown type.
    EXPECT_EQ(pvDescribeParValue(130, QStringLiteral("99999;") + title), txGetText(1312, 0));
    EXPECT_EQ(pvDescribeParValue(130, QString()), txGetText(1312, 0));
}

TEST_F(ParValueDescription, RuleSetsAsTheirRulesWithBracketsAndConnectives)
{
    // The connective and the opening bracket are kept on the rule before them: isor and br_o of
    // the first rule appear after its own text, in front of the second. The closing bracket br_c
    // follows the text of the rule that holds it.
    const Rule first = rule(titleField, "0Hammer", { { "isor", "1" }, { "br_o", "1" } });
    const Rule second = rule(titleField, "0Saw", { { "br_c", "1" } });
    const QString set = ruleSetText(itemForm, { Rule {}, first, second });
    const QString rules = qeRuleText(itemForm, first) + u' ' + txGetText(2600, 1) + QStringLiteral(" (  ")
        + qeRuleText(itemForm, second) + u')';
    // Type 161 puts the form name, "And" and brackets round the rules; type 162 gives the bare
    // rules.
    EXPECT_EQ(pvDescribeParValue(161, set), QStringLiteral("Orders And (") + rules + u')');
    EXPECT_EQ(pvDescribeParValue(162, set), rules);

    // A set with only the placeholder has no rules: 161 fills the brackets with a fixed text, and
    // 162 stays empty.
    const QString empty = ruleSetText(itemForm, { Rule {} });
    EXPECT_EQ(pvDescribeParValue(161, empty), QStringLiteral("Orders And (") + txGetText(2600, 2) + u')');
    EXPECT_EQ(pvDescribeParValue(162, empty), QString());
    EXPECT_EQ(pvDescribeParValue(161, ruleSetText(99999, { Rule {} })), txGetText(2600, 2))
        << "no such record type";
    // An empty value and one that does not parse are kept apart: the first gives no words, the
    // second the fixed text.
    EXPECT_EQ(pvDescribeParValue(161, QString()), QString());
    EXPECT_EQ(pvDescribeParValue(161, QStringLiteral("garbage")), txGetText(2600, 2)) << "does not parse";

    // A damaged bracket count gives a bounded text.
    const QString damaged = ruleSetText(
        itemForm, { Rule {}, rule(titleField, "0a", { { "br_c", "2000000000" } }), rule(titleField, "0b") });
    // The set asks for 2000000000 closing brackets. Writing them all out would take about that
    // many characters, so the description has to limit the number.
    EXPECT_LT(pvDescribeParValue(162, damaged).size(), 2000);
}

TEST_F(ParValueDescription, FileSetsDescribeEachEntryAfterItsMask)
{
    // Entries are parted by a line break in the value and by a comma in the words. The mask "*" is
    // left out, while "*.pdf" is shown in front of the entry it belongs to.
    const QString set = fileSetEntry("current_rec", QString(), "*") + QStringLiteral("\r\n")
        + fileSetEntry("file", QStringLiteral("/srv/documents/letters"), "*.pdf");
    EXPECT_EQ(pvDescribeParValue(160, set),
        QStringLiteral("Current Record; Mask '*.pdf', ")
            + glPathForDisplay(QStringLiteral("/srv/documents/letters"), 50));
    EXPECT_EQ(pvDescribeParValue(160, QString()), QString());

    const struct {
        const char* kind;
        QString value;
        QString words;
    } cases[] = {
        { "rec_by_id", QString::number(items[1]), QStringLiteral("Attachments of 'Saw'") },
        { "rec_by_id", QStringLiteral("99999"), QStringLiteral("Attachments of ''") },
        { "recs_by_query", QStringLiteral("7"), QStringLiteral("Attachments by query 'Open orders'") },
        { "recs_by_query", QStringLiteral("8"),
            QStringLiteral("Attachments by query '?") + QStringLiteral("?") + QStringLiteral("?'") },
        { "unknown", QStringLiteral("x"), QStringLiteral("kept") },
    };
    for (const auto& c : cases) {
        // The fields are, in order, the words, the kind, the value and the mask; the description
        // is written over the first one.
        FileSetFields fields { QStringLiteral("kept"), QString::fromUtf8(c.kind), c.value,
            QStringLiteral("*") };
        pvDescribeFileSet(fields);
        EXPECT_EQ(fields[0], c.words) << c.kind;
    }
    // A long path is shortened for display.
    FileSetFields fields { QString(), QStringLiteral("file"), QStringLiteral("/a/") + QString(120, u'b'),
        QStringLiteral("*") };
    pvDescribeFileSet(fields);
    // The path has 123 characters, 3 for "/a/" and 120 for the name, so it must really be
    // shortened to fit into 50.
    EXPECT_LE(fields[0].size(), 50);
}

} // namespace
} // namespace korva
