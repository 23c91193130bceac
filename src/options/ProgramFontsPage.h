// The program fonts page of the settings dialog (tab "fonts"): the fonts of the user-button
// bars, of new form elements in the database, of the caption bars and of the tabs. The grid
// font rides along in its working slot without a button.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace korva {

namespace ui {
class Button;
class Label;
class PictureBox;
} // namespace ui

// The working slots: 1 the grid font, 2 the button bars, 3 the database's standard font of
// form elements, 4 the caption bars, 5 the tabs (slot 0 is not used).
inline constexpr int programFontSlots = 6;
inline constexpr int firstOfferedFontSlot = 2;

class ProgramFontsPage final : public QObject {
    Q_OBJECT
public:
    explicit ProgramFontsPage(ui::PictureBox& panel);

    // The buttons and labels of the offered slots 2 to 5; each button shows its font in words.
    std::array<ui::Button*, programFontSlots> FontButt {};
    std::array<ui::Label*, programFontSlots> FontLab {};

    // The working copies of the fonts, as their stored texts; written back by apply().
    std::array<QString, programFontSlots> WorkFonts;

    // The working copies and the captions from the program settings and the database; the
    // fonts of the offered slots that cannot be read are added to damaged.
    void load(QStringList& damaged);
    // The working copies into the program settings and the database's standard font (only when
    // a font was chosen for it, so that a database without one keeps none).
    void apply() const;

private:
    void fontButtClick(int slot);
};

} // namespace korva
