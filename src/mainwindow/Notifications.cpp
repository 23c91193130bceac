/*
 * Keeps the raised notifications in a list and draws the panel and the status bar's count from it.
 * The list and the index of the entry shown live in gMainWindowState. Adding an entry leads
 * through frShowNotifications, which chooses the entry and shows the panel, to
 * frDrawNotifications, which derives all texts and links from the list. Hiding an entry only marks
 * it dismissed, so its index stays valid. Code that changes the list or the index must therefore
 * draw afterwards.
 */
#include "mainwindow/Notifications.h"

#include "actions/ActionExecutor.h"
#include "actions/ScriptVars.h"
#include "base/LanguageTexts.h"
#include "base/Log.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "common/ParamString.h"
#include "dialogs/Help.h"
#include "folderview/CaptionBar.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainWindowState.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TextBox.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/RecordData.h"

#include <QLocale>
#include <QTime>

namespace korva {

namespace {

const int32_t panelColor = ui::rgb(240, 240, 240);

// A main window that is not loaded counts as a hidden panel, so a notification raised that early
// still becomes the current one.
bool panelHidden()
{
    MainForm* main = MainForm::loaded();
    return !main || main->NotifyPic->isHidden();
}

// Gives null for an empty list, where the index 0 is already out of range. The pointer leads into
// the list itself and must not be kept across an append or a removal.
Notification* currentNotification()
{
    if (gMainWindowState.notifyCurrent < 0 || gMainWindowState.notifyCurrent >= notifyCount())
        return nullptr;
    return &gMainWindowState.notifications[gMainWindowState.notifyCurrent];
}

// The first entry not dismissed, -1 when every one is.
int32_t firstWaiting()
{
    for (int32_t i = 0; i < notifyCount(); ++i)
        if (gMainWindowState.notifications[i].Dismissed == 0)
            return i;
    return -1;
}

// Keeps the list below its limit: a dismissed entry is never shown again, so the oldest of those
// goes first; with none dismissed, the oldest entry the panel does not show.
void makeRoomForOne()
{
    if (notifyCount() < notificationLimit)
        return;
    int32_t drop = -1;
    for (int32_t i = 0; i < notifyCount() && drop < 0; ++i)
        if (gMainWindowState.notifications[i].Dismissed != 0)
            drop = i;
    // With none dismissed, entry 0 goes, unless the panel is showing it; then entry 1 goes.
    if (drop < 0)
        drop = gMainWindowState.notifyCurrent == 0 ? 1 : 0;
    gMainWindowState.notifications.removeAt(drop);
    // Removal moves later entries down by one, so the index follows its entry: with entry 5 shown
    // and entry 2 dropped, it becomes 4.
    if (gMainWindowState.notifyCurrent > drop)
        --gMainWindowState.notifyCurrent;
}

void dismissCurrent()
{
    if (Notification* current = currentNotification())
        current->Dismissed = -1;
}

void hidePanel()
{
    if (MainForm* main = MainForm::loaded())
        main->NotifyPic->setVisible(false);
}

void styleStatusLabel(ui::Label& label, bool asLink, int32_t linkColor)
{
    label.setForeColor(asLink ? linkColor : 0);
    if (asLink)
        label.setCursor(Qt::PointingHandCursor);
    else
        label.unsetCursor();
    label.setFontBold(asLink);
    label.setFontUnderline(asLink);
}

void runLink(const Notification& entry)
{
    // Kinds other than these three, such as "netmsg", have no action here.
    if (entry.Kind == QLatin1String("help")) {
        suShowHelp(entry.Pars);
    } else if (entry.Kind == QLatin1String("log")) {
        suShowLogWindow();
    } else if (entry.Kind == QLatin1String("script")) {
        VarStore vars;
        pvSetVar(vars, QStringLiteral("text"), entry.Text);
        pvSetVar(vars, QStringLiteral("btext"), entry.LinkCaption);
        pvSetVar(vars, QStringLiteral("pars"), entry.Pars);
        // The action line comes from the open database's parameters, so each database decides what
        // a script link does; the line finds the entry's text, caption and parameters in the three
        // variables.
        pvRunActionLine(ParGet(gDbHead.Params, QStringLiteral("notify_script")), gDatabase.curRecord,
            MainForm::loaded(), vars, false, false);
    }
}

} // namespace

int32_t notifyCount() { return int32_t(gMainWindowState.notifications.size()); }

int32_t waitingNotifications()
{
    int32_t n = 0;
    for (const Notification& entry : gMainWindowState.notifications)
        n += entry.Dismissed == 0 ? 1 : 0;
    return n;
}

void frAddNotification(const QString& text, const QString& kind, const QString& linkCaption,
    const QString& pars, bool silent)
{
    Notification entry;
    entry.Text = text;
    entry.Kind = kind;
    entry.LinkCaption = linkCaption;
    entry.Pars = pars;
    entry.Time = QLocale().toString(QTime::currentTime(), QLocale::ShortFormat);
    // Room is made before the index is taken, because a removal changes the count.
    makeRoomForOne();
    // The count before the append is the new entry's index: with 3 entries it is 3. A visible
    // panel keeps the entry being read, and the newcomer only raises the count.
    if (panelHidden())
        gMainWindowState.notifyCurrent = notifyCount();
    gMainWindowState.notifications.append(entry);
    if (!silent)
        txLogEvent(text, QStringLiteral("notify"), false);
    frShowNotifications();
}

void frShowNotifications()
{
    const Notification* current = currentNotification();
    // Moves on only from a dismissed entry, to the oldest one waiting. If all are dismissed, the
    // index stays where it is.
    if (current && current->Dismissed != 0) {
        const int32_t next = firstWaiting();
        if (next >= 0)
            gMainWindowState.notifyCurrent = next;
    }
    // The panel must be visible before the draw, which reads its hidden state to style the status
    // label.
    if (MainForm* main = MainForm::loaded()) {
        main->NotifyPic->setVisible(true);
        main->NotifyPic->ZOrder(0);
    }
    frDrawNotifications();
}

void frDrawNotifications()
{
    MainForm* main = MainForm::loaded();
    if (!main)
        return;
    const int32_t n = waitingNotifications();
    const bool hidden = main->NotifyPic->isHidden();
    main->NotifyLab(3)->setCaption(txGetText(4910, 0));
    main->NotifyLab(2)->setCaption(txGetText(4910, 1));
    main->NotifyLab(1)->setCaption(txGetText(4910, 2));
    main->NotifyLab(1)->setVisible(n > 1);

    ui::Label& status = *main->StatusLab(2);
    // The label offers a way back to the panel: with the panel hidden and 3 waiting it shows the
    // count as a link, with the panel open it shows the same count as plain text.
    status.setCaption(hidden && n == 0 ? txGetText(4905, 1) : txGetText(4905, 0) + QLatin1Char(' ') + QString::number(n));
    styleStatusLabel(status, hidden && n > 0, main->NotifyLab(0)->ForeColor());
    status.setVisible(true);

    // The count in the title, the "hide all" link and the "next" link appear only from two waiting
    // entries on.
    const QString title = n > 1 ? txGetText(4900, 1) + QLatin1Char(' ') + QString::number(n) : txGetText(4900, 0);
    main->NotifyLab(3)->setVisible(n > 1);
    ui::PictureBox& panel = *main->NotifyPic;
    panel.setBackColor(panelColor);
    frDrawCaptionBar(panel, int32_t(panel.Height()), int32_t(panel.Width()), panelColor, title, QString(),
        int16_t(-20 * gProgram.twipsPerPixelX), QString(), -1, 0);

    const Notification* current = currentNotification();
    main->NotifyText->setBackColor(panelColor);
    main->NotifyText->setText(current ? current->Time + QStringLiteral(": ") + current->Text : QString());
    ui::Label& link = *main->NotifyLab(0);
    if (current && !current->LinkCaption.isEmpty()) {
        link.setCaption(current->LinkCaption);
        link.setVisible(true);
    } else {
        link.setVisible(false);
    }
}

void notifyLinkClicked(int16_t index)
{
    switch (index) {
    case 0:
        if (const Notification* current = currentNotification())
            runLink(*current);
        break;
    case 1:
        for (Notification& entry : gMainWindowState.notifications)
            entry.Dismissed = -1;
        // Marking and hiding both come before the draw, so the status label sees no waiting entry
        // and a hidden panel.
        hidePanel();
        frDrawNotifications();
        break;
    case 2:
        hidePanel();
        // The entry is dismissed before the draw, so with 3 waiting the status link already reads
        // 2.
        dismissCurrent();
        frDrawNotifications();
        break;
    case 3: {
        dismissCurrent();
        // The search starts from the beginning of the list, so the oldest waiting entry comes
        // next, even one raised before the entry just dismissed.
        const int32_t next = firstWaiting();
        if (next >= 0) {
            gMainWindowState.notifyCurrent = next;
            frDrawNotifications();
        }
        break;
    }
    default:
        break;
    }
}

void resetNotifications()
{
    // List and index are reset together, so no old index can point into a later list. Nothing is
    // redrawn here; the panel keeps its content until the next draw.
    gMainWindowState.notifications.clear();
    gMainWindowState.notifyCurrent = 0;
}

} // namespace korva
