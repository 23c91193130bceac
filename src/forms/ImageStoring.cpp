// Preparing picture files for image elements (size and JPEG rules) and storing files as the
// values of image and file elements.
#include "forms/ImageElements.h"

#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/MsgBox.h"
#include "base/ProgramFolders.h"
#include "common/ParamString.h"
#include "dialogs/ListPicker.h"
#include "dialogs/PictureFiles.h"
#include "forms/ElementControls.h"
#include "forms/FormWindowState.h"
#include "forms/PictureSizes.h"
#include "forms/RecordFill.h"
#include "net/WebFileDownload.h"
#include "platform/ui/Button.h"
#include "records/SelectFieldForm.h"
#include "store/ElementEvents.h"
#include "store/FileChecks.h"
#include "store/FileElements.h"
#include "store/FileNames.h"
#include "store/FormDef.h"
#include "store/HeadLists.h"
#include "store/RecordAccess.h"
#include "store/RecordData.h"
#include "store/RecordFiles.h"
#include "store/RecordSetData.h"
#include "store/RecordValues.h"
#include "store/TypedValues.h"
#include "store/ValueType.h"
#include "store/WriteFailure.h"

#include <QPainter>

#include <optional>

namespace korva {

namespace {

constexpr int jpegQuality = 90;

// The element's scale for a picture of that size, by its "imresize" rule; none when the user
// cancelled the size list.
std::optional<double> imageScale(const QString& params, int width, int height)
{
    const QString rule = ParGet(params, QStringLiteral("imresize"));
    if (rule == u"2")
        return pictureShrinkFactor(width, height, ParGet(params, QStringLiteral("imresizeto")).toDouble());
    if (!rule.isEmpty() && rule != u"0")
        return 1.0;
    const PictureSizeList sizes = pictureSizeChoices(width, height);
    if (sizes.choices.empty())
        return 1.0;
    QStringList keys, captions, icons;
    int32_t count = 0;
    for (const PictureSizeChoice& choice : sizes.choices)
        suAddListItem(keys, captions, icons, count, choice.key, choice.caption, QStringLiteral("dbnext"));
    const QString answer = suPickFromList(captions, keys, icons, int16_t(count), false, sizes.preselected,
        txGetText(505, 0), txGetText(505, 1));
    if (gSelectFieldForm().CancelButt->Tag() == QLatin1String("1"))
        return std::nullopt;
    for (const PictureSizeChoice& choice : sizes.choices)
        if (choice.key == answer)
            return choice.percent / 100.0;
    return std::nullopt; // confirmed with no size chosen: nothing to store
}

// Whether the picture file becomes a JPEG: ".png" always, ".jpg" is one already, anything else
// by the element's "imjpeg" rule (asking when it is unset).
bool convertToJpeg(const QString& params, const QString& path)
{
    const QString ending = path.right(4).toLower();
    if (ending == u".png")
        return true;
    if (ending == u".jpg")
        return false;
    const QString rule = ParGet(params, QStringLiteral("imjpeg"));
    if (rule == u"2")
        return true;
    if (rule.isEmpty() || rule == u"0")
        return suMsgBox(txGetText(154, 4), MsgBoxQuestion | MsgBoxYesNo) == AnswerYes;
    return false;
}

// The picture on white, so that transparent parts do not turn black in a bitmap or a JPEG.
QImage onWhite(const QImage& picture)
{
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, picture);
    return flat;
}

void logFieldError(const QString& text)
{
    txLogEvent(text, QStringLiteral("error"));
}

} // namespace

QString elsJpegTempPath(const QString& fileName)
{
    return suGetTempFolder() + QStringLiteral("c") + pictureBaseName(fileName) + QStringLiteral(".jpg");
}

void elsStoreImage(int16_t controlIndex, QWidget* window, RecordData& record, const QString& path, const QString& mode)
{
    if (!qeCanEditRecord(record, false) || !frCheckDiskSpace())
        return;
    const int16_t formIndex = frFormIndex(record.FormId);
    if (formIndex < 0)
        return;
    // A scan may finish for a record whose form has changed meanwhile.
    const int16_t elementIndex = elementIndexOfControl(formIndex, ElImage, controlIndex);
    if (elementIndex < 0)
        return;
    if (mode == u"no_questions") {
        elsStoreFileValue(controlIndex, window, record, path, elementIndex, true);
        return;
    }
    if (!mode.isEmpty())
        return;
    if (!glLoadBufferPic(path)) {
        suMsgBox(txGetText(1011, 0), MsgBoxCritical);
        return;
    }
    const QImage picture = glBufferPicture();
    const QString params = formAt(formIndex).Elements[size_t(elementIndex)].Params;
    const std::optional<double> scale = imageScale(params, picture.width(), picture.height());
    if (!scale)
        return;
    const bool isJpeg = path.right(4).compare(QLatin1String(".jpg"), Qt::CaseInsensitive) == 0;
    const bool toJpeg = !isJpeg && convertToJpeg(params, path);
    if (*scale == 1 && !toJpeg) {
        elsStoreFileValue(controlIndex, window, record, path, elementIndex, false);
        return;
    }
    QImage prepared = picture;
    if (*scale != 1)
        prepared = picture.scaled(std::max(1, qRound(picture.width() * *scale)),
            std::max(1, qRound(picture.height() * *scale)), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!isJpeg && !toJpeg) {
        const QString bitmap = suGetTempFolder() + pictureBaseName(path) + QStringLiteral(".bmp");
        if (onWhite(prepared).save(bitmap, "BMP"))
            elsStoreFileValue(controlIndex, window, record, bitmap, elementIndex, false);
        return;
    }
    const QString target = elsJpegTempPath(path);
    if (onWhite(prepared).save(target, "JPG", jpegQuality))
        elsStoreFileValue(controlIndex, window, record, target, elementIndex, false);
}

void elsStoreFileValue(int16_t controlIndex, QWidget* window, RecordData& record, const QString& path,
    int16_t elementIndex, bool checkPicture)
{
    const int16_t formIndex = frFormIndex(record.FormId);
    if (formIndex < 0 || elementIndex < 0 || elementIndex >= formAt(formIndex).ElementCount)
        return;
    const ElementDef& element = formAt(formIndex).Elements[size_t(elementIndex)];
    const QString extension = qeFileExt(path);
    if (!extension.isEmpty() && ieIsWebAddress(path)) {
        const QString download = suGetTempFolder() + QStringLiteral("web.") + extension;
        if (ieDownloadWebFile(path, download))
            elsStoreFileValue(controlIndex, window, record, download, elementIndex, false);
        return;
    }
    if (!neCheckFile(path, true, true, false)) {
        logFieldError(QStringLiteral("Can't change image/file field - file '") + path
            + QStringLiteral("' can not be opened"));
        return;
    }
    if (checkPicture && element.Kind == ElImage && !glLoadBufferPic(path)) {
        logFieldError(QStringLiteral("Can't change image field - file '") + path
            + QStringLiteral("' does not contain image."));
        return;
    }
    const int32_t fieldId = element.Id;
    // Every picture goes into a stored file of its own; the one the value named before goes when
    // the record is saved without it, so an abandoned edit keeps the old picture. One this edit
    // made itself is named by nothing else and goes at once.
    const QString previous = qeGetData(record, fieldId);
    int32_t fileId = 0;
    if (!neStoredOrTold(neFileElementOp(1, path, fileId, false)))
        return;
    if (!qeSetData(record, fieldId, neMakeFileValue(path, fileId), false, QStringLiteral("picture"))) {
        (void)neFileElementOp(3, QString(), fileId, false); // refused: the new stored file belongs to nothing
        return;
    }
    if (neIsFileValue(previous))
        deleteUnsavedFile(record.Id, ParGetNum(previous, QStringLiteral("file_id")));
    showImageValue(window, record, fieldId);
    qeFieldChanged(window, record, fieldId, false);
}

void showImageValue(QWidget* window, RecordData& record, int32_t fieldId)
{
    const int16_t formIndex = frFormIndex(record.FormId);
    if (window && formIndex >= 0 && formWindowState(window).FormRecordID == record.Id)
        frShowFieldValue(window, record, formIndex, fieldId);
}

} // namespace korva
