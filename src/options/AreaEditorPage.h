// The report-area editor's page of the settings dialog (tab "areaeditor"): the measurement unit,
// the grid step in twentieths of the unit, whether the grid shows, and the default font of new
// area elements. The unit, the step and the font take effect at once, as the user chooses them.
#pragma once

#include "platform/ui/ControlArray.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"

#include <QObject>
#include <QStringList>

#include <cstdint>

namespace korva {

namespace ui {
class Button;
class CheckBox;
class ComboBox;
class UpDown;
} // namespace ui

// The grid step is chosen in twentieths of the unit, from one twentieth to one whole unit.
inline constexpr int areaGridStepsPerUnit = 20;

// The grid position a step in twips takes in the unit: the whole number of twentieths, held
// within 1 to 20.
int areaGridSteps(double stepTwips, int16_t unit);

class AreaEditorPage final : public QObject {
    Q_OBJECT
public:
    explicit AreaEditorPage(ui::PictureBox& panel);

    ui::ControlArray<ui::PictureBox> aeSep; // 0 the font, 1 the grid
    ui::ControlArray<ui::Label> arLab; // 0 the grid step, 1 the unit, 2 the font in words
    ui::ComboBox* arCombo {}; // its Tag holds the unit from before the opening
    ui::CheckBox* aeGridCheck {};
    ui::UpDown* GridSlider {}; // its Tag holds the grid step from before the opening
    ui::Label* GridLab {};
    ui::Button* ArFontButt {};

    // The captions and the page from the program settings (RefreshAreaPage); the settings it
    // cannot show as stored are added to damaged. Loading moves the grid step onto the grid.
    void load(QStringList& damaged);
    // The opening in its own mode: the unit and the grid step kept for a cancel.
    void setup();
    // Whether the grid shows, into the program settings (the rest is written as it changes).
    void apply();
    // The unit and the grid step as they were before the opening.
    void cancel();

private:
    void RefreshAreaPage();
    void arCombo_Click();
    void GridSlider_Change();
    void aeGridCheck_Click();
    void ArFontButt_Click();
};

} // namespace korva
