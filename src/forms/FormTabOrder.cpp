// The tab order of a form's element controls and the first focus on the main window.
#include "actions/FormParts.h"
#include "forms/FormBuild.h"

#include "base/Progress.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "designer/window/DesignerForm.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderViewState.h"
#include "forms/ElementControls.h"
#include "forms/FormWindowState.h"
#include "forms/MainRecordShow.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/ListBox.h"
#include "store/FormDef.h"

#include <QWidget>

#include <vector>

namespace korva {

namespace {

// Labels, shapes and static images never take the focus.
bool takesFocus(int16_t kind) { return kind != ElLabel && kind != ElShape && kind != ElStaticImage; }

double tabOrderOf(const ElementDef& el)
{
    return roundHalfEven(mathSafeVal(ParGet(el.Params, QStringLiteral("tabo")), true));
}

} // namespace

void frApplyTabOrder(QWidget* window, bool designMode)
{
    const int16_t formIndex = formWindowState(window).FormFormI;
    if (formIndex < 0)
        return;
    FormDef& form = formAt(formIndex);
    const int16_t count = formElementCount(form);
    std::vector<double> order(size_t(count), 0);
    std::vector<bool> done(size_t(count), false);
    for (int16_t i = 0; i < count; ++i)
        order[size_t(i)] = tabOrderOf(form.Elements[size_t(i)]);

    std::vector<QWidget*> chain;
    std::vector<int16_t> placed; // element indexes in tab order
    for (int32_t t = 0;;) {
        int16_t found = -1;
        for (int16_t i = 0; i < count && found < 0; ++i)
            if (!done[size_t(i)] && order[size_t(i)] == t && takesFocus(form.Elements[size_t(i)].Kind))
                found = i;
        if (found >= 0) {
            placed.push_back(found);
            if (QWidget* control = frGetElementObj(window, found)) {
                control->setProperty("TabIndex", t + 1);
                chain.push_back(control);
            }
            done[size_t(found)] = true;
            ++t;
            continue;
        }
        // No element holds this place: the first one still waiting takes it.
        int16_t next = -1;
        for (int16_t i = 0; i < count && next < 0; ++i)
            if (!done[size_t(i)] && takesFocus(form.Elements[size_t(i)].Kind))
                next = i;
        if (next < 0)
            break;
        ParSet(form.Elements[size_t(next)].Params, QStringLiteral("tabo"), QString::number(t));
        order[size_t(next)] = t;
    }
    for (size_t k = 1; k < chain.size(); ++k)
        QWidget::setTabOrder(chain[k - 1], chain[k]);

    // The designer lists the places: the place from 1, " - " and the name; the element index as
    // item data.
    auto* designer = qobject_cast<DesignerForm*>(window);
    if (!designMode || !designer)
        return;
    designer->TabOrdList->Clear();
    for (size_t n = 0; n < placed.size(); ++n) {
        designer->TabOrdList->AddItem(
            QString::number(n + 1) + QStringLiteral(" - ") + form.Elements[size_t(placed[n])].Name);
        designer->TabOrdList->setItemData(designer->TabOrdList->NewIndex(), placed[n]);
    }
}

void frFocusFirstElement()
{
    MainForm* main = MainForm::loaded();
    if (gFolderViewState.noMainFormArea || !main || gCurFormIndex < 0)
        return;
    const FormDef& form = formAt(gCurFormIndex);
    const int16_t count = formElementCount(form);
    if (count == 0)
        return;
    // A form without parts shows every element; an element of part 0 shows on every part.
    const int16_t parts = formPartCount(form);
    const int32_t part = formWindowState(main).FormFormPart;
    const int32_t partId = part >= 0 && part < parts ? form.Sheets[size_t(part)].Id : 0;
    int16_t first = 0;
    double lowest = 32000;
    for (int16_t i = 0; i < count; ++i) {
        const ElementDef& el = form.Elements[size_t(i)];
        const double tabo = tabOrderOf(el);
        if (el.Kind == ElLabel || tabo >= lowest)
            continue;
        if (parts == 0 || el.SheetId == 0 || el.SheetId == partId) {
            first = i;
            lowest = tabo;
        }
    }
    suSafeSetFocus(frGetElementObj(main, first));
}

} // namespace korva
