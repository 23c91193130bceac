// Choosing the parser of a handed-over text by its keywords, the choice among several, and the
// offer to make a parser when none fits.
#include "ParserFixture.h"
#include "support/DialogAnswers.h"
#include "support/ListPickerAnswers.h"

#include "dialogs/WizardLaunch.h"
#include "parser/KeywordParse.h"
#include "store/Database.h"

using namespace korva;
using namespace korva::testing;

namespace {

// Each test adds parsers with keywords, hands over a text and checks what reached the name field
// of the current record. A fresh record is made current before each test and again in parsedBy, so
// a value found there comes from the parse just run.
class KeywordParse : public ParserFixture {
protected:
    void SetUp() override
    {
        ParserFixture::SetUp();
        gDatabase.curRecord = storedRecord(addListedRecordOfForm(firstFolder, formAt(0).Id, {}));
    }
    // A type-0 parser named for its keywords that writes the whole text into the name field.
    void addParser(const char* name, const char* good, const char* bad = "", const char* type = "0")
    {
        QString par = parser({{"name", name}, {"src_type", type}, {"kw_good", good}, {"kw_bad", bad}});
        // Both boundaries are empty, so the definition takes the whole text.
        define(par, 0, QString(), QString(), nameField);
        QString added = par;
        EXPECT_TRUE(ieParserAdd(formAt(0).Id, added));
    }
    // The parser that parsed the text last, by the name it wrote; "" when none did.
    QString parsedBy(const char* text)
    {
        // On a record already filled, an earlier result could pass for the new one.
        gDatabase.curRecord = storedRecord(addListedRecordOfForm(firstFolder, formAt(0).Id, {}));
        QString t = QString::fromUtf8(text);
        if (!ieParseWithMatchingParser(t, gDatabase.curRecord))
            return {};
        // This is the parsed text and not the parser's name, so two parsers that both fit give the
        // same result here.
        return qeGetData(gDatabase.curRecord, nameField);
    }
};

TEST_F(KeywordParse, KeywordsMustAllOccurAndNoneOfTheBadOnes)
{
    // Each line is one keyword, trimmed before the comparison, and blank lines count for nothing.
    // "Order\r\nNo." therefore needs both words, while [BR] inside a line demands a real line
    // break: "Name: Age: 7" fails for having a blank there.
    const struct {
        const char* name;
        const char* good;
        const char* bad;
        const char* text;
        bool fits;
    } cases[] = {
        {"all good keywords", "Order\r\nNo.", "", "Order No. 17", true},
        {"one good keyword missing", "Order\r\nInvoice", "", "Order 17", false},
        {"a bad keyword", "Order", "Draft", "Order 17 Draft", false},
        {"case-sensitive", "Order", "", "order 17", false},
        {"blank lines and blanks around a keyword", "\r\n  Order  \r\n   ", "  \r\n", "Order 17", true},
        {"line break marker", "Name:[BR]Age:", "", "Name:\r\nAge: 7", true},
        {"line break marker not matching", "Name:[br]Age:", "", "Name: Age: 7", false},
        {"no keywords at all", "", "", "anything", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString par = params({{"kw_good", c.good}, {"kw_bad", c.bad}});
        EXPECT_EQ(parserKeywordsFit(par, QString::fromUtf8(c.text)), c.fits);
    }
}

TEST_F(KeywordParse, TheOneFittingParserOfTypeZeroParsesWithoutAsking)
{
    addParser("Orders", "Order");
    addParser("Invoices", "Invoice");
    // Shares its keyword with "Orders". If type 1 counted, two parsers would fit and a list would
    // be asked for.
    addParser("Web orders", "Order", "", "1");
    ASSERT_TRUE(ieParseByKeywords(QStringLiteral("Order 17"), gDatabase.curRecord));
    EXPECT_EQ(qeGetData(gDatabase.curRecord, nameField), QStringLiteral("Order 17"));
    EXPECT_EQ(parsedBy("Invoice 3"), QStringLiteral("Invoice 3"));
    EXPECT_EQ(parsedBy("Receipt"), QString()) << "web parsers are never candidates";
}

TEST_F(KeywordParse, SeveralFittingParsersAreOfferedAndACancelParsesNothing)
{
    // The keywords differ, but "Order 17" contains both, so both parsers fit.
    addParser("First", "Order");
    addParser("Second", "17");
    ShownList shown;
    // Key "ffff1" is the second entry, since places count from 0.
    answerList(QStringLiteral("ffff1"), &shown);
    EXPECT_EQ(parsedBy("Order 17"), QStringLiteral("Order 17"));
    EXPECT_EQ(shown.keys, (QStringList{"ffff0", "ffff1"})) << "keyed by the place in the list";
    EXPECT_EQ(shown.captions, (QStringList{"First", "Second"}));
    EXPECT_EQ(shown.title, txGetText(3795, 0));
    EXPECT_EQ(shown.label, txGetText(3795, 1));

    answerList(QString());
    gDatabase.curRecord = storedRecord(addListedRecordOfForm(firstFolder, formAt(0).Id, {}));
    // A cancelled choice still returns true: fitting parsers were found, so the offer of a new one
    // doesn't follow. The empty name field shows that nothing was parsed.
    EXPECT_TRUE(ieParseByKeywords(QStringLiteral("Order 17"), gDatabase.curRecord));
    EXPECT_EQ(qeGetData(gDatabase.curRecord, nameField), QString());
}

TEST_F(KeywordParse, WithoutAFittingParserOnlyAnAdministratorIsOfferedANewOne)
{
    addParser("Orders", "Order");
    std::vector<std::pair<QString, QString>> opened;
    // Records what the wizard was opened with and returns false, as when the user cancels, so the
    // parse itself reports false too.
    setWizardWindow([&opened](int16_t page, QString& params, QString& tag) {
        EXPECT_EQ(page, wizardNewParserPage);
        opened.emplace_back(params, tag);
        return false;
    });
    EXPECT_FALSE(ieParseByKeywords(QStringLiteral("   \r\n "), gDatabase.curRecord));
    EXPECT_TRUE(takeMessages().isEmpty()) << "a blank text asks nothing";

    // Lets the question appear as a box for the queued answer; the messages before and after it
    // are collected instead.
    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("0"));
    QString asked;
    answerMessage(&asked, QMessageBox::Yes);
    EXPECT_FALSE(ieParseByKeywords(QStringLiteral("Invoice 3"), gDatabase.curRecord));
    EXPECT_EQ(asked, txGetText(2065, 0));
    ASSERT_EQ(opened.size(), 1u);
    // The page receives source type "0" and the text that found no parser.
    EXPECT_EQ(opened[0], std::make_pair(QStringLiteral("0"), QStringLiteral("Invoice 3")));

    answerMessage(&asked, QMessageBox::No);
    EXPECT_FALSE(ieParseByKeywords(QStringLiteral("Invoice 3"), gDatabase.curRecord));
    // Still one: answering No does not open the wizard.
    EXPECT_EQ(opened.size(), 1u);

    ParSet(gDbHead.Params, QStringLiteral("nomessages"), QStringLiteral("1"));
    loginAs(standardIndex);
    EXPECT_FALSE(ieParseByKeywords(QStringLiteral("Invoice 3"), gDatabase.curRecord));
    // A user without the rights gets the refusal instead of the question, and the wizard stays
    // closed.
    EXPECT_EQ(takeMessages(), QStringList{txGetText(2548, 0)});
    EXPECT_EQ(opened.size(), 1u);
    // The callback refers to the local list of openings, so it is removed before that list goes
    // out of scope.
    setWizardWindow({});
}

} // namespace
