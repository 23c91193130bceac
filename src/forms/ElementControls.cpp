/*
 * Gives each element of a form a control from the host window's arrays, one array per element
 * kind, and translates between element indexes and control indexes. A control index is the
 * element's ordinal among the elements of its kind, so control 1 of a kind belongs to the form's
 * second element of that kind. frGetObj loads a control that is missing, sets it up and returns
 * it; frGetElementObj reaches it from an element index through the form recorded in the window's
 * state. frUnloadObjs clears that form and unloads the higher members, leaving member 0 for reuse.
 */
#include "forms/ElementControls.h"

#include "actions/FormParts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "dialogs/DialogsState.h"
#include "forms/FormHost.h"
#include "forms/FormWindowState.h"
#include "report/RichTextToolbar.h"
#include "store/FormDef.h"

#include <QImage>

#include <algorithm>

namespace korva {

namespace {

// The template is part of Count() and is taken off here: a template with members 0 to 2 has a
// Count() of 4 and gives 3.
template <class T>
int16_t loadedCount(const ui::ControlArray<T>& array)
{
    return int16_t(array.Count() - 1);
}

// Returns the member if it is loaded and loads it otherwise, which lets loadMember run again for
// an index that exists.
template <class T>
T* member(ui::ControlArray<T>& array, int16_t index)
{
    if (T* loaded = array(index))
        return loaded;
    return array.Load(index);
}

// Runs `use` on the kind's main array (the combo box for kind 4, the shape for kind 11).
template <class Use>
auto withArray(FormHost& host, int16_t kind, Use&& use)
{
    // The default case serves ElHtml but would also take a number that is no kind, so callers must
    // pass a valid kind.
    switch (kind) {
    case ElImage: return use(host.SomeImage);
    case ElLabel: return use(host.SomeLabel);
    case ElText: return use(host.SomeText);
    case ElValueButton: return use(host.SomeButt);
    case ElCombo: return use(host.SomeCombo);
    case ElFlag: return use(host.SomeFlag);
    case ElMultiLine: return use(host.SomeTextM);
    case ElList: return use(host.SomeP);
    case ElButton: return use(host.SomeRB);
    case ElRelationGrid: return use(host.SomeMR2);
    case ElActionText: return use(host.SomeAT);
    case ElShape: return use(host.SomeGr);
    case ElStaticImage: return use(host.SomeStIm);
    case ElRichText: return use(host.SomeRTF);
    default: return use(host.SomeHTML);
    }
}

bool validKind(int16_t kind) { return kind >= 0 && kind < elementKindCount; }

// A new member of the kind's array: loaded like the template, then given what only the template's
// kind has.
QWidget* loadMember(FormHost& host, int16_t kind, int16_t index)
{
    switch (kind) {
    case ElLabel: {
        ui::Label* label = member(host.SomeLabel, index);
        label->raise(); // labels lie over the other controls
        return label;
    }
    // The combo box and its picture are loaded under one index, because frGetObj hands out the
    // picture on a design host and frUnloadObjs unloads both.
    case ElCombo: {
        ui::ComboBox* combo = member(host.SomeCombo, index);
        combo->setStyle(2);
        ui::PictureBox* picture = member(host.ComboPic, index);
        picture->setPicture(QImage(gProgram.appPath + QStringLiteral("icons/combo.gif")));
        return combo;
    }
    case ElMultiLine: {
        ui::TextBox* text = member(host.SomeTextM, index);
        text->setMultiLine(true);
        text->setScrollBars(2);
        text->setBorderStyle(0);
        return text;
    }
    case ElText:
    case ElActionText: {
        ui::TextBox* text = member(kind == ElText ? host.SomeText : host.SomeAT, index);
        text->setBorderStyle(0);
        return text;
    }
    case ElList: {
        ui::ListBox* list = member(host.SomeP, index);
        list->setSelectionMode(QAbstractItemView::MultiSelection);
        return list;
    }
    case ElShape: {
        ui::Shape* shape = member(host.SomeGr, index);
        // Shapes go to the bottom of the stacking order so that they do not cover the other
        // controls. SomeGrR gets a member under the same index only on a design host.
        shape->lower();
        if (host.Design)
            member(host.SomeGrR, index)->lower();
        return shape;
    }
    case ElImage:
    case ElStaticImage: {
        ImageElement* image = member(kind == ElImage ? host.SomeImage : host.SomeStIm, index);
        image->SwitchMode(host.Design ? 1 : 0);
        return image;
    }
    case ElRichText: {
        richtext::RichTextBox* box = member(host.SomeRTF, index);
        rtfResetBox(box);
        return box;
    }
    case ElHtml: {
        HtmlElement* html = member(host.SomeHTML, index);
        html->setDesign(host.Design);
        return html;
    }
    default:
        // The spelled-out QWidget* gives every branch of withArray the same return type, although
        // the arrays hold different classes.
        return withArray(host, kind, [index](auto& array) -> QWidget* { return member(array, index); });
    }
}

} // namespace

QWidget* frGetObj(QWidget* window, int16_t kind, int16_t controlIndex)
{
    FormHost* host = formHost(window);
    // The count stands in for a test of the index itself: with members 0 and 1 loaded it is 2, so
    // index 2 gives 2 < 3 and is loaded, while index 1 is used as it is. This presumes that
    // members are loaded in order from 0.
    if (frGetObjN(window, kind) < controlIndex + 1 && validKind(kind) && host)
        loadMember(*host, kind, controlIndex);
    if (!validKind(kind)) {
        suMsgBox(QStringLiteral("Error: frGetObj"), MsgBoxExclamation);
        return nullptr;
    }
    if (!host)
        return nullptr;
    if (kind == ElCombo && host->Design)
        return host->ComboPic(controlIndex);
    return withArray(*host, kind, [controlIndex](auto& array) -> QWidget* { return array(controlIndex); });
}

int16_t frGetObjN(QWidget* window, int16_t kind)
{
    if (!validKind(kind)) {
        suMsgBox(QStringLiteral("Error: frGetObjN"), MsgBoxExclamation);
        return 0;
    }
    FormHost* host = formHost(window);
    if (!host)
        return 0;
    return withArray(*host, kind, [](auto& array) { return loadedCount(array); });
}

QWidget* frGetElementObj(QWidget* window, int16_t elementIndex)
{
    // The index is negative while the window shows no form, which is how frUnloadObjs leaves it.
    const int16_t formIndex = formWindowState(window).FormFormI;
    if (formIndex < 0)
        return nullptr;
    const FormDef& form = formAt(formIndex);
    if (elementIndex < 0 || elementIndex >= formElementCount(form))
        return nullptr;
    const int16_t kind = form.Elements[size_t(elementIndex)].Kind;
    return frGetObj(window, kind, frCtlIndexOfElement(formIndex, kind, elementIndex));
}

void frUnloadObjs(QWidget* window)
{
    // Cleared before the first control goes, and for a window without a host too, so
    // frGetElementObj answers nullptr from here on.
    formWindowState(window).FormFormI = -1;
    FormHost* host = formHost(window);
    if (!host)
        return;
    for (int16_t kind = 0; kind < elementKindCount; ++kind) {
        // The count is read once per kind, before anything is unloaded. With 4 members loaded, 3,
        // 2 and 1 go and member 0 stays.
        for (int16_t index = int16_t(frGetObjN(window, kind) - 1); index >= 1; --index) {
            if (kind == ElCombo) {
                host->ComboPic.Unload(index);
                host->SomeCombo.Unload(index);
            } else if (kind == ElShape) {
                host->SomeGr.Unload(index);
                host->SomeGrR.Unload(index);
            } else {
                withArray(*host, kind, [index](auto& array) { array.Unload(index); });
            }
        }
    }
}

int16_t frCountElementsOfKind(int16_t formIndex, int16_t kind)
{
    const FormDef& form = formAt(formIndex);
    int16_t count = 0;
    for (int16_t i = 0; i < formElementCount(form); ++i)
        count += form.Elements[size_t(i)].Kind == kind ? 1 : 0;
    return count;
}

// 0 is both the index of the first element and the answer for no match; a caller that must tell
// them apart needs elementIndexOfControl.
int16_t frElementIndexOfCtl(int16_t formIndex, int16_t kind, int16_t controlIndex)
{
    const int16_t found = elementIndexOfControl(formIndex, kind, controlIndex);
    return found < 0 ? 0 : found;
}

int16_t elementIndexOfControl(int16_t formIndex, int16_t kind, int16_t controlIndex)
{
    const FormDef& form = formAt(formIndex);
    int16_t ordinal = 0;
    for (int16_t i = 0; i < formElementCount(form); ++i) {
        if (form.Elements[size_t(i)].Kind != kind)
            continue;
        // For elements of kinds 1, 4, 1, 4 and control 1 of kind 4, element 1 has ordinal 0 and is
        // passed over, and element 3 has ordinal 1 and is returned. A negative control index
        // matches nothing.
        if (ordinal == controlIndex)
            return i;
        ++ordinal;
    }
    return -1;
}

int16_t frCtlIndexOfElement(int16_t formIndex, int16_t kind, int16_t elementIndex)
{
    const FormDef& form = formAt(formIndex);
    if (elementIndex < 0 || elementIndex >= formElementCount(form))
        return 0;
    // The cached ordinal is returned without looking at the kind passed in; only the count below
    // answers 0 for an element of another kind.
    if (!gDialogsState.designerOpen)
        return form.Elements[size_t(elementIndex)].KindOrdinal;
    if (form.Elements[size_t(elementIndex)].Kind != kind)
        return 0;
    int16_t ordinal = 0;
    for (int16_t i = 0; i < elementIndex; ++i)
        ordinal += form.Elements[size_t(i)].Kind == kind ? 1 : 0;
    return ordinal;
}

int16_t frPartIndexById(int16_t formIndex, int32_t partId)
{
    const FormDef& form = formAt(formIndex);
    for (int16_t i = 0; i < formPartCount(form); ++i)
        if (form.Sheets[size_t(i)].Id == partId)
            return i;
    return 0;
}

bool frCanvasUsable(ui::PictureBox* picture)
{
    // Past this a persistent image may fail to be made at all; such a canvas is refused before
    // anything is drawn on it.
    constexpr int64_t maxCanvasPixels = int64_t(1) << 28;
    if (!picture)
        return false;
    const QSize size = picture->clientSize();
    // An empty box has no pixel to touch, so it is accepted before the access below.
    if (size.isEmpty())
        return true;
    // The product is taken in 64 bits because two int sides can overflow 32. A canvas of 16384 by
    // 16384 is exactly 2^28 pixels and still passes.
    if (int64_t(size.width()) * size.height() > maxCanvasPixels)
        return false;
    // The corner pixel is written back in its own colour, so the picture is touched without
    // looking different.
    picture->PSet(0, 0, picture->Point(0, 0));
    return true;
}

} // namespace korva
