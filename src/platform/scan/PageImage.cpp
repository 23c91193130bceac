/*
 * Checks that a page's frames agree, cuts them to their shortest height and converts their samples
 * to 8 bits. Frames that are all grey give a greyscale image from the first one; otherwise the
 * frames are laid over each other in order, each replacing only the channels it carries.
 */
#include "platform/scan/PageImage.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace korva::scan {

namespace {

// One sample of a line as 0..255. A grey sample of depth 1 is set for black, a colour one for
// full intensity.
int sample(const uchar* line, int index, int depth, bool grey)
{
    switch (depth) {
    case 1: {
        // The leftmost pixel is the highest bit: in 0xA0, index 2 is shifted down by 5 and is set,
        // giving 0 for grey and 255 for colour.
        const bool set = (line[index / 8] >> (7 - index % 8)) & 1;
        return set != grey ? 255 : 0;
    }
    case 16: {
        uint16_t value = 0;
        // Copied rather than cast, since the line may not be aligned for 16-bit access. The high
        // byte is kept, so 0x80FF becomes 128.
        std::memcpy(&value, line + 2 * index, sizeof value);
        return value >> 8;
    }
    default:
        return line[index];
    }
}

int channelsOf(FrameKind kind) { return kind == FrameKind::Rgb ? 3 : 1; }

// Whether a line's declared bytes can hold its samples; longer, padded lines pass. It also keeps
// sample() to depths it handles and the divisor in pageImage() above zero.
bool fits(const Frame& f)
{
    if (f.pixelsPerLine <= 0 || f.bytesPerLine <= 0 || (f.depth != 1 && f.depth != 8 && f.depth != 16))
        return false;
    // Computed in 64 bits against overflow and rounded up to whole bytes: 10 one-bit RGB pixels
    // are 30 bits and need 4 bytes.
    const int64_t bits = int64_t(f.pixelsPerLine) * channelsOf(f.kind) * f.depth;
    return (bits + 7) / 8 <= f.bytesPerLine;
}

} // namespace

QImage pageImage(const std::vector<Frame>& frames)
{
    if (frames.empty())
        return {};
    const int width = frames.front().pixelsPerLine;
    int height = INT32_MAX;
    bool grey = true;
    for (const Frame& f : frames) {
        if (!fits(f) || f.pixelsPerLine != width)
            return {};
        // Division drops an incomplete last line: 1000 bytes at 300 a line give 3. Taking the
        // minimum keeps the loops below inside every frame's data.
        height = int(std::min<int64_t>(height, f.data.size() / f.bytesPerLine));
        grey = grey && f.kind == FrameKind::Gray;
    }
    if (height <= 0)
        return {};

    QImage image(width, height, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (image.isNull())
        return {};
    if (grey) {
        // Further grey frames only limit the height; their pixels are not used.
        const Frame& f = frames.front();
        for (int y = 0; y < height; ++y) {
            const auto* in = reinterpret_cast<const uchar*>(f.data.constData()) + int64_t(y) * f.bytesPerLine;
            uchar* out = image.scanLine(y);
            for (int x = 0; x < width; ++x)
                out[x] = uchar(sample(in, x, f.depth, true));
        }
        return image;
    }

    // A new QImage is uninitialised, and the loop reads pixels back to keep the channels a frame
    // lacks. A colour that no frame brings stays 0.
    image.fill(Qt::black);
    for (const Frame& f : frames) {
        for (int y = 0; y < height; ++y) {
            const auto* in = reinterpret_cast<const uchar*>(f.data.constData()) + int64_t(y) * f.bytesPerLine;
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                int r = qRed(out[x]), g = qGreen(out[x]), b = qBlue(out[x]);
                switch (f.kind) {
                case FrameKind::Rgb:
                    r = sample(in, 3 * x, f.depth, false);
                    g = sample(in, 3 * x + 1, f.depth, false);
                    b = sample(in, 3 * x + 2, f.depth, false);
                    break;
                case FrameKind::Gray:
                    // Overwrites all three channels, so a grey frame among colour ones hides those
                    // before it.
                    r = g = b = sample(in, x, f.depth, true);
                    break;
                case FrameKind::Red:
                    r = sample(in, x, f.depth, false);
                    break;
                case FrameKind::Green:
                    g = sample(in, x, f.depth, false);
                    break;
                case FrameKind::Blue:
                    b = sample(in, x, f.depth, false);
                    break;
                }
                out[x] = qRgb(r, g, b);
            }
        }
    }
    return image;
}

} // namespace korva::scan
