#include "folderview/FolderInfoBar.h"

#include "base/LanguageTexts.h"
#include "base/OptionsFile.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/Colors.h"
#include "common/ParamString.h"
#include "dialogs/Fonts.h"
#include "folderview/CaptionBar.h"
#include "folderview/FolderShow.h"
#include "folderview/FolderViewState.h"
#include "folderview/MainLayout.h"
#include "folderview/PaneLayout.h"
#include "folderview/PaneSizes.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "report/TextDrawing.h"
#include "store/Database.h"
#include "store/FolderInfo.h"

namespace korva {

namespace {

// The folder's name as it fits before the record count, which stands at the bar's right; a
// longer name is cut with an ellipsis. Room of 0 or less (the count not placed yet) cuts nothing.
QString nameBeforeCount(ui::PictureBox& bar, const QString& name, double room)
{
    suApplyFontText(gProgram.barFont, &bar, -1);
    if (room <= 0 || bar.TextWidth(name) <= room)
        return name;
    QString cut = name;
    while (!cut.isEmpty() && bar.TextWidth(cut + QChar(0x2026)) > room)
        cut.chop(1);
    return cut + QChar(0x2026);
}

} // namespace

void frUpdateInfoBarHeight()
{
    gFolderViewState.infoBarHeight
        = infoBarHeightFor(ParGetNum(gDatabase.curFolder.Params, QStringLiteral("root_hide_head")) == 1,
            gProgram.twipsPerPixelY);
}

void frDrawFolderInfo()
{
    frUpdateInfoBarHeight();
    MainForm* main = MainForm::loaded();
    if (!main)
        return;
    ui::PictureBox& bar = *main->RootInfPic;
    const auto screenWidth = int32_t(screenSizeTwips().width());
    bar.Move(bar.Left(), bar.Top(), screenWidth, gFolderViewState.infoBarHeight);
    const int32_t color = gDatabase.curFolder.Colour;
    // The name starts 24 pixels in and keeps 8 pixels clear of the count.
    const double room = main->RecNLab->Left() - 32.0 * gProgram.twipsPerPixelX;
    const QString shownName = nameBeforeCount(bar, gDatabase.curFolder.Name, room);
    frDrawCaptionBar(bar, gFolderViewState.infoBarHeight, screenWidth, color, shownName,
        gDatabase.curFolder.IconKey, 0, QString(), -1, 0);
    if (gFolderViewState.folderHasToolbar) {
        frDrawBevel(bar, color);
    } else {
        bar.setFontBold(false);
        QString info = ParGet(gDatabase.curFolder.Params, QStringLiteral("info"));
        if (info.trimmed().isEmpty())
            info = txGetText(6892, 0);
        repDrawText(bar, 6.0 * gProgram.twipsPerPixelX, 23.0 * gProgram.twipsPerPixelY, info, QString(),
            glContrastColor(color), 0);
    }
    // The count is drawn over the bar's colour, so a name that reaches under it after the
    // pane was narrowed never shows through.
    main->RecNLab->setForeColor(glContrastColor(color));
    main->RecNLab->setBackColor(color);
    main->RecNLab->setBackStyle(1);
    gFolderViewState.folderNameWidth = int32_t(bar.TextWidth(shownName));
}

} // namespace korva
