// The background of a form's canvas: its colour, picture, frame and drop shadow.
#include "forms/FormBuild.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/Colors.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "forms/ElementControls.h"
#include "forms/FormHost.h"
#include "forms/FormWindowState.h"
#include "forms/StoredPictures.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/Color.h"
#include "store/FormDef.h"
#include "store/PictureLibraries.h"

#include <algorithm>

namespace korva {

namespace {

// The shadow along the right and bottom edges: two darker bands of the main window's frame
// colour with rounded ends. w and h are the inner frame's far corner.
void drawShadow(ui::PictureBox& canvas, ui::PictureBox& frame, double w, double h)
{
    const double px = gProgram.twipsPerPixelX;
    const double py = gProgram.twipsPerPixelY;
    const int32_t bg = frame.BackColor();
    // The shadow colours derive from the pixel actually drawn at this spot of the frame, while the
    // cleared parts use its plain background colour.
    const int32_t base = frame.Point(20, 20);
    const int32_t c1 = glShiftColor(base, -50);
    const int32_t c2 = glShiftColor(base, -90);
    using ui::LineKind;
    // Both strips are wiped to the frame colour first. The bands then start 4 or 5 pixels in from
    // the top and left, which makes the shadow look offset. On a canvas 400 pixels wide, w is
    // pixel 395 and the right strip begins at 396.
    canvas.Line(w + px, 0, w + 5 * px, 4 * py, bg, LineKind::FilledBox);
    canvas.Line(0, h + py, w + 5 * px, h + 5 * py, bg, LineKind::FilledBox);
    canvas.Line(w + px, 4 * py, w + 4 * px, h + 4 * py, c1, LineKind::FilledBox);
    // The darker band is one pixel smaller at its outer edge, so a rim of the lighter one stays
    // visible around it.
    canvas.Line(w + px, 5 * py, w + 3 * px, h + 3 * py, c2, LineKind::FilledBox);
    // Single corner pixels are set back, the outer band's to the frame colour and the inner band's
    // to the lighter shade; this must follow the bands, which would cover them.
    canvas.PSet(w + 4 * px, 4 * py, bg);
    canvas.PSet(w + 3 * px, 5 * py, c1);
    canvas.Line(4 * px, h + py, w + 4 * px, h + 4 * py, c1, LineKind::FilledBox);
    canvas.Line(5 * px, h + py, w + 3 * px, h + 3 * py, c2, LineKind::FilledBox);
    canvas.PSet(4 * px, h + 4 * py, bg);
    canvas.PSet(5 * px, h + 3 * py, c1);
    canvas.PSet(w + 4 * px, h + 4 * py, bg);
    canvas.PSet(w + 3 * px, h + 3 * py, c1);
}

} // namespace

void frPaintFormBack(ui::PictureBox* canvas)
{
    FormHost* host = formHost(canvas);
    if (!host)
        return;
    const FormWindowState& state = formWindowState(host->Window);
    if (state.FormFormI < 0)
        return;
    const FormDef& form = formAt(state.FormFormI);
    const QString part = QString::number(state.FormFormPart);
    int32_t color = form.Transparent ? ui::sys::ButtonFace : form.BackColor;
    // A colour set for the shown part wins over the form's own, even when the form is transparent.
    if (ParGetNum(form.Params, QStringLiteral("sheet_col_use") + part) == 1)
        color = ParGetNum(form.Params, QStringLiteral("sheet_col") + part);
    canvas->setAutoRedraw(true);
    canvas->setBackColor(color);
    canvas->Cls();

    bool shrunk = false;
    while (!frCanvasUsable(canvas)) {
        // Each pass takes 990 off a side longer than 1000, so 12500 becomes 11510 and then 10520;
        // a shorter side goes straight to 10. The drawing below reads the reduced size.
        canvas->Move(canvas->Left(), canvas->Top(), 10 + std::max(0.0, canvas->Width() - 1000),
            10 + std::max(0.0, canvas->Height() - 1000));
        shrunk = true;
    }
    if (shrunk)
        suMsgBox(glFillPlaceholder(txGetText(611, 0), form.Name), MsgBoxExclamation);

    if (!form.BackPicture.isEmpty() && !form.Transparent) {
        const QImage picture = storedPicture(nePictureId(form.BackPicture, false));
        if (!picture.isNull())
            canvas->PaintPicture(picture, 0, 0, canvas->Width(), canvas->Height());
    }
    // Size mode 2 keeps the colour and picture but gets no border or shadow.
    if (form.SizeMode == 2)
        return;

    const double px = gProgram.twipsPerPixelX;
    const double py = gProgram.twipsPerPixelY;
    // The far corner lies one pixel inside the canvas, and a shadow reserves four more. At 15
    // twips per pixel, a width of 6000 gives 5985, or 5925 with a shadow.
    double w = canvas->Width() - px;
    double h = canvas->Height() - py;
    if (form.DropShadow == 1) {
        w -= 4 * px;
        h -= 4 * py;
    }
    if (form.Border >= 1)
        canvas->Line(0, 0, w, h, ui::rgb(0, 0, 0), ui::LineKind::Box);
    if (form.Border >= 2)
        canvas->Line(15, 15, w - px, h - py, ui::rgb(128, 128, 128), ui::LineKind::Box);
    if (form.DropShadow == 1) {
        MainForm* main = MainForm::loaded();
        drawShadow(*canvas, main ? *main->BackPic : *host->BackPic, w, h);
    }
}

} // namespace korva
