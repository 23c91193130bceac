// The form's own settings on the designer's panel: its pop-up menu items (user operations the
// main window offers for records of the form), its title field and the folder for new records.
#include "designer/window/DesignerForm.h"

#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "common/ParItemList.h"
#include "designer/model/DesignerState.h"
#include "designer/model/FormPopupMenu.h"
#include "designer/model/FormProperties.h"
#include "dialogs/EditIcons.h"
#include "dialogs/FolderPicker.h"
#include "dialogs/ScriptEdit.h"
#include "forms/MainRecordShow.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Toolbar.h"
#include "records/PickerState.h"
#include "store/FolderAncestry.h"
#include "store/FormDef.h"
#include "store/IdList.h"
#include "store/MenuImages.h"

#include <QPainter>

namespace korva {

namespace {

// The variables a pop-up item's script receives: the records it runs on.
const QString popupScriptVariables = QStringLiteral("recs");

// Two strokes from 3 to 13 cross at (8, 8), so the plus sits in the middle of a 16-unit square;
// the round caps reach a little past the end points.
void popupPlusSign(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 130, 40), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 3), QPointF(8, 13));
    p.drawLine(QPointF(3, 8), QPointF(13, 8));
}

// The icon table holds plain functions that take only a painter, so these two fix the direction
// argument of paintMoveArrow.
void popupUpArrow(QPainter& p) { paintMoveArrow(p, true); }
void popupDownArrow(QPainter& p) { paintMoveArrow(p, false); }

} // namespace

// Builds the pop-up menu editors on page 201, gives them their starting state and connects the
// handlers last. FormTitleCombo, FolderCheck and FormFolderButt are only connected here, so they
// must exist before this runs.
void DesignerForm::buildFormMenuEditors()
{
    ui::Frame* page = (*PrivateFrame)(201);
    auto* images = new ui::ImageList(page);
    // Each key names both the image and its button, and it is the text that
    // FormPopupButts_ButtonClick compares and FormPopupUpdateFieldsVisiblity enables by. Renaming
    // one here means renaming it in both places.
    const std::pair<const char*, void (*)(QPainter&)> icons[]
        = { { "add", popupPlusSign }, { "del", paintDelete }, { "up", popupUpArrow }, { "down", popupDownArrow } };
    FormPopupButts = ui::placeControl<ui::Toolbar>(page, "FormPopupButts", 60, 240, 2880, 390);
    FormPopupButts->setImageList(images);
    for (const auto& [key, paint] : icons) {
        // The image goes in before the button that refers to it by the same key.
        images->Add(smallIcon(paint), QLatin1String(key));
        FormPopupButts->AddButton(QLatin1String(key), QString(), QLatin1String(key));
    }
    // The list takes the same rectangle as FormPopupMenuLabel(0) below, so the two must not be
    // visible together; FormPopupUpdateFieldsVisiblity shows one or the other.
    FormPopupMenuList = ui::placeControl<ui::ListBox>(page, "FormPopupMenuList", 60, 690, 2880, 870);
    FormPopupMenuText = ui::placeControl<ui::TextBox>(page, "FormPopupMenuText", 60, 1620, 2880, 285);
    FormPopupMenuOneTimeCheck
        = ui::placeControl<ui::CheckBox>(page, "FormPopupMenuOneTimeCheck", 60, 2025, 1440, 255);
    FormPopupMenuButt = std::make_unique<ui::ControlArray<ui::Button>>(page, QStringLiteral("FormPopupMenuButt"));
    (*FormPopupMenuButt)(0)->Move(1560, 1980, 1380, 345);
    FormPopupMenuLabel = std::make_unique<ui::ControlArray<ui::Label>>(page, QStringLiteral("FormPopupMenuLabel"));
    (*FormPopupMenuLabel)(0)->Move(60, 690, 2880, 870);

    FormPopupMenuOneTimeCheck->setCaption(txGetText(613, 0));
    (*FormPopupMenuButt)(0)->setCaption(txGetText(612, 1));
    (*FormPopupMenuLabel)(0)->setCaption(txGetText(4600, 1));
    // Sets the first visibility from the current item count, once all the controls it touches
    // exist.
    FormPopupUpdateFieldsVisiblity();

    ui::on(FormPopupButts, &ui::Toolbar::ButtonClick, this, &DesignerForm::FormPopupButts_ButtonClick);
    ui::on(FormPopupMenuList, &ui::ListBox::Click, this, &DesignerForm::FormPopupMenuList_Click);
    ui::on(FormPopupMenuText, &ui::TextBox::Change, this, &DesignerForm::FormPopupMenuText_Change);
    ui::on(FormPopupMenuOneTimeCheck, &ui::CheckBox::Click, this, &DesignerForm::FormPopupMenuOneTimeCheck_Click);
    FormPopupMenuButt->on(&ui::Button::Click, this, &DesignerForm::FormPopupMenuButt_Click);
    ui::on(FormTitleCombo, &ui::ComboBox::Click, this, &DesignerForm::FormTitleCombo_Click);
    FolderCheck->on(&ui::CheckBox::Click, this, &DesignerForm::FolderCheck_Click);
    ui::on(FormFolderButt, &ui::Button::Click, this, &DesignerForm::FormFolderButt_Click);
}

// Fits the editors to the number of items and must run after each change of that number. With no
// items only the label shows; one item brings the editors and "del"; from two items on "up" and
// "down" work too, as a single item has nowhere to move.
void DesignerForm::FormPopupUpdateFieldsVisiblity()
{
    const int32_t n = gFormPopupMenuList.ItemN;
    (*FormPopupMenuLabel)(0)->setVisible(n == 0);
    for (QWidget* editor : std::initializer_list<QWidget*> {
             FormPopupMenuList, (*FormPopupMenuButt)(0), FormPopupMenuText, FormPopupMenuOneTimeCheck })
        editor->setVisible(n > 0);
    FormPopupButts->setButtonEnabled(QStringLiteral("del"), n > 0);
    FormPopupButts->setButtonEnabled(QStringLiteral("up"), n > 1);
    FormPopupButts->setButtonEnabled(QStringLiteral("down"), n > 1);
}

// Changes the items in gFormPopupMenuList and then adjusts the editors to the new count. The
// selected row is read first, before an item is added, removed or moved.
void DesignerForm::FormPopupButts_ButtonClick(const QString& key)
{
    const int32_t selected = FormPopupMenuList->ListIndex();
    if (key == u"add") {
        // The count before adding serves twice: with 2 items the suggested name ends in 3, and the
        // new item is addressed by index 2.
        const int32_t n = gFormPopupMenuList.ItemN;
        const QString name = suInputBox(
            txGetText(4610, 0), txGetText(4610, 1) + QLatin1Char(' ') + QString::number(n + 1), false, {}, false);
        // Both questions come before the item is added, so cancelling the name or the script
        // leaves the list and the editors as they were.
        if (gProgram.dialogCancelled == u"1")
            return;
        const QString script = suEditScript(QString(), popupScriptVariables);
        if (suScriptEditCancelled())
            return;
        // The item has to be there before its script can be set at index n.
        gFormPopupMenuList.Add(name);
        gFormPopupMenuList.SetPar(n, QStringLiteral("script"), script);
    } else if (key == u"del") {
        gFormPopupMenuList.Delete(selected); // beeps when nothing is selected
    } else if (key == u"up") {
        gFormPopupMenuList.MoveUp(selected);
    } else if (key == u"down") {
        gFormPopupMenuList.MoveDown(selected);
    }
    FormPopupUpdateFieldsVisiblity();
}

// Copies the selected item into the name box and the one-time check. The handlers of those two
// write to the selected item in turn, so the row must already be current when they are filled.
void DesignerForm::FormPopupMenuList_Click()
{
    const int32_t selected = FormPopupMenuList->ListIndex();
    if (selected < 0)
        return;
    FormPopupMenuText->setText(gFormPopupMenuList.GetPar(selected, QStringLiteral("name")));
    // A value other than 0 ticks the box: a stored 1 or 5 both give 1.
    FormPopupMenuOneTimeCheck->setValue(gFormPopupMenuList.GetParL(selected, QStringLiteral("one_time")) != 0 ? 1 : 0);
}

void DesignerForm::FormPopupMenuText_Change()
{
    const int32_t selected = FormPopupMenuList->ListIndex();
    // The comparison stops the echo from FormPopupMenuList_Click, which puts the stored name in
    // the box: only a text that differs is written back.
    if (selected >= 0 && FormPopupMenuText->Text() != gFormPopupMenuList.GetPar(selected, QStringLiteral("name")))
        gFormPopupMenuList.SetPar(selected, QStringLiteral("name"), FormPopupMenuText->Text());
}

// Stores the tick as the text "1" or "0" on the selected item; a box value other than 1 counts as
// 0. With no row selected nothing is written.
void DesignerForm::FormPopupMenuOneTimeCheck_Click()
{
    const int32_t selected = FormPopupMenuList->ListIndex();
    if (selected >= 0)
        gFormPopupMenuList.SetPar(
            selected, QStringLiteral("one_time"), QString::number(FormPopupMenuOneTimeCheck->Value() == 1 ? 1 : 0));
}

void DesignerForm::FormPopupMenuButt_Click(int16_t index)
{
    const int32_t selected = FormPopupMenuList->ListIndex();
    // Only button 0 opens the script editor, and it needs a selected item to read the script from.
    if (index != 0 || selected < 0)
        return;
    const QString script = gFormPopupMenuList.GetPar(selected, QStringLiteral("script"));
    gFormPopupMenuList.SetPar(selected, QStringLiteral("script"), suEditScript(script, popupScriptVariables));
}

// Stores the chosen title field directly in the current form. Nothing is stored while the panel is
// being loaded, since filling the combo is not a choice by the user, nor without a selection or a
// current form.
void DesignerForm::FormTitleCombo_Click()
{
    const int selected = FormTitleCombo->ListIndex();
    if (gDesignerState.panelLoading || selected < 0 || gCurFormIndex < 0)
        return;
    // The row's data is the field's id: choosing row 2 stores ItemData(2), not the number 2.
    formAt(gCurFormIndex).MainFieldId = FormTitleCombo->ItemData(selected);
}

// The folder button works only while the box is ticked. Unticking leaves the button's tag and
// caption alone, so the folder is still there when the box is ticked again.
void DesignerForm::FolderCheck_Click(int16_t)
{
    FormFolderButt->setEnabled((*FolderCheck)(0)->Value() == 1);
}

// The button itself carries the setting: its tag holds the folder's id as text, its caption the
// path to read. The chooser starts on the folder in the tag.
void DesignerForm::FormFolderButt_Click()
{
    bool acceptAny = false;
    const int32_t folder = suPickFolder(idFromText(FormFolderButt->Tag()), QString(), acceptAny, false, false, QString());
    // A cancelled chooser answers the folder it started on; the setting stays as it was.
    if (gPickerCancelTag == u"1")
        return;
    // Tag and caption change together, so the path on the button belongs to the id that the next
    // click starts from.
    FormFolderButt->setTag(QString::number(folder));
    FormFolderButt->setCaption(qeFolderPath(folder, false));
}

} // namespace korva
