/*
 * Drives the page that edits an element's content and checks both its controls and the stored
 * properties. A test adds an element, selects it so that the page fills in, then types, slides or
 * chooses as a user would and reads the result back as property text. Choices that open dialogs
 * have their answers set up beforehand, so the answers must be given before the choice is made and
 * in the order of the questions. Several tests also check that no problem was recorded on the way.
 */
#include "PanelFixture.h"

#include "base/FontText.h"
#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextBox.h"
#include "report/DesignMarks.h"
#include "report/ReportState.h"
#include "support/InputBoxAnswers.h"
#include "support/ListPickerAnswers.h"
#include "support/RecordPickerAnswers.h"

#include <gtest/gtest.h>

namespace korva::testing {
namespace {

using ContentPage = PanelFixture;

TEST_F(ContentPage, ShowsTheControlsOfTheKind)
{
    AreaForm& w = *window;
    const struct {
        const char* name;
        int16_t kind;
        std::initializer_list<std::pair<const char*, const char*>> keys;
        // Only controls whose visibility tells the kinds apart are listed; one that is in neither
        // list is not checked.
        std::vector<QWidget*> shown, hidden;
    } cases[] = {
        { "static text", RepStaticText, {}, { w.taTextText },
            { w.taFieldButt, w.taFormatText, w.taSpecCombo } },
        { "text field", RepFieldValue, { { "field", "1" } }, { w.taFieldButt, w.taRecCombo, w.taFormatText },
            { w.MRConfig, w.taTextText } },
        { "grid field", RepFieldValue, { { "field", "3" } }, { w.taFieldButt, w.MRConfig },
            { w.taFormatText } },
        { "formula", RepFormula, {}, { w.taMathButt, w.taFormatText }, { w.taFieldButt } },
        { "asked text", RepSpecialValue, { { "spec", "0" } }, { w.taSpecCombo, w.taSpecName, w.taSpecText },
            { w.taVarText } },
        { "named value", RepSpecialValue, { { "spec", "8" } }, { w.taSpecName },
            { w.taSpecText, w.taVarText } },
        { "text formula", RepSpecialValue, { { "spec", "14" } }, { w.taVarText, w.taVarButt },
            { w.taSpecName, w.taSpecText } },
        { "page number", RepSpecialValue, { { "spec", "2" } }, { w.taSpecCombo },
            { w.taLabel3b, w.taSpecName, w.taVarText } },
        { "static image", RepStaticImage, {}, { w.StatIButt }, { w.taFormatText } },
        { "polygon", RepFigure, { { "fig_i", "3" } }, { w.taFigCombo, w.taFigPic, w.RotSlider },
            { w.StarSlider, w.LinePic } },
        { "star", RepFigure, { { "fig_i", "4" } }, { w.taFigPic, w.StarSlider }, { w.LinePic } },
        { "line", RepFigure, { { "fig_i", "2" } }, { w.LinePic }, { w.taFigPic } },
        { "chart", RepChart, {}, { w.ChartPic }, { w.taFigCombo, w.taTextText } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Elements are added and selected one after another in the same window, so controls left
        // over from the previous kind would be caught in the hidden list.
        select(addElement(c.kind, c.keys));
        EXPECT_EQ(w.taLabel3->Caption(), txGetText(1500, c.kind));
        // Visibility is asked relative to the frame, so the answer does not depend on whether the
        // frame itself is on screen.
        for (QWidget* widget : c.shown)
            EXPECT_TRUE(widget->isVisibleTo(w.PubPFrame)) << widget->objectName().toStdString();
        for (QWidget* widget : c.hidden)
            EXPECT_FALSE(widget->isVisibleTo(w.PubPFrame)) << widget->objectName().toStdString();
    }
    select(addElement(RepFieldValue, { { "field", "1" } }));
    EXPECT_EQ(w.taFieldButt->text(), u"Name");
    // The button has just shown Name, so an empty text proves that the old caption was cleared.
    select(addElement(RepFieldValue, { { "field", "77" } }));
    EXPECT_EQ(w.taFieldButt->text(), QString()) << "a field the record type does not hold";
    shot("content-field");
}

// The change command of a static text edits it in place, over the element as drawn.
TEST_F(ContentPage, StaticTextIsEditedInPlace)
{
    AreaForm& w = *window;
    // With the view moved by 300, an element at top 900 is drawn at 900 - 300 = 600, which is
    // where the editor has to lie.
    gReportState.VIEW_DY = 300;
    const int16_t i = addElement(RepStaticText, { { "text", "Total" }, { "col", "255" }, { "talign", "2" } });
    ReportElement& e = w.CurArea.Elements[size_t(i)];
    // The position is set before selecting, because selecting is what places the editor.
    e.Left = 600;
    e.Top = 900;
    select(i);
    // Selecting already fills and places the editor but keeps it hidden until the change command.
    EXPECT_FALSE(w.EditText->Visible());
    EXPECT_EQ(w.EditText->Left(), 600);
    EXPECT_EQ(w.EditText->Top(), 600);
    EXPECT_EQ(w.EditText->Text(), u"Total");
    EXPECT_EQ(w.EditText->BackColor(), 0xFFFFFF) << "no background shows white";
    EXPECT_EQ(w.EditText->ForeColor(), 255);

    w.mnuEdit2_Click(0);
    EXPECT_TRUE(w.EditText->Visible());
    EXPECT_FALSE(w.mnuEdit->Enabled());
    // Showing the properties again ends the editing: the editor goes away and the edit menu,
    // disabled meanwhile, can be used again.
    w.ShowElProps();
    EXPECT_FALSE(w.EditText->Visible());
    EXPECT_TRUE(w.mnuEdit->Enabled());
    // The offset lives in global state, so it is put back for whatever runs next.
    gReportState.VIEW_DY = 0;
}

TEST_F(ContentPage, FigureControls)
{
    AreaForm& w = *window;
    const int16_t i = addElement(RepFigure, { { "fig_i", "4" }, { "fig_vertex", "1" }, { "fig_rot", "45" } });
    select(i);
    // Selecting alone corrects the stored property, not just the slider: 1 becomes 3 before any
    // control is touched.
    EXPECT_EQ(prop(i, "fig_vertex"), u"3") << "fewer than three corners are made three";
    EXPECT_EQ(w.VertexSlider->Value(), 3);
    EXPECT_EQ((*w.FigLab)(1)->Caption(), u"45");
    shot("content-star");

    w.StarSlider->setValue(7);
    EXPECT_EQ(prop(i, "fig_star"), u"7");
    EXPECT_EQ((*w.FigLab)(5)->Caption(), u"7");

    // The position in the combo box is the value stored in fig_i, and 2 is the line, which swaps
    // the figure picture for the line picture.
    ui::testing::choose(w.taFigCombo, 2);
    EXPECT_EQ(prop(i, "fig_i"), u"2");
    EXPECT_TRUE(w.LinePic->isVisibleTo(w.PubPFrame));
    // No line position was stored, so the first click gives 1. Each click goes one further, and
    // after 3 it wraps to 0.
    for (int item : { 1, 2, 3, 0 }) {
        ui::testing::click(w.LinePosButt);
        EXPECT_EQ(prop(i, "fig_line_pos"), QString::number(item));
        EXPECT_EQ(w.LinePosButt->text(), txGetText(1657, int16_t(item)));
    }
}

TEST_F(ContentPage, TextAndSpecialValueBoxesStoreWhatIsTyped)
{
    AreaForm& w = *window;
    const int16_t text = addElement(RepStaticText);
    select(text);
    EXPECT_EQ(w.taTextText->Text(), u"Hello");
    // Setting the text is enough to store it; no button or change of focus is needed.
    w.taTextText->setText(QStringLiteral("Invoice"));
    EXPECT_EQ(prop(text, "text"), u"Invoice");

    const int16_t special = addElement(RepSpecialValue, { { "spec", "0" } });
    select(special);
    w.taSpecName->setText(QStringLiteral("Customer"));
    w.taSpecText->setText(QStringLiteral("nobody"));
    EXPECT_EQ(prop(special, "specname"), u"Customer");
    EXPECT_EQ(prop(special, "spectext"), u"nobody");
    // As with the figures, the list position is the stored value, and 14 brings up the formula box
    // that was hidden for 0.
    ui::testing::choose(w.taSpecCombo, 14);
    EXPECT_EQ(prop(special, "spec"), u"14");
    EXPECT_TRUE(w.taVarText->isVisibleTo(w.PubPFrame));
    w.taVarText->setText(QStringLiteral("[$who]"));
    EXPECT_EQ(prop(special, "specvar"), u"[$who]");
    EXPECT_EQ(prop(text, "text"), u"Invoice") << "the other element is left alone";
}

TEST_F(ContentPage, RecordOfTheReportAsksOnlyForTheField)
{
    AreaForm& w = *window;
    gProgram.defaultFont = QStringLiteral("0\r0\rArial\r10");
    // The element starts with a different source and a font of size 12 against the default's 10,
    // so both changes can be seen.
    const int16_t i = addElement(
        RepFieldValue, { { "field", "1" }, { "rec_source", "2" }, { "font", "-1\r0\rArial\r12" } });
    select(i);
    ShownList shown;
    // List entries are keyed by ffff and the number, so this answer picks field 2.
    answerList(QStringLiteral("ffff2"), &shown);
    ui::testing::choose(w.taRecCombo, 0);
    EXPECT_TRUE(shown.keys.contains(QStringLiteral("ffff%1").arg(itemNotes))) << "the area's own record type";
    EXPECT_EQ(prop(i, "rec_source"), u"0");
    EXPECT_EQ(prop(i, "field"), u"2");
    // Both sides are compared as parsed fonts, so it does not matter if the same font is written
    // differently.
    EXPECT_EQ(suTextToFont(prop(i, "font")), suTextToFont(gProgram.defaultFont))
        << "a picture field takes the default font";
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

TEST_F(ContentPage, RecordSetWithoutFormulaPutsTheSourceBack)
{
    AreaForm& w = *window;
    // The old formula is there to be overwritten; without it, the empty property at the end would
    // prove nothing.
    const int16_t i = addElement(RepFieldValue, { { "field", "1" }, { "rec_source_var", "[$old]" } });
    select(i);
    // An empty answer stops the change of source, so no list answers are prepared for the record
    // type and the field.
    answerInputBox(QString());
    ui::testing::choose(w.taRecCombo, 2);
    EXPECT_EQ(prop(i, "rec_source"), u"0");
    EXPECT_EQ(w.taRecCombo->ListIndex(), 0);
    EXPECT_EQ(prop(i, "rec_source_var"), QString()) << "the empty answer is kept";
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

TEST_F(ContentPage, FixedRecordNotChosenPutsTheSourceBack)
{
    AreaForm& w = *window;
    const int16_t i = addElement(RepFieldValue, { { "field", "1" } });
    select(i);
    // The picker is cancelled, so the choice of item 1 is undone in both the property and the
    // combo box.
    answerPicker([](SelectRootForm& picker) { cancel(picker); });
    ui::testing::choose(w.taRecCombo, 1);
    EXPECT_EQ(prop(i, "rec_source"), u"0");
    EXPECT_EQ(w.taRecCombo->ListIndex(), 0);
    EXPECT_EQ(prop(i, "field"), u"1") << "no field was asked";
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

TEST_F(ContentPage, RecordSetAsksFormulaRecordTypeAndField)
{
    AreaForm& w = *window;
    const int16_t i = addElement(RepFieldValue, { { "field", "1" } });
    select(i);
    // The answers follow the order of the questions: the formula, then the record type, then a
    // field of that type. Only the second list is captured, to see which fields were offered.
    answerInputBox(QStringLiteral("[$parts]"));
    answerList(QStringLiteral("ffff%1").arg(partForm));
    ShownList fields;
    answerList(QStringLiteral("ffff%1").arg(partPrice), &fields);
    ui::testing::choose(w.taRecCombo, 2);
    EXPECT_EQ(prop(i, "rec_source"), u"2");
    EXPECT_EQ(prop(i, "rec_source_var"), u"[$parts]");
    EXPECT_EQ(prop(i, "rec_source_form"), QString::number(partForm));
    EXPECT_EQ(prop(i, "field"), QString::number(partPrice));
    EXPECT_TRUE(fields.keys.contains(QStringLiteral("ffff%1").arg(partName))) << "the fields of Part";
    // The caption comes from the chosen record type, so the field number is looked up in Part and
    // not in the area's own type.
    EXPECT_EQ(w.taFieldButt->text(), u"Price");
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

} // namespace
} // namespace korva::testing
