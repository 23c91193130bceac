// The value buttons' events and the element menu's items for them.
#include "forms/ValueButtons.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "common/ControlEventsFlag.h"
#include "common/ParamString.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/FileTests.h"
#include "forms/ElementControls.h"
#include "forms/ElementMenu.h"
#include "forms/FormWindowState.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/ElementEvents.h"
#include "store/FileElements.h"
#include "store/FileNames.h"
#include "store/FormDef.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>

namespace korva {

namespace {

// The mouse button last pressed and the key last pressed down on any value button.
int16_t gValueButtMouse = 0;
int16_t gValueButtKey = 0;

constexpr int16_t leftButton = 1;
constexpr int16_t rightButton = 2;
constexpr int16_t keySpace = 32;
constexpr int16_t keyC = 67;
constexpr int16_t keyD = 68;
constexpr int16_t keyE = 69;

int16_t subKindOf(const ValueButtonElement& button)
{
    return int16_t(ParGetNum(button.element->Params, QStringLiteral("doing")));
}

ui::PictureBox* buttonControl(QWidget* window, int16_t controlIndex)
{
    return dynamic_cast<ui::PictureBox*>(frGetObj(window, ElValueButton, controlIndex));
}

// Whether item i of the value-button menu, as the element menu last prepared it, is shown and
// enabled.
bool buttonItemReady(int16_t item)
{
    MainForm* main = MainForm::loaded();
    if (!main)
        return false;
    for (ui::Menu* entry : main->mnuElPopup->findChildren<ui::Menu*>())
        if (entry->Name() == QLatin1String("mnuButt") && entry->Index() == item)
            return entry->Visible() && entry->Enabled();
    return false;
}

void prepareButtonMenu(QWidget* window, RecordData& record, int16_t elementIndex)
{
    elsShowElementMenu(elementIndex, window, record, QStringLiteral("butt"), true, QString());
}

// Writes the stored file of a file value to a place the user chooses.
void saveStoredFileAs(const QString& value, const QString& caption)
{
    const int32_t fileId = ParGetNum(value, QStringLiteral("file_id"));
    if (fileId <= 0)
        return;
    const QString extension = qeFileExt(caption);
    const QString filter = extension.isEmpty() ? QString() : extension + QStringLiteral("|*.") + extension;
    const QString target = suSaveFileDialog(filter, txGetText(802, 3), caption, false);
    if (target == QLatin1String("cancel") || target.isEmpty())
        return;
    if (neExtractFile(fileId, target, QString(), QStringLiteral("use_fname")).isEmpty())
        glTellFileNotWritten(QDir::toNativeSeparators(target));
}

// Copies what the button shows: its picture, else its caption.
void copyButtonFace(QWidget* window, int16_t controlIndex)
{
    ui::PictureBox* button = buttonControl(window, controlIndex);
    if (!button)
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    if (button->Picture().height() > 0)
        clipboard->setImage(button->Picture());
    else
        clipboard->setText(button->Tag());
}

void deleteValue(QWidget* window, RecordData& record, const ElementDef& element)
{
    if (!qeCanEditRecord(record, false))
        return;
    // A stored file goes when the record is saved without it, so an abandoned edit keeps it.
    if (ParGetNum(element.Params, QStringLiteral("doing")) == buttonHoldsFile
        && suMsgBox(txGetText(803, 3), MsgBoxYesNoCancel | MsgBoxQuestion) != AnswerYes)
        return;
    if (!qeSetData(record, element.Id, QString(), false, QString()))
        return;
    qeFieldChanged(window, record, element.Id, false);
}

} // namespace

void elsValueButtMouseDown(int16_t, QWidget*, RecordData&, int16_t button, int16_t, double, double)
{
    gValueButtMouse = button;
}

void elsValueButtClick(QWidget* window, RecordData& record, int16_t controlIndex)
{
    if (gIgnoreControlEvents)
        return;
    const ValueButtonElement button = valueButtonOfControl(window, controlIndex);
    if (!button.element)
        return;
    const int16_t pressed = gValueButtMouse;
    if ((pressed == leftButton || pressed == rightButton)
        && qeRunElementEvent(window, record, button.element->Id, pressed, false))
        return;
    if (pressed != leftButton) {
        elsShowElementMenu(button.elementIndex, window, record, QStringLiteral("butt"), false, QString());
        return;
    }
    const int16_t subKind = subKindOf(button);
    const auto variant = int16_t(ParGetNum(button.element->Params, QStringLiteral("onevent_use1")));
    prepareButtonMenu(window, record, button.elementIndex);
    if (buttonItemReady(buttonItemUse))
        elsUseValueButt(window, record, subKind, button.elementIndex, variant);
    else if (buttonItemReady(buttonItemChange))
        elsValueButtAction(window, record, buttonItemChange, subKind, button.formIndex, button.elementIndex);
}

void elsValueButtGotFocus(QWidget* window, RecordData&, int16_t controlIndex)
{
    if (ui::PictureBox* button = buttonControl(window, controlIndex)) {
        button->setFontUnderline(true);
        frDrawButtonFace(*button, controlIndex);
    }
}

void elsValueButtLostFocus(QWidget* window, RecordData&, int16_t controlIndex)
{
    if (ui::PictureBox* button = buttonControl(window, controlIndex)) {
        button->setFontUnderline(false);
        frDrawButtonFace(*button, controlIndex);
    }
}

void elsValueButtKeyDown(QWidget*, RecordData&, int16_t, int16_t keyCode, int16_t)
{
    gValueButtKey = keyCode;
}

void elsValueButtKeyUp(QWidget* window, RecordData& record, int16_t controlIndex, int16_t keyCode, int16_t)
{
    if (keyCode != gValueButtKey || gProgram.progressShown || gDbClosed != 0 || gIgnoreControlEvents)
        return;
    const ValueButtonElement button = valueButtonOfControl(window, controlIndex);
    if (!button.element)
        return;
    prepareButtonMenu(window, record, button.elementIndex);
    int16_t item = -1;
    switch (keyCode) {
    case ui::vk::Return:
    case keySpace:
        if (!buttonItemReady(buttonItemUse)) {
            // Without a use, Enter and Space change the value, as E does.
            gValueButtKey = keyE;
            elsValueButtKeyUp(window, record, controlIndex, keyE, 0);
            return;
        }
        item = buttonItemUse;
        break;
    case keyE:
        item = buttonItemChange;
        break;
    case keyC:
        item = buttonItemCopy;
        break;
    case keyD:
        item = buttonItemDelete;
        break;
    default:
        return;
    }
    if (buttonItemReady(item))
        elsValueButtAction(window, record, item, subKindOf(button), button.formIndex, button.elementIndex);
}

void elsValueButtAction(QWidget* window, RecordData& record, int16_t item, int16_t subKind, int16_t formIndex,
    int16_t elementIndex)
{
    if (formIndex < 0 || formIndex >= gDatabase.head.FormCount || elementIndex < 0
        || elementIndex >= formAt(formIndex).ElementCount)
        return;
    const ElementDef& element = formAt(formIndex).Elements[size_t(elementIndex)];
    const int16_t controlIndex = frCtlIndexOfElement(formIndex, ElValueButton, elementIndex);
    switch (item) {
    case buttonItemUse:
        elsUseValueButt(window, record, subKind, elementIndex, 0);
        break;
    case buttonItemCopy:
        if (ParGetNum(element.Params, QStringLiteral("doing")) == buttonHoldsFile) {
            const ui::PictureBox* button = buttonControl(window, controlIndex);
            saveStoredFileAs(qeGetData(record, element.Id), button ? button->Tag() : QString());
        } else {
            copyButtonFace(window, controlIndex);
        }
        break;
    case buttonItemChange:
        elsChangeValueButt(window, record, subKind, elementIndex);
        break;
    case buttonItemDelete:
        deleteValue(window, record, element);
        break;
    default:
        break;
    }
}

} // namespace korva
