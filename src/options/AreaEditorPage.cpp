/*
 * Edits the unit, grid step, grid switch and default font straight in gProgram. RefreshAreaPage
 * shows them, both on load and after a new unit is chosen; the step is kept in twips and converted
 * to a slider position and back. setup puts the unit and step into control Tags, and cancel reads
 * them from there, so setup has to run before the user's first change. The grid switch alone waits
 * for apply.
 */
#include "options/AreaEditorPage.h"

#include "base/LanguageTexts.h"
#include "base/MeasureUnits.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "common/NumberText.h"
#include "common/SafeVal.h"
#include "dialogs/DialogPanels.h"
#include "options/FontSettingText.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Placement.h"
#include "platform/ui/UpDown.h"

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

// The unit numbers are also the entry positions in arCombo, which lets arCombo_Click store the
// list index as the unit.
constexpr int16_t unitCentimetres = 0;
constexpr int16_t unitInches = 1;
// Quotients a hair below a whole number (283.5 / 567 * 20) still count as that number.
constexpr double stepTolerance = 1e-9;

// The list entry of a unit: centimetres for 0, inches for any other value, as the program
// measures them.
int16_t unitEntry(int16_t unit)
{
    return unit == unitCentimetres ? unitCentimetres : unitInches;
}

} // namespace

// With 567 twips to the unit, 300 twips give 10.58 and so 10 steps; 20 twips give 0.7 and are
// raised to 1; 700 twips give 24.7 and are held at 20.
int areaGridSteps(double stepTwips, int16_t unit)
{
    const double steps = std::floor(
        stepTwips / glTwipsPerUnit(unit != unitCentimetres) * areaGridStepsPerUnit + stepTolerance);
    // NaN would pass through std::clamp unchanged, and converting it to int is undefined. Plus
    // infinity becomes the largest step, NaN and minus infinity the smallest.
    if (!std::isfinite(steps))
        return steps > 0 ? areaGridStepsPerUnit : 1;
    return int(std::clamp(steps, 1.0, double(areaGridStepsPerUnit)));
}

AreaEditorPage::AreaEditorPage(ui::PictureBox& panel)
    : QObject(&panel)
    , aeSep(&panel, QStringLiteral("aeSep"))
    , arLab(&panel, QStringLiteral("arLab"))
{
    setObjectName(QStringLiteral("AreaEditorPage"));
    aeSep.Load(1);
    arLab.Load(1);
    arLab.Load(2);
    aeSep(1)->Move(60, 60, 6255, 300);
    arLab(1)->Move(240, 510, 1800, 255);
    arCombo = ui::placeControl<ui::ComboBox>(&panel, "arCombo", 2100, 450, 2400, 315);
    arCombo->setStyle(2);
    aeGridCheck = ui::placeControl<ui::CheckBox>(&panel, "aeGridCheck", 240, 900, 4000, 285);
    arLab(0)->Move(480, 1320, 1560, 255);
    GridSlider = ui::placeControl<ui::UpDown>(&panel, "GridSlider", 2100, 1260, 255, 315);
    GridSlider->setMin(1);
    GridSlider->setMax(areaGridStepsPerUnit);
    GridLab = ui::placeControl<ui::Label>(&panel, "GridLab", 2460, 1320, 2400, 255);
    aeSep(0)->Move(60, 1710, 6255, 300);
    arLab(2)->Move(240, 2190, 4200, 255);
    ArFontButt = ui::placeControl<ui::Button>(&panel, "ArFontButt", 4560, 2130, 1695, 375);
    for (ui::PictureBox* strip : aeSep.members()) {
        strip->setBorderStyle(0);
        strip->show();
    }
    for (ui::Label* label : arLab.members()) {
        label->setBackStyle(0);
        label->show();
    }
    GridLab->setBackStyle(0);
    for (QWidget* control :
        std::initializer_list<QWidget*> { arCombo, aeGridCheck, GridSlider, GridLab, ArFontButt })
        control->show();

    // Connected last, so that setting the list style and the slider range above cannot reach
    // handlers that write to gProgram.
    ui::on(arCombo, &ui::ComboBox::Click, this, &AreaEditorPage::arCombo_Click);
    ui::on(GridSlider, &ui::UpDown::Change, this, &AreaEditorPage::GridSlider_Change);
    ui::on(aeGridCheck, &ui::CheckBox::Click, this, &AreaEditorPage::aeGridCheck_Click);
    ui::on(ArFontButt, &ui::Button::Click, this, &AreaEditorPage::ArFontButt_Click);
}

void AreaEditorPage::load(QStringList& damaged)
{
    SetSeparator(*aeSep(1), txGetText(310, 0), false, false, false, QStringLiteral("arsel"), -1);
    SetSeparator(*aeSep(0), txGetText(320, 0), false, false, false, QStringLiteral("arsel"), -1);
    glSetCaptionOnPanel(*aeGridCheck, txGetText(310, 3));
    for (int16_t item = 0; item <= 2; ++item)
        arLab(item)->setCaption(txGetText(1660, item));
    glSetCaptionOnPanel(*ArFontButt, txGetText(210, 3));
    if (arCombo->ListCount() == 0) {
        arCombo->AddItem(txGetText(1661, 2));
        arCombo->AddItem(txGetText(1661, 3));
    }

    // Both checks come before RefreshAreaPage, because selecting a list entry there can raise the
    // click that stores the shown unit over the damaged one.
    if (gProgram.measureUnit != unitCentimetres && gProgram.measureUnit != unitInches)
        damaged << QStringLiteral("dim = %1").arg(gProgram.measureUnit);
    if (!fontTextReadable(gProgram.areaFont))
        damaged << QStringLiteral("areafont");
    RefreshAreaPage();
}

void AreaEditorPage::setup()
{
    arCombo->setTag(QString::number(gProgram.measureUnit));
    // Seventeen significant digits bring a double back from text exactly, so a cancel restores the
    // very same step.
    GridSlider->setTag(QString::number(gProgram.areaGridStep, 'g', 17));
    aeGridCheck_Click();
}

void AreaEditorPage::apply()
{
    gProgram.areaGridOn = aeGridCheck->Value() == 1;
}

void AreaEditorPage::cancel()
{
    // Rounded and held to the int16_t range before the cast, since converting a double outside
    // that range is undefined.
    gProgram.measureUnit = int16_t(
        std::clamp(std::nearbyint(mathSafeVal(arCombo->Tag(), true)), double(INT16_MIN), double(INT16_MAX)));
    gProgram.areaGridStep = mathSafeVal(GridSlider->Tag(), true);
}

// The unit is selected before the slider is set, because GridSlider_Change computes the step from
// the current unit and names it by the list entry. The handlers are also called directly, as a
// value that is already shown raises no event.
void AreaEditorPage::RefreshAreaPage()
{
    aeGridCheck->setValue(gProgram.areaGridOn ? 1 : 0);
    aeGridCheck_Click();
    arCombo->setListIndex(unitEntry(gProgram.measureUnit));
    GridSlider->setValue(areaGridSteps(gProgram.areaGridStep, gProgram.measureUnit));
    GridSlider_Change();
    arLab(2)->setCaption(fontTextCaption(gProgram.areaFont));
}

void AreaEditorPage::arCombo_Click()
{
    if (arCombo->ListIndex() < 0)
        return;
    gProgram.measureUnit = int16_t(arCombo->ListIndex());
    // The same step is shown again in the new unit and rounded down to its grid: 283.5 twips, 10
    // steps of a centimetre, are 3.9 steps of a 1440-twip inch, so the slider goes to 3 and the
    // step becomes 216 twips.
    RefreshAreaPage();
}

void AreaEditorPage::GridSlider_Change()
{
    const int steps = GridSlider->Value();
    // The inverse of areaGridSteps: 10 steps of a 567-twip unit give 283.5 twips, and the label
    // shows 10 / 20 = 0.5.
    gProgram.areaGridStep
        = double(steps) * glTwipsPerUnit(gProgram.measureUnit != unitCentimetres) / areaGridStepsPerUnit;
    const int entry = std::max(0, arCombo->ListIndex());
    GridLab->setCaption(
        cstr(double(steps) / areaGridStepsPerUnit) + QLatin1Char(' ') + txGetText(1661, int16_t(entry)));
}

void AreaEditorPage::aeGridCheck_Click()
{
    // Only greys the step controls; gProgram.areaGridOn stays as it is until apply.
    const bool on = aeGridCheck->Value() == 1;
    for (QWidget* control : std::initializer_list<QWidget*> { GridSlider, arLab(0), GridLab })
        control->setEnabled(on);
}

void AreaEditorPage::ArFontButt_Click()
{
    gProgram.areaFont = pickFontText(gProgram.areaFont);
    arLab(2)->setCaption(fontTextCaption(gProgram.areaFont));
}

} // namespace korva
