/*
 * Turns mouse, double-click and Enter events on an image control into actions on the record's
 * image value. The events end in elsImageMenuAction, unless an element event handles the click
 * first. It sets up one menu shared through the main window, pops it up, and reads the chosen
 * command back from the menu's Tag. Commands that bring in a picture hand a file path to
 * elsStoreImage, which applies the storing rules; the others save, show, copy or delete the
 * current value. Commands that change the record ask qeCanEditRecord before doing anything else.
 */
#include "forms/ImageElements.h"

#include "base/LanguageTexts.h"
#include "base/ProgramFolders.h"
#include "common/ControlEventsFlag.h"
#include "common/ParamString.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/FileTests.h"
#include "dialogs/WinWindows.h"
#include "forms/ElementControls.h"
#include "forms/ElementRules.h"
#include "forms/ElementWidgets.h"
#include "forms/FormWindowState.h"
#include "forms/RecordFill.h"
#include "forms/Scanner.h"
#include "forms/StoredPictures.h"
#include "mainwindow/MainForm.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "store/Attachments.h"
#include "store/ElementEvents.h"
#include "store/ElementKinds.h"
#include "store/FileElements.h"
#include "store/FormDef.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordFiles.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "store/ValueType.h"

#include <QDir>
#include <QFile>

namespace korva {

namespace {

// Used by the menu's JPEG conversion only. ImageStoring.cpp has its own constant with the same
// value for pictures converted while being stored, so change both to keep them alike.
constexpr int pictureJpegQuality = 90;

// The image element of the record's form that the control shows.
struct ImageTarget {
    // Both indexes are -1 until found. The form index can be set while no element was found, so
    // callers test the element pointer, not the index.
    int16_t formIndex = -1;
    int16_t elementIndex = -1;
    // Borrowed from the form definition, not owned; it must not outlive the form's element array.
    const ElementDef* element = nullptr;
};

// Looks up the form by the record, not by the window. A form that is not found, an index outside
// the element array or an element of another kind all leave the element null, which callers take
// as nothing to do.
ImageTarget imageTarget(const RecordData& record, int16_t controlIndex)
{
    ImageTarget target;
    target.formIndex = frFormIndex(record.FormId);
    if (target.formIndex < 0)
        return target;
    const FormDef& form = formAt(target.formIndex);
    const int16_t index = frElementIndexOfCtl(target.formIndex, ElImage, controlIndex);
    if (index < 0 || index >= form.ElementCount || form.Elements[size_t(index)].Kind != ElImage)
        return target;
    target.elementIndex = index;
    target.element = &form.Elements[size_t(index)];
    return target;
}

// The id of the stored file a file value names; 0 when it names none.
int32_t storedFileId(const QString& value)
{
    const int32_t id = ParGetNum(value, QStringLiteral("file_id"));
    return id > 0 && neIsFileElement(id) ? id : 0;
}

// A control that is missing or is not an image box makes the cast yield null, and the result is
// then a null QImage.
QImage controlPicture(QWidget* window, int16_t controlIndex)
{
    auto* image = dynamic_cast<ui::Image*>(frGetObj(window, ElImage, controlIndex));
    return image ? image->Picture() : QImage();
}

// The picture the element shows for the record: its control's when the window shows the record,
// else the stored one.
QImage pictureOfValue(QWidget* window, int16_t controlIndex, const RecordData& record, const QString& value)
{
    // The control already holds the picture when the window shows this record; the stored file is
    // read only for a record that is not on display.
    if (formWindowState(window).FormRecordID == record.Id)
        return controlPicture(window, controlIndex);
    return storedPicture(storedFileId(value));
}

void showItem(ui::Menu* item, bool visible, bool enabled)
{
    item->setVisible(visible);
    item->setEnabled(enabled);
}

// Editability decides which items are visible, and whether there is a value decides which are
// enabled. Items that only read the picture stay visible on a read-only element. The menu serves
// all image elements, so both flags are set on each item every time.
void prepareMenu(MainForm& main, bool editable, const QString& value)
{
    const bool hasValue = !value.isEmpty();
    // Judged by the last four characters of the source name: "Photo.JPG" counts as a JPEG already,
    // while "photo.jpeg" ends in "jpeg" without the dot and is still offered for conversion.
    const bool jpegAlready
        = ParGet(value, QStringLiteral("file_addedfrom")).right(4).compare(QLatin1String(".jpg"), Qt::CaseInsensitive) == 0;
    showItem(main.mnuPicChange, editable, true);
    showItem(main.mnuPicClip, editable, ui::Clipboard::GetFormat(2));
    // Whether a scanner is there is found out when the scan starts, which tells the user when
    // there is none.
    showItem(main.mnuPicScan, editable, true);
    showItem(main.mnuLine82074, editable, true);
    showItem(main.mnuPicJPG, editable, hasValue && !jpegAlready);
    showItem(main.mnuPicEdit, true, hasValue);
    showItem(main.mnuPicClipTo, true, hasValue);
    showItem(main.mnuLine244, true, true);
    showItem(main.mnuPicFullsize, true, hasValue);
    showItem(main.mnuPicDelete, editable, hasValue);
}

void popUp(MainForm& main, QWidget* window, int16_t controlIndex, const QString& where)
{
    QMenu* menu = main.mnPic->menu();
    if (where == u"image")
        winPopupAtControl(window, menu, frGetObj(window, ElImage, controlIndex));
    else if (where == u"mouse")
        winPopupAt(window, menu, QString());
    else
        winPopupAt(window, menu, where);
}

// The clipboard goes through a temporary bitmap so that it takes the same path as a chosen file.
// The empty mode makes the element's size and JPEG rules apply.
void pasteImage(int16_t controlIndex, QWidget* window, RecordData& record)
{
    if (!qeCanEditRecord(record, false))
        return;
    const QString path = suGetTempFolder() + QStringLiteral("clip.bmp");
    // A failed save leaves no file (never the last paste's), which shows as a picture that
    // cannot be loaded.
    QFile::remove(path);
    ui::Clipboard::GetData().save(path, "BMP");
    elsStoreImage(controlIndex, window, record, path, QString());
}

// Writes the picture to a temporary JPEG, for example "cphoto.jpg" for "photo.bmp", and stores
// that as the new value. The "no_questions" mode skips the size and JPEG rules, since the user has
// just asked for the conversion. A null picture or a failed save leaves the value as it was.
void convertImageToJpeg(int16_t controlIndex, QWidget* window, RecordData& record, const QString& value)
{
    if (!qeCanEditRecord(record, false))
        return;
    const QString target = elsJpegTempPath(ParGet(value, QStringLiteral("file_addedfrom")));
    const QImage picture = pictureOfValue(window, controlIndex, record, value);
    if (!picture.isNull() && picture.save(target, "JPG", pictureJpegQuality))
        elsStoreImage(controlIndex, window, record, target, QStringLiteral("no_questions"));
}

void saveImageCopy(const QString& value)
{
    const QString source = ParGet(value, QStringLiteral("file_addedfrom"));
    // Takes the part after the last separator of either kind: "C:\pics\cat.png" has its last one
    // at 7, so the name starts at 8 and is "cat.png". With no separator both searches give -1 and
    // the whole string is kept.
    const QString name = source.mid(std::max(source.lastIndexOf(u'\\'), source.lastIndexOf(u'/')) + 1);
    const QString path = suSaveFileDialog(QStringLiteral("*.*|*.*"), QString(), name, false);
    if (path == u"cancel" || path.isEmpty())
        return;
    const int32_t id = storedFileId(value);
    if (id != 0 && !engine::ffInFile(id, path))
        glTellFileNotWritten(QDir::toNativeSeparators(path));
}

void showFullSize(const RecordData& record, const QString& value)
{
    const int32_t id = storedFileId(value);
    if (id == 0)
        return;
    const QString path = neExtractFileValue(value, -1, QString(), QString());
    if (!path.isEmpty())
        qeOpenAttachment(id, path, record.Id);
}

// Clearing first means that an empty value of a record not on display leaves the clipboard empty.
// For such a record the stored picture is loaded into the main window's shared buffer, which
// overwrites what was there.
void copyImage(MainForm& main, int16_t controlIndex, QWidget* window, const RecordData& record, const QString& value)
{
    ui::Clipboard::Clear();
    if (formWindowState(window).FormRecordID == record.Id) {
        ui::Clipboard::SetData(controlPicture(window, controlIndex));
    } else if (!value.isEmpty()) {
        frLoadPictureValue(main.BuffPic, value);
        ui::Clipboard::SetData(main.BuffPic->Picture());
    }
}

} // namespace

// The right button runs element event 2 and opens the menu only if that event did not handle the
// click. The left button only runs event 1. Shift state and position are ignored, because the menu
// opens at the mouse.
void elsImageMouseUp(int16_t controlIndex, QWidget* window, RecordData& record, int16_t button, int16_t, double, double)
{
    if (gIgnoreControlEvents || record.Id == -1)
        return;
    const ImageTarget target = imageTarget(record, controlIndex);
    if (!target.element)
        return;
    const auto id = int16_t(target.element->Id);
    if (button == 2) {
        if (!qeRunElementEvent(window, record, id, 2, false))
            elsImageMenuAction(controlIndex, window, record, QStringLiteral("mouse"));
    } else if (button == 1) {
        qeRunElementEvent(window, record, id, 1, false);
    }
}

// Event 3 comes first. If it does not handle the double click, it is passed on as a right click,
// so event 2 gets its turn and then the picture menu opens.
void elsImageDblClick(int16_t controlIndex, QWidget* window, RecordData& record)
{
    if (gIgnoreControlEvents || record.Id == -1)
        return;
    const ImageTarget target = imageTarget(record, controlIndex);
    if (!target.element || qeRunElementEvent(window, record, target.element->Id, 3, false))
        return;
    elsImageMouseUp(controlIndex, window, record, 2, 0, 100, 100);
}

// The menu opens at the control because the mouse may be elsewhere when Enter is pressed. No
// element event is run for the key.
void elsImageKeyPress(int16_t controlIndex, QWidget* window, RecordData& record, int keyCode)
{
    if (keyCode == ui::vk::Return && !gIgnoreControlEvents && record.Id != -1)
        elsImageMenuAction(controlIndex, window, record, QStringLiteral("image"));
}

void elsImageMenuAction(int16_t controlIndex, QWidget* window, RecordData& record, const QString& where)
{
    MainForm* main = MainForm::loaded();
    const ImageTarget target = imageTarget(record, controlIndex);
    if (!main || !target.element || record.Id == -1)
        return;
    const bool editable = frCanEditElement(record, target.formIndex, target.elementIndex, true);
    const QString value = qeGetData(record, target.element->Id);
    prepareMenu(*main, editable, value);
    // Cleared before the menu opens so that dismissing it cannot repeat an earlier command: an
    // empty Tag matches none of the branches below.
    main->mnPic->setTag(QString());
    popUp(*main, window, controlIndex, where);
    const QString command = main->mnPic->Tag();
    main->mnPic->setTag(QString());
    if (command == u"change")
        elsImageFromFile(controlIndex, window, record);
    else if (command == u"clip")
        pasteImage(controlIndex, window, record);
    else if (command == u"scan") {
        // Checked here because the scan is started directly; the other changing commands make this
        // check in their own functions.
        if (qeCanEditRecord(record, false))
            scanBegin(controlIndex, window, record);
    } else if (command == u"jpg")
        convertImageToJpeg(controlIndex, window, record, value);
    else if (command == u"edit")
        saveImageCopy(value);
    else if (command == u"show")
        showFullSize(record, value);
    else if (command == u"del")
        elsDeleteImage(target.elementIndex, window, record);
    else if (command == u"clip_to")
        copyImage(*main, controlIndex, window, record, value);
}

void elsImageFromFile(int16_t controlIndex, QWidget* window, RecordData& record)
{
    if (!qeCanEditRecord(record, false))
        return;
    const QString path = suOpenFileDialog(txGetText(605, 0), QString(), false, QString());
    // The dialog reports cancelling with the word "cancel" in place of a path, so that must be
    // ruled out before the result is used as a file.
    if (path != u"cancel" && !path.isEmpty())
        elsStoreImage(controlIndex, window, record, path, QString());
}

// Takes the element's index in the form, not the control index the neighbouring functions take;
// the two need not be equal.
void elsDeleteImage(int16_t elementIndex, QWidget* window, RecordData& record)
{
    if (!qeCanEditRecord(record, false))
        return;
    const int16_t formIndex = frFormIndex(record.FormId);
    if (formIndex < 0 || elementIndex < 0 || elementIndex >= formAt(formIndex).ElementCount)
        return;
    const int32_t fieldId = formAt(formIndex).Elements[size_t(elementIndex)].Id;
    // The stored file goes when the record is saved without it: an abandoned edit keeps it. One
    // this edit made itself is named by nothing else and goes at once.
    const QString previous = qeGetData(record, fieldId);
    // The old value is read before this call empties it, and a refused change returns before any
    // file is touched, so the record never loses a file it still names.
    if (!qeSetData(record, fieldId, QString(), false, QStringLiteral("picture")))
        return;
    if (const int32_t fileId = storedFileId(previous))
        deleteUnsavedFile(record.Id, fileId);
    // Redraws only if the window shows this record; the change notification after it is sent
    // either way.
    showImageValue(window, record, fieldId);
    qeFieldChanged(window, record, fieldId, false);
}

} // namespace korva
