// The drawn face of value buttons: picture or caption, and the focus rectangle.
#include "forms/ValueButtons.h"

#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "forms/ElementControls.h"
#include "forms/FormWindowState.h"
#include "platform/ui/PictureBox.h"
#include "report/TextBlocks.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/FieldText.h"
#include "store/FileElements.h"
#include "store/FormDef.h"
#include "store/FormLookups.h"
#include "store/RecordData.h"
#include "store/RecordValues.h"
#include "store/TypedValues.h"
#include "store/ValueType.h"

#include <QImage>

#include <algorithm>

namespace korva {

namespace {

// Draw styles for the focus rectangle: dotted while it is drawn, then back to solid so that later
// lines in the same box are not dotted.
constexpr int16_t dottedLine = 2;
constexpr int16_t solidLine = 0;

// The picture fitted into the face with its proportions kept, centred, on the back colour.
void drawFittedPicture(ui::PictureBox& button, const QImage& picture, double width, double height)
{
    // The fill goes first, since the picture covers only part of the face unless both have the
    // same proportions.
    button.Line(0, 0, width, height, button.BackColor(), ui::LineKind::FilledBox);
    const double pictureWidth = double(picture.width()) * gProgram.twipsPerPixelX;
    const double pictureHeight = double(picture.height()) * gProgram.twipsPerPixelY;
    // An empty picture, or a zero twips factor, would make the divisions below divide by zero.
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return;
    // The smaller ratio lets both sides fit. A face of 3000 by 600 and a picture of 1500 by 1200
    // give ratios 2 and 0.5, so the picture is drawn 750 by 600 at x 1125, y 0. A picture smaller
    // than the face is enlarged.
    const double scale = std::min(width / pictureWidth, height / pictureHeight);
    const double w = scale * pictureWidth;
    const double h = scale * pictureHeight;
    button.PaintPicture(picture, (width - w) / 2, (height - h) / 2, w, h);
}

} // namespace

// Finds the element behind a control through the form its window shows. Callers test the element
// pointer, which is set only when both form and element are found. It points into the forms table,
// so it must not be kept across changes to that table.
ValueButtonElement valueButtonOfControl(QWidget* window, int16_t controlIndex)
{
    ValueButtonElement found;
    const int16_t formIndex = formWindowState(window).FormFormI;
    if (formIndex < 0 || formIndex >= gDatabase.head.FormCount)
        return found;
    const FormDef& form = formAt(formIndex);
    // Counted in the form as it stands: the cached ordinals are stale while the designer adds,
    // moves or deletes elements.
    const int16_t elementIndex = elementIndexOfControl(formIndex, ElValueButton, controlIndex);
    if (elementIndex < 0)
        return found;
    const ElementDef& element = form.Elements[size_t(elementIndex)];
    found.formIndex = formIndex;
    found.elementIndex = elementIndex;
    found.element = &element;
    return found;
}

// Redraws the whole face from the box's own properties: a picture comes before the caption, which
// is kept in Tag. The underline flag of the font serves as the focus mark. It is lowered while
// drawing, so the caption is not underlined, and put back at the end for the next redraw.
void frDrawButtonFace(ui::PictureBox& button, int16_t controlIndex)
{
    button.Cls();
    const bool focusMark = button.FontUnderline();
    button.setFontUnderline(false);

    // The frame the focus rectangle keeps clear of: none, a flat single border or a 3D one.
    int16_t frame = button.BorderStyle() == 1 ? 1 : 0;
    // Doubling leaves a box without a border at 0, whatever its appearance.
    if (button.Appearance() == 1)
        frame = int16_t(frame * 2);
    // One pixel, plus two for each step of the frame: 1, 3 or 5 pixels. At 15 twips per pixel that
    // is 15, 45 or 75 twips.
    const double inset = double(gProgram.twipsPerPixelX) * (1 + 2 * frame);
    const double width = button.Width();
    const double height = button.Height();

    const QImage& picture = button.Picture();
    if (!picture.isNull() && picture.height() >= 1) {
        drawFittedPicture(button, picture, width, height);
    } else if (const ElementDef* element = valueButtonOfControl(button.window(), controlIndex).element) {
        repDrawTextBlock(button, QString(), 0, 0, width, 1.5 * height, button.Tag(), element->TextAlign,
            element->ForeColor, false);
    }

    if (focusMark) {
        button.setDrawStyle(dottedLine);
        button.Line(0, 0, width - inset, height - inset, button.ForeColor(), ui::LineKind::Box);
        button.setDrawStyle(solidLine);
    }
    button.setFontUnderline(focusMark);
}

// The caption is stored in Tag, where every later redraw finds it. It stays hidden as long as the
// button has a picture.
void frSetButtonCaption(QWidget* window, int16_t controlIndex, const QString& caption)
{
    auto* button = dynamic_cast<ui::PictureBox*>(frGetObj(window, ElValueButton, controlIndex));
    if (!button)
        return;
    button->setTag(caption);
    frDrawButtonFace(*button, controlIndex);
}

void frShowLinkedFieldOnButton(
    QWidget* window, const RecordData& linked, int32_t fieldId, int16_t controlIndex)
{
    auto* button = dynamic_cast<ui::PictureBox*>(frGetObj(window, ElValueButton, controlIndex));
    if (!button)
        return;
    // The old picture goes first, because it would otherwise be drawn in place of the new caption.
    button->setPicture(QImage());
    if (linked.Id <= 0) {
        frSetButtonCaption(window, controlIndex, QString());
        return;
    }
    const int16_t formIndex = frFormIndex(linked.FormId);
    if (formIndex < 0)
        return;
    const int16_t elementIndex = frElementIndex(fieldId, formAt(formIndex));
    if (elementIndex < 0)
        return;
    const QString value = qeGetData(linked, fieldId);
    if (formAt(formIndex).Elements[size_t(elementIndex)].Kind == ElImage && neIsFileValue(value)) {
        // A stored file that does not load as a picture leaves the caption to show.
        const QImage picture(neExtractFileValue(value, -1, QString(), QString()));
        if (!picture.isNull())
            button->setPicture(picture);
    }
    // This call also redraws the face, so the picture has to be set before it. The caption is
    // stored even when a picture covers it.
    frSetButtonCaption(window, controlIndex, qeFieldText(linked, fieldId, false, false, QString()));
}

} // namespace korva
