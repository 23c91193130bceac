/*
 * Puts the grid steps, the grid switch and the standard font from gProgram on a panel and writes
 * them back only in apply, so changes stay local until then. The constructor builds the controls;
 * load must run before apply, since it fills the boxes and the working font that apply stores.
 * Stored values that load finds unusable are still put on the page and are reported through
 * damaged.
 */
#include "options/EditorPage.h"

#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "common/SafeVal.h"
#include "dialogs/DialogPanels.h"
#include "options/FontSettingText.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TextBox.h"

#include <cmath>

namespace korva {

namespace {

constexpr int gridXTextLength = 4;

} // namespace

int32_t designGridStep(const QString& text)
{
    const double step = std::nearbyint(mathSafeVal(text, true));
    // The negated test also sends NaN to the standard step. A text read as 19.6 rounds to 20 and
    // is kept; 19.4 rounds to 19 and becomes 120.
    if (!(step >= designGridSmallest))
        return designGridStandard;
    // Converting a double beyond the int32_t range is undefined, so large numbers stop at the
    // maximum.
    return step > INT32_MAX ? INT32_MAX : int32_t(step);
}

EditorPage::EditorPage(ui::PictureBox& panel)
    : QObject(&panel)
    , feSep(&panel, QStringLiteral("feSep"))
{
    setObjectName(QStringLiteral("EditorPage"));
    feSep.Load(1);
    feSep(0)->Move(60, 60, 6255, 300);
    ShowGrid = ui::placeControl<ui::CheckBox>(&panel, "ShowGrid", 240, 450, 4000, 285);
    GridX = ui::placeControl<ui::Label>(&panel, "GridX", 480, 870, 2600, 255);
    GridXT = ui::placeControl<ui::TextBox>(&panel, "GridXT", 3120, 810, 900, 315);
    GridXT->setMaxLength(gridXTextLength);
    GridY = ui::placeControl<ui::Label>(&panel, "GridY", 480, 1260, 2600, 255);
    GridYT = ui::placeControl<ui::TextBox>(&panel, "GridYT", 3120, 1200, 900, 315);
    feSep(1)->Move(60, 1710, 6255, 300);
    FontLab = ui::placeControl<ui::Label>(&panel, "FontLab", 240, 2190, 4200, 255);
    FontButt = ui::placeControl<ui::Button>(&panel, "FontButt", 4560, 2130, 1695, 375);
    for (ui::PictureBox* strip : feSep.members()) {
        strip->setBorderStyle(0);
        strip->show();
    }
    for (ui::Label* label : { GridX, GridY, FontLab })
        label->setBackStyle(0);
    for (QWidget* control :
        std::initializer_list<QWidget*> { ShowGrid, GridX, GridXT, GridY, GridYT, FontLab, FontButt })
        control->show();

    ui::on(ShowGrid, &ui::CheckBox::Click, this, &EditorPage::ShowGrid_Click);
    ui::on(FontButt, &ui::Button::Click, this, &EditorPage::FontButt_Click);
}

void EditorPage::load(QStringList& damaged)
{
    SetSeparator(*feSep(0), txGetText(310, 0), false, false, false, QStringLiteral("arsel"), -1);
    SetSeparator(*feSep(1), txGetText(320, 0), false, false, false, QStringLiteral("arsel"), -1);
    GridX->setCaption(txGetText(310, 1));
    GridY->setCaption(txGetText(310, 2));
    glSetCaptionOnPanel(*ShowGrid, txGetText(310, 3));
    glSetCaptionOnPanel(*FontButt, txGetText(320, 1));

    GridXT->setText(QString::number(gProgram.designGridX));
    GridYT->setText(QString::number(gProgram.designGridY));
    // The box keeps the stored number and damaged names it: 5 appears as 5 and is reported as
    // "gridx = 5". Unless the user changes it, apply then turns it into 120.
    if (gProgram.designGridX < designGridSmallest)
        damaged << QStringLiteral("gridx = %1").arg(gProgram.designGridX);
    if (gProgram.designGridY < designGridSmallest)
        damaged << QStringLiteral("gridy = %1").arg(gProgram.designGridY);
    ShowGrid->setValue(gProgram.designGridOn ? 1 : 0);
    // Called directly so that the grid boxes match the switch without relying on setValue to raise
    // Click.
    ShowGrid_Click();

    WorkStandardFont = gProgram.defaultFont;
    // An unreadable font stays in the working copy and is written back unchanged unless another is
    // picked.
    if (!fontTextReadable(WorkStandardFont))
        damaged << QStringLiteral("standfont");
    FontLab->setCaption(fontTextCaption(WorkStandardFont));
}

void EditorPage::apply()
{
    // The steps are stored even while the grid is off and their boxes are disabled.
    gProgram.designGridX = designGridStep(GridXT->Text());
    gProgram.designGridY = designGridStep(GridYT->Text());
    gProgram.designGridOn = ShowGrid->Value() == 1;
    gProgram.defaultFont = WorkStandardFont;
}

void EditorPage::ShowGrid_Click()
{
    const bool on = ShowGrid->Value() == 1;
    for (QWidget* control : std::initializer_list<QWidget*> { GridXT, GridYT, GridX, GridY })
        control->setEnabled(on);
}

void EditorPage::FontButt_Click()
{
    WorkStandardFont = pickFontText(WorkStandardFont);
    FontLab->setCaption(fontTextCaption(WorkStandardFont));
}

} // namespace korva
