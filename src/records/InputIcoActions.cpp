// The icon and picture chooser's library maintenance: adding and deleting icons, adding,
// renaming, updating and deleting pictures, the picture preview and the first filling of an
// icon library that holds only the built-in icons.
#include "records/InputIcoForm.h"

#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "dialogs/FileDialogs.h"
#include "dialogs/PictureFiles.h"
#include "forms/StoredPictures.h"
#include "net/DbAction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PictureBox.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/EngineStream.h"
#include "store/FileElements.h"
#include "store/MenuIcons.h"
#include "store/PictureLibraries.h"
#include "store/PictureLibrary.h"
#include "store/WriteFailure.h"

#include <QDir>
#include <QPainter>

namespace korva {

namespace {

constexpr int chooserPreviewLeft = 190;
constexpr int chooserPreviewTop = 35;
constexpr int chooserPreviewWidth = 160;
constexpr int chooserPreviewHeight = 100;
// Indexes 0 to 3 cannot be deleted, and the no-icon choice, -1, falls under the same test.
constexpr int32_t firstDeletableIcon = 4;

// A picture file chosen in the open-file dialog; "" when cancelled.
QString choosePictureFile()
{
    const QString path = suOpenFileDialog(txGetText(605, 0), QString(), false, QString());
    return path == u"cancel" ? QString() : path;
}


} // namespace

// Runs when setUpIconMode finds exactly four icons, so a library cut back to four is filled again
// at the next opening. A missing or empty folder adds nothing, and the new icons come in no sorted
// order.
void InputIcoForm::SeedIconLibrary()
{
    const QDir folder(gProgram.appPath + QStringLiteral("icons/lib"));
    for (const QString& name : folder.entryList({QStringLiteral("*.gif")}, QDir::Files, QDir::Unsorted))
        (void)glAddLibIcon(folder.filePath(name), QString()); // a refusal was told; the grid shows what was added
    // IconCount is read after the adding, so the new keys are covered too; setUpIconMode had gone
    // through only the earlier ones.
    for (int32_t i = 0; i < gDatabase.head.IconCount; ++i)
        suEnsureMenuIcon(gDbHead.IconKeys[size_t(i)]);
    DrawIconGrid();
}

void InputIcoForm::DrawPicturePreview()
{
    QImage surface(PicPic->width(), PicPic->height(), QImage::Format_RGB32);
    surface.fill(ui::toQColor(PicPic->BackColor()));
    const int index = PicCombo->ListIndex();
    // Without a selection (-1) only the background is painted, which wipes an earlier picture.
    if (index >= 0 && index < gDatabase.head.PictureCount) {
        const QImage picture = storedPicture(gDbHead.PictureIds[size_t(index)]);
        QRect used(chooserPreviewLeft, chooserPreviewTop, chooserPreviewWidth, chooserPreviewHeight);
        if (!picture.isNull()) {
            // The shape is kept: 320 by 100 becomes 160 by 50, drawn from the top left corner. A
            // picture of 1000 by 2 would come to height 0, so each side is held to at least 1.
            const QSize fitted = picture.size().scaled(used.size(), Qt::KeepAspectRatio);
            used.setSize(fitted.expandedTo(QSize(1, 1)));
        }
        QPainter painter(&surface);
        if (!picture.isNull())
            painter.drawImage(used, picture);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(Qt::black);
        // A one-pixel outline reaches one pixel beyond its rectangle's size, so the black one is
        // shrunk to stay on the picture's edge; the grey one then lies just outside it.
        painter.drawRect(used.adjusted(0, 0, -1, -1));
        painter.setPen(QColor(125, 125, 125));
        painter.drawRect(used.adjusted(-1, -1, 0, 0));
    }
    PicPic->setPicture(surface);
    Command3->setEnabled(gDatabase.head.PictureCount != 1);
}

void InputIcoForm::AddIconButt_Click()
{
    if (!netRequireLocal(false))
        return;
    const QString path = choosePictureFile();
    if (path.isEmpty())
        return;
    if (pictureMode()) {
        if (!glAddLibPicture(path, QString(), QString()))
            return;
        FillPictureCombo();
        PicCombo->setListIndex(PicCombo->ListCount() - 1);
        DrawPicturePreview();
    } else {
        (void)glAddLibIcon(path, QString()); // a refusal was told; the grid shows what was added
        DrawIconGrid();
    }
}

void InputIcoForm::DelIconButt_Click()
{
    if (!netRequireLocal(false))
        return;
    if (m_selIcon < firstDeletableIcon) {
        suMsgBox(txGetText(1011, 2), MsgBoxExclamation);
        return;
    }
    neDeleteIcon(m_selIcon);
    // Deleting the last of 10 icons leaves a count of 9, and index 9 is past 8, so the selection
    // returns to the first icon; a lower index stays valid and is kept.
    if (m_selIcon > gDatabase.head.IconCount - 1)
        m_selIcon = 0;
    DrawIconGrid();
}

void InputIcoForm::Command1_Click()
{
    // A client's head is never saved: the new name would be lost without a word.
    if (!netRequireLocal(false))
        return;
    const int index = PicCombo->ListIndex();
    if (index < 0 || index >= gDatabase.head.PictureCount)
        return;
    // This is a reference into the head, so the answer lands there directly; chooseFromLibrary
    // saves the head once the window has closed.
    QString& name = gDbHead.PictureNames[size_t(index)];
    name = suInputBox(txGetText(499, 1), name); // a cancelled box answers the name as it was
    FillPictureCombo();
    PicCombo->setListIndex(index);
    DrawPicturePreview();
}

void InputIcoForm::Command2_Click()
{
    const int index = PicCombo->ListIndex();
    if (index < 0 || index >= gDatabase.head.PictureCount)
        return;
    const QString path = choosePictureFile();
    if (path.isEmpty())
        return;
    // The conversion comes first, so that an empty answer ends the update before the stored
    // picture is touched. Key, name and place in the list stay as they are.
    const QString bitmap = glPicToTempBmp(path);
    if (bitmap.isEmpty())
        return;
    int32_t id = gDbHead.PictureIds[size_t(index)];
    neStoredOrTold(neFileElementOp(2, bitmap, id, false));
    DrawPicturePreview();
}

void InputIcoForm::Command3_Click()
{
    const int index = PicCombo->ListIndex();
    if (!netRequireLocal(false) || index < 0 || index >= gDatabase.head.PictureCount
        || gDatabase.head.PictureCount <= 1)
        return;
    // The element is deleted while its slot still holds the id. The three parallel arrays then
    // close the gap together: of 4 pictures with index 1 deleted, 2 moves to 1, 3 to 2, and the
    // count becomes 3.
    f2DeleteEl(gDbHead.PictureIds[size_t(index)]);
    for (int32_t i = index + 1; i < gDatabase.head.PictureCount; ++i) {
        gDbHead.PictureIds[size_t(i - 1)] = gDbHead.PictureIds[size_t(i)];
        gDbHead.PictureKeys[size_t(i - 1)] = gDbHead.PictureKeys[size_t(i)];
        gDbHead.PictureNames[size_t(i - 1)] = gDbHead.PictureNames[size_t(i)];
    }
    --gDatabase.head.PictureCount;
    FillPictureCombo();
    PicCombo->setListIndex(0);
    DrawPicturePreview();
}

void InputIcoForm::PicMovePic_Click(int16_t index)
{
    // There is no wrapping: a step past either end beeps. From no selection (-1), forward reaches
    // 0 and back gives -2, which beeps.
    const int next = PicCombo->ListIndex() + (index == 0 ? -1 : 1);
    if (next < 0 || next >= PicCombo->ListCount()) {
        ui::Beep();
        return;
    }
    PicCombo->setListIndex(next);
    DrawPicturePreview();
}

} // namespace korva
