#include "folderview/FolderInfoBar.h"

#include "common/Colors.h"
#include "common/ParamString.h"
#include "folderview/CaptionBar.h"
#include "folderview/FolderShow.h"
#include "folderview/MainLayout.h"
#include "folderview/PaneLayout.h"
#include "folderview/PaneSizes.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "report/TextDrawing.h"
#include "shell/ProgramGlobals.h"
#include "store/FolderInfo.h"

namespace korva {

int32_t gFolderNameWidth = 0;

void frUpdateInfoBarHeight()
{
    gInfoBarHeight = infoBarHeightFor(ParGetNum(gCurFolder.Params, QStringLiteral("root_hide_head")) == 1,
        gTwipsPerPixelY);
}

void frDrawFolderInfo()
{
    frUpdateInfoBarHeight();
    MainForm* main = MainForm::loaded();
    if (!main)
        return;
    ui::PictureBox& bar = *main->RootInfPic;
    const auto screenWidth = int32_t(screenSizeTwips().width());
    bar.Move(bar.Left(), bar.Top(), screenWidth, gInfoBarHeight);
    const int32_t color = gCurFolder.Colour;
    frDrawCaptionBar(bar, gInfoBarHeight, screenWidth, color, gCurFolder.Name, gCurFolder.IconKey, 0, QString(), -1, 0);
    if (gFolderHasToolbar) {
        frDrawBevel(bar, color);
    } else {
        bar.setFontBold(false);
        QString info = ParGet(gCurFolder.Params, QStringLiteral("info"));
        if (info.trimmed().isEmpty())
            info = QStringLiteral("Comments:");
        repDrawText(bar, 6.0 * gTwipsPerPixelX, 23.0 * gTwipsPerPixelY, info, QString(), glContrastColor(color), 0);
    }
    main->RecNLab->setForeColor(glContrastColor(color));
    gFolderNameWidth = int32_t(bar.TextWidth(gCurFolder.Name));
}

} // namespace korva
