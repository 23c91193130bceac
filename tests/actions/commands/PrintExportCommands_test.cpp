// Printing a record set, running a saved query, and writing a text output over the records of
// its form; what is offered when no text output is named.
#include "OutputFixture.h"

#include "base/LanguageTexts.h"
#include "dialogs/PickList.h"
#include "dialogs/PrintDialogLaunch.h"
#include "dialogs/WizardLaunch.h"
#include "platform/grid/Grid.h"
#include "query/SavedQueryRecords.h"
#include "report/Printers.h"
#include "report/ReportVars.h"
#include "store/Database.h"
#include "store/FormDef.h"
#include "store/RuleSets.h"
#include "store/TextOutputRefs.h"
#include "support/ListPickerAnswers.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::testing;

namespace {

class PrintExport : public OutputFixture {
protected:
    void SetUp() override
    {
        OutputFixture::SetUp();
        folder = addFolder(mainFolderId, QStringLiteral("Stock"));
    }
    // The print and wizard windows installed by the tests are lambdas that hold references to
    // locals of the test body. Those locals are gone by now, so the hooks are emptied before
    // anything else can call them.
    void TearDown() override
    {
        setPrintWindow({});
        setWizardWindow({});
        // Only the count is reset; the entry in SavedQueries[0] stays behind. A test that uses
        // that slot therefore has to assign a fresh SavedQuery first.
        gDatabase.head.SavedQueryCount = 0;
        gDatabase.ruleSets.clear();
        gDatabase.ruleSetCount = 0;
        OutputFixture::TearDown();
    }

    // An unreadable file gives a marker text instead of an empty string, so a failed comparison
    // tells a file that was not written from one written empty.
    static QString fileText(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
    }

    int32_t folder = 0;
};

TEST_F(PrintExport, PrintHandsTheRecordSetAndStyleToThePrintDialog)
{
    std::vector<PrintRequest> printed;
    setPrintWindow([&](const PrintRequest& request) { printed.push_back(request); });
    pvSetVar(vars, QStringLiteral("who"), QStringLiteral("the script"));
    // Styles arrive as text and are rounded to whole numbers, halves to even: 2.5 becomes 2 and
    // 3.5 becomes 4, where rounding halves up would turn 2.5 into 3. 1E30 does not fit and ends at
    // the largest 32-bit value.
    const struct {
        const char* how;
        const char* style;
        int32_t styleId;
        bool atOnce, hideFrame1;
    } cases[] = {
        {"nop", "2.5", 2, true, false},  // halves to the even neighbour
        {"prb", "3.5", 4, false, true},  // the dialog without its first panel
        {"dlg", "7", 7, false, false},
        {"", "1E30", 2147483647, false, false}, // out of range: a style no database has
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        printed.clear();
        EXPECT_EQ(run(QStringLiteral("print"), QString::fromLatin1(c.how), QStringLiteral("5 - picked"),
                      QString::fromLatin1(c.style)),
            QStringLiteral("0"));
        // On a machine without a printer the command still answers "0" but shows one message and
        // opens no dialog. This branch lets the test pass there too; takeMessages also empties the
        // list for the next case.
        if (!repPrinterAvailable()) {
            EXPECT_TRUE(printed.empty());
            EXPECT_EQ(takeMessages(), QStringList{txGetText(1567, 1)});
            continue;
        }
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_EQ(printed[0].Where, QStringLiteral("5 - picked"));
        EXPECT_EQ(printed[0].StyleId, c.styleId);
        EXPECT_EQ(printed[0].AtOnce, c.atOnce);
        EXPECT_EQ(printed[0].HideFrame1, c.hideFrame1);
    }
    // This check stands outside the printer branch: the script's variables are expected in
    // gReportVars whether or not a printer was found.
    EXPECT_EQ(pvGetVarValue(gReportVars, QStringLiteral("who")), QStringLiteral("the script"));
    printed.clear();
    EXPECT_EQ(run(QStringLiteral("print"), QStringLiteral("nop")), QStringLiteral("0")) << "the current view";
    EXPECT_TRUE(printed.empty());
}

// The folder gets 17 numbered records and one of otherForm. The query belongs to stockForm, so the
// answer must be 17, not 18.
TEST_F(PrintExport, ReportRunsTheSavedQueryAndAnswersItsCount)
{
    for (int i = 1; i <= 17; ++i)
        addListedRecord(folder, {{numberField, QString::number(i)}});
    addListedRecord(folder, {{numberField, QStringLiteral("5")}}, otherForm);
    const int32_t ruleSetId = frAddRuleSet(stockForm);
    SavedQuery& query = gDatabase.head.SavedQueries[0];
    query = SavedQuery{};
    query.Name = QStringLiteral("Stock");
    query.Id = 7;
    query.FormId = stockForm;
    query.RuleSetId = ruleSetId;
    ParSet(query.Params, QStringLiteral("folder"), QString::number(folder));
    gDatabase.head.SavedQueryCount = 1;

    EXPECT_EQ(run(QStringLiteral("report"), QStringLiteral("7")), QStringLiteral("17"));
    // 6.5 rounds to the even neighbour 6, so query 7 must not run. The user gets a message, while
    // the script error list stays empty to the end of the test.
    EXPECT_EQ(run(QStringLiteral("report"), QStringLiteral("6.5")), QStringLiteral("0")) << "query 6 does not exist";
    EXPECT_FALSE(takeMessages().isEmpty());
    ShownList shown;
    // Without a number the saved queries are offered in a list whose keys are the query ids, hence
    // pickKey(7) although the query sits at index 0. The answer has to be queued before run, which
    // opens the list.
    answerList(pickKey(7), &shown);
    EXPECT_EQ(run(QStringLiteral("report")), QStringLiteral("17"));
    EXPECT_EQ(shown.captions, QStringList{"Stock"});
    answerList(QString());
    EXPECT_EQ(run(QStringLiteral("report")), QStringLiteral("0")) << "cancelled";
    EXPECT_TRUE(takeScriptErrors().isEmpty());
}

TEST_F(PrintExport, ExportToWritesTheTextOutputOverTheRecordsOfItsForm)
{
    TextOutput output;
    output.Name = QStringLiteral("Price list");
    output.Id = 3;
    output.Kind = 0;
    // Part 0 is written once at the start with its variables filled in, part 1 once per record,
    // part 2 once at the end. With title set to Prices and two matching records this gives
    // "Prices:row;row;end".
    output.Parts[0] = QStringLiteral("[$title]:");
    output.Parts[1] = QStringLiteral("row;");
    output.Parts[2] = QStringLiteral("end");
    ParSet(output.Settings, QStringLiteral("ext"), QStringLiteral("txt"));
    ParSet(output.Settings, QStringLiteral("noopen"), QStringLiteral("1"));
    formAt(0).TextOutputs = {output};
    formAt(0).TextOutputCount = 1;
    // The middle record is of otherForm. Two rows in the result, not three, show that it is passed
    // over.
    addListedRecord(folder, {{numberField, QStringLiteral("1")}});
    addListedRecord(folder, {{numberField, QStringLiteral("2")}}, otherForm);
    addListedRecord(folder, {{numberField, QStringLiteral("3")}});
    pvSetVar(vars, QStringLiteral("title"), QStringLiteral("Prices"));
    const QString reference = neTextOutRef(stockForm, 3);
    const QString records = QStringLiteral("9 F %1").arg(folder);

    // Into the temporary folder, without asking.
    EXPECT_EQ(run(QStringLiteral("exportto"), reference, records), QStringLiteral("0"));
    EXPECT_EQ(fileText(suGetTempFolder() + QStringLiteral("out.txt")), QStringLiteral("Prices:row;row;end"));

    // A file the script names needs the user's grant.
    const QString named = tempPath(QStringLiteral("prices.txt"));
    // A refused export also answers "0", so only the absence of the file tells it from a
    // successful one.
    EXPECT_EQ(run(QStringLiteral("exportto"), reference, records, named), QStringLiteral("0"));
    EXPECT_FALSE(QFile::exists(named)) << "refused";
    allowFileChanges();
    EXPECT_EQ(run(QStringLiteral("exportto"), reference, records, named), QStringLiteral("0"));
    EXPECT_EQ(fileText(named), QStringLiteral("Prices:row;row;end"));
    EXPECT_TRUE(takeScriptErrors().isEmpty());
}

TEST_F(PrintExport, WithoutATextOutputTheExportWizardIsOffered)
{
    std::vector<std::pair<int16_t, QString>> opened;
    // Notes the page and the tag at the moment of the call; returning true tells the caller that
    // the wizard was accepted.
    setWizardWindow([&](int16_t page, QString&, QString& tag) {
        opened.emplace_back(page, tag);
        return true;
    });
    // Three runs follow: an unknown id with entry 2 picked, no id with entry 0 picked, and a text
    // that is no number with the list cancelled. Only the first two reach the wizard, so opened
    // ends with two entries, tagged "2" and "0".
    answerList(pickKey(2));
    EXPECT_EQ(run(QStringLiteral("exportto"), QStringLiteral("99")), QStringLiteral("0"));
    EXPECT_EQ(takeScriptErrors(), QStringList{"Custom Export Template with ID=99 was not found"});
    answerList(pickKey(0));
    run(QStringLiteral("exportto"));
    answerList(QString());
    run(QStringLiteral("exportto"), QStringLiteral("abc"));
    EXPECT_TRUE(takeScriptErrors().isEmpty()) << "no number, no error";
    EXPECT_EQ(opened, (std::vector<std::pair<int16_t, QString>>{{wizardExportPage, "2"}, {wizardExportPage, "0"}}));
}

// The outside-database dialog answers how many records it exchanged; it is not built yet and
// exchanges none.
TEST_F(PrintExport, ExportAndImportAnswerTheCountOfTheOutsideDatabaseDialog)
{
    for (const char* code : {"export", "import"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(run(QString::fromLatin1(code), QStringLiteral("[$file]"), QStringLiteral("2"), QStringLiteral("nop")),
            QStringLiteral("0"));
        EXPECT_TRUE(takeScriptErrors().isEmpty()) << "a command of this version";
    }
}

} // namespace
