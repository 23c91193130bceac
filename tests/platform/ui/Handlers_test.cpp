// Handler wiring: guarded handlers, control arrays, input events, and the driver's finding and screenshots.
#include "platform/ui/Button.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Form.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImageReader>

#include <stdexcept>

namespace korva::ui {
namespace {

namespace drv = korva::ui::testing;

// Collects what the error sink gets during a test.
struct SinkCapture {
    QList<HandlerError> errors;
    SinkCapture()
    {
        // The sink keeps a pointer to this object, so the object must stay where it is and live
        // for as long as the sink is set.
        setErrorSink([this](const HandlerError& e) { errors << e; });
    }
    // Takes the sink away before the list it writes to is gone. This also clears a sink that a
    // test has put in its place.
    ~SinkCapture() { setErrorSink({}); }
};

class ArrayForm : public Form {
public:
    // Making the array also makes member 0, so it can be given its design here without a Load.
    // Members loaded later copy that design.
    ArrayForm()
        : Opt(this, QStringLiteral("Opt"))
    {
        setObjectName(QStringLiteral("ArrayForm"));
        OkButt = new Button(this);
        OkButt->setObjectName(QStringLiteral("OkButt"));
        OkButt->Move(0, 1500, 1200, 375);
        Opt(0)->setCaption(QStringLiteral("first"));
        Opt(0)->setTag(QStringLiteral("t"));
        Opt(0)->Move(150, 150, 1500, 300);
        on(OkButt, &Button::Click, this, &ArrayForm::OkButt_Click);
        // The array adds the index of the member that fired, which lets one handler serve them
        // all.
        Opt.on(&Button::Click, this, &ArrayForm::Opt_Click);
    }
    Button* OkButt {};
    ControlArray<Button> Opt;
    QList<int16_t> clicked;
    bool throwStd = true;

private:
    // Throws in two ways: a standard exception, whose text should reach the sink, and a plain int,
    // which has no text and is reported as "unknown exception".
    void OkButt_Click()
    {
        if (throwStd)
            throw std::runtime_error("broken handler");
        throw 42;
    }
    void Opt_Click(int16_t Index) { clicked << Index; }
};

TEST(Handlers, WhatAHandlerThrowsGoesToTheSinkWithItsNameAndTheLoopGoesOn)
{
    // Declared before the form, so it is destroyed after it and still collects what handlers throw
    // while the form goes away.
    SinkCapture sink;
    ArrayForm form;
    form.Show();
    drv::click(QStringLiteral("ArrayForm.OkButt"));
    form.throwStd = false;
    drv::click(form.OkButt);
    // Stops the test on a wrong count, because the lines below read the entries 0 and 1.
    ASSERT_EQ(sink.errors.size(), 2);
    EXPECT_EQ(sink.errors[0].where, QStringLiteral("ArrayForm.OkButt_Click"));
    EXPECT_EQ(sink.errors[0].what, QStringLiteral("broken handler"));
    EXPECT_EQ(sink.errors[1].what, QStringLiteral("unknown exception"));
    // A sink that throws itself is contained too.
    setErrorSink([](const HandlerError&) { throw std::logic_error("sink"); });
    // The handler throws 42 and the sink then throws too. Neither may escape into Qt's event loop,
    // which does not support exceptions passing through it.
    drv::click(form.OkButt);
    EXPECT_TRUE(form.isVisible());
}

TEST(ControlArray, LoadedMembersCopyTheDesignHiddenAndShareTheHandler)
{
    ArrayForm form;
    form.Show();
    // Index 1 is skipped on purpose. The array then holds the members 0 and 2, so UBound() and
    // Count() are both 2, but for different reasons.
    Button* second = form.Opt.Load(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(form.Opt.Load(2), nullptr) << "an index loads once";
    EXPECT_FALSE(second->Visible());
    EXPECT_EQ(second->Tag(), QStringLiteral("t"));
    EXPECT_DOUBLE_EQ(second->Width(), 1500);
    EXPECT_EQ(second->Index(), 2);
    EXPECT_EQ(second->Name(), QStringLiteral("Opt"));
    EXPECT_EQ(form.Opt.UBound(), 2);
    EXPECT_EQ(form.Opt.Count(), 2);
    // Places the copy below member 0, which reaches from 150 to 450 twips down, so that each can
    // be clicked.
    second->Move(150, 600);
    second->show();
    drv::click(QStringLiteral("ArrayForm.Opt(2)"));
    drv::click(form.Opt(0));
    EXPECT_EQ(form.clicked, (QList<int16_t> { 2, 0 }));

    // A member may unload itself from its own handler.
    form.Opt.on(&Button::Click, &form, [](ArrayForm* f, int16_t index) { f->Opt.Unload(index); });
    // The unload happens while the button's own Click is still running, so the button must not
    // vanish under that call. Afterwards index 2 gives null and the highest index is 0 again;
    // second must not be used any more.
    drv::click(second);
    EXPECT_EQ(form.Opt(2), nullptr);
    EXPECT_EQ(form.Opt.UBound(), 0);
}

TEST(ControlArray, AMemberThatOutlivesItsArrayCallsNoHandler)
{
    // A plain widget is enough as the owner; the array does not need a Form.
    QWidget window;
    int calls = 0;
    Button* member = nullptr;
    {
        // The array ends with this block while its member lives on as a child of the window, so
        // the pointer kept outside stays valid.
        ControlArray<Button> array(&window, QStringLiteral("Opt"));
        member = array(0);
        // The handler refers to the array itself. If it still ran after the block, it would use an
        // object that no longer exists, so the array has to cut the connection when it goes.
        array.on(&Button::Click, &window, [&calls, &array](QWidget*, int16_t index) { calls += array(index) ? 1 : 0; });
        Q_EMIT member->Click();
        EXPECT_EQ(calls, 1);
    }
    Q_EMIT member->Click(); // as the window's destruction makes a member signal
    EXPECT_EQ(calls, 1);
}

TEST(ControlArray, EachMemberWiringReachesMembersLoadedLater)
{
    ArrayForm form;
    form.Show();
    QList<int16_t> downs;
    // The function runs for the members present now and again for each one loaded later. Member 3
    // is loaded only afterwards and reports its mouse events like member 0.
    form.Opt.onEachMember([&downs](Button* member) {
        QObject::connect(member->events(), &ControlEvents::MouseDown, member,
            [&downs, member](int16_t, int16_t, double, double) { downs << member->Index(); });
    });
    Button* later = form.Opt.Load(3);
    later->Move(150, 600);
    later->show();
    drv::click(later);
    drv::click(form.Opt(0));
    EXPECT_EQ(downs, (QList<int16_t> { 3, 0 }));
}

TEST(ControlEvents, KeysArriveAsVirtualKeyCodesAndKeyPressCanSwallowOrReplace)
{
    Form form;
    form.setObjectName(QStringLiteral("KeyForm"));
    auto* text = new TextBox(&form);
    form.Show();
    QList<int16_t> downs;
    // Packs the key and the shift state into one number, so a single comparison checks both.
    QObject::connect(text->events(), &ControlEvents::KeyDown, text,
        [&](int16_t& KeyCode, int16_t Shift) { downs << int16_t(KeyCode + 256 * Shift); });
    // KeyAscii is a reference: what the handler leaves in it is what the box receives. Here 'a',
    // 97, becomes 65, which is 'A'; '#' becomes 0 and is dropped; '1' passes unchanged.
    QObject::connect(text->events(), &ControlEvents::KeyPress, text, [](int& KeyAscii) {
        if (KeyAscii == '#')
            KeyAscii = 0; // refused
        else if (KeyAscii >= 'a' && KeyAscii <= 'z')
            KeyAscii -= 32; // upper case
    });
    drv::type(text, QStringLiteral("ab#1"));
    drv::press(text, Qt::Key_F2, Qt::ControlModifier);
    EXPECT_EQ(text->Text(), QStringLiteral("AB1"));
    ASSERT_EQ(downs.size(), 6) << "four letters, then Ctrl and F2";
    // The letter typed was a small 'a'. KeyDown gives the code of the key and not the character,
    // so 'A' arrives before KeyPress has changed anything.
    EXPECT_EQ(downs[0], 'A');
    // The driver presses Ctrl as a key of its own before F2, and that first event already carries
    // the Ctrl state.
    EXPECT_EQ(downs[4], vk::Control + 256 * shiftmask::Ctrl);
    EXPECT_EQ(downs[5], vk::F1 + 1 + 256 * shiftmask::Ctrl);
}

TEST(ControlEvents, ABoxMadeMultiLineAfterItsEventsWereWiredKeepsReportingThem)
{
    Form form;
    auto* text = new TextBox(&form);
    auto* other = new TextBox(&form);
    other->Move(0, 600);
    QList<int> keys;
    int lost = 0;
    QObject::connect(text->events(), &ControlEvents::KeyPress, text, [&keys](int& KeyAscii) { keys << KeyAscii; });
    QObject::connect(text->events(), &ControlEvents::LostFocus, text, [&lost] { ++lost; });
    // Swaps the inner editor after the handlers were connected. They hang on the object from
    // events(), which has to stay the same and follow the new editor.
    text->setMultiLine(true);
    form.Show();
    drv::type(text, QStringLiteral("x"));
    // Moves the focus to the second box, which makes the first one report LostFocus once.
    drv::click(other);
    EXPECT_EQ(keys, (QList<int> { 'x' }));
    EXPECT_EQ(lost, 1);
}

TEST(ControlEvents, KeyPreviewLetsTheWindowSeeKeysFirst)
{
    Form form;
    auto* text = new TextBox(&form);
    form.setKeyPreview(true);
    form.Show();
    QStringList order;
    // The form gets the key before the control does, and setting KeyCode to 0 keeps it from the
    // control. 'A' is therefore logged by both, Delete by the form alone.
    QObject::connect(form.events(), &ControlEvents::KeyDown, &form, [&](int16_t& KeyCode, int16_t) {
        order << QStringLiteral("form");
        if (KeyCode == vk::Delete)
            KeyCode = 0;
    });
    QObject::connect(text->events(), &ControlEvents::KeyDown, text,
        [&](int16_t&, int16_t) { order << QStringLiteral("text"); });
    drv::pressVk(text, 'A');
    drv::pressVk(text, vk::Delete);
    EXPECT_EQ(order, (QStringList { "form", "text", "form" }));
}

TEST(ControlEvents, MouseEventsCarryButtonShiftAndTwips)
{
    Form form;
    auto* pic = new PictureBox(&form);
    // Without a border the drawing area begins at the control's corner, so the click points
    // convert to twips with no offset.
    pic->setBorderStyle(0);
    pic->Move(0, 0, 3000, 3000);
    form.Show();
    QStringList seen;
    // Makes a handler that writes down its label and all four values. The label is a string
    // literal, so keeping the bare pointer is fine.
    auto record = [&](const char* what) {
        return [&seen, what](int16_t Button, int16_t Shift, double X, double Y) {
            seen << QStringLiteral("%1 %2 %3 %4 %5").arg(QLatin1String(what)).arg(Button).arg(Shift).arg(X).arg(Y);
        };
    };
    QObject::connect(pic->events(), &ControlEvents::MouseDown, pic, record("down"));
    QObject::connect(pic->events(), &ControlEvents::MouseUp, pic, record("up"));
    int clicks = 0;
    QObject::connect(pic, &PictureBox::Click, pic, [&] { ++clicks; });
    // 10 and 20 pixels become 150 and 300 twips. The left button arrives as 1 and the right one as
    // 2; the Shift key gives 1, no key gives 0.
    drv::click(pic, QPoint(10, 20), Qt::LeftButton, Qt::ShiftModifier);
    drv::click(pic, QPoint(1, 2), Qt::RightButton);
    EXPECT_EQ(seen, (QStringList { "down 1 1 150 300", "up 1 1 150 300", "down 2 0 15 30", "up 2 0 15 30" }));
    EXPECT_EQ(clicks, 1) << "only the left button clicks";
}

TEST(Driver, FindsByPathAndRefusesWhatAUserCannotReach)
{
    ArrayForm form;
    // A wrong name throws instead of giving null, for the form as well as for a control on it. The
    // form is not shown yet, so finding works on hidden windows while clicking does not.
    EXPECT_THROW(drv::findObject(QStringLiteral("NoSuchForm")), drv::DriverError);
    EXPECT_THROW(drv::findObject(QStringLiteral("ArrayForm.Nothing")), drv::DriverError);
    EXPECT_EQ(drv::find<Button>(QStringLiteral("ArrayForm.OkButt")), form.OkButt);
    // The object exists but has another type, and that is refused too.
    EXPECT_THROW(drv::find<Label>(QStringLiteral("ArrayForm.OkButt")), drv::DriverError);
    EXPECT_THROW(drv::click(form.OkButt), drv::DriverError) << "the window is hidden";
    form.Show();
    form.OkButt->setEnabled(false);
    EXPECT_THROW(drv::click(form.OkButt), drv::DriverError);
}

TEST(Driver, SavesAScreenshotOfAWindow)
{
    ArrayForm form;
    form.resize(200, 150);
    // The caption is short enough to fit a bar of 200 pixels. A longer one would widen the form
    // and change the size checked below.
    form.setCaption(QStringLiteral("Shot"));
    form.OkButt->setCaption(QStringLiteral("OK"));
    form.Show();
    const QString path = drv::screenshot(&form, korva::testing::tempPath(QStringLiteral("shots/form.png")));
    // Reads the saved file back, so the test checks real PNG content in the window's pixel size
    // and not just that a file is there.
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray("png"));
    EXPECT_EQ(reader.size(), QSize(200, 150));
}

} // namespace
} // namespace korva::ui
