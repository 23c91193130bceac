/*
 * Tests the property panel beside the designer's canvas in both directions: selecting an element
 * loads its stored properties into the controls, and working a control writes the key back to the
 * selected elements. Which page frame shows depends on the page chosen, on the kind of element and
 * on how many are selected. Loading sets the same controls that write on a change, so several
 * tests compare the stored keys after nothing more than a selection. The elements live in the
 * window's CurArea, and the tests reach them by index.
 */
#include "PanelFixture.h"

#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Slider.h"
#include "support/DialogAnswers.h"

#include <QAction>

#include <gtest/gtest.h>

namespace korva::testing {
namespace {

using ElementPanel = PanelFixture;

// Which page frame shows, by the page list's row.
std::vector<ui::Frame*> shownFrames(AreaForm& w)
{
    // Collects every visible frame instead of stopping at the first, so comparing with a list of
    // one also proves that the other frames are hidden.
    std::vector<ui::Frame*> shown;
    for (ui::Frame* frame : { w.PubPFrame, w.PubPFrame2, w.PubPFrame3, w.PubPFrame4, w.PubPFrame5,
             w.PubPFrame6, w.NoTextFrame, w.MultiElFrame })
        if (frame->Visible())
            shown.push_back(frame);
    return shown;
}

TEST_F(ElementPanel, NothingSelectedHidesThePagesAndTheElementCommands)
{
    AreaForm& w = *window;
    addElement(RepStaticText);
    // Selecting first makes the panel and its commands appear, so that the checks after select(-1)
    // see them go away and not merely a state they started in.
    select(0);
    EXPECT_FALSE(w.ElPropList2->isHidden());
    EXPECT_EQ(shownFrames(w), std::vector<ui::Frame*> { w.PubPFrame }) << "the content page comes first";
    EXPECT_TRUE(w.ElOpBar->Button(QStringLiteral("delete"))->isEnabled());

    select(-1);
    EXPECT_TRUE(w.ElPropList2->isHidden());
    EXPECT_FALSE(w.ArPropLab->Visible());
    EXPECT_TRUE(shownFrames(w).empty());
    for (const char* key : { "delete", "cut", "copy", "front", "back" })
        EXPECT_FALSE(w.ElOpBar->Button(QString::fromLatin1(key))->isEnabled()) << key;
    EXPECT_FALSE(w.mnuZOrder->Enabled());
    EXPECT_FALSE((*w.mnuEdit2)(0)->Enabled());
}

TEST_F(ElementPanel, LoadingFollowsTheContentClass)
{
    // Each element starts with varx and vary at 1, so a 0 afterwards comes from the loading.
    // Offered and switched on are separate things for the height: a multi-relational field has its
    // switch disabled but kept at 1, while a picture has it disabled and at 0.
    const struct {
        const char* name;
        int16_t kind;
        const char* field;
        bool varXOn, varYOn; // offered
        int16_t varY; // the height switch after loading
        int16_t textNotice; // -1: the text page itself; else the notice's item
        bool borderNotice;
    } cases[] = {
        { "static text", RepStaticText, "", true, true, 1, -1, false },
        { "text field", RepFieldValue, "1", true, true, 1, -1, false },
        { "picture field", RepFieldValue, "2", false, false, 0, 0, false },
        { "multi-relational field", RepFieldValue, "3", true, false, 1, 1, true },
        { "rich-text field", RepFieldValue, "4", false, true, 1, 2, false },
        { "figure", RepFigure, "", false, false, 0, 0, false },
        { "chart", RepChart, "", false, false, 0, 0, false },
    };
    AreaForm& w = *window;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The elements pile up in one area, so each case goes on with the index it was given.
        const int16_t i = addElement(c.kind, { { "field", c.field }, { "varx", "1" }, { "vary", "1" } });
        select(i);
        EXPECT_EQ(w.VarXCheck->isEnabled(), c.varXOn);
        EXPECT_EQ(w.VarXCheck->Value(), c.varXOn ? 1 : 0);
        EXPECT_EQ(w.VarYCheck->isEnabled(), c.varYOn);
        EXPECT_EQ(w.VarYCheck->Value(), c.varY);
        // A switch the loading changes writes its key, as a click does.
        EXPECT_EQ(prop(i, "varx"), c.varXOn ? u"1" : u"0");
        EXPECT_EQ(prop(i, "vary"), QString::number(c.varY));
        EXPECT_EQ(w.MRConfig->Visible(), c.textNotice == 1) << "the table settings of a grid";

        showPage(1);
        // A kind of content without text settings gets a notice in place of the text page. The
        // item number picks its wording, and item 1, the grid, also has a button.
        if (c.textNotice < 0) {
            EXPECT_EQ(shownFrames(w), std::vector<ui::Frame*> { w.PubPFrame4 });
        } else {
            EXPECT_EQ(shownFrames(w), std::vector<ui::Frame*> { w.NoTextFrame });
            EXPECT_EQ(w.NoTextLab->Caption(), txGetText(1654, c.textNotice));
            EXPECT_EQ(w.NoTextButt->Visible(), c.textNotice == 1);
        }
        showPage(3);
        EXPECT_EQ(shownFrames(w), std::vector<ui::Frame*> { c.borderNotice ? w.NoTextFrame : w.PubPFrame5 });
        // Back to the content page, so that the next element is loaded from the same starting
        // point.
        showPage(0);
    }
}

TEST_F(ElementPanel, ControlsWriteTheirKeys)
{
    AreaForm& w = *window;
    // The picture and its scales are there from the start, because without a picture the scaling
    // check is disabled.
    const int16_t i
        = addElement(RepStaticText, { { "pic", "logo" }, { "picscx", "150" }, { "picscy", "40" } });
    select(i);

    showPage(1);
    // The position in the list is what gets stored, so the third entry writes 2.
    ui::testing::choose(w.taAlignCombo, 2);
    EXPECT_EQ(prop(i, "talign"), u"2");
    w.taLineSpace->setText(QStringLiteral("1.5"));
    EXPECT_EQ(prop(i, "linespace"), u"1.5");
    w.taLineWSlider->setValue(3);
    EXPECT_EQ(prop(i, "linew"), u"3");
    // Set in code, since a disabled slider takes no mouse input; the value is written all the
    // same.
    w.taPicYSl->setValue(120);
    EXPECT_EQ(prop(i, "picscy"), u"120") << "the scale sliders are off until the picture is scaled";
    showPage(2);

    // The picture check sets both scales back to 100 whether it ticks or clears.
    for (const char* expected : { "1", "0" }) {
        // Set to 150 again in each pass, otherwise the second pass would find the 100 left by the
        // first and prove nothing.
        ParSet(w.CurArea.Elements[size_t(i)].Props, QStringLiteral("picscx"), QStringLiteral("150"));
        ui::testing::click(w.taPicCheck, QPoint(6, 8));
        EXPECT_EQ(prop(i, "picsize"), QString::fromLatin1(expected));
        EXPECT_EQ(prop(i, "picscx"), u"100");
        EXPECT_EQ(prop(i, "picscy"), u"100");
    }
    ui::testing::click(w.taPicXButt);
    EXPECT_EQ(prop(i, "pic"), QString());
    EXPECT_FALSE(w.taPicCheck->isEnabled()) << "no picture: nothing to scale";

    answerColour(QColor(0, 0, 255));
    ui::testing::click(w.taColBkPic);
    // Colours are stored with blue in the highest of three bytes: pure blue is 255 × 65536 =
    // 16711680.
    EXPECT_EQ(prop(i, "bkcol"), QString::number(255 << 16));
    EXPECT_TRUE(w.taBkXButt->isEnabled());
    ui::testing::click(w.taBkXButt);
    // Removing the background stores this number instead of deleting the key.
    EXPECT_EQ(prop(i, "bkcol"), u"-2147483633");
    EXPECT_FALSE(w.taBkXButt->isEnabled()) << "no background";
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

TEST_F(ElementPanel, LoadingWritesNothingBack)
{
    const int16_t i = addElement(RepSpecialValue, { { "spec", "20" }, { "talign", "7" }, { "linew", "9" } });
    // The whole property string is compared, so an added key or a value forced into a control's
    // range would show, whichever page caused it.
    const QString before = element(i).Props;
    select(i);
    for (int page = 0; page <= 5; ++page)
        showPage(page);
    EXPECT_EQ(element(i).Props, before) << "values outside the lists stay as stored";
    // An alignment of 7 is not in the list, so no entry is selected; choosing the nearest one
    // would write it back.
    EXPECT_EQ(window->taAlignCombo->ListIndex(), -1);
}

TEST_F(ElementPanel, BlackIsABackgroundTheXButtonLeavesAlone)
{
    const struct {
        // The button is off both for black (0) and for the number that means no background;
        // another colour, such as 255, turns it on.
        const char* bkcol;
        bool removable;
    } cases[] = { { "0", false }, { "-2147483633", false }, { "255", true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bkcol);
        select(addElement(RepStaticText, { { "bkcol", c.bkcol } }));
        EXPECT_EQ(window->taBkXButt->isEnabled(), c.removable);
    }
}

TEST_F(ElementPanel, SeveralSelectedTakeTheChangeTogether)
{
    AreaForm& w = *window;
    for (int n = 0; n < 4; ++n)
        addElement(RepStaticText);
    // Element 2 is left out on purpose, to show that a change reaches the selected ones and not
    // the whole area.
    selectSeveral({ 0, 1, 3 });
    EXPECT_EQ(shownFrames(w), std::vector<ui::Frame*> { w.MultiElFrame });
    EXPECT_FALSE((*w.mnuEdit2)(0)->Enabled()) << "the change command is for one element";

    // The notice for several elements takes the place of the content page; the text page can still
    // be used and writes to each selected element.
    showPage(1);
    ui::testing::choose(w.taAlignCombo, 1);
    for (int16_t i : { 0, 1, 3 })
        EXPECT_EQ(prop(i, "talign"), u"1") << i;
    EXPECT_EQ(prop(2, "talign"), QString()) << "not selected";
}

TEST_F(ElementPanel, BorderSidesShowWhichAreDrawn)
{
    AreaForm& w = *window;
    // The number at the end of the key is the side's index. Side 0 is a horizontal line, so its
    // thickness is its height; side 1 is vertical and is measured by its width.
    const int16_t i = addElement(RepStaticText, { { "border_skip_part1", "1" } });
    select(i);
    EXPECT_EQ((*w.BorderLine)(0)->Height(), 45) << "a drawn side is 3 pixels";
    EXPECT_EQ((*w.BorderLine)(0)->FillColor(), 0);
    EXPECT_EQ((*w.BorderLine)(1)->Width(), 15) << "a side left out is 1 pixel";
    // A medium grey, packed as red + green × 256 + blue × 65536 with 150 for each.
    EXPECT_EQ((*w.BorderLine)(1)->FillColor(), 150 + 150 * 256 + 150 * 65536);
    EXPECT_TRUE((*w.BorderPartPic)(1)->Visible());
    EXPECT_TRUE((*w.taLabel2)(2)->isEnabled());

    // A figure has no sides to switch, so all four side pictures must disappear again after the
    // text element showed them.
    select(addElement(RepFigure));
    for (int16_t side = 0; side < 4; ++side)
        EXPECT_FALSE((*w.BorderPartPic)(side)->Visible()) << side;
    EXPECT_FALSE((*w.taLabel2)(2)->isEnabled());
}

TEST_F(ElementPanel, PositionAndMarginPagesShowLinksAndLengths)
{
    AreaForm& w = *window;
    // Lengths are stored in twips and shown in the chosen unit. With unit 0, 567 twips read as 1
    // and 283.5 as 0.5; it is set here so that no earlier value of the global can change the
    // texts.
    gProgram.measureUnit = 0;
    const int16_t target = addElement(RepStaticText, { { "text", "Total" } });
    const QString targetId = QString::number(element(target).Id);
    // Links name their target by element id, not by index. The id 99 belongs to no element, so the
    // caption shows dots in place of a text.
    const int16_t linked = addElement(RepStaticText,
        { { "alignx", qPrintable(targetId) }, { "aligny", "99" }, { "margin0", "567" },
            { "margin3", "283.5" }, { "absolutepos", "1" } });
    select(linked);
    EXPECT_EQ(w.ElAlignXCheck->Value(), 1);
    EXPECT_EQ(w.ElAlignXCheck->Caption(), txGetText(1615, 2) + QStringLiteral(" Total"));
    EXPECT_EQ(w.ElAlignYCheck->Caption(), txGetText(1615, 3) + QStringLiteral(" ...")) << "no such element";
    EXPECT_EQ(w.ElFixPosCheck->Value(), 1);
    EXPECT_EQ((*w.taMarText)(0)->Text(), u"1");
    EXPECT_EQ((*w.taMarText)(3)->Text(), u"0.5");
    EXPECT_EQ(
        (*w.taMarLab)(1)->Caption(), txGetText(1562, 2) + QStringLiteral(" (") + txGetText(1661, 0) + u')');

    // Selecting an element without links must clear the tick and the name that the one before left
    // in the caption.
    select(target);
    EXPECT_EQ(w.ElAlignXCheck->Value(), 0);
    EXPECT_EQ(w.ElAlignXCheck->Caption(), txGetText(1615, 2));
}

TEST_F(ElementPanel, Screenshots)
{
    AreaForm& w = *window;
    const int16_t text
        = addElement(RepStaticText, { { "border_skip_part2", "1" }, { "pic", "logo" }, { "picsize", "1" } });
    select(text);
    // Indexed by page number, so the names must stay in page order and match the loop's last page,
    // 5.
    const char* names[] = { "panel-content-text", "panel-text", "panel-background", "panel-border",
        "panel-position", "panel-margins" };
    for (int page = 0; page <= 5; ++page) {
        showPage(page);
        shot(names[page]);
    }
    // Field 3 is the multi-relational one, whose text page is replaced by the notice with the
    // button.
    select(addElement(RepFieldValue, { { "field", "3" } }));
    showPage(1);
    shot("panel-notice-grid");
    addElement(RepStaticText);
    // Index 1 is the grid field just photographed; the two static texts are 0 and 2.
    selectSeveral({ 0, 2 });
    showPage(0);
    shot("panel-multi");
    w.MultiSelLab->hide();
}

} // namespace
} // namespace korva::testing
