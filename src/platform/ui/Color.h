// Colours as long values: 0x00BBGGRR for plain colours, 0x800000nn for system colours.
#pragma once

#include <QColor>

#include <cstdint>

namespace korva::ui {

// The colour of red, green and blue parts 0..255, as a long value.
constexpr int32_t rgb(int red, int green, int blue)
{
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

// System colours: the high bit set, the palette index in the low byte.
namespace sys {
constexpr int32_t ScrollBars = int32_t(0x80000000u);
constexpr int32_t Desktop = int32_t(0x80000001u);
constexpr int32_t ActiveTitleBar = int32_t(0x80000002u);
constexpr int32_t InactiveTitleBar = int32_t(0x80000003u);
constexpr int32_t MenuBar = int32_t(0x80000004u);
constexpr int32_t WindowBackground = int32_t(0x80000005u);
constexpr int32_t WindowFrame = int32_t(0x80000006u);
constexpr int32_t MenuText = int32_t(0x80000007u);
constexpr int32_t WindowText = int32_t(0x80000008u);
constexpr int32_t TitleBarText = int32_t(0x80000009u);
constexpr int32_t ActiveBorder = int32_t(0x8000000Au);
constexpr int32_t InactiveBorder = int32_t(0x8000000Bu);
constexpr int32_t ApplicationWorkspace = int32_t(0x8000000Cu);
constexpr int32_t Highlight = int32_t(0x8000000Du);
constexpr int32_t HighlightText = int32_t(0x8000000Eu);
constexpr int32_t ButtonFace = int32_t(0x8000000Fu);
constexpr int32_t ButtonShadow = int32_t(0x80000010u);
constexpr int32_t GrayText = int32_t(0x80000011u);
constexpr int32_t ButtonText = int32_t(0x80000012u);
constexpr int32_t InactiveCaptionText = int32_t(0x80000013u);
constexpr int32_t Highlight3D = int32_t(0x80000014u);
constexpr int32_t DarkShadow3D = int32_t(0x80000015u);
constexpr int32_t Light3D = int32_t(0x80000016u);
constexpr int32_t InfoText = int32_t(0x80000017u);
constexpr int32_t InfoBackground = int32_t(0x80000018u);
} // namespace sys

// The QColor of a long value; system colours come from the application palette.
QColor toQColor(int32_t color);

// The long value of a QColor (alpha dropped).
int32_t fromQColor(const QColor& color);

// The plain long value of a colour, with system colours resolved.
inline int32_t resolveColor(int32_t color) { return fromQColor(toQColor(color)); }

} // namespace korva::ui
