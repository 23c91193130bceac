// Turning the frames a scanner sends for one page into a picture.
#pragma once

#include <QByteArray>
#include <QImage>

#include <vector>

namespace korva::scan {

// What one frame holds: all channels of each pixel, one grey channel, or one colour channel of
// a source that sends red, green and blue in separate passes.
enum class FrameKind { Gray, Rgb, Red, Green, Blue };

struct Frame {
    FrameKind kind = FrameKind::Gray;
    int depth = 8;          // bits per sample: 1, 8 or 16 (16-bit samples in this machine's byte order)
    int bytesPerLine = 0;
    int pixelsPerLine = 0;
    QByteArray data;        // whole lines, as many as arrived
};

// The page: greyscale when every frame is grey, else RGB; its height is the number of whole
// lines the frames hold (the shortest frame's). A null image when the frames do not fit together
// or hold no line.
QImage pageImage(const std::vector<Frame>& frames);

} // namespace korva::scan
