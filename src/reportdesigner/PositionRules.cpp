// The position rules of report elements in the designer: sizes that follow the content plus
// inner margins, left (top) edges linked to another element's right (bottom) edge, and fixed
// places on the page. Every single-element move or resize passes through SetElementX/Y.
#include "reportdesigner/AreaForm.h"

#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/MeasureUnits.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/ObjectPickers.h"
#include "dialogs/SmallServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "records/SelectFieldForm.h"
#include "report/ElementRender.h"
#include "reportdesigner/AreaGeometry.h"

namespace korva {

namespace {

// Only a value of exactly 1 counts as ticked. The stored "1" is what ApplyAutoSize compares "varx"
// and "vary" with, so both sides must keep the same text.
QString ruleSwitchText(const ui::CheckBox& box)
{
    return box.Value() == 1 ? QStringLiteral("1") : QStringLiteral("0");
}

// Serves margins, which are kept in twips, and the link keys, where the number is the Id of the
// element linked to.
double rulePropertyNumber(const ReportElement& element, const QString& key)
{
    return mathSafeVal(ParGet(element.Props, key), false);
}

} // namespace

// Moves the left edge and sets the width in CurArea, the working copy; the stored area in
// gDatabase changes only when that copy is written back. The last argument picks the horizontal
// axis.
int16_t AreaForm::SetElementX(int16_t index, double left, double width)
{
    return designSetEdges(CurArea, index, left, width, true);
}

int16_t AreaForm::SetElementY(int16_t index, double top, double height)
{
    return designSetEdges(CurArea, index, top, height, false);
}

// Renders the element to learn its content size, then sets width, height or both to that size plus
// the two margins of the axis. Content 1200 wide with "margin0" 60 and "margin1" 90 gives a width
// of 1350. An index outside the elements in use, or a missing canvas, leaves everything as it is.
void AreaForm::ApplyAutoSize(int16_t index)
{
    if (!ViewPic || index < 0 || index >= repElementsInUse(CurArea))
        return;
    const ReportElement& element = CurArea.Elements[size_t(index)];
    const bool autoWidth = ParGet(element.Props, QStringLiteral("varx")) == QLatin1String("1");
    const bool autoHeight = ParGet(element.Props, QStringLiteral("vary")) == QLatin1String("1");
    if (!autoWidth && !autoHeight)
        return;
    // What the content needs as the designer shows it, without record values.
    const RepExtent needed = repRenderElement(
        *ViewPic, CurArea, index, 0, 0, element.Width, element.Height, QString(), true, true);
    const ReportElement& measured = CurArea.Elements[size_t(index)];
    if (autoWidth)
        SetElementX(index, measured.Left,
            needed.width + rulePropertyNumber(measured, QStringLiteral("margin0"))
                + rulePropertyNumber(measured, QStringLiteral("margin1")));
    if (autoHeight) {
        // Taken again after the width step, so that Top and the margins are the current ones.
        const ReportElement& e = CurArea.Elements[size_t(index)];
        SetElementY(index, e.Top,
            needed.height + rulePropertyNumber(e, QStringLiteral("margin2"))
                + rulePropertyNumber(e, QStringLiteral("margin3")));
    }
    // The handles surround the selected element and must follow its new size.
    if (index == SelIndex)
        PlaceHandles();
}

// Call this after the link has been written: the test looks at the links as they stand in CurArea.
// On a cycle the selected element's link for this key is cleared and the user is told.
void AreaForm::CheckAlignCycle(const QString& key)
{
    if (!designLinksCycle(CurArea, SelIndex, key))
        return;
    ParSet(CurArea.Elements[size_t(SelIndex)].Props, key, QString());
    suMsgBox(txGetText(1609, 0), MsgBoxExclamation);
}

void AreaForm::VarXCheck_Click()
{
    if (VarXCheck)
        SetElProp(QStringLiteral("varx"), ruleSwitchText(*VarXCheck));
}

void AreaForm::VarYCheck_Click()
{
    if (VarYCheck)
        SetElProp(QStringLiteral("vary"), ruleSwitchText(*VarYCheck));
}

void AreaForm::ElAlignXCheck_Click()
{
    alignCheckClick(ElAlignXCheck, QStringLiteral("alignx"));
}

void AreaForm::ElAlignYCheck_Click()
{
    alignCheckClick(ElAlignYCheck, QStringLiteral("aligny"));
}

// Ticking asks for the element to link to and stores its Id under the key; unticking clears the
// key. ElAutoSet marks values set by the program, which must not open the picker.
void AreaForm::alignCheckClick(ui::CheckBox* box, const QString& key)
{
    if (ElAutoSet || !box || SelIndex < 0 || SelIndex >= repElementsInUse(CurArea))
        return;
    if (box->Value() == 1) {
        const int32_t current = int32_t(rulePropertyNumber(CurArea.Elements[size_t(SelIndex)], key));
        // The tag is the only sign of a cancelled pick, so one left from an earlier use has to be
        // cleared before the picker opens.
        gSelectFieldForm().CancelButt->setTag(QString());
        const int32_t chosen = suPickAreaElement(current, CurArea, txGetText(1625, 1), true);
        if (gSelectFieldForm().CancelButt->Tag() == QLatin1String("1")) {
            // Unticking removes the link and refreshes, through this handler.
            box->setValue(0);
            return;
        }
        ReportElement& element = CurArea.Elements[size_t(SelIndex)];
        // An element cannot be linked to itself; picking it leaves the property as it was.
        if (chosen != element.Id)
            ParSet(element.Props, key, QString::number(chosen));
        CheckAlignCycle(key);
    } else {
        ParSet(CurArea.Elements[size_t(SelIndex)].Props, key, QString());
    }
    RefreshView(0);
}

void AreaForm::ElFixPosCheck_Click()
{
    if (!ElFixPosCheck)
        return;
    SetElProp(QStringLiteral("absolutepos"), ruleSwitchText(*ElFixPosCheck));
    if (ElFixPosCheck->Value() == 1 && !ElAutoSet) {
        // Both answers are collected before either is stored, so cancelling at the second question
        // leaves the earlier coordinates untouched.
        QString answers[2];
        for (int16_t axis = 0; axis < 2; ++axis) {
            answers[axis] = suInputBox(
                txGetText(1667, axis) + QStringLiteral(" (") + glUnitName() + QStringLiteral("):"),
                QStringLiteral("0"));
            if (gProgram.dialogCancelled == QLatin1String("1")) {
                // Unticking writes "absolutepos" "0" through this handler.
                ElFixPosCheck->setValue(0);
                return;
            }
        }
        SetElProp(QStringLiteral("absoluteposx"),
            cstr(glUnitsToTwips(suNotNegative(mathSafeVal(answers[0], false)))));
        SetElProp(QStringLiteral("absoluteposy"),
            cstr(glUnitsToTwips(suNotNegative(mathSafeVal(answers[1], false)))));
        // A fixed place replaces the links.
        if (ElAlignXCheck)
            ElAlignXCheck->setValue(0);
        if (ElAlignYCheck)
            ElAlignYCheck->setValue(0);
    }
    // Also runs while the program fills the panel, so the link boxes are enabled or disabled to
    // match the element just shown.
    const bool linksOffered = ElFixPosCheck->Value() == 0;
    if (ElAlignXCheck)
        ElAlignXCheck->setEnabled(linksOffered);
    if (ElAlignYCheck)
        ElAlignYCheck->setEnabled(linksOffered);
}

// The index is part of the property name: 0 and 1 are the margins added to the width, 2 and 3
// those added to the height.
void AreaForm::taMarText_Change(int16_t index)
{
    if (ElAutoSet || !taMarText || !(*taMarText)(index))
        return;
    const double twips = glUnitsToTwips(mathSafeVal((*taMarText)(index)->Text(), false));
    SetElProp(QStringLiteral("margin") + QString::number(index), cstr(twips), true);
    // Must come after the margin is stored, since the size is worked out from the element's
    // properties and not from the text box.
    ApplyAutoSize(SelIndex);
    DrawArea();
}

} // namespace korva
