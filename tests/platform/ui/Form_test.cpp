// Forms: load and unload, QueryUnload with its reason and cancel, modal show, twips geometry.
#include "platform/ui/Button.h"
#include "platform/ui/Form.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WindowRoom.h"
#include "platform/ui/testing/Driver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QTimer>

#include <vector>

namespace korva::ui {
namespace {

namespace drv = korva::ui::testing;

// A window that records its events and cancels unloading when told to.
class EventForm : public Form {
public:
    EventForm()
    {
        // The driver uses this name when it reports a modal window nobody answered, and a test
        // below looks for it.
        setObjectName(QStringLiteral("EventForm"));
        on(this, &Form::Load, this, &EventForm::Form_Load);
        on(this, &Form::QueryUnload, this, &EventForm::Form_QueryUnload);
        on(this, &Form::Unload, this, &EventForm::Form_Unload);
    }
    QStringList log;
    // Both flags are read when the event arrives, so a test can set them at any time before it
    // closes the window.
    bool cancelQuery = false;
    bool cancelUnload = false;

private:
    void Form_Load() { log << QStringLiteral("Load"); }
    // Cancel is a reference, and a value other than 0 stops the unload. UnloadMode carries the
    // reason: 0 when the user closes the window, 1 when code unloads it.
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode)
    {
        log << QStringLiteral("QueryUnload %1").arg(UnloadMode);
        if (cancelQuery)
            Cancel = 1;
    }
    // Reached only when QueryUnload let the unload pass. It is the last chance to keep the window.
    void Form_Unload(int16_t& Cancel)
    {
        log << QStringLiteral("Unload");
        if (cancelUnload)
            Cancel = 1;
    }
};

TEST(Form, UnloadAsksQueryUnloadWithTheReasonAndHonoursCancel)
{
    // The expected log shows how far each unload got. When the query cancels, it ends at
    // QueryUnload and Unload never fires; when Unload cancels, both are logged and the window
    // stays all the same.
    const struct {
        const char* name;
        bool byUser;
        bool cancelQuery;
        bool cancelUnload;
        QStringList log;
        bool stillLoaded;
    } cases[] = {
        { "code", false, false, false, { "Load", "QueryUnload 1", "Unload" }, false },
        { "user close box", true, false, false, { "Load", "QueryUnload 0", "Unload" }, false },
        { "query cancels code", false, true, false, { "Load", "QueryUnload 1" }, true },
        { "query cancels user", true, true, false, { "Load", "QueryUnload 0" }, true },
        { "unload cancels", false, false, true, { "Load", "QueryUnload 1", "Unload" }, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EventForm form;
        form.cancelQuery = c.cancelQuery;
        form.cancelUnload = c.cancelUnload;
        form.Show();
        // close() goes the way of the close box and gives reason 0, unload() gives reason 1. Both
        // return true only if the window really went.
        const bool unloaded = c.byUser ? form.close() : form.unload();
        EXPECT_EQ(form.log, c.log);
        EXPECT_EQ(unloaded, !c.stillLoaded);
        EXPECT_EQ(form.isLoaded(), c.stillLoaded);
        EXPECT_EQ(form.isVisible(), c.stillLoaded);
    }
}

TEST(Form, LoadRunsOncePerLoadingAndAgainAfterUnload)
{
    EventForm form;
    // Loads without showing. The Show that follows finds the form loaded and must not fire Load a
    // second time.
    Load(&form);
    form.Show();
    form.Hide();
    form.Show();
    EXPECT_EQ(form.log, QStringList { "Load" });
    // Stops the test on failure, because the next step means something only if the form is
    // unloaded: Show then loads it afresh and adds a second Load.
    ASSERT_TRUE(Unload(&form));
    form.Show();
    EXPECT_EQ(form.log, (QStringList { "Load", "QueryUnload 1", "Unload", "Load" }));
}

TEST(Form, ActivateAndResizeFollowTheLoadedWindow)
{
    Form first;
    Form second;
    QStringList log;
    QObject::connect(&first, &Form::Activate, &first, [&] { log << QStringLiteral("first activate"); });
    QObject::connect(&first, &Form::Resize, &first, [&] { log << QStringLiteral("first resize"); });
    QObject::connect(&second, &Form::Activate, &second, [&] { log << QStringLiteral("second activate"); });
    first.resize(200, 100); // not loaded yet: no event
    first.Show();
    // Runs the events after each step, so that every activation arrives before the next window
    // takes over.
    drv::runEvents();
    second.Show();
    drv::runEvents();
    first.Show();
    drv::runEvents();
    // 4500 by 3000 twips are 300 by 200 pixels. This differs from the 200 by 100 set earlier, so a
    // real resize follows. The earlier size, set while unloaded, was reported only with the first
    // Show.
    first.Move(0, 0, 4500, 3000);
    drv::runEvents();
    EXPECT_EQ(log, (QStringList { "first resize", "first activate", "second activate", "first activate", "first resize" }));
}

TEST(Form, TheResizeOfAShowFindsTheWindowVisible)
{
    Form form;
    // Keeps the visibility seen at each Resize, so the final comparison checks the number of
    // events as well: exactly one, with the window already visible.
    std::vector<bool> visible;
    QObject::connect(&form, &Form::Resize, &form, [&] { visible.push_back(form.isVisible()); });
    form.load();
    form.resize(300, 200); // hidden: the size waits for the show
    EXPECT_TRUE(visible.empty());
    form.Show();
    EXPECT_EQ(visible, std::vector<bool>{true});
}

// A title bar cuts a title that does not fit ("Choose a com... d for variables" in a window of 310
// pixels): a window widens for its caption, also a window of a fixed size, and again when a width
// set after the caption is too narrow at its show.
TEST(Form, AWindowWidensToShowItsCaptionWhole)
{
    const QString caption = QStringLiteral("Choose a command for variables");
    const int wanted = titleBarWidth(caption);
    // The bar needs more room than the bare text. The checks below all compare with this width, so
    // the test stops here if it could not even hold the caption.
    ASSERT_GT(wanted, QFontMetrics(QApplication::font()).horizontalAdvance(caption));

    Form free;
    free.resize(100, 80);
    free.setCaption(caption);
    EXPECT_EQ(free.width(), wanted);
    EXPECT_EQ(free.height(), 80);
    free.resize(120, 80);
    free.Show();
    EXPECT_EQ(free.width(), wanted) << "shown";

    Form fixed;
    // A fixed size makes the minimum and maximum width equal. To widen, both have to be raised
    // together, or Qt would hold the window at 100.
    fixed.setFixedSize(100, 80);
    fixed.setCaption(caption);
    EXPECT_EQ(fixed.width(), wanted);
    EXPECT_EQ(fixed.minimumWidth(), fixed.maximumWidth()) << "the width stays fixed";

    Form wide;
    wide.resize(wanted + 50, 80);
    wide.setCaption(caption);
    EXPECT_EQ(wide.width(), wanted + 50) << "a wide enough window keeps its width";
}

TEST(Form, ModalShowReturnsOnceTheWindowHidesOrUnloads)
{
    const struct {
        const char* name;
        // How the dialog goes away. Hiding leaves it loaded; unload() and close() both end with it
        // unloaded.
        std::function<void(EventForm&)> close;
        bool loadedAfter;
    } cases[] = {
        { "hide", [](EventForm& f) { f.Hide(); }, true },
        { "unload", [](EventForm& f) { f.unload(); }, false },
        { "user close", [](EventForm& f) { f.close(); }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EventForm owner;
        owner.Show();
        EventForm dialog;
        bool wasModal = false;
        // Has to be registered before the modal Show, which does not return until the window has
        // gone. The checks on the modal state sit inside because it holds only during that time.
        drv::answerNextModal([&](QWidget* w) {
            wasModal = dialog.IsModal() && w == &dialog && w->isVisible();
            c.close(dialog);
        });
        dialog.Show(true, &owner);
        EXPECT_TRUE(wasModal);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(dialog.IsModal());
        EXPECT_EQ(dialog.isLoaded(), c.loadedAfter);
        // An empty list means that the answer closed the window and the driver did not have to
        // step in.
        EXPECT_TRUE(drv::takeProblems().isEmpty());
    }
}

TEST(Form, AnUnansweredModalWindowIsClosedAndReported)
{
    EventForm dialog;
    // No answer is registered, so the driver closes the window and notes a problem. Otherwise this
    // call would block the test run.
    dialog.Show(true);
    EXPECT_FALSE(dialog.isVisible());
    const QStringList problems = drv::takeProblems();
    // Ends the test if the list is empty, as first() below needs an entry.
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems.first().contains(QStringLiteral("EventForm")));
}

TEST(Form, NestedModalWindowsReturnInnermostFirst)
{
    EventForm outer;
    EventForm inner;
    QStringList order;
    drv::answerNextModal([&](QWidget*) {
        // Registered from inside the outer answer, before the inner Show blocks in its turn. The
        // outer window is hidden only after the inner Show has returned, which gives the order
        // checked at the end.
        drv::answerNextModal([&](QWidget*) {
            order << QStringLiteral("inner answered");
            inner.Hide();
        });
        inner.Show(true);
        order << QStringLiteral("inner returned");
        outer.Hide();
    });
    outer.Show(true);
    order << QStringLiteral("outer returned");
    EXPECT_EQ(order, (QStringList { "inner answered", "inner returned", "outer returned" }));
}

TEST(Form, GeometryIsInTwipsAndTheScaleModeAppliesToItsControls)
{
    Form form;
    // At 15 twips to a pixel this is 1500 / 15 = 100, 750 / 15 = 50, 6000 / 15 = 400 and 4500 / 15
    // = 300.
    form.Move(1500, 750, 6000, 4500);
    EXPECT_EQ(form.geometry(), QRect(100, 50, 400, 300));
    EXPECT_DOUBLE_EQ(form.Width(), 6000);
    EXPECT_DOUBLE_EQ(form.ScaleWidth(), 6000);

    Button button(&form);
    button.Move(150, 300, 1200, 375);
    EXPECT_EQ(button.geometry(), QRect(10, 20, 80, 25));
    EXPECT_DOUBLE_EQ(button.Left(), 150);
    EXPECT_DOUBLE_EQ(button.Height(), 375);

    // Changes only the unit in which the form measures its inside. The button stays where it is,
    // and its Left of 150 twips now reads as 10 pixels.
    form.setScaleMode(Unit::Pixels);
    EXPECT_DOUBLE_EQ(form.ScaleWidth(), 400);
    EXPECT_DOUBLE_EQ(button.Left(), 10);
    // With two arguments only the place changes; the size is kept.
    button.Move(30, 40);
    EXPECT_EQ(button.pos(), QPoint(30, 40));

    // A user scale of 0..100 across and down the client area.
    form.setScale(0, 0, 100, 100);
    // One unit is now a hundredth of the 400 by 300 client area: 50 gives 200 across and 150 down,
    // a width of 25 gives 100 and a height of 10 gives 30.
    button.Move(50, 50, 25, 10);
    EXPECT_EQ(button.geometry(), QRect(200, 150, 100, 30));
}

TEST(Form, EnterClicksTheDefaultButtonAndEscapeTheCancelButton)
{
    Form form;
    form.setObjectName(QStringLiteral("KeyForm"));
    TextBox text(&form);
    Button ok(&form);
    Button cancel(&form);
    ok.setDefault(true);
    cancel.setCancel(true);
    QStringList clicks;
    QObject::connect(&ok, &Button::Click, &form, [&] { clicks << QStringLiteral("ok"); });
    QObject::connect(&cancel, &Button::Click, &form, [&] { clicks << QStringLiteral("cancel"); });
    form.Show();
    // The keys go to the text box, which has the focus, and still have to reach the form's default
    // and cancel buttons.
    drv::press(&text, Qt::Key_Return);
    drv::press(&text, Qt::Key_Escape);
    // Qt has a separate key code for Enter on the number pad, so it needs its own check.
    drv::press(&text, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicks, (QStringList { "ok", "cancel", "ok" }));
    EXPECT_TRUE(ok.Default());
    EXPECT_TRUE(cancel.Cancel());
}

} // namespace
} // namespace korva::ui
