/*
 * Paints the main window's folder panel for the current folder and decides which of the views on
 * it are visible. Read access is settled first: a readable folder gets the view named by its
 * root_content_type, or the drawn message when it is a records folder, while an unreadable one
 * gets the lock frame and no view. Both drawing helpers hand back the text they drew, and the
 * entry function keeps it in the panel's Tag. Drawing happens only while the panel is visible, but
 * the date picker is set on each call that finds the main window.
 */
#include "folderview/RootsMessage.h"

#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/ResultPanes.h"
#include "platform/calendar/CalendarView.h"
#include "platform/ui/Color.h"
#include "platform/ui/PictureBox.h"
#include "report/TextBlocks.h"
#include "report/TextDrawing.h"
#include "store/Database.h"
#include "store/FolderAccess.h"
#include "store/FolderInfo.h"
#include "store/MenuIcons.h"
#include "store/MenuImages.h"

#include <QCalendarWidget>
#include <QWebEngineView>

namespace korva {

namespace {

// Values of the folder parameter root_content_type that are handled here. A value outside these
// four leaves all three views hidden and draws no message.
constexpr int32_t contentRecords = 0;
constexpr int32_t contentHtml = 1;
constexpr int32_t contentCalendar = 3;
constexpr int32_t contentChart = 4;

double px(double pixels) { return pixels * gProgram.twipsPerPixelX; }
double py(double pixels) { return pixels * gProgram.twipsPerPixelY; }

// The message of a records folder without records, centred around the middle of the panel; gives
// the text shown.
QString drawNoRecordsMessage(ui::PictureBox& panel)
{
    // The first line starts 15 pixels above the middle and the second 3 below it, so two lines
    // stand 18 pixels apart around the centre.
    const double half = panel.ScaleHeight() / 2;
    // A folder's own message replaces both standard lines, the pointer to the subfolders included.
    const QString own = ParGet(gDatabase.curFolder.Params, QStringLiteral("root_norecmsg"));
    if (!own.isEmpty()) {
        repDrawText(panel, 0, half - py(15), own, QString(), -1, repAlignCentre);
        return own;
    }
    repDrawText(panel, 0, half - py(15), txGetText(620, 0), QString(), -1, repAlignCentre);
    // The pointer to the folders below is only true of a folder that has some.
    if (gDatabase.curFolder.SubFolderCount <= 0)
        return txGetText(620, 0);
    repDrawText(panel, 0, half + py(3), txGetText(620, 1), QString(), -1, repAlignCentre);
    return txGetText(620, 0) + QStringLiteral("\r\n") + txGetText(620, 1);
}

// The framed panel with the lock, its title and message, and the folder's description below;
// gives the message.
QString drawLockedPanel(ui::PictureBox& panel)
{
    // The frame is centred sideways: on a panel 800 pixels wide x0 is 250, and with the margin m
    // the box runs from 235 to 565.
    const double x0 = panel.ScaleWidth() / 2 - px(150);
    const double y0 = panel.ScaleHeight() / 2 - py(50);
    const double w = px(300);
    const double h = py(90);
    const double m = px(15);
    const double s = px(5);

    panel.Line(x0 - m, y0 - s, x0 + w + m, y0 + py(14), ui::rgb(230, 230, 230), ui::LineKind::FilledBox);
    panel.Line(x0 - m, y0 - s, x0 + w + m, y0 + h + s, ui::rgb(200, 200, 200), ui::LineKind::Box);

    suEnsureMenuIcon(QStringLiteral("lock"));
    const QImage lock = menuImage(QStringLiteral("lock"));
    if (!lock.isNull())
        panel.PaintPicture(lock, x0 - m + px(2), y0 - s + py(2));

    repDrawText(panel, x0 + px(4), y0 - s + py(4), txGetText(253, 1), QString(), ui::rgb(0, 0, 0), 0);

    const QString description = txGetText(253, 4) + QStringLiteral("\r\n")
        + ParGet(gDatabase.curFolder.Params, QStringLiteral("info"));
    // The description starts one step s below the frame's lower edge, across the frame's full
    // width. It is drawn although the folder may not be read.
    repDrawTextBlock(panel, QString(), x0 - m, y0 + h + 2 * s, w + 2 * m, 10000, description, RepAlign::Centre,
        ui::rgb(0, 0, 0), false);

    const QString message = txGetText(254, 2);
    // Alignment 0 is used here, so the centring is worked out by hand from the text's measured
    // width: a text of 100 pixels starts 100 pixels right of x0.
    repDrawText(panel, x0 + (w - panel.TextWidth(message)) / 2, y0 + h / 2, message, QString(), ui::rgb(255, 0, 0), 0);
    return message;
}

} // namespace

void frDrawRootsPic()
{
    MainForm* main = MainForm::loaded();
    if (!main)
        return;
    ui::PictureBox& panel = *main->RootsPic;
    if (panel.isVisible()) {
        panel.setAutoRedraw(true);
        panel.setBackColor(ui::rgb(255, 255, 255));
        panel.Cls();
        const int32_t content = ParGetNum(gDatabase.curFolder.Params, QStringLiteral("root_content_type"));
        if (qeRootAccess(gDatabase.curFolder, -1, accessNone) >= accessRead) {
            // The views give way to the large result area: while that is shown none of them is
            // visible, whatever the content type.
            const bool ownArea = !resultPanes().ResultAreaShown;
            main->xCal->setVisible(content == contentCalendar && ownArea);
            main->RootChartPic->setVisible(content == contentChart && ownArea);
            main->RootWB->setVisible(content == contentHtml && ownArea);
            // The panel's Tag holds the message it shows.
            panel.setTag(content == contentRecords ? drawNoRecordsMessage(panel) : QString());
        } else {
            // The views have to go as well, or one left up from a folder shown earlier would stay
            // over the lock panel.
            main->RootWB->setVisible(false);
            main->xCal->setVisible(false);
            main->RootChartPic->setVisible(false);
            panel.setTag(drawLockedPanel(panel));
        }
    }
    // isHidden asks for the calendar's own flag, not whether it is on screen, so the answer also
    // holds while the panel around it is hidden.
    main->xDates->setVisible(!main->xCal->isHidden()
        && ParGetNum(gDatabase.curFolder.Params, QStringLiteral("xcal_showdates")) == 1);
    panel.Refresh();
}

} // namespace korva
