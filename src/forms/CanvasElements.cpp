/*
 * Moves the element controls of a window's form to their places. In run mode a form with SizeMode
 * 2 is stretched: the free area gives one growth factor per axis, and each element's anchoring
 * mode turns its stored position and length into new ones. Both axes go through the same function,
 * once with left and width and once with top and height. Hidden relation grids and combos are
 * placed by rules of their own.
 */
#include "forms/CanvasElements.h"

#include "common/ParamString.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderViewState.h"
#include "forms/CanvasArrange.h"
#include "forms/ElementControls.h"
#include "forms/FormHost.h"
#include "forms/FormWindowState.h"
#include "forms/FormsState.h"
#include "forms/GridVisibility.h"
#include "store/FormDef.h"

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

// The room a stretched form spreads over: the frame less a 30-twip margin each side, less the
// scroll bars that show.
void availableArea(FormHost& host, QWidget* window, float& width, float& height)
{
    // The scroll bars' visibility is read here, so they must be shown or hidden before the
    // elements are placed. A frame 6000 wide with a visible bar of 255 leaves 6000 - 60 - 255 =
    // 5685.
    width = float(host.BackPic->Width() - 60 - (host.VScroll1->isHidden() ? 0 : host.VScroll1->Width()));
    height = float(host.BackPic->Height() - frFormTopOffset(window) - 60
        - (host.HScroll1->isHidden() ? 0 : host.HScroll1->Height()));
}

} // namespace

// The stored position p and length z, the available length n and the designed length d come by
// value, so overwriting position does not disturb the sums for size. Take p 100, z 200, d 1000, n
// 1500 and scale 1.5 as the example for the modes below.
void frAnchorCoord(float& position, float& size, int16_t mode, float scale, float p, float z, float n, float d)
{
    // Position and size for the example: mode 0 scales both, 150 and 300; 1 keeps both margins,
    // 100 and 700; 2 keeps the start and scales the far edge, 100 and 350; 3 scales the start and
    // keeps the far margin, 150 and 650; 4 changes nothing, 100 and 200; 5 keeps the distance to
    // the far edge, 600 and 200; 6 scales the middle and keeps the size, 200 and 200.
    switch (mode) {
    case 0: position = p * scale; size = z * scale; break;
    case 1: position = p; size = std::max(0.0f, z + n - d); break;
    case 2: position = p; size = std::max(0.0f, p * (scale - 1) + z * scale); break;
    case 3: position = p * scale; size = std::max(0.0f, n - p * scale - (d - p - z)); break;
    case 4: position = p; size = z; break;
    case 5: position = p + (n - d); size = z; break;
    case 6: position = p * scale + (z * scale - z) / 2; size = z; break;
    default: break;
    }
}

void frPlaceElements(QWidget* window, int16_t, bool designMode)
{
    FormHost* host = formHost(window);
    if (!host || (isMainWindow(window) && gFolderViewState.noMainFormArea))
        return;
    const int16_t formIndex = formWindowState(window).FormFormI;
    if (formIndex < 0)
        return;
    const FormDef& form = formAt(formIndex);
    const bool stretched = !designMode && form.SizeMode == 2;
    float aw = float(form.Width);
    float ah = float(form.Height);
    float sx = 1;
    float sy = 1;
    // A form designed 0 twips wide or high has nothing to scale by: it keeps its stored places.
    if (stretched && form.Width != 0 && form.Height != 0) {
        availableArea(*host, window, aw, ah);
        sx = std::fabs(aw / float(form.Width));
        sy = std::fabs(ah / float(form.Height));
    }
    // The smaller of the stated count and the list's real length, so the index stays inside the
    // list.
    const int16_t count = int16_t(std::min<size_t>(size_t(form.ElementCount), form.Elements.size()));
    for (int16_t i = 0; i < count; ++i) {
        const ElementDef& el = form.Elements[size_t(i)];
        QWidget* widget = frGetElementObj(window, i);
        ui::Control* control = widget ? ui::controlOf(widget) : nullptr;
        if (!control)
            continue;
        float left = float(el.Left);
        float top = float(el.Top);
        float width = float(el.Width);
        float height = float(el.Height);
        if (stretched) {
            frAnchorCoord(left, width, el.AnchorX, sx, float(el.Left), float(el.Width), aw, float(form.Width));
            frAnchorCoord(top, height, el.AnchorY, sy, float(el.Top), float(el.Height), ah, float(form.Height));
        }
        // A stretched form never shrinks below its design.
        if (sx < 1) {
            left = float(el.Left);
            width = float(el.Width);
        }
        // Each axis falls back by itself: with sx 0.8 and sy 1.3 the element keeps its stored left
        // and width but is still stretched in height.
        if (sy < 1) {
            top = float(el.Top);
            height = float(el.Height);
        }
        if (el.Kind == ElRelationGrid) {
            const QString key = gridVisibilityKey(window, widget);
            // A grid marked hidden is parked above the canvas: with height 3000 its top is -3200
            // and its lower edge -200. The top it would have had is noted under the key ending in
            // t.
            if (ParGetNum(gFormsState.gridVisibilityParSS, key + u'v') == -1) {
                control->Move(left, -height - 200, width, height);
                ParSet(gFormsState.gridVisibilityParSS, key + u't', QString::number(double(top)));
                continue;
            }
        }
        if (el.Kind == ElCombo) {
            // The combo keeps the height of its own list line; its picture goes with it.
            const int16_t index = frCtlIndexOfElement(formIndex, ElCombo, i);
            // Move is called without a height here, and a missing combo or picture is passed over.
            for (ui::Control* member : {static_cast<ui::Control*>(host->SomeCombo(index)),
                     static_cast<ui::Control*>(host->ComboPic(index))})
                if (member)
                    member->Move(left, top, width);
            continue;
        }
        control->Move(left, top, std::max(0.0f, width), std::max(0.0f, height));
    }
}

void resetCanvasElements(QWidget* window)
{
    FormHost* host = formHost(window);
    if (!host)
        return;
    for (int16_t i = 0; i < host->SomeText.Count() - 1; ++i)
        if (ui::TextBox* text = host->SomeText(i))
            text->setLocked(false);
    for (int16_t i = 0; i < host->SomeCombo.Count() - 1; ++i) {
        if (ui::ComboBox* combo = host->SomeCombo(i))
            combo->hide();
        // The picture shares its combo's index.
        if (ui::PictureBox* picture = host->ComboPic(i))
            picture->hide();
    }
}

} // namespace korva
