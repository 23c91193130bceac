#include "base/Progress.h"

#include "common/SafeVal.h"
#include "mainwindow/MainForm.h"
#include "store/NetMode.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TreeView.h"
#include "base/LanguageTexts.h"
#include "base/SessionState.h"
#include "store/CurrentFolder.h"

#include <QProgressBar>
#include <QTime>

#include <cmath>

namespace korva {

bool gProgressShown = false;
bool gProgressBusy = false;
bool gProgressHold = false;
bool gNoFocusChange = false;

namespace {

constexpr double redrawInterval = 0.5;  // seconds between shown updates
constexpr double panelDelay = 1.0;      // seconds of busy state before the panel shows

double systemClock() { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

std::function<double()>& clock()
{
    static std::function<double()> c = systemClock;
    return c;
}

void closeDisplay()
{
    if (MainForm* form = MainForm::loaded()) {
        form->PleaseWaitPic->setVisible(false);
        form->PleaseWaitText->setVisible(false);
    }
    suEnableMainWindow(true);
    suEnableMainMenus(true);
    gProgressShown = false;
    gProgressBusy = false;
    gSession.ProgressCallTime = 0;
}

void showProgress(double v, const QString& text, bool force, bool question)
{
    if (v < 0)
        v = 1;
    if (v >= 100) {
        closeDisplay();
        return;
    }
    const double now = clock()();
    if (gSession.ProgressCallTime == 0) {
        gSession.ProgressCallTime = now;
        if (!force)
            return;
    } else if (!force && now - gSession.ProgressCallTime < redrawInterval) {
        return;
    }

    if (!gProgressShown) {
        gProgressShown = true;
        gProgressBusy = true;
        gSession.ProgressBusyTime = now;
        gSession.ProgressDrawTime = now;
        suEnableMainWindow(false);
        suEnableMainMenus(false);
        ui::DoEvents();
        if (!force)
            return;
    } else if (now - gSession.ProgressDrawTime < redrawInterval) {
        return;
    }

    gSession.ProgressDrawTime = now;
    if (force) {
        // The next call is not held back, and the panel shows now.
        gSession.ProgressDrawTime = now - redrawInterval;
        gSession.ProgressBusyTime = now - panelDelay - 1;
    }
    MainForm* form = MainForm::loaded();
    if (gSession.ProgressBusyTime != 0 && now - gSession.ProgressBusyTime > panelDelay) {
        gSession.ProgressBusyTime = 0;
        if (form) {
            form->PleaseWaitPic->setVisible(true);
            form->PleaseWaitBar->setVisible(true);
            form->PleaseWaitText->setVisible(true);
            form->PleaseWaitPic->ZOrder(0);
            form->update();
        }
    }
    if (gSession.ProgressBusyTime == 0) {
        if (form) {
            form->PleaseWaitBar->setValue(static_cast<int>(v));
            form->PleaseWaitText->setCaption(progressLineText(v, text, question));
        }
        ui::DoEvents();
    }
}

} // namespace

QString progressLineText(double value, const QString& text, bool question)
{
    const QString percent = question
        ? QString()
        : QString::number(static_cast<int64_t>(std::trunc(value))) + QStringLiteral("% ") + txGetText(815, 2) + QStringLiteral(". ");
    if (text.isEmpty())
        return percent + txGetText(815, 0);
    return text + QStringLiteral(". ") + percent + txGetText(815, 0);
}

void suShowProgress(double value, const QString& text, bool force)
{
    if (gProgressHold)
        return;
    showProgress(value, text, force, false);
}

void suShowProgress(QString& value, const QString& text, bool force)
{
    if (gProgressHold)
        return;
    if (value.startsWith(QLatin1Char('?'))) {
        const double number = mathSafeVal(value.mid(1), true);
        value = QString::number(number, 'g', 15);
        showProgress(number, text, force, true);
        return;
    }
    showProgress(mathSafeVal(value, true), text, force, false);
}

void suEnableMainWindow(bool enabled)
{
    MainForm* form = MainForm::loaded();
    if (!form)
        return;
    for (ui::PictureBox* bar : form->ubPic.members())
        bar->setEnabled(enabled);
    form->MainList->setEnabled(enabled);
    form->MainPic->setEnabled(enabled);
    form->setEnabled(enabled);
}

void suEnableMainMenus(bool enabled)
{
    MainForm* form = MainForm::loaded();
    if (!form)
        return;
    for (ui::Menu* menu : {form->mnuFile, form->mnuAdd, form->mnuREp, form->mnuFolder, form->mnuMyMenu})
        menu->setEnabled(enabled);
    // Changing the structure is for a database used alone; records need a folder that shows some.
    form->mnuMod->setEnabled(enabled && gNetMode == 0);
    form->mnuRecord->setEnabled(enabled && !gCurFolderNoRecords && gCurFolderRecCount > 0);
}

void suSafeSetFocus(QWidget* widget)
{
    if (gNoFocusChange || !widget || !widget->isVisible() || !widget->isEnabled())
        return;
    widget->setFocus(Qt::OtherFocusReason);
}

void suCenterOnMainWindow(QWidget* window)
{
    MainForm* form = MainForm::loaded();
    if (!window || !form)
        return;
    const QRect main = form->frameGeometry();
    const QSize size = window->frameGeometry().size();
    window->move(main.left() + (main.width() - size.width()) / 2, main.top() + (main.height() - size.height()) / 2);
}

void letWindowsCatchUp() { ui::DoEvents(); }

void setProgressClock(std::function<double()> c) { clock() = c ? std::move(c) : systemClock; }

void resetProgress()
{
    gProgressShown = gProgressBusy = gProgressHold = gNoFocusChange = false;
    setProgressClock({});
}

} // namespace korva
