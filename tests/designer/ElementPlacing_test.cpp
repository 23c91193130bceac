/*
 * Tests the way from a palette button to an element on the canvas. A button's key is decoded into
 * a kind, a subtype and whether to skip the questions; triggering the button arms that tool, and a
 * press on the canvas or on the marker over it places the element. One tool at most is armed, and
 * a second click, a placing, a rebuilt form or Esc releases it. Labels added from the menu take
 * their name from the selected element.
 */
#include "DesignerFixture.h"

#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/TextHelpers.h"
#include "designer/model/DesignerState.h"
#include "designer/window/PaletteKeys.h"
#include "forms/FormBuild.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"

#include <QAction>

namespace korva::testing {
namespace {

using ElementPlacing = DesignerFixture;

TEST(PaletteKeys, DecodeIntoKindSubtypeAndQuestions)
{
    // The number in a key is not the subtype: elma2 means subtype 5 and elma3 subtype 2. A subtype
    // of -1 means the kind has none, and of these keys just elmb11 skips the questions.
    const struct {
        const char* key;
        int16_t kind, subtype;
        bool noQuestions;
    } cases[] = { { "elma0", ElText, 0, false }, { "elma2", ElText, 5, false }, { "elma3", ElText, 2, false },
        { "elma5", ElText, 4, false }, { "elmb0", ElLabel, -1, false }, { "elmb3", ElImage, -1, false },
        { "elmb11", ElShape, -1, true }, { "elmb13", ElValueButton, 5, false },
        { "elmb15", ElValueButton, 7, false }, { "elmb16", ElHtml, -1, false },
        { "elmc2", ElValueButton, 3, false }, { "elmc4", ElValueButton, 6, false },
        { "elmc5", ElRelationGrid, -1, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const std::optional<PaletteTool> tool = decodePaletteKey(QString::fromLatin1(c.key));
        ASSERT_TRUE(tool.has_value());
        EXPECT_EQ(tool->kind, c.kind);
        EXPECT_EQ(tool->subtype, c.subtype);
        EXPECT_EQ(tool->noQuestions, c.noQuestions);
    }
    // Covers gaps inside a group, numbers past its end, an unknown group and a key that belongs to
    // no palette tool.
    for (const char* none : { "elmb8", "elmb10", "elmb17", "elma6", "elmc6", "elmd0", "fnew" })
        EXPECT_FALSE(decodePaletteKey(QString::fromLatin1(none)).has_value()) << none;
}

// The bar has to be the one that holds the key, since the button is looked up on that toolbar
// alone.
QAction* button(DesignerForm* designer, int16_t bar, const char* key)
{
    return (*designer->EditorBar)(bar)->Button(QString::fromLatin1(key));
}

TEST_F(ElementPlacing, APaletteButtonArmsItsToolAndAnotherTakesOver)
{
    button(designer, 1, "elmc0")->trigger();
    EXPECT_TRUE(designer->ElementPrepared());
    EXPECT_TRUE(button(designer, 1, "elmc0")->isChecked());
    EXPECT_EQ(designer->MainPic->cursor().shape(), Qt::CrossCursor);

    button(designer, 5, "elmb0")->trigger();
    EXPECT_FALSE(button(designer, 1, "elmc0")->isChecked());
    EXPECT_TRUE(button(designer, 5, "elmb0")->isChecked());
    EXPECT_TRUE(designer->ElementPrepared());
    // Lets the pending events run so that the marker is in place before its pixels are read.
    ui::testing::runEvents();
    // The marker fades from white at the top to light grey at the bottom.
    ui::PictureBox* marker = designer->PlaceHerePic;
    const int middle = marker->width() / 2 + 40;
    EXPECT_GE(ui::testing::pixel(marker, middle, 0).red(), 250);
    EXPECT_LE(ui::testing::pixel(marker, middle, marker->height() - 1).red(), 205);
    ui::testing::screenshot(designer, QStringLiteral(KORVA_SCREENSHOT_DIR "/armed_label.png"));

    button(designer, 5, "elmb0")->trigger();
    EXPECT_FALSE(designer->ElementPrepared()) << "a second click releases the tool";
    EXPECT_FALSE(button(designer, 5, "elmb0")->isChecked());
    EXPECT_NE(designer->MainPic->cursor().shape(), Qt::CrossCursor);
}

TEST_F(ElementPlacing, APressPlacesOnlyWhileArmedAndAlwaysDisarms)
{
    float x = 1234.6F;
    float y = 800.2F;
    EXPECT_FALSE(designer->TryCreateEl(x, y));

    // The shape asks nothing when it is created.
    button(designer, 5, "elmb11")->trigger();
    EXPECT_TRUE(designer->TryCreateEl(x, y));
    EXPECT_FALSE(designer->ElementPrepared());
    EXPECT_FALSE(button(designer, 5, "elmb11")->isChecked());
}

TEST_F(ElementPlacing, APressOnTheMarkerIsAPressOnTheCanvasUnderIt)
{
    button(designer, 0, "elma0")->trigger();
    ui::testing::runEvents();
    // Starts at a value the click cannot produce, so a MouseDown that never arrives fails the
    // checks.
    double atX = -1;
    double atY = -1;
    QObject::connect(designer->MainPic->events(), &ui::ControlEvents::MouseDown, designer,
        [&](int16_t, int16_t, double x, double y) {
            atX = x;
            atY = y;
        });
    // The click is given in the marker's pixels, the event in canvas twips. At 15 twips per pixel,
    // for example, (20, 6) lies 300 and 90 twips from the marker's corner.
    ui::testing::click(designer->PlaceHerePic, QPoint(20, 6));
    EXPECT_DOUBLE_EQ(atX, designer->PlaceHerePic->Left() + 20 * gProgram.twipsPerPixelX);
    EXPECT_DOUBLE_EQ(atY, designer->PlaceHerePic->Top() + 6 * gProgram.twipsPerPixelY);
}

TEST_F(ElementPlacing, AddingALabelNamesItAfterTheSelectedElement)
{
    // A kind serves as an index here because the fixture's form holds its elements in the order of
    // their kinds.
    gDesignerState.selElementIndex = ElText;
    Q_EMIT(*designer->mnuAddLabel)(1)->Click();
    EXPECT_EQ(designer->NameTxt->Text(), QStringLiteral("el2:"));
}

TEST_F(ElementPlacing, ALabelRefusedAtTheLimitLeavesTheSelectedElementsName)
{
    // The form already holds the 10,000 labels one kind may have.
    FormDef& form = formAt(0);
    ElementDef label = itemElement(ElLabel);
    // Starts at 1 because the form's own label is the first: 9,999 copies bring the total to
    // 10,000.
    for (int32_t i = 1; i < 10000; ++i) {
        label.Id = 1000 + i;
        appendElement(0, label);
    }
    gDesignerState.selElementIndex = itemElementIndex(ElText);
    showElement(ElText);
    const int16_t count = form.ElementCount;
    takeMessages();
    Q_EMIT(*designer->mnuAddLabel)(1)->Click();
    EXPECT_EQ(takeMessages(), QStringList({ glFillPlaceholder(txGetText(530, 0), 10000) }));
    EXPECT_EQ(form.ElementCount, count);
    // Both the text box and the stored name are checked, since a refused label must change
    // neither.
    EXPECT_EQ(designer->NameTxt->Text(), QStringLiteral("el2")) << "the shown element is not renamed";
    EXPECT_EQ(itemElement(ElText).Name, QStringLiteral("el2"));
}

TEST_F(ElementPlacing, RebuildingTheFormEndsTheArming)
{
    button(designer, 2, "elmb1")->trigger();
    frSet(designer, 1, true);
    EXPECT_FALSE(designer->ElementPrepared());
}

TEST_F(ElementPlacing, EscInTheDesignerDisarmsOnTheNextTick)
{
    button(designer, 6, "elmb14")->trigger();
    QWidget other;
    other.show();
    ui::testing::press(&other, Qt::Key_Escape);
    // The condition never holds, so this waits out its full time and gives the tick a chance to
    // disarm the tool wrongly.
    ui::testing::waitFor([] { return false; }, 80);
    EXPECT_TRUE(designer->ElementPrepared()) << "Esc in another window does not count";

    ui::testing::press(designer->MainPic, Qt::Key_Escape);
    EXPECT_TRUE(ui::testing::waitFor([&] { return !designer->ElementPrepared(); }));
}

} // namespace
} // namespace korva::testing
