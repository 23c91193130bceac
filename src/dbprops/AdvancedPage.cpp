// The advanced page: the integrity check and the restore, the database version, the switches
// of the database's timers and messages, and the real-time update option.
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "common/TextHelpers.h"
#include "dbprops/DBProps.h"
#include "dbprops/DatabaseRepair.h"
#include "dbprops/DbPropsPage.h"
#include "dbprops/DbPropsPages.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/ProgramEnd.h"
#include "dialogs/WorkMode.h"
#include "forms/MainRecord.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Color.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TabStrip.h"
#include "store/Database.h"
#include "store/DbHead.h"
#include "store/Timers.h"
#include "store/UserRights.h"

#include <QEvent>

namespace korva {

namespace {

// Settings kept in gDbHead.Params. Each names what is switched off: timers and real-time update
// use 0 and 1, messages step through 0, 1 and 2.
const QString noTimersKey = QStringLiteral("notimers");
const QString noMessagesKey = QStringLiteral("nomessages");
const QString noRealTimeUpdateKey = QStringLiteral("norealtimeupdate");

// Kept in one place because the restore's progress overwrites the label that shows it, and
// setRestoring puts it back.
QString restoreExplanation()
{
    return QStringLiteral("Click this button to restore records from the database. This operation will destroy the "
                          "folder structure of your database, but it can restore records in critical cases.");
}

// The timers that run for the logged-in user: enabled, with a period, offered to the group.
int countRunningTimers()
{
    int count = 0;
    // Enabled holds -1 for true, so a timer with any other value there is skipped.
    for (const TimerDef& timer : gDatabase.timers)
        if (timer.Enabled == -1 && ParGetNum(timer.Params, QStringLiteral("per")) != 0
            && neAllowedForGroups(timer.Params, true))
            ++count;
    return count;
}

// Changes the settings in gDbHead.Params directly and tells the window through noteChange(). It is
// also the display of its own restore: restoreRecords gets the page as a RestoreDisplay, through
// which it can report progress and ask whether to stop. That base is private, so the page hands
// itself over from inside its own method.
class AdvancedPage final : public QObject, public DbPropsPage, private RestoreDisplay {
public:
    explicit AdvancedPage(DBProps& window);

    ui::PictureBox* panel() const override { return AdvFrame; }
    void setUp(int16_t mode) override;
    void shown() override;
    bool busy() const override { return m_restoring; }
    // Sets a flag and returns at once; the restore can learn of it through stopAsked().
    void requestStop() override { m_stopAsked = true; }

    void UpdateStatusLabs();
    void CheckButt_Click();
    void RestoreButt_Click();
    void StatusLab_Click(int16_t index);
    void NoAutoUpdateCheck_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showProgress(int32_t percent, int32_t restored) const override;
    bool stopAsked() const override { return m_stopAsked; }
    // While the restore runs its button stops it, and nothing else of the window can be used.
    void setRestoring(bool on);

    ui::PictureBox* AdvFrame {};
    ui::Button* CheckButt {};
    ui::Button* RestoreButt {};
    ui::ControlArray<ui::Label> AdvLab;
    ui::Label* DBVerLab {};
    ui::ControlArray<ui::Label> StatusLab;
    ui::CheckBox* NoAutoUpdateCheck {};
    DBProps& m_window;
    // set while setUp fills the check box, so that its Click is not taken for the user's
    bool m_filling = false;
    bool m_warned = false; // the warning was shown since the page last came into view
    bool m_restoring = false;
    bool m_stopAsked = false;
};

// Builds the controls on a hidden panel and connects them; what depends on the database is filled
// in later by setUp and UpdateStatusLabs. The window is kept by reference, so it must still exist
// whenever a handler runs.
AdvancedPage::AdvancedPage(DBProps& window)
    : AdvFrame(ui::placeControl<ui::PictureBox>(&window, "AdvFrame", 150, 450, 8910, 5605))
    , AdvLab(AdvFrame, QStringLiteral("AdvLab"))
    , StatusLab(AdvFrame, QStringLiteral("StatusLab"), 2)
    , m_window(window)
{
    setObjectName(QStringLiteral("AdvancedPage"));
    AdvFrame->setBorderStyle(0);
    AdvFrame->hide();
    AdvFrame->installEventFilter(this);
    CheckButt = ui::placeControl<ui::Button>(AdvFrame, "CheckButt", 120, 180, 1800, 405);
    RestoreButt = ui::placeControl<ui::Button>(AdvFrame, "RestoreButt", 120, 1080, 1800, 405);
    const struct {
        int16_t index;
        // Top comes before left in this table, while placeMember takes left first.
        double top, left, width, height;
    } labels[] { { 0, 120, 2100, 6600, 780 }, { 1, 1020, 2100, 6600, 780 }, { 2, 2100, 120, 1860, 255 } };
    for (const auto& place : labels) {
        ui::Label* label = ui::placeMember(AdvLab, place.index, AdvFrame, place.left, place.top, place.width,
            place.height);
        label->setBackStyle(0);
        label->setWordWrap(true);
    }
    DBVerLab = ui::placeControl<ui::Label>(AdvFrame, "DBVerLab", 2100, 2100, 6600, 255);
    DBVerLab->setBackStyle(0);
    // The status labels carry the numbers 2 and 3, by which StatusLab_Click tells them apart; they
    // land at 2640 and 3000.
    for (int16_t index : { int16_t(2), int16_t(3) }) {
        ui::Label* label = ui::placeMember(StatusLab, index, AdvFrame, 120, 2640 + (index - 2) * 360, 8580, 255);
        label->setBackStyle(0);
        label->setCursor(Qt::PointingHandCursor);
    }
    NoAutoUpdateCheck = ui::placeControl<ui::CheckBox>(AdvFrame, "NoAutoUpdateCheck", 120, 3480, 8580, 285);
    // The panel is still hidden, so these come into view when it is shown.
    for (QWidget* control : std::initializer_list<QWidget*> { CheckButt, RestoreButt, DBVerLab, NoAutoUpdateCheck })
        control->show();

    CheckButt->setCaption(QStringLiteral("Check"));
    RestoreButt->setCaption(QStringLiteral("Restore"));
    AdvLab(0)->setCaption(QStringLiteral("Click this button to check the database integrity. The software will try to "
                                         "restore the database if it is corrupted. It can damage your data."));
    AdvLab(1)->setCaption(restoreExplanation());
    AdvLab(2)->setCaption(QStringLiteral("Database version:"));
    glSetCaptionOnPanel(*NoAutoUpdateCheck, txGetText(307, 0));

    ui::on(CheckButt, &ui::Button::Click, this, &AdvancedPage::CheckButt_Click);
    ui::on(RestoreButt, &ui::Button::Click, this, &AdvancedPage::RestoreButt_Click);
    StatusLab.on(&ui::Label::Click, this, &AdvancedPage::StatusLab_Click);
    ui::on(NoAutoUpdateCheck, &ui::CheckBox::Click, this, &AdvancedPage::NoAutoUpdateCheck_Click);
}

void AdvancedPage::setUp(int16_t)
{
    DBVerLab->setCaption(ParGet(gDbHead.Params, QStringLiteral("update_ver")));
    // Setting the value can fire Click, which would store the setting again and note a change the
    // user did not make.
    m_filling = true;
    NoAutoUpdateCheck->setValue(ParGetNum(gDbHead.Params, noRealTimeUpdateKey) == 1 ? 1 : 0);
    m_filling = false;
}

void AdvancedPage::shown()
{
    // The window's activation also comes here; the warning belongs to the tab's selection only.
    if (m_warned)
        return;
    // Set before the message is shown, since closing it can activate the window and bring control
    // back here.
    m_warned = true;
    UpdateStatusLabs();
    suMsgBox(txGetText(437, 1), MsgBoxOkOnly | MsgBoxExclamation);
}

// Watches for the panel being hidden, so that the next selection of the tab warns again. The event
// itself is passed on.
bool AdvancedPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == AdvFrame && event->type() == QEvent::Hide)
        m_warned = false;
    return QObject::eventFilter(watched, event);
}

// Redraws both status labels from the stored settings. Timers switched off show in red; otherwise
// the number of running timers is blue, or grey at 0.
void AdvancedPage::UpdateStatusLabs()
{
    ui::Label& timers = *StatusLab(2);
    if (ParGetNum(gDbHead.Params, noTimersKey) == 1) {
        timers.setCaption(txGetText(2802, 0) + txGetText(2802, 1));
        timers.setForeColor(ui::rgb(255, 0, 0));
    } else {
        const int count = countRunningTimers();
        timers.setCaption(txGetText(2802, 0) + QString::number(count));
        timers.setForeColor(count > 0 ? ui::rgb(0, 0, 255) : ui::rgb(150, 150, 150));
    }
    ui::Label& messages = *StatusLab(3);
    const int32_t noMessages = ParGetNum(gDbHead.Params, noMessagesKey);
    // Stored 0 and 1 pick texts 0 and 1 and any other value text 2, so the text number stays
    // within 0 to 2.
    messages.setCaption(txGetText(2804, int16_t(noMessages == 0 ? 0 : noMessages == 1 ? 1 : 2)));
    messages.setForeColor(noMessages == 0 ? ui::rgb(0, 0, 255) : ui::rgb(255, 0, 0));
}

// The stored setting changes at once; the window is then told, and the labels are drawn from the
// new value.
void AdvancedPage::StatusLab_Click(int16_t index)
{
    if (index == 2) {
        ParSet(gDbHead.Params, noTimersKey, QString::number(1 - ParGetNum(gDbHead.Params, noTimersKey)));
    } else if (index == 3) {
        const int32_t now = ParGetNum(gDbHead.Params, noMessagesKey);
        // Steps through 0, 1, 2 and back to 0. The notice below comes after the new value is
        // stored.
        ParSet(gDbHead.Params, noMessagesKey, QString::number(now == 2 ? 0 : now + 1));
        suShowMessagesOffNotice();
    }
    m_window.noteChange();
    UpdateStatusLabs();
}

void AdvancedPage::NoAutoUpdateCheck_Click()
{
    if (m_filling)
        return;
    ParSet(gDbHead.Params, noRealTimeUpdateKey, QString::number(NoAutoUpdateCheck->Value()));
    m_window.noteChange();
}

// Asks, stores the open record, runs the check, rebuilds the window and then reports. No and
// Cancel both end it before anything is touched.
void AdvancedPage::CheckButt_Click()
{
    if (suMsgBox(QStringLiteral("Are you sure to check the database integrity?"), MsgBoxYesNoCancel | MsgBoxExclamation)
        != AnswerYes)
        return;
    // The check reads and mends the stored records: the shown record's edit is stored first, so
    // that the window rebuilt afterwards neither drops it nor writes it over a mend.
    if (!frLeaveMainRecord(false))
        return;
    const std::optional<IntegrityRepairs> repairs = checkDatabaseIntegrity();
    (void)suPrepareWorkModeKeepingPlace(); // a refusal was told
    // Without a result there is nothing to report, yet the rebuild above has been asked for all
    // the same.
    if (repairs)
        suMsgBox(integrityReport(*repairs), MsgBoxOkOnly | MsgBoxExclamation);
}

// One button starts and stops the restore. The first click stays inside restoreRecords until that
// ends; a click arriving meanwhile finds m_restoring set, asks for the stop and returns, and the
// first call then goes on to the closing message.
void AdvancedPage::RestoreButt_Click()
{
    if (m_restoring) {
        requestStop();
        return;
    }
    if (suMsgBox(QStringLiteral("Are you sure to try to restore your database? This operation will destroy all "
                                "folders and restore only records. Continue?"),
            MsgBoxYesNo | MsgBoxQuestion)
        != AnswerYes)
        return;
    setRestoring(true);
    const RestoreOutcome outcome = restoreRecords(this);
    setRestoring(false);
    // An outcome without a kept copy ends here with the page usable again; with one, stopped or
    // complete, the way leads to endProgram().
    if (outcome.keptCopy.isEmpty())
        return;
    if (outcome.stopped) {
        QString text = glFillPlaceholder(txGetText(437, 9), outcome.restored);
        glReplaceNoCase(text, QStringLiteral("[*2]"), outcome.keptCopy, false);
        suMsgBox(text);
    } else {
        suMsgBox(QStringLiteral("Restore complete. The software will be closed now. The backup copy is saved as ")
            + outcome.keptCopy + QStringLiteral("\r\n") + glFillPlaceholder(txGetText(437, 8), outcome.restored));
    }
    endProgram();
}

void AdvancedPage::showProgress(int32_t percent, int32_t restored) const
{
    AdvLab(1)->setCaption(progressLineText(percent, glFillPlaceholder(txGetText(437, 10), restored), false));
}

// Called in pairs around restoreRecords, so whatever is changed here for true must be undone for
// false.
void AdvancedPage::setRestoring(bool on)
{
    m_restoring = on;
    // Cleared on both calls, so a stop asked for in one run cannot end the next.
    m_stopAsked = false;
    RestoreButt->setCaption(on ? txGetText(434, 0) : QStringLiteral("Restore"));
    if (!on)
        AdvLab(1)->setCaption(restoreExplanation());
    // RestoreButt is not in this list because it has to take the stopping click.
    for (QWidget* control : std::initializer_list<QWidget*> { CheckButt, NoAutoUpdateCheck, StatusLab(2), StatusLab(3) })
        control->setEnabled(!on);
    for (QWidget* control : std::initializer_list<QWidget*> { m_window.TabStrip1, m_window.OkButt, m_window.ApplyButt,
             m_window.HelpButt })
        control->setVisible(!on);
}

} // namespace

std::unique_ptr<DbPropsPage> createAdvancedPage(DBProps& window) { return std::make_unique<AdvancedPage>(window); }

} // namespace korva
