// Application services: colours, clipboard, screen, DoEvents, loaded windows, message boxes through the driver.
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Color.h"
#include "platform/ui/Form.h"
#include "platform/ui/Handle.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/testing/Driver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>

namespace korva::ui {
namespace {

namespace drv = korva::ui::testing;

// A colour long keeps red in its lowest byte: 0x000000FF is red and 0x00FF0000 is blue, so rgb(1,
// 2, 3) is 1 + 2*256 + 3*65536 = 197121.
TEST(Color, LongValuesAreBgrAndSystemColoursComeFromThePalette)
{
    const struct {
        int32_t value;
        QColor color;
    } cases[] = {
        { 0x000000FF, QColor(255, 0, 0) },
        { 0x00FF0000, QColor(0, 0, 255) },
        { rgb(1, 2, 3), QColor(1, 2, 3) },
        { 0x00FFFFFF, QColor(255, 255, 255) },
    };
    // Each row is checked in both directions, so a value belongs in the table only if it survives
    // the round trip.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(toQColor(c.value), c.color);
        EXPECT_EQ(fromQColor(c.color), c.value);
    }
    // The expected system colours are read from the running palette, since they differ between
    // desktops and styles.
    EXPECT_EQ(toQColor(sys::ButtonFace), QApplication::palette().color(QPalette::Active, QPalette::Button));
    EXPECT_EQ(toQColor(sys::WindowBackground), QApplication::palette().color(QPalette::Active, QPalette::Base));
    EXPECT_EQ(resolveColor(sys::Highlight), fromQColor(QApplication::palette().color(QPalette::Highlight)));
}

TEST(Services, ClipboardScreenAndDoEvents)
{
    Clipboard::SetText(QStringLiteral("copied"));
    EXPECT_EQ(Clipboard::GetText(), QStringLiteral("copied"));
    EXPECT_TRUE(Clipboard::GetFormat(1));

    // 1440 twips to the inch at 96 pixels to the inch gives 15.
    EXPECT_EQ(Screen::TwipsPerPixelX(), 15);
    EXPECT_EQ(Screen::TwipsPerPixelY(), 15);
    EXPECT_GT(Screen::Width(), 0);

    Form form;
    form.setObjectName(QStringLiteral("LoadedForm"));
    // Building and naming a form does not list it; showing it does.
    EXPECT_FALSE(Forms().contains(&form));
    form.Show();
    EXPECT_TRUE(Forms().contains(&form));
    EXPECT_GE(DoEvents(), 1);
    auto* later = new QObject;
    // QPointer turns null when its object dies, so the check below never touches the deleted
    // pointer.
    const QPointer<QObject> watch(later);
    later->deleteLater();
    DoEvents();
    EXPECT_TRUE(watch.isNull()) << "DoEvents runs deferred deletes";
}

TEST(Handle, EachWidgetHasAStableHandleThatFindsItWhileItLives)
{
    Form form;
    auto* label = new Label(&form);
    const int32_t formHandle = form.hWnd();
    const int32_t labelHandle = label->hWnd();
    EXPECT_NE(formHandle, 0);
    EXPECT_NE(formHandle, labelHandle);
    EXPECT_EQ(form.hWnd(), formHandle) << "asked again, the same handle";
    EXPECT_EQ(widgetOfHandle(labelHandle), label);
    EXPECT_EQ(handleOf(nullptr), 0);
    // Deleting the label also takes it out of the form, so the form does not delete it again.
    delete label;
    EXPECT_EQ(widgetOfHandle(labelHandle), nullptr);
    // The new label may land at the freed address, so a handle made from the address could repeat.
    auto* next = new Label(&form);
    EXPECT_NE(next->hWnd(), labelHandle) << "handles are never reused";
}

TEST(Driver, AnswersAMessageBoxByItsButton)
{
    // The answer is queued first because question blocks until its box closes.
    drv::answerNextModal([](QWidget* box) { drv::clickButton(box, QStringLiteral("&No")); });
    const auto answer = QMessageBox::question(nullptr, QStringLiteral("Ask"), QStringLiteral("Save changes?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(answer, QMessageBox::No);
    EXPECT_TRUE(drv::takeProblems().isEmpty());

    // An answer that fails is reported and the box is closed, not left to hang the test.
    drv::answerNextModal([](QWidget* box) { drv::clickButton(box, QStringLiteral("Maybe")); });
    // Without a button list the box offers Yes and No, so Maybe matches neither; this one failed
    // answer leaves two problems.
    QMessageBox::question(nullptr, QStringLiteral("Ask"), QStringLiteral("Again?"));
    EXPECT_EQ(drv::takeProblems().size(), 2);
}

} // namespace
} // namespace korva::ui
