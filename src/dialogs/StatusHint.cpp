#include "dialogs/StatusHint.h"

#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "folderview/CaptionBar.h"
#include "mainwindow/UserButtonBars.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Screen.h"

#include <QIcon>
#include <QPainter>

namespace korva {

namespace {

constexpr int iconPx = 3;    // the help icon's top-left corner, pixels
constexpr int textLeftPx = 20;
constexpr int textTopPx = 4;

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
    MainForm* form = MainForm::loaded();
    if (!form)
        return;
    ui::PictureBox* status = form->MainStatus;
    paintStatusStrip(*status);
    status->setForeColor(0);
    status->setCurrentX(textLeftPx * gProgram.twipsPerPixelX);
    status->setCurrentY(textTopPx * gProgram.twipsPerPixelY);
    status->Print(text, false);
    status->setTag(text);
}

void showStatusHint(const QString& text)
{
    MainForm* form = MainForm::loaded();
    if (!form)
        return;
    ui::PictureBox* status = form->MainStatus;
    // The hint takes the place of a note shown before it.
    paintStatusStrip(*status);
    const QIcon help = QIcon::fromTheme(QStringLiteral("help-contents"));
    if (!help.isNull())
        status->drawWith([&](QPainter& painter) { painter.drawPixmap(iconPx, iconPx, help.pixmap(16, 16)); });
    status->setForeColor(0);
    status->setCurrentX(textLeftPx * gProgram.twipsPerPixelX);
    status->setCurrentY(textTopPx * gProgram.twipsPerPixelY);
    status->Print(text, false);
}

} // namespace korva
