#include "dialogs/StatusHint.h"

#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/PictureBox.h"

#include <QIcon>
#include <QPainter>

namespace korva {

namespace {

constexpr int iconPx = 3;    // the help icon's top-left corner, pixels
constexpr int textLeftPx = 20;
constexpr int textTopPx = 4;

} // namespace

void showStatusHint(const QString& text)
{
    MainForm* form = MainForm::loaded();
    if (!form)
        return;
    ui::PictureBox* status = form->MainStatus;
    const QIcon help = QIcon::fromTheme(QStringLiteral("help-contents"));
    if (!help.isNull())
        status->drawWith([&](QPainter& painter) { painter.drawPixmap(iconPx, iconPx, help.pixmap(16, 16)); });
    status->setForeColor(0);
    status->setCurrentX(textLeftPx * gProgram.twipsPerPixelX);
    status->setCurrentY(textTopPx * gProgram.twipsPerPixelY);
    status->Print(text, false);
}

} // namespace korva
