/*
 * Activates a window that serves several modes and checks that it is set up before it shows. The
 * mode travels through a hidden text box: its tag holds the mode, and a change of its text
 * triggers the set-up. The window is then shown modally, so the answer is queued before each
 * activation. If the window is already open, the call reports that, returns false and leaves its
 * content alone.
 */
#include "dialogs/FormActivation.h"

#include "platform/ui/Form.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/testing/Driver.h"

#include <QMessageBox>

#include <gtest/gtest.h>

namespace korva {
namespace {

// A dialog that serves several modes and remembers each set-up.
class ModeForm final : public ui::Form {
public:
    ModeForm()
    {
        setObjectName(QStringLiteral("ModeForm"));
        actText = new ui::TextBox(this);
        actText->setObjectName(QStringLiteral("actText"));
        actText->setVisible(false);
        // Set-up hangs on the text changing, so activating the same mode twice works only if the
        // text differs each time.
        ui::on(actText, &ui::TextBox::Change, this, &ModeForm::actText_Change);
    }
    ui::TextBox* actText {};
    QStringList setUps; // the mode of each set-up

private:
    // Reads the mode from the tag, so the tag has to be in place before the text changes.
    void actText_Change() { setUps << actText->Tag(); }
};

TEST(FormActivation, EachActivationSetsTheWindowUpForItsModeAndShowsItModally)
{
    ModeForm form;
    QStringList shownModes;
    for (int i = 0; i < 2; ++i) {
        ui::testing::answerNextModal([&](QWidget* window) {
            // value() gives an empty string for a position outside the list, so a missing set-up
            // shows up as a failed comparison and not as a crash.
            shownModes << form.setUps.value(form.setUps.size() - 1);
            // Hiding the window ends the modal display and lets suActivateForm return.
            static_cast<ui::Form*>(window)->Hide();
        });
        EXPECT_TRUE(suActivateForm(form, 11));
    }
    EXPECT_EQ(form.setUps, QStringList({ QStringLiteral("11"), QStringLiteral("11") }))
        << "the same mode twice sets up twice";
    EXPECT_EQ(shownModes, form.setUps) << "set up before it shows";

    ui::testing::answerNextModal([](QWidget* window) { static_cast<ui::Form*>(window)->Hide(); });
    // Modes may also be words; the tag reaches the set-up as given.
    EXPECT_TRUE(activateFormWithTag(form, QStringLiteral("list")));
    EXPECT_EQ(form.setUps.last(), QStringLiteral("list"));
    EXPECT_TRUE(ui::testing::takeProblems().isEmpty());
}

// The shared window was set up for the new caller before its visibility was tested, so the
// caller that had it open read the newcomer's content.
TEST(FormActivation, AnOpenWindowKeepsItsCallersContent)
{
    ModeForm form;
    // Shown without being modal, so the test goes on while the window stays open as if another
    // caller had it.
    form.Show(false, nullptr);
    form.actText->setTag(QStringLiteral("5"));
    const QString before = form.actText->Text();
    // Taken just before the refused call, so that only set-ups caused by that call would change
    // the count.
    const qsizetype setUps = form.setUps.size();

    QString message;
    // The window answered here is the message box, not the form, which must stay open and
    // untouched.
    ui::testing::answerNextModal([&message](QWidget* window) {
        message = static_cast<QMessageBox*>(window)->text();
        ui::testing::clickButton(window, QStringLiteral("OK"));
    });
    EXPECT_FALSE(suActivateForm(form, 7));
    EXPECT_EQ(message, QStringLiteral("12 Options form already showed."));
    EXPECT_EQ(form.actText->Tag(), QStringLiteral("5"));
    EXPECT_EQ(form.actText->Text(), before);
    EXPECT_EQ(form.setUps.size(), setUps);
    EXPECT_TRUE(form.isVisible());
    form.Hide();
}

TEST(FormActivation, StampsDifferFromOneAnother)
{
    const QString first = activationStamp();
    EXPECT_FALSE(first.isEmpty());
    int same = 0;
    // Stamps asked for in quick succession must differ from the first as well, so a coarse clock
    // reading alone would not do.
    for (int i = 0; i < 20; ++i)
        same += activationStamp() == first ? 1 : 0;
    EXPECT_EQ(same, 0);
}

} // namespace
} // namespace korva
