#include "store/MenuImages.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace korva;

// A stored icon marks its transparent points with magenta; the tree and the menus show them
// transparent, and every other colour as it is.
TEST(MenuImages, TheKeyColourOfStoredIconsShowsTransparent)
{
    QImage icon(2, 1, QImage::Format_RGB32);
    icon.setPixel(0, 0, qRgb(255, 0, 255));
    icon.setPixel(1, 0, qRgb(254, 0, 255));
    addMenuImage(QStringLiteral("test_key_colour"), icon);
    const QImage shown = menuImage(QStringLiteral("test_key_colour"));
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
    EXPECT_EQ(shown.pixel(1, 0), qRgb(254, 0, 255));
}
