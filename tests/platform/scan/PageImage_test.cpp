// Frames that do not make a page give no picture; a line cut short at the end is left out.
#include "platform/scan/PageImage.h"

#include <gtest/gtest.h>

namespace korva::scan {
namespace {

// Makes lines of uniform mid-grey. A bytesPerLine of 0 means one byte per pixel, the same as
// width; another value lets a test make lines that do not fit their pixels.
Frame greyFrame(int width, int lines, int bytesPerLine = 0)
{
    Frame f{FrameKind::Gray, 8, bytesPerLine ? bytesPerLine : width, width, {}};
    f.data = QByteArray(qsizetype(f.bytesPerLine) * lines, char(0x80));
    return f;
}

TEST(PageImage, FramesThatDoNotMakeAPageGiveNoPicture)
{
    Frame red = greyFrame(4, 2);
    red.kind = FrameKind::Red;
    Frame narrowGreen = greyFrame(3, 2);
    narrowGreen.kind = FrameKind::Green;
    Frame oddDepth = greyFrame(4, 2);
    oddDepth.depth = 12;
    // Each entry breaks one condition: greyFrame(4, 2, 3), for example, has 3 bytes for lines of 4
    // pixels.
    const struct {
        const char* name;
        std::vector<Frame> frames;
    } cases[] = {
        {"no frame", {}},
        {"no whole line", {greyFrame(4, 0)}},
        {"lines shorter than their pixels", {greyFrame(4, 2, 3)}},
        {"passes of different widths", {red, narrowGreen}},
        {"a depth no source sends", {oddDepth}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(pageImage(c.frames).isNull());
    }
}

TEST(PageImage, ALineCutShortAtTheEndIsLeftOut)
{
    Frame f = greyFrame(4, 3);
    // Of 12 bytes 11 remain: two whole lines of 4 and 3 bytes of the third, so the picture is 4 by
    // 2.
    f.data.chop(1);
    const QImage page = pageImage({f});
    EXPECT_EQ(page.size(), QSize(4, 2));
    // The last pixel of the last line kept.
    EXPECT_EQ(qGray(page.pixel(3, 1)), 0x80);
}

} // namespace
} // namespace korva::scan
