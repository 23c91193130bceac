/*
 * Keeps one tray icon as a child of the main window and ties its activation to bringing that
 * window forward; both functions do nothing while no main window is loaded.
 */
#include "mainwindow/TrayIcon.h"

#include "base/EditionHooks.h"
#include "base/Product.h"
#include "mainwindow/MainForm.h"

#include <QSystemTrayIcon>

namespace korva {

void ieInitTrayIcon()
{
    MainForm* form = MainForm::loaded();
    if (!form || !QSystemTrayIcon::isSystemTrayAvailable() || form->findChild<QSystemTrayIcon*>())
        return;
    auto* tray = new QSystemTrayIcon(akGetAppIcon(), form);
    tray->setObjectName(QStringLiteral("TrayIcon"));
    tray->setToolTip(productName());
    QObject::connect(tray, &QSystemTrayIcon::activated, form, [] { bringMainWindowToFront(); });
    tray->show();
}

void bringMainWindowToFront()
{
    MainForm* form = MainForm::loaded();
    if (!form)
        return;
    // Only the minimised flag is cleared, so a maximised window comes back maximised.
    if (form->isMinimized())
        form->QWidget::setWindowState(form->windowState() & ~Qt::WindowMinimized);
    form->Show();
}

} // namespace korva
