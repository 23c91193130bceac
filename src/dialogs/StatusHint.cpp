#include "dialogs/StatusHint.h"

#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "folderview/CaptionBar.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/UserButtonBars.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Screen.h"

#include <QIcon>
#include <QPainter>

namespace korva {

namespace {

constexpr int iconPx = 3;    // the help icon's top-left corner, pixels
constexpr int textLeftPx = 20;
constexpr int textTopPx = 4;

// Paints the status bar of the loaded main window anew, with the help icon when asked, and the
// text after it (a hint takes the place of a note shown before it); the bar, or nullptr without
// a main window.
ui::PictureBox* shownStatusText(const QString& text, bool helpIcon)
{
    MainForm* form = MainForm::loaded();
    if (!form)
        return nullptr;
    ui::PictureBox* status = form->MainStatus;
    paintStatusStrip(*status);
    const QIcon help = helpIcon ? QIcon::fromTheme(QStringLiteral("help-contents")) : QIcon();
    if (!help.isNull())
        status->drawWith([&](QPainter& painter) { painter.drawPixmap(iconPx, iconPx, help.pixmap(16, 16)); });
    status->setForeColor(0);
    status->setCurrentX(textLeftPx * gProgram.twipsPerPixelX);
    status->setCurrentY(textTopPx * gProgram.twipsPerPixelY);
    status->Print(text, false);
    return status;
}

} // namespace

void paintStatusStrip(ui::PictureBox& strip)
{
    const auto screenWidth = int32_t(ui::Screen::Width());
    strip.setWidth(screenWidth);
    frDrawCaptionBar(strip, int32_t(strip.Height()), screenWidth, pvGetFaceColor(), QString(), QString(), 0,
        QStringLiteral("statusbar"), -1, 0);
}

void showStatusNote(const QString& text)
{
    if (ui::PictureBox* status = shownStatusText(text, false))
        status->setTag(text);
}

void showStatusHint(const QString& text) { shownStatusText(text, true); }

} // namespace korva
