/*
 * Checks the rich-text toolbar by clicking its real controls on a small window and reading back
 * the box's formatting, the controls' state and the panel's geometry. Each test builds a Host,
 * whose constructor creates the window, attaches the toolbar to the box and then keeps the two in
 * step through the box's SelChange signal. The attached box and the settings in gDbHead.Params are
 * shared by all Host windows, so with two of them alive the one attached last is the one the
 * toolbar serves. A changed setting is followed by rtfLayoutToolbar or rtfPlaceToolbar, or set
 * before the Host is built, so that the panel takes it up.
 */
#include "report/RichTextToolbar.h"

#include "common/ParamString.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/testing/Driver.h"
#include "store/DbHead.h"

#include <QAction>
#include <QColorDialog>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace korva {
namespace {

namespace drv = ui::testing;
using richtext::RichTextBox;

// A host window as the record window lays it out: the toolbar panel, and a rich-text box on a
// canvas (MainPic) inside a viewport (BackPic).
struct Host {
    // Owns the whole widget tree: the raw pointers below are its Qt descendants and are deleted
    // with it, so nothing else has to free them.
    std::unique_ptr<ui::Form> form;
    ui::PictureBox* panel = nullptr;
    ui::PictureBox* viewport = nullptr;
    ui::PictureBox* canvas = nullptr;
    RichTextBox* box = nullptr;

    // The name is more than a label: a form named "SlideForm" gets a panel that stays fixed and
    // enabled, as SmallWindowPanelIsAlwaysFixedAndEnabled checks.
    explicit Host(const char* name = "RecordForm")
        : form(std::make_unique<ui::Form>())
    {
        form->setObjectName(QString::fromLatin1(name));
        form->resize(900, 420);
        viewport = new ui::PictureBox(form.get());
        viewport->setObjectName(QStringLiteral("BackPic"));
        viewport->setBorderStyle(0);
        // Move takes twips while resize above takes pixels: 900 twips are 60 pixels at 96 dpi.
        // With borders off, parent offsets simply add up, so the box's top on the form is 900 +
        // 600 = 1500.
        viewport->Move(0, 900, 13000, 5000);
        canvas = new ui::PictureBox(viewport);
        canvas->setObjectName(QStringLiteral("MainPic"));
        canvas->setBorderStyle(0);
        // Taller than the viewport (9000 against 5000), so a negative top can stand for scrolling.
        canvas->Move(0, 0, 13000, 9000);
        box = new RichTextBox(canvas);
        box->setObjectName(QStringLiteral("Rtf"));
        box->Move(300, 600, 9000, 2500);
        // A child of the form and not of the viewport, so its Top and Left are in form
        // coordinates; created after the viewport, it is stacked above it.
        panel = new ui::PictureBox(form.get());
        panel->setObjectName(QStringLiteral("RTBox"));
        panel->setVisible(false);
        rtfBuildToolbar(panel);
        rtfFillFontList(form.get());
        rtfResetBox(box);
        // As a host does: the box takes the toolbar when it gets the focus or moves its selection.
        QObject::connect(box, &RichTextBox::SelChange, form.get(), [this] {
            // Attach first: rtfShowSelectionFormat takes no box and so reads whichever one is
            // attached.
            rtfAttachToolbar(box, form.get());
            rtfShowSelectionFormat();
        });
        form->show();
        drv::runEvents();
        rtfAttachToolbar(box, form.get());
    }

    // Looks a control up by type and object name; a wrong name or type gives null, which the
    // callers do not check.
    template <class T>
    T* control(const char* name) const { return panel->findChild<T*>(QString::fromLatin1(name)); }
    // Finds which of the two bars holds the key by asking the first and falling back to the
    // second. The key must be on one of them, since an unknown key ends as a null action in click
    // and enabled.
    ui::Toolbar* barOf(const QString& key) const
    {
        auto* bar = control<ui::Toolbar>("RTBoxBar");
        return bar->Button(key) ? bar : control<ui::Toolbar>("RTBoxBar2");
    }
    void click(const QString& key) const
    {
        ui::Toolbar* bar = barOf(key);
        drv::click(bar->widgetForAction(bar->Button(key)));
    }
    bool pressed(const QString& key) const { return barOf(key)->ButtonValue(key); }
    bool enabled(const QString& key) const { return barOf(key)->Button(key)->isEnabled(); }
    QString sizeText() const { return control<ui::ComboBox>("RTBoxFontSize")->Text(); }
    // Moving the selection raises SelChange, so the toolbar shows the new selection's format by
    // the time this returns; the tests read it with no further call.
    void select(int start, int length) const
    {
        box->setSelStart(start);
        box->setSelLength(length);
    }
};

void setSetting(const char* key, int value) { ParSet(gDbHead.Params, QString::fromLatin1(key), QString::number(value)); }

TEST(RichTextToolbar, ButtonsActOnTheSelection)
{
    Host host;
    host.box->setText(QStringLiteral("Hello world"));
    host.select(0, 5);
    // Fixes the offsets expected below: 12 points at 6 twips each give 72.
    host.box->setSelFontSize(12);

    for (const char* key : { "b", "i", "u" })
        host.click(QString::fromLatin1(key));
    EXPECT_EQ(host.box->SelBold(), true);
    EXPECT_EQ(host.box->SelItalic(), true);
    EXPECT_EQ(host.box->SelUnderline(), true);
    host.click(QStringLiteral("b"));
    EXPECT_EQ(host.box->SelBold(), false);

    // Raised text is 6 twips a point; lowering it releases "up".
    host.click(QStringLiteral("up"));
    EXPECT_EQ(host.box->SelCharOffset(), 72);
    // Going from raised to lowered takes one click, straight from 72 to -72; only a second click
    // on the same button returns the text to the baseline.
    host.click(QStringLiteral("down"));
    EXPECT_EQ(host.box->SelCharOffset(), -72);
    EXPECT_FALSE(host.pressed(QStringLiteral("up")));
    host.click(QStringLiteral("down"));
    EXPECT_EQ(host.box->SelCharOffset(), 0);

    // An alignment cannot be switched off: clicking the pressed one keeps it.
    host.click(QStringLiteral("c"));
    EXPECT_EQ(rtfGetAlignment(*host.box), 3);
    host.click(QStringLiteral("l"));
    host.click(QStringLiteral("l"));
    EXPECT_TRUE(host.pressed(QStringLiteral("l")));
    EXPECT_FALSE(host.pressed(QStringLiteral("c")));
    EXPECT_EQ(rtfGetAlignment(*host.box), 1);
    host.click(QStringLiteral("j"));
    EXPECT_EQ(rtfGetAlignment(*host.box), 4);

    host.click(QStringLiteral("list"));
    EXPECT_EQ(host.box->SelBullet(), true);
    host.click(QStringLiteral("list"));
    EXPECT_EQ(host.box->SelBullet(), false);
}

TEST(RichTextToolbar, IndentAndLineSpacingSteps)
{
    Host host;
    host.box->setText(QStringLiteral("One paragraph"));
    host.select(0, 3);
    // Less than one step of 300, so the first "im" must stop at 0 and not go to -100.
    host.box->setSelIndent(200);
    // Setting the indent from code does not move the selection, so the buttons are refreshed by
    // hand here.
    rtfShowSelectionFormat();
    ASSERT_TRUE(host.enabled(QStringLiteral("im")));
    host.click(QStringLiteral("im"));
    EXPECT_EQ(rtfGetSelIndent(*host.box), 0);
    EXPECT_FALSE(host.enabled(QStringLiteral("im")));
    host.click(QStringLiteral("ip"));
    EXPECT_EQ(rtfGetSelIndent(*host.box), 300);
    EXPECT_TRUE(host.enabled(QStringLiteral("im")));
    // Up to 600 and back to 300: away from the floor both buttons move by the same step.
    host.click(QStringLiteral("ip"));
    host.click(QStringLiteral("im"));
    EXPECT_EQ(rtfGetSelIndent(*host.box), 300);

    // A paragraph that never had a spacing reads 0 and grows to 25; single spacing is the floor.
    ASSERT_EQ(rtfGetLineSpacing(*host.box), 0);
    // The unset 0 counts as single spacing, 20, and a step is 5, hence 25 and not 5.
    host.click(QStringLiteral("sp"));
    EXPECT_EQ(rtfGetLineSpacing(*host.box), 25);
    host.click(QStringLiteral("sm"));
    EXPECT_EQ(rtfGetLineSpacing(*host.box), 20);
    host.click(QStringLiteral("sm"));
    EXPECT_EQ(rtfGetLineSpacing(*host.box), 20);
}

TEST(RichTextToolbar, StateFollowsTheCaret)
{
    Host host;
    host.box->setText(QStringLiteral("small large"));
    host.select(0, 5);
    host.box->setSelFontSize(10);
    host.box->setSelBold(true);
    host.select(6, 5);
    host.box->setSelFontSize(12);

    // The caret in the bold 10-point word.
    host.select(2, 0);
    EXPECT_EQ(host.sizeText(), QStringLiteral("10"));
    EXPECT_TRUE(host.pressed(QStringLiteral("b")));
    // Across both words: a mixed size shows "-", a partly bold selection leaves "b" released.
    host.select(0, 11);
    EXPECT_EQ(host.sizeText(), QStringLiteral("-"));
    EXPECT_FALSE(host.pressed(QStringLiteral("b")));

    // A size the list lacks is appended after "-"; the next time it is found there.
    auto* sizes = host.control<ui::ComboBox>("RTBoxFontSize");
    // Taken while "-" is still the last entry. The appended size then lands at index count, which
    // leaves "-" at count - 1.
    const int count = sizes->ListCount();
    host.select(0, 5);
    host.box->setSelFontSize(7);
    // The new size reaches the list only when the selection moves, so the selection is changed
    // within the same word.
    host.select(1, 2);
    EXPECT_EQ(host.sizeText(), QStringLiteral("7"));
    EXPECT_EQ(sizes->ListCount(), count + 1);
    EXPECT_EQ(sizes->List(count - 1), QStringLiteral("-"));
    // Leaves the word and comes back, so that size 7 is looked up again; an unchanged count shows
    // it was found and not appended twice.
    host.select(6, 0);
    host.select(0, 3);
    EXPECT_EQ(sizes->ListCount(), count + 1);
    EXPECT_EQ(host.sizeText(), QStringLiteral("7"));
}

TEST(RichTextToolbar, FontListsApplyToTheSelectionAndDashChangesNothing)
{
    Host host;
    host.box->setText(QStringLiteral("Some text"));
    auto* names = host.control<ui::ComboBox>("RTBoxFontName");
    // At least one real font must stand before the closing "-", or List(0) below would be the dash
    // itself.
    ASSERT_GT(names->ListCount(), 1);
    EXPECT_EQ(names->List(names->ListCount() - 1), QStringLiteral("-"));
    const QString family = names->List(0);

    host.select(0, 4);
    drv::choose(host.control<ui::ComboBox>("RTBoxFontSize"), QStringLiteral("18"));
    drv::choose(names, family);
    EXPECT_EQ(host.box->SelFontSize(), 18.0);
    EXPECT_EQ(host.box->SelFontName(), family);

    // The dash is what a mixed selection shows, not a value, so choosing it must leave both the
    // size and the font as they were.
    drv::choose(host.control<ui::ComboBox>("RTBoxFontSize"), QStringLiteral("-"));
    drv::choose(names, QStringLiteral("-"));
    EXPECT_EQ(host.box->SelFontSize(), 18.0);
    EXPECT_EQ(host.box->SelFontName(), family);
}

TEST(RichTextToolbar, ColourIndicatorChoosesTextAndHighlightColours)
{
    Host host;
    host.box->setText(QStringLiteral("Colours"));
    host.select(0, 7);
    auto* cols = host.control<ui::PictureBox>("RTBoxCols");
    const auto answer = [](QColor colour) {
        return [colour](QWidget* dialog) {
            auto* chooser = qobject_cast<QColorDialog*>(dialog);
            // A failed ASSERT returns from this handler only, leaving the dialog unanswered; it
            // also requires the lambda to return void.
            ASSERT_NE(chooser, nullptr);
            chooser->setCurrentColor(colour);
            chooser->accept();
        };
    };
    const QPoint left(5, 5);
    const QPoint right(cols->width() - 5, 5);

    // Queued before the click, because the modal dialog holds up the click until it is answered.
    drv::answerNextModal(answer(QColor(200, 0, 0)));
    drv::click(cols, left);
    EXPECT_EQ(rtfGetSelColor(*host.box), 200);
    drv::answerNextModal(answer(QColor(0, 0, 255)));
    drv::click(cols, right);
    // Colours are numbers with red in the lowest byte and blue in the third: red 200 reads as 200,
    // blue 255 as 0xFF0000.
    EXPECT_EQ(rtfGetBackColor(*host.box), 0xFF0000);
    // The indicator shows the highlight behind the text-colour sample.
    EXPECT_EQ(drv::pixel(cols, cols->width() - 8, cols->height() / 2), QColor(0, 0, 255));
    EXPECT_EQ(drv::pixel(cols, 8, cols->height() / 2), QColor(200, 0, 0));

    // A cancelled dialog changes nothing; another button resets the highlight.
    drv::answerNextModal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    drv::click(cols, left);
    EXPECT_EQ(rtfGetSelColor(*host.box), 200);
    // No answer is queued, as this click is expected to open no dialog. A highlight of -1 means
    // none is set.
    drv::click(cols, right, Qt::RightButton);
    EXPECT_EQ(rtfGetBackColor(*host.box), -1);
    EXPECT_TRUE(drv::takeProblems().isEmpty());
}

TEST(RichTextToolbar, LayoutFullAndCompact)
{
    Host host;
    auto* bar = host.control<ui::Toolbar>("RTBoxBar");
    auto* bar2 = host.control<ui::Toolbar>("RTBoxBar2");
    auto* cols = host.control<ui::PictureBox>("RTBoxCols");
    auto* size = host.control<ui::ComboBox>("RTBoxFontSize");
    // The tolerance of 15 twips is one pixel at 96 dpi, as widget positions are whole pixels.
    EXPECT_NEAR(host.panel->Height(), 470, 15);
    EXPECT_NEAR(bar->Left(), size->Left() + size->Width() + 120, 15);
    EXPECT_NEAR(bar->Width(), 2000, 15);
    EXPECT_NEAR(cols->Left(), bar->Left() + bar->Width(), 15);
    EXPECT_NEAR(host.panel->Width(), bar2->Left() + bar2->Width() + 120, 15);
    EXPECT_FALSE(bar2->isHidden());

    setSetting("rtfbox_butt", 1);
    rtfLayoutToolbar(host.form.get());
    EXPECT_NEAR(bar->Width(), 1200, 15);
    EXPECT_TRUE(bar2->isHidden());
    EXPECT_NEAR(host.panel->Width(), cols->Left() + cols->Width() + 120, 15);

    // Every control of the compact panel fits inside it and none overlaps the next.
    for (QWidget* control : std::initializer_list<QWidget*>{ host.control<ui::ComboBox>("RTBoxFontName"), size, bar, cols })
        EXPECT_TRUE(host.panel->rect().contains(control->geometry())) << control->objectName().toStdString();
    EXPECT_LE(size->geometry().right(), bar->geometry().left());
    EXPECT_LE(bar->geometry().right(), cols->geometry().left());
}

TEST(RichTextToolbar, PlacementFollowsTheBoxAndTheSetting)
{
    Host host;
    // Floating: just above the box, inside the viewport.
    EXPECT_FALSE(host.panel->isHidden());
    // Viewport top plus box top less the panel's height: 900 + 600 - 470 = 1030.
    EXPECT_NEAR(host.panel->Top(), 900 + 600 - 470, 15);
    EXPECT_NEAR(host.panel->Left(), 300, 15);
    // The box scrolled up to the viewport's top: the panel stays at the viewport's top.
    host.canvas->setTop(-500);
    // The box's top is now at 900 - 500 + 600 = 1000, so sitting above it would mean 530, which is
    // over the viewport's top edge; the panel is held at 900.
    rtfPlaceToolbar(host.form.get());
    EXPECT_NEAR(host.panel->Top(), 900, 15);
    // Scrolled away above the viewport: out of view.
    host.canvas->setTop(-3000);
    rtfPlaceToolbar(host.form.get());
    // Minus its own height puts the panel just beyond the form's top edge.
    EXPECT_NEAR(host.panel->Top(), -470, 15);

    // A locked box leaves the controls disabled.
    host.box->setLocked(true);
    // The lock is taken up by the next placement, which is also what enables the controls again
    // after it is released.
    rtfPlaceToolbar(host.form.get());
    EXPECT_FALSE(host.enabled(QStringLiteral("b")));
    EXPECT_FALSE(host.control<ui::ComboBox>("RTBoxFontName")->isEnabled());
    host.box->setLocked(false);

    // Fixed across the top of the window, with the full width.
    setSetting("rtfbox_pos", 1);
    rtfPlaceToolbar(host.form.get());
    EXPECT_EQ(host.panel->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(host.panel->width(), host.form->clientSize().width());
    EXPECT_TRUE(host.enabled(QStringLiteral("b")));

    // Another window's placement leaves this panel alone; hidden by 2 and any other value.
    Host other;
    // Building the second window attached the toolbar to that window's box, so the first box is
    // attached again.
    rtfAttachToolbar(host.box, host.form.get());
    for (int hidden : { 2, 7 }) {
        setSetting("rtfbox_pos", hidden);
        rtfPlaceToolbar(other.form.get());
        EXPECT_FALSE(host.panel->isHidden());
        rtfPlaceToolbar(host.form.get());
        EXPECT_TRUE(host.panel->isHidden());
        // Shown again by hand, or the next value would find the panel already hidden and prove
        // nothing.
        host.panel->setVisible(true);
    }

    // A destroyed box stops a floating placement, not a fixed one.
    setSetting("rtfbox_pos", 0);
    // Qt takes the deleted box out of its parent, so the form will not delete it again. host.box
    // dangles from here on, and Host's select must not be called.
    delete host.box;
    EXPECT_FALSE(rtfActiveBoxValid());
    // Hidden first, so that staying hidden shows the floating placement did nothing.
    host.panel->setVisible(false);
    rtfPlaceToolbar(host.form.get());
    EXPECT_TRUE(host.panel->isHidden());
    setSetting("rtfbox_pos", 1);
    rtfPlaceToolbar(host.form.get());
    EXPECT_FALSE(host.panel->isHidden());
}

TEST(RichTextToolbar, SmallWindowPanelIsAlwaysFixedAndEnabled)
{
    Host slide("SlideForm");
    // The value that hides the panel on the other window must have no effect here, nor may the
    // lock below or rtfEnableToolbar(false).
    setSetting("rtfbox_pos", 2);
    slide.box->setLocked(true);
    rtfPlaceToolbar(slide.form.get());
    EXPECT_FALSE(slide.panel->isHidden());
    EXPECT_EQ(slide.panel->geometry().topLeft(), QPoint(0, 0));
    EXPECT_TRUE(slide.enabled(QStringLiteral("b")));
    rtfEnableToolbar(false);
    EXPECT_TRUE(slide.enabled(QStringLiteral("list")));
}

TEST(RichTextToolbar, Screenshots)
{
    for (int buttons : { 0, 1 }) {
        // Set before the Host is built, so no separate rtfLayoutToolbar call is needed.
        setSetting("rtfbox_butt", buttons);
        Host host;
        host.form->resize(buttons == 0 ? 900 : 480, 300);
        host.box->setTextRTF(QStringLiteral(
            "{\\rtf1{\\fonttbl{\\f0 Sans;}}\\f0\\fs24 Plain, {\\b bold}, {\\i italic}, {\\ul underlined} and "
            "{\\cf1 coloured} text.\\par Second paragraph.}"));
        // Selects "bold": "Plain, " takes positions 0 to 6, so the word starts at 7, and the
        // picture shows the state for bold text.
        host.select(7, 4);
        drv::runEvents();
        // Checks only that a screenshot came back, not how it looks; the two runs write
        // toolbar-full.png and toolbar-compact.png.
        EXPECT_FALSE(drv::screenshot(host.form.get(),
            QStringLiteral(KORVA_SCREENSHOT_DIR "/toolbar-%1.png").arg(buttons == 0 ? "full" : "compact"))
                .isEmpty());
    }
}

} // namespace
} // namespace korva
