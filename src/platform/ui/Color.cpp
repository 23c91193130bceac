#include "platform/ui/Color.h"

#include <QApplication>
#include <QPalette>

#include <array>

namespace korva::ui {

namespace {

struct SystemColor {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Indexed by the low byte of a system colour.
constexpr std::array<SystemColor, 25> systemColors { {
    { QPalette::Active, QPalette::Mid }, // scroll bars
    { QPalette::Active, QPalette::Dark }, // desktop
    { QPalette::Active, QPalette::Highlight }, // active title bar
    { QPalette::Inactive, QPalette::Mid }, // inactive title bar
    { QPalette::Active, QPalette::Window }, // menu bar
    { QPalette::Active, QPalette::Base }, // window background
    { QPalette::Active, QPalette::Shadow }, // window frame
    { QPalette::Active, QPalette::WindowText }, // menu text
    { QPalette::Active, QPalette::Text }, // window text
    { QPalette::Active, QPalette::HighlightedText }, // title bar text
    { QPalette::Active, QPalette::Window }, // active border
    { QPalette::Inactive, QPalette::Window }, // inactive border
    { QPalette::Active, QPalette::Dark }, // application workspace
    { QPalette::Active, QPalette::Highlight }, // highlight
    { QPalette::Active, QPalette::HighlightedText }, // highlight text
    { QPalette::Active, QPalette::Button }, // button face
    { QPalette::Active, QPalette::Mid }, // button shadow
    { QPalette::Disabled, QPalette::Text }, // gray text
    { QPalette::Active, QPalette::ButtonText }, // button text
    { QPalette::Inactive, QPalette::WindowText }, // inactive caption text
    { QPalette::Active, QPalette::Light }, // 3D highlight
    { QPalette::Active, QPalette::Shadow }, // 3D dark shadow
    { QPalette::Active, QPalette::Midlight }, // 3D light
    { QPalette::Active, QPalette::ToolTipText }, // info text
    { QPalette::Active, QPalette::ToolTipBase }, // info background
} };

} // namespace

QColor toQColor(int32_t color)
{
    const auto bits = uint32_t(color);
    if (bits & 0x80000000u) {
        const uint32_t index = bits & 0xFFu;
        if (index >= systemColors.size())
            return QApplication::palette().color(QPalette::Window);
        const SystemColor& s = systemColors[index];
        return QApplication::palette().color(s.group, s.role);
    }
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

int32_t fromQColor(const QColor& color) { return rgb(color.red(), color.green(), color.blue()); }

} // namespace korva::ui
