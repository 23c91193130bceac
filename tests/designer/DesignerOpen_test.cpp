/*
 * Checks that the readied designer opens on the first form, with a canvas close to the form's 9000
 * twips, and saves a picture.
 */
#include "DesignerFixture.h"

#include "platform/ui/PictureBox.h"

namespace korva::testing {
namespace {

using DesignerOpen = DesignerFixture;

TEST_F(DesignerOpen, BuildsTheCurrentFormOnTheCanvasInDesignMode)
{
    EXPECT_EQ(gCurFormIndex, 0);
    EXPECT_TRUE(designer->isVisible());
    EXPECT_GE(designer->MainPic->Width(), 8900) << "the canvas takes the form's design width";
    screenshot(QStringLiteral("designer_open"));
}

} // namespace
} // namespace korva::testing
