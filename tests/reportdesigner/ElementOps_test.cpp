/*
 * Drives the designer's element commands through the same handlers that its toolbars and menus
 * call, and checks the elements they leave in CurArea. Dialogs are answered from queues: a test
 * puts in the answers in the order the command will ask, then calls the handler, which runs to its
 * end before the checks. Refusals and notices are collected as messages and compared with the
 * program's text list. Many tests end by checking that takeProblems() is empty, which shows that
 * the command asked for nothing unexpected.
 */
#include "PanelFixture.h"

#include "base/LanguageTexts.h"
#include "common/TextHelpers.h"
#include "dialogs/CodeForm.h"
#include "dialogs/WizardLaunch.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "records/InputIcoForm.h"
#include "store/TypedValues.h"
#include "support/InputBoxAnswers.h"
#include "support/ListPickerAnswers.h"
#include "support/TextFormulaAnswers.h"
#include "wizard/WizardState.h"

#include <QAction>

#include <gtest/gtest.h>

namespace korva::testing {
namespace {

class ElementOps : public PanelFixture {
protected:
    void TearDown() override
    {
        setWizardWindow({});
        PanelFixture::TearDown();
    }

    QString texts() const
    {
        // The letters follow the drawing order: the first element is at the back, the last one in
        // front.
        QString letters;
        for (int16_t i = 0; i < window->CurArea.ElementCount; ++i)
            letters += prop(i, "text");
        return letters;
    }

    // Elements "A", "B", ... as static texts.
    void addLettered(int count)
    {
        // qPrintable points into a temporary that lives until the end of the full statement, so
        // the pointer is good for this call and must not be kept.
        for (int n = 0; n < count; ++n)
            addElement(RepStaticText, { { "text", qPrintable(QString(QChar(u'A' + n))) } });
    }
};

TEST_F(ElementOps, StaticTextTakesTheTypedText)
{
    AreaForm& w = *window;
    answerInputBox(QStringLiteral("Invoice"));
    w.AddElBar_ButtonClick(0, 6);
    ASSERT_EQ(w.CurArea.ElementCount, 1);
    EXPECT_EQ(prop(0, "text"), u"Invoice");
    EXPECT_EQ(w.SelIndex, 0);

    // An empty text confirmed with OK and a cancelled box (nullopt) are different answers, and
    // both must leave the area as it was.
    answerInputBox(QString());
    w.AddElBar_ButtonClick(0, 6);
    answerInputBox(std::nullopt);
    w.AddElBar_ButtonClick(0, 6);
    EXPECT_EQ(w.CurArea.ElementCount, 1) << "an empty or cancelled text adds nothing";
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

TEST_F(ElementOps, FormulaFromTheFormulaEditor)
{
    AreaForm& w = *window;
    // The handler opens the editor and waits for it, so the lambda that operates it must be in
    // place before the click.
    ui::testing::answerNextModal([](QWidget* dialog) {
        auto* editor = qobject_cast<CodeForm*>(dialog);
        ASSERT_NE(editor, nullptr) << "the formula editor";
        ui::testing::click(editor->CancelButt);
    });
    w.AddElBar_ButtonClick(0, 2);
    EXPECT_EQ(w.CurArea.ElementCount, 0) << "cancelled";

    ui::testing::answerNextModal([](QWidget* dialog) {
        auto* editor = qobject_cast<CodeForm*>(dialog);
        ASSERT_NE(editor, nullptr) << "the formula editor";
        editor->CodeText->setText(QStringLiteral("2 + 3"));
        ui::testing::click(editor->RealOkButt);
    });
    w.AddElBar_ButtonClick(0, 2);
    ASSERT_EQ(w.CurArea.ElementCount, 1);
    EXPECT_EQ(element(0).Kind, RepFormula);
    // The formula is kept in the element's Extra and not among its Props; neFormulaText gets the
    // readable text back out of it.
    EXPECT_EQ(neFormulaText(element(0).Extra), u"2 + 3");
    select(0);
    EXPECT_EQ(w.taMathButt->text(), u"2 + 3");
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

TEST_F(ElementOps, FieldInTheRecordAreaAndElsewhere)
{
    AreaForm& w = *window;
    // This option marks the area as one that prints a single record. The field then belongs to
    // that record (rec_source 0), and the field list is the one question asked.
    ParSet(w.CurArea.Options, QStringLiteral("onlyform"), QStringLiteral("1"));
    // List keys are "ffff" followed by a number, and just the number is stored: here the id of the
    // item's name field.
    answerList(QStringLiteral("ffff%1").arg(itemName));
    w.AddElBar_ButtonClick(0, 1);
    ASSERT_EQ(w.CurArea.ElementCount, 1);
    EXPECT_EQ(prop(0, "field"), QString::number(itemName));
    EXPECT_EQ(prop(0, "rec_source"), u"0");

    // Another area: a record of a record set, its record type, then the field; cancelling the
    // field adds nothing.
    w.CurArea.Options.clear();
    // Four questions in turn: where the record comes from, the record set, its record type and the
    // field. An empty key cancels the list it answers, so this round stops at the last step with
    // nothing added.
    answerChoice(1);
    answerInputBox(QStringLiteral("[$parts]"));
    answerList(QStringLiteral("ffff%1").arg(partForm));
    answerList(QString());
    w.AddElBar_ButtonClick(0, 1);
    EXPECT_EQ(w.CurArea.ElementCount, 1);

    // The cancelled round used up its answers, so the whole sequence is queued again. Choice 1 is
    // stored as rec_source 2.
    answerChoice(1);
    answerInputBox(QStringLiteral("[$parts]"));
    answerList(QStringLiteral("ffff%1").arg(partForm));
    answerList(QStringLiteral("ffff%1").arg(partPrice));
    w.AddElBar_ButtonClick(0, 1);
    ASSERT_EQ(w.CurArea.ElementCount, 2);
    EXPECT_EQ(prop(1, "rec_source"), u"2");
    EXPECT_EQ(prop(1, "rec_source_var"), u"[$parts]");
    EXPECT_EQ(prop(1, "rec_source_form"), QString::number(partForm));
    EXPECT_EQ(prop(1, "field"), QString::number(partPrice));
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

TEST_F(ElementOps, SpecialValuesAndFigures)
{
    AreaForm& w = *window;
    w.AddElBar_ButtonClick(1, 3); // the one user value is added without a list
    ASSERT_EQ(w.CurArea.ElementCount, 1);
    EXPECT_EQ(prop(0, "spec"), u"8");
    EXPECT_EQ(prop(0, "specname"), QString());

    ShownList shown;
    // ShownList records what the list offered, so that its keys and title can be checked as well
    // as the result. Key "ffff0" is the variable text, which goes on to ask for a text formula,
    // hence the second answer.
    answerList(QStringLiteral("ffff0"), &shown);
    answerTextFormula();
    w.AddElBar_ButtonClick(1, 4);
    EXPECT_EQ(shown.keys, (QStringList { QStringLiteral("ffff0"), QStringLiteral("ffff14") }))
        << "the text class";
    EXPECT_EQ(shown.title, txGetText(499, 4));
    ASSERT_EQ(w.CurArea.ElementCount, 2);
    EXPECT_EQ(prop(1, "spec"), u"0");
    EXPECT_EQ(prop(1, "specname"), u"Variable Text");

    select(1);
    answerList(QStringLiteral("ffff3"));
    w.mnuEdit2_Click(0); // the change command of a special value picks another one
    EXPECT_EQ(prop(1, "spec"), u"3");

    // The number in the chosen key becomes fig_i; the other keys in the table below are what a new
    // figure starts with.
    answerList(QStringLiteral("ffff3"), &shown);
    w.AddElBar_ButtonClick(0, 8);
    ASSERT_EQ(w.CurArea.ElementCount, 3);
    EXPECT_EQ(shown.captions.size(), 5);
    const struct {
        const char* key;
        const char* value;
    } figure[] = { { "fig_i", "3" }, { "fig_vertex", "5" }, { "fig_star", "4" }, { "linew", "1" },
        { "bordercol", "0" }, { "bkcol", "16724530" } };
    for (const auto& [key, value] : figure)
        EXPECT_EQ(prop(2, key), QString::fromLatin1(value)) << key;

    answerList(QString());
    w.AddElBar_ButtonClick(0, 8);
    EXPECT_EQ(w.CurArea.ElementCount, 3) << "a cancelled figure list adds nothing";
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

TEST_F(ElementOps, ChartFromTheWizardPage)
{
    AreaForm& w = *window;
    w.CurArea.Height = 1000;
    int16_t shownPage = -1;
    setWizardWindow([&shownPage](int16_t page, QString&, QString&) {
        shownPage = page;
        EXPECT_EQ(gWizardState.chartWizardRecordType, QString::number(itemForm));
        gWizardState.chartWizardSettings
            = params({ { "chart_type", "pie" }, { "chart_val0", "1" }, { "chart_val1", "55" } });
        return true;
    });
    w.AddElBar_ButtonClick(0, 4);
    EXPECT_EQ(shownPage, 12);
    ASSERT_EQ(w.CurArea.ElementCount, 1);
    // The wizard's settings go into Props, and the chart control's own parameters are worked out
    // from them into Extra. Value 1 is the name field and becomes the series text "Name"; there is
    // no field 55, so that series gets a fallback text.
    const ReportElement& chart = element(0);
    EXPECT_EQ(chart.Kind, RepChart);
    EXPECT_EQ(chart.Width, 6000);
    EXPECT_EQ(chart.Height, 4000);
    EXPECT_EQ(chart.Top, 0) << "taller than the area: at its top";
    EXPECT_EQ(prop(0, "chart_type"), u"pie");
    EXPECT_EQ(ParGet(chart.Extra, QStringLiteral("type")), u"pie");
    EXPECT_EQ(ParGet(chart.Extra, QStringLiteral("ser0_text")), u"Name");
    EXPECT_EQ(ParGet(chart.Extra, QStringLiteral("ser1_text")), txGetText(1875, 3)) << "no such field";
    EXPECT_EQ(ParGet(chart.Extra, QStringLiteral("leg_custom")), u"DataName, ValYPercS");
    // Converting to the older form changes nothing, so Extra must already be written in it.
    EXPECT_EQ(ParToLegacy(chart.Extra), chart.Extra) << "the chart control's older form";

    // Its data button opens the edit page on the element's parameters.
    select(0);
    setWizardWindow([&shownPage](int16_t page, QString&, QString&) {
        shownPage = page;
        // Just one key is changed, in the settings the button loaded. The new series text proves
        // that Extra is worked out again after an edit.
        ParSet(gWizardState.chartWizardSettings, QStringLiteral("chart_val1"), QString::number(itemNotes));
        return true;
    });
    ui::testing::click((*w.ChartButt)(1));
    EXPECT_EQ(shownPage, 11);
    EXPECT_EQ(prop(0, "chart_val1"), QString::number(itemNotes));
    EXPECT_EQ(ParGet(element(0).Extra, QStringLiteral("ser1_text")), u"Notes");

    ParSet(w.CurArea.Options, QStringLiteral("onlyform"), QStringLiteral("1"));
    // Empties the list of collected messages, so that the next check sees those of this click
    // alone.
    takeMessages();
    w.AddElBar_ButtonClick(0, 4);
    EXPECT_EQ(takeMessages(), QStringList { txGetText(1653, 7) });
    EXPECT_EQ(w.CurArea.ElementCount, 1);
}

TEST_F(ElementOps, NoPictureChosenAddsNoImage)
{
    ui::testing::answerNextModal([](QWidget* dialog) {
        auto* chooser = qobject_cast<InputIcoForm*>(dialog);
        ASSERT_NE(chooser, nullptr) << "the picture chooser";
        ui::testing::click(chooser->CancelButt);
    });
    // Nothing may be left behind by the cancelled chooser, not even an empty image element.
    window->AddElBar_ButtonClick(0, 7);
    EXPECT_EQ(window->CurArea.ElementCount, 0);
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

TEST_F(ElementOps, FullAreaRefusesBeforeAsking)
{
    AreaForm& w = *window;
    // Default elements are enough here, since the limit is tested against the count.
    w.CurArea.Elements.resize(size_t(reportElementLimit));
    w.CurArea.ElementCount = int16_t(reportElementLimit);
    takeMessages();
    w.AddElement(RepStaticText, QString());
    EXPECT_EQ(takeMessages(), QStringList { glFillPlaceholder(txGetText(540, 0), reportElementLimit) });
    EXPECT_EQ(w.CurArea.ElementCount, reportElementLimit);
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty()) << "nothing was asked";
}

TEST_F(ElementOps, CopyOncePasteTwice)
{
    AreaForm& w = *window;
    w.UpdatePasteState();
    EXPECT_FALSE(w.ElOpBar->Button(QStringLiteral("paste"))->isEnabled()) << "the clipboard starts empty";
    addLettered(1);
    select(0);
    w.ElOpBar_ButtonClick(QStringLiteral("copy"));
    EXPECT_TRUE(w.ElOpBar->Button(QStringLiteral("paste"))->isEnabled());
    // Command 4 pastes. Both copies are placed from the copied position, so the second lands
    // exactly on the first and is not shifted once more.
    w.mnuEdit2_Click(4);
    w.mnuEdit2_Click(4);
    ASSERT_EQ(w.CurArea.ElementCount, 3);
    const int32_t offset = int32_t(w.Snapped(300)); // 300 on the grid
    for (int16_t i : { 1, 2 }) {
        EXPECT_EQ(element(i).Left, element(0).Left + offset) << i;
        EXPECT_EQ(element(i).Top, element(0).Top + offset) << i;
    }
    EXPECT_NE(element(1).Id, element(2).Id);
    EXPECT_NE(element(1).Id, element(0).Id);

    // A formula does not go to an area of another record type; a static text does.
    addElement(RepFormula);
    // Index 3 is the formula, behind the original and its two copies.
    selectSeveral({ 0, 3 });
    w.CopyElements();
    EXPECT_EQ(w.ClipCount, 2);
    w.MultiSelLab->hide();
    // Changing the record type of the open area stands in for opening another one. The clipboard
    // still knows the type it was filled from, so the formula is left out and counted in the
    // message.
    w.CurArea.FormId = partForm;
    takeMessages();
    w.PasteElements();
    EXPECT_EQ(w.CurArea.ElementCount, 5);
    EXPECT_EQ(element(4).Kind, RepStaticText);
    EXPECT_EQ(takeMessages(), QStringList { glFillPlaceholder(txGetText(1653, 5), 1) });
}

TEST_F(ElementOps, DeleteCutAndNothingSelected)
{
    AreaForm& w = *window;
    addLettered(5);
    // B and D must go by what was selected: once B is removed, index 3 holds E, which has to stay.
    selectSeveral({ 1, 3 });
    w.ElOpBar_ButtonClick(QStringLiteral("delete"));
    EXPECT_EQ(texts(), u"ACE");
    EXPECT_FALSE(w.MultiSelLab->Visible());

    select(0);
    w.mnuEdit2_Click(2); // cut
    EXPECT_EQ(texts(), u"CE");
    EXPECT_EQ(w.SelIndex, -1);
    // Cutting filled the clipboard, and the pasted A comes back at the end, in front of the
    // others.
    w.PasteElements();
    EXPECT_EQ(texts(), u"CEA");

    takeMessages();
    w.SelIndex = -1;
    w.DeleteElements();
    EXPECT_EQ(takeMessages(), QStringList { QStringLiteral("No one element Selected") });
    EXPECT_EQ(texts(), u"CEA");
}

TEST_F(ElementOps, DrawingOrderAndAlignmentOfASelection)
{
    AreaForm& w = *window;
    addLettered(4);
    selectSeveral({ 1, 3 });
    w.ElOpBar_ButtonClick(QStringLiteral("front"));
    EXPECT_EQ(texts(), u"ACBD");
    // Indexes count in the present order ACBD, so 0 and 2 are A and B.
    selectSeveral({ 0, 2 });
    w.SendToBack();
    EXPECT_EQ(texts(), u"BACD") << "B and A (indexes 0 and 2) go to the back in reverse order";

    for (int16_t i = 0; i < 4; ++i)
        w.CurArea.Elements[size_t(i)].Left = 500 + 100 * i;
    selectSeveral({ 1, 2 });
    // The marker is placed by hand to show that its box sets the edges, not the elements
    // themselves. Once both start at 600, right alignment still moves element 1 to 800, where its
    // width of 1000 reaches 1800.
    w.MultiSelLab->Move(585, 0, 1245, 500); // one pixel left of 600, up to 1800
    ui::testing::click((*w.AlignButt2)(0)); // left edges
    EXPECT_EQ(element(1).Left, 600);
    EXPECT_EQ(element(2).Left, 600);
    EXPECT_EQ(element(0).Left, 500) << "not selected";
    ui::testing::click((*w.AlignButt2)(1)); // right edges
    EXPECT_EQ(element(1).Left, 800);
}

} // namespace
} // namespace korva::testing
