/*
 * Applies the saved window rectangle, fonts and layout to the main form and brings two of its
 * menus in line with gProgram. For the rectangle, the screens are first measured in twips, then
 * fitGeometryToScreens repairs the saved values against them, and the result goes both back into
 * gProgram and to the form. The menu functions read gProgram afresh on each call, so a caller
 * changes the globals first and calls them afterwards. Without a loaded main form the settings and
 * menu updates do nothing.
 */
#include "mainwindow/MainWindowSettings.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/OptionsFile.h"
#include "base/Paths.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "dialogs/Fonts.h"
#include "folderview/CaptionBar.h"
#include "folderview/MainLayout.h"
#include "mainwindow/MainForm.h"
#include "platform/grid/Grid.h"
#include "platform/ui/Color.h"
#include "platform/ui/TreeView.h"
#include "store/Database.h"
#include "store/DbHead.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace korva {

namespace {

constexpr int32_t minimumSideTwips = 3000;  // 200 pixels: anything smaller is a damaged value
constexpr int32_t titleStripTwips = 450;    // the part of the window that must lie on a screen
constexpr int32_t recentMenuItems = 4;
constexpr int recentCaptionLength = 50;

// Half of a length as a whole number, a half going to the even one.
int32_t halfOf(int32_t length) { return static_cast<int32_t>(std::nearbyint(length / 2.0)); }

// Tests only the top left strip, at most 3000 twips wide, so a window with just its lower part on
// a screen counts as off screen. With one screen starting at 0, a window at Left -4000 also fails,
// however wide it is, because its strip ends at -1000.
bool onSomeScreen(const WindowGeometry& g, const QList<QRect>& screens)
{
    const QRect strip(g.Left, g.Top, std::min(g.Width, 3000), titleStripTwips);
    for (const QRect& screen : screens)
        if (screen.intersects(strip))
            return true;
    return false;
}

QList<QRect> presentScreens()
{
    QList<QRect> screens;
    const QScreen* primary = QGuiApplication::primaryScreen();
    // Screens come in pixels but saved geometry is in twips; at 15 twips per pixel a width of 1920
    // becomes 28800.
    const auto twips = [](const QRect& px) {
        return QRect(px.x() * gProgram.twipsPerPixelX, px.y() * gProgram.twipsPerPixelY,
            px.width() * gProgram.twipsPerPixelX, px.height() * gProgram.twipsPerPixelY);
    };
    // The primary screen must come first, because fitGeometryToScreens takes the front of the list
    // as the primary.
    if (primary)
        screens.append(twips(primary->availableGeometry()));
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            screens.append(twips(screen->availableGeometry()));
    return screens;
}

} // namespace

WindowGeometry fitGeometryToScreens(const WindowGeometry& saved, const QList<QRect>& screens)
{
    // With no screen to measure against, even a damaged rectangle is returned unchanged; this also
    // protects the front() call below.
    if (screens.isEmpty())
        return saved;
    const QRect primary = screens.front();
    int32_t widest = 0;
    int32_t tallest = 0;
    for (const QRect& screen : screens) {
        widest = std::max(widest, screen.width());
        tallest = std::max(tallest, screen.height());
    }
    WindowGeometry fit = saved;
    // The upper limit uses the largest width and the largest height, which may come from different
    // screens. With a widest screen of 28800 twips, a width above 115200 counts as damaged.
    const bool sizeDamaged = fit.Width < minimumSideTwips || fit.Height < minimumSideTwips
        || fit.Width > 4 * widest || fit.Height > 4 * tallest;
    // A bad size or state discards the whole rectangle, position included. The replacement takes
    // 80 percent of the primary screen with a tenth left free on each side: 28800 wide gives a
    // width of 23040 and a left offset of 2880.
    if (sizeDamaged || fit.State < 0 || fit.State > 2) {
        fit.Width = static_cast<int32_t>(std::lround(primary.width() * 0.8));
        fit.Height = static_cast<int32_t>(std::lround(primary.height() * 0.8));
        fit.Left = primary.x() + static_cast<int32_t>(std::lround(primary.width() * 0.1));
        fit.Top = primary.y() + static_cast<int32_t>(std::lround(primary.height() * 0.1));
        fit.State = 2;
        return fit;
    }
    if (onSomeScreen(fit, screens))
        return fit;
    // First try for a window off every screen: only a coordinate beyond the primary's size is
    // pulled back. On a primary 28800 wide, Left 40000 becomes 14400 and a fitting Top stays.
    if (fit.Left > primary.width())
        fit.Left = halfOf(primary.width());
    if (fit.Top > primary.height())
        fit.Top = halfOf(primary.height());
    // Negative positions pass the first try unchanged, so the strip is tested again and the window
    // centred if need be. The lower bound of 0 makes a window larger than the screen start at the
    // screen's edge, not before it.
    if (!onSomeScreen(fit, screens)) {
        fit.Left = primary.x() + std::max(0, halfOf(primary.width() - fit.Width));
        fit.Top = primary.y() + std::max(0, halfOf(primary.height() - fit.Height));
    }
    return fit;
}

void suApplyMainWindowSettings(bool skipGeometry)
{
    MainForm* form = MainForm::loaded();
    if (!form)
        return;
    // Only a window in state 0 is moved; the fonts, layout and error bar below are applied in
    // either case.
    if (form->WindowState() == 0 && !skipGeometry) {
        const WindowGeometry fit
            = fitGeometryToScreens({ gProgram.windowLeft, gProgram.windowTop, gProgram.windowWidth,
                                       gProgram.windowHeight, gProgram.windowState },
                presentScreens());
        // The repaired values replace the saved ones, so the next call starts from a rectangle
        // that fits.
        gProgram.windowLeft = fit.Left;
        gProgram.windowTop = fit.Top;
        gProgram.windowWidth = fit.Width;
        gProgram.windowHeight = fit.Height;
        gProgram.windowState = fit.State;
        form->Move(fit.Left, fit.Top, fit.Width, fit.Height);
        form->setWindowState(fit.State);
    }
    suApplyFont(gDatabase.head.DefaultFont, form->MainList);
    suApplyFontText(gProgram.gridFont, form->MainGrid, -1);
    suApplyFontText(gProgram.tabFont, form->FormsSwitch, -1);
    frRearrangeMainWindow(0);
    // The height must be set before the bar is drawn, since the drawing call takes the box's
    // present height and width.
    form->ccErrPic->setHeight(24 * gProgram.twipsPerPixelY);
    frDrawCaptionBar(*form->ccErrPic, int32_t(form->ccErrPic->Height()), int32_t(form->ccErrPic->Width()),
        ui::rgb(255, 100, 100), txGetText(1160, 1), QString(), int16_t(-18 * gProgram.twipsPerPixelX),
        QString(), -1, 0);
}

void suCheckCharsetMenu()
{
    MainForm* form = MainForm::loaded();
    if (!form)
        return;
    // Visits every item, so the mark of the former character set is removed in the same pass.
    for (ui::Menu* item : form->mnuCharSet2.members())
        item->setChecked(item->Tag().trimmed().toInt() == gProgram.charset);
}

void suUpdateRecentMenu()
{
    MainForm* form = MainForm::loaded();
    if (!form)
        return;
    for (int16_t i = 0; i < recentMenuItems; ++i) {
        const QString& entry = gProgram.recentFiles[size_t(i)];
        ui::Menu* item = form->mnuRecent(i);
        // An empty or missing entry has nothing to open.
        const bool shown = !entry.isEmpty() && entry != QLatin1String("-");
        item->setVisible(shown);
        // The path is filled in last, so a "%1" inside a file name is not taken for a placeholder.
        // The number after the ampersand makes the keys 1 to 4 open the entries.
        if (shown)
            item->setCaption(QStringLiteral("&%1 %2").arg(i + 1).arg(ui::menuLiteral(glPathForDisplay(entry, recentCaptionLength))));
    }
    form->mnuLine1->setVisible(true);
    // These lines read the visibility of other items, so they must come after the loop has set the
    // recent entries.
    form->mnuQuit(2)->setVisible(form->mnuQuit(0)->Visible() || form->mnuQuit(1)->Visible());
    form->mnuLine2->setVisible(form->mnuRecent(0)->Visible());
}

void suClearRecentFiles()
{
    if (suMsgBox(txGetText(2965, 1), MsgBoxYesNoCancel | MsgBoxQuestion) != AnswerYes)
        return;
    // The dash marks a slot as unused; suUpdateRecentMenu hides such entries just as it hides
    // empty ones.
    gProgram.recentFiles.fill(QStringLiteral("-"));
    suUpdateRecentMenu();
}

} // namespace korva
