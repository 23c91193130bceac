// The main window's form canvas: what the element controls' events do with the shown record,
// labels acting as the canvas beneath them, the Record menu popped up by a right click, and the
// rich-text shortcuts.
#include "CanvasFixture.h"
#include "support/ParsedTexts.h"

#include "common/ControlEventsFlag.h"
#include "forms/ElementControls.h"
#include "forms/ElementWidgets.h"
#include "forms/FormsState.h"
#include "forms/TextElements.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"
#include "report/ReportState.h"
#include "report/RichTextToolbar.h"
#include "report/RichTextToolbarPanel.h"
#include "store/FormDef.h"
#include "store/RecordValues.h"

#include <QListWidgetItem>
#include <QMimeData>

namespace korva::testing {
namespace {

class CanvasEvents : public CanvasFixture { };

TEST_F(CanvasEvents, ValueElementsStoreWhatTheUserDidIntoTheShownRecord)
{
    // The tops and heights keep the controls apart, so that a click lands on the element meant:
    // the list takes 1200 to 2300 twips and the combo box starts at 2500.
    auto* flag = place<ui::CheckBox>(ElFlag, 600);
    auto* list = place<ui::ListBox>(ElList, 1200, 1100);
    auto* combo = place<ui::ComboBox>(ElCombo, 2500);
    auto* notes = place<ui::TextBox>(ElMultiLine, 3200);
    // With multiple selection a second click adds a line or takes it out again, which the stored
    // texts below depend on.
    list->setMultiSelect(1);
    for (const char* line : { "A", "B", "C" })
        list->AddItem(QString::fromLatin1(line));
    for (const char* item : { "", "red", "blue" })
        combo->AddItem(QString::fromLatin1(item));

    // Eight pixels from the left edge and half way down, to hit the box of the flag.
    const QPoint box(8, flag->height() / 2);
    driver::click(flag, box);
    EXPECT_EQ(value(ElFlag), QStringLiteral("1"));
    driver::click(flag, box);
    EXPECT_EQ(value(ElFlag), QString()) << "an unchecked flag stores nothing";

    // Each release stores the whole selection, in list order.
    driver::click(list->viewport(), list->visualItemRect(list->item(2)).center());
    // C was clicked before A, so the stored order cannot come from the order of the clicks.
    driver::click(list->viewport(), list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(value(ElList), QStringLiteral("A\r\nC"));
    driver::click(list->viewport(), list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(value(ElList), QStringLiteral("C"));

    driver::choose(combo, QStringLiteral("blue"));
    EXPECT_EQ(value(ElCombo), QStringLiteral("blue"));

    // A typed text is in the record at once and marked for the commit when the box is left.
    driver::type(notes, QStringLiteral("first"));
    EXPECT_EQ(value(ElMultiLine), QStringLiteral("first"));
    EXPECT_EQ(notes->Tag(), QStringLiteral("1"));
    // The text element is placed only now; the click on it takes the focus from the notes, and
    // that makes them commit.
    driver::click(place<ui::TextBox>(ElText, 4000));
    EXPECT_EQ(notes->Tag(), QString()) << "leaving the box commits the change";
}

TEST_F(CanvasEvents, RichTextStoresPlainTextThenChr8ThenItsRtf)
{
    auto* box = place<richtext::RichTextBox>(ElRichText, 600);
    driver::type(box, QStringLiteral("Hello"));
    const QString stored = value(ElRichText);
    // Only the start is compared, as the rest of the RTF is up to the control that writes it. The
    // character 8 marks where the plain text ends.
    EXPECT_TRUE(stored.startsWith(QStringLiteral("Hello") + QChar(8) + QStringLiteral("{\\rtf"))) << stored;
    EXPECT_EQ(gReportState.rtfActiveBox, box) << "the box that got the focus carries the toolbar";
}

TEST_F(CanvasEvents, NothingIsStoredWhileTheProgramFillsTheControls)
{
    auto* flag = place<ui::CheckBox>(ElFlag, 600);
    auto* combo = place<ui::ComboBox>(ElCombo, 1200);
    combo->AddItem(QStringLiteral("red"));
    // Setting a value from code can raise the same events as a user's click, and this flag makes
    // the handlers ignore them. It is global, so it must be off again before the next test.
    gIgnoreControlEvents = true;
    flag->setValue(1);
    combo->setListIndex(0);
    gIgnoreControlEvents = false;
    EXPECT_EQ(value(ElFlag), QString());
    EXPECT_EQ(value(ElCombo), QString());
}

TEST_F(CanvasEvents, TextElementKeysReachTheTextBehaviour)
{
    auto* text = place<ui::TextBox>(ElText, 600);
    // The state is global; a key left from an earlier test could otherwise pass for the one typed
    // here.
    gFormsState.lastTextKey = 0;
    driver::type(text, QStringLiteral("q"));
    EXPECT_EQ(gFormsState.lastTextKey, 'q');
}

// the forwarding swallowed Enter of an action text, an image and a grid.
TEST_F(CanvasEvents, KeysArePassedOnAsCopies)
{
    auto* action = place<ui::TextBox>(ElActionText, 600);
    auto* image = place<ImageElement>(ElImage, 1200);
    auto* grid = place<RelationGrid>(ElRelationGrid, 1800, 1200);
    // The element behaviour stays out of it: only what the forwarding does to the key is seen.
    gIgnoreControlEvents = true;
    for (ui::Control* control : std::initializer_list<ui::Control*> { action, image }) {
        SCOPED_TRACE(control == action ? "action text" : "image");
        // The event passes the key by reference, so a handler could change it. Each control gets a
        // fresh Return, and it must come back unchanged.
        int key = ui::vk::Return;
        Q_EMIT control->events()->KeyPress(key);
        EXPECT_EQ(key, ui::vk::Return);
    }
    // The grid reports keys through a signal of its own, where a handler swallows the key by
    // setting cancel.
    bool cancel = false;
    Q_EMIT grid->keyDown(Qt::Key_Return, Qt::NoModifier, cancel);
    EXPECT_FALSE(cancel);
    gIgnoreControlEvents = false;
}

TEST_F(CanvasEvents, ARightClickOnALabelOpensTheRecordMenuAsTheCanvasDoes)
{
    auto* label = place<ui::Label>(ElLabel, 600);
    label->setCaption(QStringLiteral("Name"));
    // Has to be watching before the first click, as it notes the menu's items at the moment the
    // menu shows.
    PopupWatch watch(*form);

    // The answer is queued before the click because the menu waits for one while it is open; the
    // empty text picks no item. Each pop-up needs its own answer.
    driver::answerNextPopup(QString());
    driver::click(label, QPoint(4, 4), Qt::RightButton);
    driver::answerNextPopup(QString());
    // At 15 twips a pixel the canvas is 600 by 400 pixels and the label ends at 220 across and
    // about 73 down, so this point is on bare canvas.
    driver::click(form->MainPic, QPoint(300, 300), Qt::RightButton);
    ASSERT_EQ(watch.shown.size(), 2);
    EXPECT_EQ(watch.shown[0], watch.shown[1]);
    EXPECT_TRUE(watch.shown[0].contains(QStringLiteral("mnuRecOp(4)"))) << "the one-record menu";
    EXPECT_TRUE(driver::takeProblems().isEmpty());

    // A left click on a label is a click on the canvas: the focus leaves the element.
    auto* text = place<ui::TextBox>(ElText, 1800);
    // The focus is set first, so that losing it can only be the work of the click on the label.
    text->setFocus();
    driver::click(label);
    EXPECT_FALSE(text->hasFocus());
    EXPECT_TRUE(watch.shown.size() == 2) << "a left click opens no menu";
}

TEST_F(CanvasEvents, TextDroppedOnALabelGoesWhereADropOnTheCanvasGoes)
{
    auto* label = place<ui::Label>(ElLabel, 600);
    // Recording has to be on before the drop, so that the dropped text can be taken from it
    // afterwards.
    recordParsedTexts();
    QMimeData data;
    data.setText(QStringLiteral("Colour: green"));
    driver::drop(label, QPoint(4, 4), data);
    EXPECT_EQ(takeParsedText(), QStringLiteral("Colour: green"));
}

TEST_F(CanvasEvents, CtrlBAndCtrlUToggleBoldAndUnderlineOnly)
{
    auto* box = place<richtext::RichTextBox>(ElRichText, 600);
    driver::type(box, QStringLiteral("word"));
    // The whole word stays selected to the end, so each shortcut acts on all of it and the
    // readings below refer to it.
    box->selectAll();
    // Fetched after the typing, which gives the box the focus and with it the toolbar.
    const RichTextToolbarPanel toolbar = richTextToolbarOf(form);
    ASSERT_TRUE(toolbar);

    driver::press(box, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(box->SelBold(), std::optional<bool>(true));
    EXPECT_TRUE(toolbar.Bar->ButtonValue(QStringLiteral("b")));
    driver::press(box, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(box->SelUnderline(), std::optional<bool>(true));
    // The second Ctrl+B takes bold off again, which also prepares the last check: if Ctrl+Shift+B
    // worked as a shortcut, bold would now come back on.
    driver::press(box, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(box->SelBold(), std::optional<bool>(false));

    driver::press(box, Qt::Key_I, Qt::ControlModifier);
    driver::press(box, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(box->SelItalic(), std::optional<bool>(false)) << "no shortcut for italic";
    EXPECT_EQ(box->SelBold(), std::optional<bool>(false)) << "Ctrl+Shift+B is no shortcut";
    // With the word selected, a key that got through as a letter would have replaced it.
    EXPECT_EQ(box->Text(), QStringLiteral("word"));
}

} // namespace
} // namespace korva::testing
