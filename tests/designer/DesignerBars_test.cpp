/*
 * Drives the designer's toolbars and edit menu as a user does and checks the form order, the tool
 * tips and the delayed edit commands. The fixture's two forms, Item before Part, are the starting
 * order; gCurFormIndex, gDesignerState and the canvas window each hold a form index that has to
 * follow a moved form.
 */
#include "DesignerFixture.h"

#include "designer/model/DesignerState.h"
#include "forms/FormWindowState.h"
#include "base/LanguageTexts.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Mnemonics.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"

#include <QAction>

namespace korva::testing {
namespace {

using DesignerBars = DesignerFixture;

// Events run after the trigger so that work the button's action queued is done before the caller
// checks anything.
void clickButton(DesignerForm* designer, int16_t bar, const char* key)
{
    (*designer->EditorBar)(bar)->Button(QString::fromLatin1(key))->trigger();
    ui::testing::runEvents();
}

TEST_F(DesignerBars, MovingTheFormTradesPlacesWithItsNeighbourAndKeepsItShown)
{
    clickButton(designer, 3, "fup");
    EXPECT_EQ(formAt(0).Id, itemForm) << "the first form cannot move up";
    EXPECT_EQ(gCurFormIndex, 0);

    // Item goes from index 0 to 1 and Part takes its place; the indexes follow the form, not the
    // position.
    clickButton(designer, 3, "fdown");
    EXPECT_EQ(formAt(0).Id, partForm);
    EXPECT_EQ(formAt(1).Id, itemForm);
    EXPECT_EQ(gCurFormIndex, 1);
    EXPECT_EQ(gDesignerState.propFormIndex, 1);
    EXPECT_EQ(formWindowState(designer).FormFormI, 1) << "the canvas still shows the moved form";

    clickButton(designer, 3, "fdown");
    EXPECT_EQ(formAt(1).Id, itemForm) << "the last form cannot move down";
}

// The forms bar takes its tool tips from the menu items' captions: a tip shows no "&" of a
// caption's mnemonic ("&Clone the Form" showed so).
TEST_F(DesignerBars, ToolTipsShowNoMnemonicMarks)
{
    for (int16_t bar = 0; bar < designerToolBars; ++bar)
        for (QAction* button : (*designer->EditorBar)(bar)->actions()) {
            SCOPED_TRACE(button->toolTip().toStdString());
            // A doubled "&&" stands for a real ampersand, so it is taken out before looking for a
            // single one. toolTip() returns a copy, so the button keeps its text.
            EXPECT_FALSE(button->toolTip().remove(QStringLiteral("&&")).contains(u'&'));
        }
    EXPECT_EQ((*designer->EditorBar)(3)->Button(QStringLiteral("fclone"))->toolTip(), ui::withoutMnemonics(txGetText(75, 2)));
}

// PendingEditCommand holds one command index, with -1 for none, so a later command overwrites a
// waiting one.
TEST_F(DesignerBars, EditMenuCommandsWaitForTheTimerAndOnlyFromTheCanvas)
{
    designer->CanvasHasFocus = false;
    Q_EMIT(*designer->mnuFrEdit2)(1)->Click();
    EXPECT_EQ(designer->PendingEditCommand, -1) << "dropped while the canvas has no focus";

    designer->CanvasHasFocus = true;
    Q_EMIT(*designer->mnuFrEdit2)(1)->Click();
    Q_EMIT(*designer->mnuFrEdit2)(2)->Click();
    EXPECT_EQ(designer->PendingEditCommand, 2) << "a second command replaces the first";
    EXPECT_TRUE(ui::testing::waitFor([&] { return designer->PendingEditCommand == -1; }))
        << "the timer carries the command out";
}

} // namespace
} // namespace korva::testing
