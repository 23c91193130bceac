// A user function's own editor window and its properties dialog: refusals, what the editor
// leaves (an edited body, a deleted function), and the properties stored from the page.
#include "base/LanguageTexts.h"
#include "base/SessionState.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dialogs/UserFunctionEditor.h"
#include "options/OptionsForm.h"
#include "options/UserFunctionPage.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/testing/Driver.h"
#include "scripteditor/ScriptForm.h"
#include "store/Database.h"
#include "store/Timers.h"
#include "support/DatabaseFixture.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <functional>

namespace korva {
namespace {

namespace driver = ui::testing;

class UserFunctions : public testing::DatabaseFixture {
protected:
    UserFunctions()
        : DatabaseFixture(Start::NewDatabase)
    {
    }
    void SetUp() override
    {
        testing::DatabaseFixture::SetUp();
        // Total has a body from the start, so a test can tell an unchanged body from a replaced
        // one. The ids again differ from the positions.
        gDatabase.userFuncs = {{41, QStringLiteral("Total"), QStringLiteral("old body"), {}},
            {42, QStringLiteral("Tax"), {}, {}}, {43, QStringLiteral("Round"), {}, {}}};
        gDatabase.userFuncCount = 3;
        takeMessages();
    }
    void TearDown() override
    {
        // The replaced window is global and its callback points to this fixture, so it must be
        // taken out before the object goes away. The next test then starts with the real window.
        setUserFunctionEditorWindow({});
        const QStringList problems = driver::takeProblems();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("; ")).toStdString();
        testing::DatabaseFixture::TearDown();
    }
    // The editor window answers with the tag and text; opened records which ids it was asked for.
    void editorAnswers(const QString& tag, const QString& text = {}, std::function<void()> inside = {})
    {
        // The first member, which tells whether a function is open elsewhere, stays empty here.
        // The tag, the text and the inner action are copied into the callback, as they must
        // outlive this call; the fixture is held by pointer.
        setUserFunctionEditorWindow({{}, [=, this](int32_t id) {
            // The id is noted before the inner action runs, so nested openings are listed after
            // the outer one.
            opened << id;
            // The action runs while the outer editor still counts as open, which is how the tests
            // get one editor inside another.
            if (inside)
                inside();
            return UserFunctionEdit{tag, text};
        }});
    }
    QStringList names() const
    {
        QStringList list;
        // Goes by the stored count and not by the size of the list, so a deletion that forgot to
        // lower the count would be noticed.
        for (int i = 0; i < gDatabase.userFuncCount; ++i)
            list << gDatabase.userFuncs[size_t(i)].Name;
        return list;
    }
    QList<int32_t> opened;
};

TEST_F(UserFunctions, TheEditorStoresTheEditedBodyOrDeletesTheFunction)
{
    // The tag tells how the editor was left: an empty one stores the text, "1" drops it and "del"
    // removes the function.
    editorAnswers(QString(), QStringLiteral("new body"));
    suOpenUserFunctionEditor(41);
    EXPECT_EQ(gDatabase.userFuncs[0].Code, QStringLiteral("new body"));

    editorAnswers(QStringLiteral("1"), QStringLiteral("ignored"));
    suOpenUserFunctionEditor(41);
    EXPECT_EQ(gDatabase.userFuncs[0].Code, QStringLiteral("new body"))
        << "a cancelled editor changes nothing";

    // Removing 42 from 41, 42, 43 moves Round from index 2 to index 1, and both the count and the
    // list must shrink to 2.
    editorAnswers(QStringLiteral("del"));
    suOpenUserFunctionEditor(42);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Total"), QStringLiteral("Round")}));
    EXPECT_EQ(gDatabase.userFuncs.size(), 2u);
    EXPECT_EQ(gDatabase.userFuncs[1].Id, 43) << "the later functions move down";
    EXPECT_EQ(opened, (QList<int32_t>{41, 41, 42}));
    // The list of open editors must be empty after storing, cancelling and deleting alike, or the
    // function could not be opened again.
    EXPECT_TRUE(gSession.OpenUserFuncEditors.isEmpty());
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(UserFunctions, TheEditorIsRefusedForAMissingFunctionOrOneOpenAlready)
{
    editorAnswers(QString(), QStringLiteral("body"));
    // No function has the id 99. The window is not asked for it either, as the list of opened ids
    // further down holds nothing but 41.
    suOpenUserFunctionEditor(99);
    EXPECT_EQ(takeMessages(), QStringList{txGetText(2202, 0)});

    // A function open in the designer, or in an editor of its own, is not opened again.
    setUserFunctionEditorWindow({[](int32_t id) { return id == 43; }, {}});
    suOpenUserFunctionEditor(43);
    EXPECT_EQ(takeMessages(), QStringList{txGetText(2202, 4)});
    // The outer editor for 41 tries to open 41 again from within. The inner call gets the message
    // and returns, then the outer one stores "outer" as if nothing had happened.
    editorAnswers(QString(), QStringLiteral("outer"), [] { suOpenUserFunctionEditor(41); });
    suOpenUserFunctionEditor(41);
    EXPECT_EQ(takeMessages(), QStringList{txGetText(2202, 4)});
    // A single entry proves that the refused inner call did not reach the window.
    EXPECT_EQ(opened, QList<int32_t>{41});
    EXPECT_EQ(gDatabase.userFuncs[0].Code, QStringLiteral("outer"));
    EXPECT_TRUE(gSession.OpenUserFuncEditors.isEmpty());

    // A nested editor that deletes a function above: the outer one still stores into its own.
    setUserFunctionEditorWindow({{}, [](int32_t id) {
        if (id == 41)
            return UserFunctionEdit{QStringLiteral("del"), {}};
        // The editor of 43 is open at index 2 when the inner call deletes 41 at index 0. Round is
        // then at index 1, so an index remembered from before the window opened would miss it; the
        // function has to be found again by its id afterwards.
        suOpenUserFunctionEditor(41);
        return UserFunctionEdit{QString(), QStringLiteral("round body")};
    }});
    suOpenUserFunctionEditor(43);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Tax"), QStringLiteral("Round")}));
    EXPECT_EQ(gDatabase.userFuncs[1].Code, QStringLiteral("round body"));
}

TEST_F(UserFunctions, TheFunctionOpensInAScriptEditorWindowOfItsOwn)
{
    QString caption;
    // Starts as true so that the test fails if the callback does not get as far as comparing the
    // windows.
    bool sharedWindow = true;
    driver::answerNextModal([&](QWidget* w) {
        auto* editor = qobject_cast<ScriptForm*>(w);
        ASSERT_NE(editor, nullptr);
        caption = editor->Caption();
        // A function must get its own form, because the shared one may be in use for another
        // script.
        sharedWindow = editor == &scriptForm();
        driver::click(editor->CancelButt);
    });
    suOpenUserFunctionEditor(41);
    // The parentheses are empty because this function has no parameters.
    EXPECT_EQ(caption, QStringLiteral("Total ()"));
    EXPECT_FALSE(sharedWindow);
    EXPECT_EQ(gDatabase.userFuncs[0].Code, QStringLiteral("old body"));
    EXPECT_TRUE(gSession.OpenUserFuncEditors.isEmpty());
}

// The action is copied into the callback, since it runs later, when the dialog opens. A failed
// assertion inside leaves just the callback, not the test.
void answerProperties(std::function<void(OptionsForm&, UserFunctionPage&)> act)
{
    driver::answerNextModal([act](QWidget* w) {
        auto* form = qobject_cast<OptionsForm*>(w);
        ASSERT_NE(form, nullptr);
        act(*form, *form->userFunction);
    });
}

TEST_F(UserFunctions, PropertiesLoadTheFunctionAndStoreTheNamedRowsClosedUp)
{
    // This reference points into the list, so it holds as long as no function is added or removed
    // during the test. The dialog's results are read through it at the end.
    UserFunction& tax = gDatabase.userFuncs[1];
    ParSet(tax.Params, QStringLiteral("retval"), QStringLiteral("1"));
    ParSet(tax.Params, QStringLiteral("retdesc"), QStringLiteral("the tax"));
    ParSet(tax.Params, QStringLiteral("parn"), QStringLiteral("2"));
    ParSet(tax.Params, QStringLiteral("parname0"), QStringLiteral("amount"));
    ParSet(tax.Params, QStringLiteral("pardesc0"), QStringLiteral("net amount"));
    ParSet(tax.Params, QStringLiteral("parname1"), QStringLiteral("rate"));
    // The count says two parameters, so this third name is a leftover that the page must not show.
    // The expected third row is therefore "|", with both halves empty.
    ParSet(tax.Params, QStringLiteral("parname2"), QStringLiteral("left over"));
    QStringList loaded;
    // What the page loaded is collected first and the fields are changed afterwards; the other
    // order would record the test's own input.
    answerProperties([&](OptionsForm& form, UserFunctionPage& page) {
        EXPECT_EQ(form.Caption(), txGetText(2210, 0));
        EXPECT_EQ(form.selectedTabKey(), QStringLiteral("ufprops"));
        EXPECT_TRUE(page.ufNameText->isVisible());
        loaded << page.ufNameText->Text() << QString::number(page.ufRetCheck->Value()) << page.ufRetText->Text();
        for (int16_t i = 0; i < 3; ++i)
            loaded << page.ufParText(i)->Text() + u'|' + page.ufParDescText(i)->Text();
        driver::runEvents();
        driver::screenshot(&form, QStringLiteral(KORVA_SCREENSHOT_DIR "/user-function-properties.png"));
        // Only the second row keeps a name: it becomes the first parameter.
        page.ufNameText->setText(QStringLiteral("VAT"));
        page.ufRetCheck->setValue(0);
        // A name of spaces counts as no name, so this row is dropped and its old description goes
        // with it.
        page.ufParText(0)->setText(QStringLiteral("   "));
        // The outer spaces are cut off and the letters lowered, but the inner space stays: "  Rate
        // Percent " is stored as "rate percent".
        page.ufParText(1)->setText(QStringLiteral("  Rate Percent "));
        page.ufParDescText(1)->setText(QStringLiteral(" the rate "));
        page.ufParText(2)->setText(QString());
        page.ufParDescText(2)->setText(QStringLiteral("a description without a name"));
        driver::click(form.OkButt);
    });
    // The argument is the position in the list, not the id: 1 is Tax, whose id is 42.
    suEditUserFunctionProps(1);
    EXPECT_EQ(loaded, (QStringList{QStringLiteral("Tax"), QStringLiteral("1"), QStringLiteral("the tax"),
                          QStringLiteral("amount|net amount"), QStringLiteral("rate|"), QStringLiteral("|")}))
        << "the rows beyond parn are empty";
    EXPECT_EQ(tax.Name, QStringLiteral("VAT"));
    EXPECT_EQ(ParGet(tax.Params, QStringLiteral("retval")), QStringLiteral("0"));
    // Three rows went in and one has a name, so the count falls from 2 to 1 and the second row is
    // stored under number 0.
    EXPECT_EQ(ParGet(tax.Params, QStringLiteral("parn")), QStringLiteral("1"));
    EXPECT_EQ(ParGet(tax.Params, QStringLiteral("parname0")), QStringLiteral("rate percent"));
    EXPECT_EQ(ParGet(tax.Params, QStringLiteral("pardesc0")), QStringLiteral("the rate"));
}

TEST_F(UserFunctions, CancelledPropertiesChangeNothing)
{
    // A copy, not a reference, or the comparison at the end would hold the function against
    // itself.
    const UserFunction before = gDatabase.userFuncs[0];
    // The dialog shown before for another function keeps none of its rows.
    answerProperties([](OptionsForm& form, UserFunctionPage& page) {
        page.ufParText(2)->setText(QStringLiteral("typed"));
        driver::click(form.CancelButt);
    });
    // This first round leaves text in the third row and cancels, so that the next dialog has
    // something it could wrongly carry over.
    suEditUserFunctionProps(1);
    QStringList rows;
    answerProperties([&rows](OptionsForm& form, UserFunctionPage& page) {
        // Total has no parameters, so the three rows must be empty, including the one typed into
        // before. They are read before the test changes them.
        for (int16_t i = 0; i < 3; ++i)
            rows << page.ufParText(i)->Text() + page.ufParDescText(i)->Text();
        page.ufNameText->setText(QStringLiteral("Changed"));
        page.ufParText(0)->setText(QStringLiteral("x"));
        driver::click(form.CancelButt);
    });
    suEditUserFunctionProps(0);
    EXPECT_EQ(rows, (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(gDatabase.userFuncs[0].Name, before.Name);
    EXPECT_EQ(gDatabase.userFuncs[0].Params, before.Params);
}

} // namespace
} // namespace korva
