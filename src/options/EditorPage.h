// The form designer's page of the settings dialog (tab "editor"): the designer's grid steps and
// whether the grid shows, and the standard font of new form elements.
#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/PictureBox.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace korva {

namespace ui {
class Button;
class CheckBox;
class Label;
class TextBox;
} // namespace ui

// A grid step below this many twips (or no number at all) is replaced by the standard step.
inline constexpr int32_t designGridSmallest = 20;
inline constexpr int32_t designGridStandard = 120;

// The designer's grid step a text gives: the number rounded to whole twips; the standard step
// when it is below the smallest one.
int32_t designGridStep(const QString& text);

class EditorPage final : public QObject {
    Q_OBJECT
public:
    explicit EditorPage(ui::PictureBox& panel);

    ui::ControlArray<ui::PictureBox> feSep; // 0 the grid, 1 the font
    ui::Label* GridX {};
    ui::Label* GridY {};
    ui::TextBox* GridXT {};
    ui::TextBox* GridYT {};
    ui::CheckBox* ShowGrid {};
    ui::Label* FontLab {};
    ui::Button* FontButt {};

    // The working copy of the standard font, as its stored text; written back by apply().
    QString WorkStandardFont;

    // The page from the program settings; the settings it cannot show as stored are added to
    // damaged.
    void load(QStringList& damaged);
    // The grid and the standard font into the program settings.
    void apply();

private:
    void ShowGrid_Click();
    void FontButt_Click();
};

} // namespace korva
