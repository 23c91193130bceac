// The wizard's field-rule page as the parser editor opens it: the rule's boxes and field, the
// field list disabled for parsers that fill variables only, Finish handing the changed parser
// to the editor and Cancel leaving it alone.
#include "ParserFixture.h"

#include "common/TextHelpers.h"
#include "dialogs/WizardLaunch.h"
#include "parser/ParserForm.h"
#include "platform/ui/testing/Driver.h"
#include "support/QStringPrinting.h"
#include "wizard/WizardForm.h"
#include "wizard/WizardWindow.h"

#include <QDir>

#include <functional>

using namespace korva;
using namespace korva::testing;
namespace driver = korva::ui::testing;

namespace {

// Opens the wizard's field-rule page and works its boxes as a user would. editRule() registers
// what to do in the window, then opens the page, which returns once Finish or Cancel was clicked.
// Data passes through the shared parser form: the page takes its sample text from IncomeText, and
// Finish puts the changed parser into psParSS. SetUp() stores "before" there, so a test can tell
// whether anything was handed over.
class ParserFieldPage : public ParserFixture {
protected:
    void SetUp() override
    {
        ParserFixture::SetUp();
        installWizardWindow();
        // The fields are named before the cache is rebuilt, so that the page's field list can
        // offer them under these names.
        element(nameField).Name = QStringLiteral("Parsed name");
        element(ageField).Name = QStringLiteral("Parsed age");
        ieRebuildFieldCache();
        edited = parser({{"name", "Orders"}});
        define(edited, 0, QStringLiteral("Name: "), QStringLiteral("[BR]"), nameField);
        define(edited, 1, QStringLiteral("Age: "), QStringLiteral("[END]"), ageField, QStringLiteral("age"),
            QStringLiteral("math 0"));
        sharedParserForm().psParSS = QStringLiteral("before");
    }
    void TearDown() override
    {
        // Problems the driver noted while it worked the window fail the test here, even when its
        // own checks passed.
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        ParserFixture::TearDown();
    }

    // Opens the page on rule `rule` of the parser; `work` runs in the shown wizard, which then
    // finishes or cancels.
    bool editRule(const QString& par, int16_t rule, const std::function<void(WizardForm&)>& work, bool finish)
    {
        // The answer has to be registered before the page opens, because the opening call comes
        // back only after the window is closed. An ASSERT in here leaves just this function, not
        // the test.
        driver::answerNextModal([&work, finish](QWidget* window) {
            auto* wizard = qobject_cast<WizardForm*>(window);
            ASSERT_NE(wizard, nullptr);
            EXPECT_TRUE(wizard->psFrame->isVisible());
            work(*wizard);
            driver::click(finish ? wizard->FinButt : wizard->CancelButt);
        });
        // The page gets copies, so the caller's parser stays as it was. The tag carries the index
        // of the rule to edit.
        QString params = par;
        QString tag = QString::number(rule);
        return suOpenWizardPage(wizardParserFieldPage, params, tag);
    }

    static QString shot(const char* name)
    {
        QDir().mkpath(QStringLiteral(KORVA_SCREENSHOT_DIR));
        return QStringLiteral(KORVA_SCREENSHOT_DIR "/") + QLatin1String(name);
    }

    QString edited;
};

TEST_F(ParserFieldPage, TheRuleIsShownAndFinishHandsTheChangedParserToTheEditor)
{
    ASSERT_TRUE(editRule(edited, 1, [this](WizardForm& w) {
        EXPECT_EQ(w.Caption(), txGetText(1910, wizardParserFieldPage));
        EXPECT_FALSE(w.NextButt->isEnabled());
        EXPECT_FALSE(w.BackButt->isEnabled());
        EXPECT_TRUE(w.FinButt->isEnabled());
        EXPECT_EQ(w.psLab(0)->Caption(), txGetText(2062, 0));
        EXPECT_EQ(w.psLab(4)->Caption(), txGetText(2062, 5));
        EXPECT_EQ(w.psLab(5)->Caption(), txGetText(2064, 2));
        EXPECT_EQ(w.psText(0)->Text(), QStringLiteral("Age: "));
        EXPECT_EQ(w.psText(1)->Text(), QStringLiteral("[END]"));
        EXPECT_EQ(w.psText(2)->Text(), QStringLiteral("age"));
        EXPECT_EQ(w.psText(3)->Text(), QStringLiteral("math 0"));
        // The list needs at least the "-" entry, which stands for no field, and the two named
        // fields. The item data of an entry is the field's id.
        ASSERT_GE(w.psFieldsCombo->ListCount(), 3);
        EXPECT_EQ(w.psFieldsCombo->List(0), QStringLiteral("-"));
        EXPECT_EQ(w.psFieldsCombo->ItemData(w.psFieldsCombo->ListIndex()), ageField);
        EXPECT_TRUE(w.psFieldsCombo->isEnabled());
        driver::screenshot(&w, shot("parser-field-rule.png"));

        w.psText(0)->setText(QStringLiteral("Years: "));
        driver::choose(w.psFieldsCombo, QStringLiteral("Parsed name"));
        w.psText(2)->setText(QStringLiteral("years"));
    }, true));
    // The changed parser is read from the shared form, since `edited` was passed as a copy. The
    // format box was not touched, so its old value must come through Finish as well.
    const QString handed = sharedParserForm().psParSS;
    EXPECT_EQ(ParGet(handed, QStringLiteral("field_bl1")), QStringLiteral("Years: "));
    EXPECT_EQ(ParGet(handed, QStringLiteral("field_id1")), QString::number(nameField));
    EXPECT_EQ(ParGet(handed, QStringLiteral("field_var1")), QStringLiteral("years"));
    EXPECT_EQ(ParGet(handed, QStringLiteral("field_format1")), QStringLiteral("math 0"));
    EXPECT_EQ(ParGet(handed, QStringLiteral("field_n")), QStringLiteral("2"));
    EXPECT_EQ(ParGet(handed, QStringLiteral("field_bl0")), QStringLiteral("Name: ")) << "other rules stay";
}

TEST_F(ParserFieldPage, EveryChangeRunsTheRuleOverTheEditorsSampleText)
{
    const QString sample = QStringLiteral("Name: Ann\r\nAge: 7 years");
    sharedParserForm().IncomeText->setText(sample);
    // Setting the sample text changes psParSS too, so the marker is put back afterwards; in the
    // other order the last check would fail.
    sharedParserForm().psParSS = QStringLiteral("before"); // the editor keeps its sample in its parser
    // The result label shows the value in blue or the reason for a miss in red, so the text and
    // the colour are compared together.
    const auto result = [](WizardForm& w) { return std::make_pair(w.psLab(6)->Caption(), w.psLab(6)->ForeColor()); };
    const int32_t blue = ui::rgb(0, 0, 200);
    const int32_t red = ui::rgb(200, 0, 0);
    EXPECT_FALSE(editRule(edited, 1, [&](WizardForm& w) {
        // "Age: " up to [END] finds "7 years", and the format "math 0" turns that into 7.
        EXPECT_EQ(result(w), std::make_pair(QStringLiteral("7"), blue)) << "after its format";
        driver::screenshot(&w, shot("parser-field-rule-found.png"));

        w.psText(0)->setText(QStringLiteral("Years: "));
        EXPECT_EQ(result(w), std::make_pair(glFillPlaceholder(txGetText(2064, 0), QStringLiteral("Years: ")), red));
        driver::screenshot(&w, shot("parser-field-rule-not-found.png"));

        w.psText(0)->setText(QString());
        w.psText(1)->setText(QStringLiteral("[BR]"));
        // The format is cleared along with the new boundaries, since "math 0" would otherwise be
        // applied to "Name: Ann" too. The rule runs after each of these changes, but only the
        // final state is checked.
        w.psText(3)->setText(QString());
        EXPECT_EQ(result(w), std::make_pair(QStringLiteral("Name: Ann"), blue));
        w.psText(1)->setText(QStringLiteral(";"));
        EXPECT_EQ(result(w), std::make_pair(glFillPlaceholder(txGetText(2064, 1), QStringLiteral(";")), red));
        w.psText(1)->setText(QString());
        EXPECT_EQ(result(w), std::make_pair(sample, blue)) << "empty boundaries take the whole sample";
        w.psText(2)->setText(QStringLiteral("other"));
        EXPECT_EQ(result(w), std::make_pair(sample, blue)) << "the variable does not change the result";
    }, false));
    EXPECT_EQ(sharedParserForm().psParSS, QStringLiteral("before")) << "the test changes no parser";
}

TEST_F(ParserFieldPage, ARuleWithoutAListedFieldShowsNoneAndVariableOnlyParsersOfferNoField)
{
    ParSet(edited, QStringLiteral("field_id0"), QStringLiteral("4711"));
    ASSERT_TRUE(editRule(edited, 0, [](WizardForm& w) {
        EXPECT_EQ(w.psFieldsCombo->ListIndex(), 0);
        EXPECT_TRUE(w.psFieldsCombo->isEnabled());
    }, true));
    // Field 4711 is not in the list, so the page shows "-", and Finish writes 0 in place of the
    // unknown id.
    EXPECT_EQ(ParGet(sharedParserForm().psParSS, QStringLiteral("field_id0")), QStringLiteral("0"));

    ParSet(edited, QStringLiteral("new_rec"), QStringLiteral("2"));
    ASSERT_TRUE(editRule(edited, 1, [](WizardForm& w) {
        EXPECT_FALSE(w.psFieldsCombo->isEnabled());
        EXPECT_FALSE(w.psLab(2)->isEnabled());
    }, true));
    // The disabled list still shows the rule's field, and Finish keeps its id instead of clearing
    // it. The field is therefore still there if the parser is later set to fill records again.
    EXPECT_EQ(ParGet(sharedParserForm().psParSS, QStringLiteral("field_id1")), QString::number(ageField))
        << "the field it shows";
}

TEST_F(ParserFieldPage, CancelLeavesTheEditorsParserAsItWas)
{
    // The typed letter changes the right boundary in the window, so there is an edit for Cancel to
    // throw away.
    EXPECT_FALSE(editRule(edited, 0, [](WizardForm& w) { driver::type(w.psText(1), QStringLiteral("x")); }, false));
    EXPECT_EQ(sharedParserForm().psParSS, QStringLiteral("before"));
}

TEST_F(ParserFieldPage, TheTestSkipsTheFirstPartOfASplitTextAsARunDoes)
{
    sharedParserForm().IncomeText->setText(QStringLiteral("Name;Age\r\nName: Ann\r\nAge: 7"));
    const QString firstLine = QStringLiteral("Name;Age");
    // An empty left boundary and [BR] on the right make the result the first line of whatever text
    // the test reads, so it shows where reading begins. The label is read while the window is
    // open, and the page is cancelled, so `edited` carries over only the keys set between the
    // calls.
    const auto found = [&](const QString& par, const char* screenshot = nullptr) {
        QString shown;
        editRule(par, 0, [&](WizardForm& w) {
            w.psText(0)->setText(QString());
            w.psText(1)->setText(QStringLiteral("[BR]"));
            shown = w.psLab(6)->Caption();
            if (screenshot)
                driver::screenshot(&w, shot(screenshot));
        }, false);
        return shown;
    };
    ParSet(edited, QStringLiteral("sep"), QStringLiteral("1"));
    ParSet(edited, QStringLiteral("sep_text"), QStringLiteral("[BR]"));
    EXPECT_EQ(found(edited), firstLine) << "without skip_first the first line is read";
    ParSet(edited, QStringLiteral("skip_first"), QStringLiteral("1"));
    const QString skipping = found(edited, "parser-field-rule-skip-first.png");
    // The sample splits into three parts at its line breaks. With "Name;Age" skipped, reading
    // starts at the second part, which is "Name: Ann".
    EXPECT_EQ(skipping, QStringLiteral("Name: Ann"));
    EXPECT_FALSE(skipping.contains(firstLine));
    // skip_first is still "1" here, so the first line comes back solely because splitting is off.
    ParSet(edited, QStringLiteral("sep"), QStringLiteral("0"));
    EXPECT_EQ(found(edited), firstLine) << "a text that is not split has no first part to skip";
}

} // namespace
