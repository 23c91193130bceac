// The main window's rich-text toolbar: built with the window, laid out with the work mode,
// placed over a rich-text box of the form canvas.
#include "OpenWindowFixture.h"

#include "common/ParamString.h"
#include "dialogs/WorkMode.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/testing/Driver.h"
#include "report/RichTextToolbar.h"
#include "store/DbHead.h"

namespace korva::testing {
namespace {

namespace drv = ui::testing;

// Checks the rich-text toolbar that the main window carries as RTBox. The test first looks at the
// toolbar as built, then sets its parameters and applies them with suPrepareWorkMode. Last it
// shows the form, attaches the toolbar to a text box on the canvas and compares its position with
// the window's client area and the user toolbar.
class MainRichTextToolbar : public OpenWindowFixture {};

TEST_F(MainRichTextToolbar, FixedPanelSpansTheWindowBelowTheUserToolbar)
{
    auto* names = form->RTBox->findChild<ui::ComboBox*>(QStringLiteral("RTBoxFontName"));
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->List(names->ListCount() - 1), QStringLiteral("-"));
    EXPECT_NEAR(form->RTBox->Height(), 430, 15);

    // Both settings have to be in the parameters before suPrepareWorkMode runs, because the layout
    // is made there.
    ParSet(gDbHead.Params, QStringLiteral("rtfbox_pos"), QStringLiteral("1"));
    ParSet(gDbHead.Params, QStringLiteral("rtfbox_butt"), QStringLiteral("1"));
    suPrepareWorkMode();
    auto* bar = form->RTBox->findChild<ui::Toolbar*>(QStringLiteral("RTBoxBar"));
    EXPECT_FALSE(bar->Button(QStringLiteral("up"))->isVisible());

    form->show();
    auto* box = new richtext::RichTextBox(form->MainPic);
    box->Move(300, 300, 6000, 1500);
    box->setText(QStringLiteral("A rich-text element"));
    box->show();
    rtfAttachToolbar(box, form);
    // Pending events are handled first, so that the geometry and button states read below are
    // settled.
    drv::runEvents();
    const ui::PictureBox* userBar = form->ubPic(0);
    EXPECT_FALSE(form->RTBox->isHidden());
    EXPECT_EQ(form->RTBox->x(), form->clientOrigin().x());
    EXPECT_NEAR(form->RTBox->Top(), userBar->Height() - 15, 15);
    EXPECT_EQ(form->RTBox->width(), form->clientSize().width());
    EXPECT_TRUE(bar->Button(QStringLiteral("b"))->isEnabled());
    EXPECT_FALSE(drv::screenshot(form, QStringLiteral(KORVA_SCREENSHOT_DIR "/main-rich-text-toolbar.png")).isEmpty());
}

} // namespace
} // namespace korva::testing
