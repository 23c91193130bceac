// The controls of a host window's rich-text toolbar panel, found by their names.
#pragma once

class QWidget;

namespace korva {

namespace ui {
class ComboBox;
class PictureBox;
class Toolbar;
} // namespace ui

struct RichTextToolbarPanel {
    ui::PictureBox* Panel = nullptr; // "RTBox"
    ui::ComboBox* FontName = nullptr;
    ui::ComboBox* FontSize = nullptr;
    ui::Toolbar* Bar = nullptr;
    ui::PictureBox* Cols = nullptr; // the colour indicator
    ui::Toolbar* Bar2 = nullptr;
    explicit operator bool() const { return Panel && FontName && FontSize && Bar && Cols && Bar2; }
};

// The panel of a host window; empty when the host carries none (or is null).
RichTextToolbarPanel richTextToolbarOf(const QWidget* host);

} // namespace korva
