// Placing a new element: a palette button arms its tool and shows the place-here marker; the
// next press on the canvas creates the element there.
#include "designer/window/DesignerForm.h"

#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "designer/model/DesignerState.h"
#include "designer/model/ElementCreation.h"
#include "designer/window/PaletteKeys.h"
#include "forms/FormHost.h"
#include "forms/MainRecordShow.h"
#include "platform/ui/Color.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"
#include "report/TextDrawing.h"
#include "store/FormDef.h"

#include <QAction>

#include <cmath>

namespace korva {

namespace {

constexpr double placeMarkerHeight = 375; // twips
// The palette bars, in the order an armed button is looked for.
constexpr int16_t paletteBars[] = { 0, 1, 2, 5, 6 };

bool isPaletteButton(const QAction* button)
{
    return button->data().toString().startsWith(QLatin1String("elm"));
}

} // namespace

void DesignerForm::buildPlacing()
{
    PlaceHerePic->setParent(MainPic);
    PlaceHerePic->Move(0, 0, 120, placeMarkerHeight);
    PlaceHerePic->setAutoRedraw(true);
    PlaceHerePic->setBorderStyle(0);
    PlaceHerePic->hide();
    ui::on(PlaceHerePic->events(), &ui::ControlEvents::MouseDown, this, &DesignerForm::PlaceHerePic_MouseDown);
    mnuAddLabel->on(&ui::Menu::Click, this, &DesignerForm::mnuAddLabel_Click);
}

bool DesignerForm::ElementPrepared() const { return !PlaceHerePic->isHidden(); }

void DesignerForm::ArmPaletteButton(const QString& key, bool pressed)
{
    MakeNoElPrepared();
    if (!pressed)
        return;
    for (int16_t bar = 0; bar < designerToolBars; ++bar)
        (*EditorBar)(bar)->setButtonValue(key, true);

    // A strip that fades from white at the top to light grey at the bottom.
    ui::PictureBox& marker = *PlaceHerePic;
    marker.setBackColor(ui::rgb(255, 255, 255));
    marker.Cls();
    const double width = marker.ScaleWidth();
    const double height = marker.ScaleHeight();
    for (double y = 0; y <= height; y += gProgram.twipsPerPixelY) {
        const int c = int(std::lround(255 - 55 * y / height));
        marker.Line(0, y, width, y, ui::rgb(c, c, c));
    }
    const QImage icon = EditorImages->Picture(EditorButtonImage(key));
    if (!icon.isNull()) {
        marker.PaintPicture(icon, 5 * gProgram.twipsPerPixelX, 5 * gProgram.twipsPerPixelY);
        marker.PaintPicture(icon, width - 21 * gProgram.twipsPerPixelX, 5 * gProgram.twipsPerPixelY);
    }
    repDrawText(marker, 0, 5 * gProgram.twipsPerPixelY, txGetText(178, 1), QString(), -1, repAlignCentre);
    marker.show();
    marker.raise();
    setPlacingPointer(true);
}

void DesignerForm::MakeNoElPrepared()
{
    if (!ElementPrepared())
        return;
    for (int16_t bar = 0; bar < designerToolBars; ++bar)
        for (QAction* button : (*EditorBar)(bar)->actions())
            if (isPaletteButton(button))
                button->setChecked(false);
    PlaceHerePic->hide();
    setPlacingPointer(false);
}

void DesignerForm::setPlacingPointer(bool crosshair)
{
    const auto apply = [crosshair](QWidget* widget) {
        if (crosshair)
            widget->setCursor(Qt::CrossCursor);
        else
            widget->unsetCursor();
    };
    apply(MainPic);
    for (ui::Label* label : Host->SomeLabel.members())
        if (label->Index() != elementTemplateIndex)
            apply(label);
    for (auto* image : Host->SomeStIm.members())
        if (image->Index() != elementTemplateIndex)
            apply(image);
}

bool DesignerForm::TryCreateEl(float& x, float& y)
{
    QString armed;
    for (const int16_t bar : paletteBars)
        for (const QAction* button : (*EditorBar)(bar)->actions())
            if (isPaletteButton(button) && button->isChecked())
                armed = button->data().toString();
    MakeNoElPrepared();
    if (armed.isEmpty())
        return false;
    if (const std::optional<PaletteTool> tool = decodePaletteKey(armed))
        glCreateElement(tool->kind, x, y, tool->noQuestions, tool->subtype);
    return true;
}

void DesignerForm::PlaceHerePic_MouseDown(int16_t button, int16_t shift, double x, double y)
{
    // A press on the marker is a press on the canvas under it.
    Q_EMIT MainPic->events()->MouseDown(button, shift, x + PlaceHerePic->Left(), y + PlaceHerePic->Top());
}

void DesignerForm::mnuAddLabel_Click(int16_t index)
{
    if (index != 1 || gDesignerState.selElementIndex < 0
        || gDesignerState.selElementIndex >= formAt(gCurFormIndex).ElementCount)
        return;
    const ElementDef element = formAt(gCurFormIndex).Elements[size_t(gDesignerState.selElementIndex)];
    const int16_t count = formAt(gCurFormIndex).ElementCount;
    glCreateElement(ElLabel, std::max(0, element.Left - 1500), element.Top, true, -1);
    // A refused label (the limit of its kind) leaves the panel on the element itself, whose name
    // the box below would change.
    if (formAt(gCurFormIndex).ElementCount <= count)
        return;
    // The name box's change stores the panel into the new label, whose caption is its name.
    NameTxt->setText(element.Name + QStringLiteral(":"));
}

} // namespace korva
