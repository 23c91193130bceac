/*
 * Shows each timer's fields in controls and writes edits straight back into gDatabase.timers.
 * FillList builds the tree, and tList_NodeClick turns the chosen node's key into CurTimer and
 * calls ShowTimer, which fills the right pane. The change handlers fetch the timer through
 * current() and store schedule settings as keyed text in its Params, the name, script and enabled
 * flag in their own fields. m_filling stays set while ShowTimer fills the controls, so those
 * handlers do not write back. CurTimer is only a position in the list, so code that opens the
 * script editor or group picker keeps the timer's id and looks the position up again.
 */
#include "actionwindows/TimerForm.h"

#include "actions/TimerSettings.h"
#include "base/InputBox.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Program.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "dialogs/DialogPanels.h"
#include "dialogs/Help.h"
#include "dialogs/ScriptEdit.h"
#include "dialogs/SmallServices.h"
#include "dialogs/UserPickers.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/Color.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"
#include "store/Database.h"
#include "store/HeadLists.h"
#include "store/MenuImages.h"
#include "store/Timers.h"
#include "store/UserLookup.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>

#include <algorithm>

namespace korva {

namespace {

// In twips, like all the placements below; at 96 dots per inch, 15 twips to a pixel, the window is
// 584 by 484 pixels.
constexpr double timerFormWidth = 8760;
constexpr double timerFormHeight = 7260;
// Put before the id to make a tree key, so timer 12 has the node "timr12"; tList_NodeClick takes
// the number back out of it.
const QString timerNodePrefix = QStringLiteral("timr");
const QString timerImageKey = QStringLiteral("timer");
constexpr int32_t timerWarningColor = ui::rgb(176, 0, 0);

// A clock face centred on (8, 8), where both hands start; the upright hand is the longer one.
void drawTimerIcon(QPainter& p)
{
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.setBrush(QColor(250, 250, 235));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(QColor(40, 90, 170), 1.6));
    p.drawLine(QPointF(8, 8), QPointF(8, 3.8));
    p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
}

QString timerNodeKey(int32_t timerId)
{
    return timerNodePrefix + QString::number(timerId);
}

// Replaces one keyed value inside the timer's Params text, which holds the whole schedule and the
// group settings.
void storeTimerKey(TimerDef& timer, const char* key, const QString& value)
{
    ParSet(timer.Params, QLatin1String(key), value);
}

QString storedTimerKey(const TimerDef& timer, const char* key)
{
    return ParGet(timer.Params, QLatin1String(key));
}

QString timerSwitch(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

// The control pointers are null until createControls has run, so the texts and the event wiring
// come after it.
TimerForm::TimerForm(QWidget* parent)
    : ui::Form(parent)
    , tSep(this, QStringLiteral("tSep"))
    , tButt(this, QStringLiteral("tButt"))
    , tLab(this, QStringLiteral("tLab"))
    , tPeriod(this, QStringLiteral("tPeriod"))
    , tWeekCheck(this, QStringLiteral("tWeekCheck"))
{
    setObjectName(QStringLiteral("TimerForm"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFontName(QStringLiteral("Arial"));
    setFontSize(8.25);
    setFixedSize(ui::pixelsFromTwips(timerFormWidth), ui::pixelsFromTwips(timerFormHeight));
    createControls();
    setTexts();

    ui::on(tList, &ui::TreeView::NodeClick, this, &TimerForm::tList_NodeClick);
    tButt.on(&ui::Button::Click, this, &TimerForm::tButt_Click);
    ui::on(tNameText, &ui::TextBox::Change, this, &TimerForm::tNameText_Change);
    ui::on(ActButt, &ui::Button::Click, this, &TimerForm::ActButt_Click);
    tPeriod.on(&ui::OptionButton::Click, this, &TimerForm::tPeriod_Click);
    ui::on(tSecsText, &ui::TextBox::Change, this, &TimerForm::tSecsText_Change);
    tWeekCheck.on(&ui::CheckBox::Click, this, &TimerForm::tWeekCheck_Click);
    ui::on(tDayCombo, &ui::ComboBox::Click, this, &TimerForm::tDayCombo_Click);
    ui::on(tTimeText, &ui::TextBox::Change, this, &TimerForm::tTimeText_Change);
    ui::on(EnabledCheck, &ui::CheckBox::Click, this, &TimerForm::EnabledCheck_Click);
    ui::on(DontCheckActiveCheck, &ui::CheckBox::Click, this, &TimerForm::DontCheckActiveCheck_Click);
    ui::on(tGrCheck, &ui::CheckBox::Click, this, &TimerForm::tGrCheck_Click);
    ui::on(tGrButt, &ui::Button::Click, this, &TimerForm::tGrButt_Click);
    ui::on(HelpButt, &ui::Button::Click, this, &TimerForm::HelpButt_Click);
    ui::on(CancelButt, &ui::Button::Click, this, &TimerForm::CancelButt_Click);
}

// Positions count from each control's own parent. The editing controls are children of tPic, so
// hiding that one pane hides them all.
void TimerForm::createControls()
{
    // The left pane runs the window's whole height (its shaded edge makes it a side bar).
    tLeftPic = ui::placeControl<ui::PictureBox>(this, "tLeftPic", 0, 0, 2940, timerFormHeight);
    tLeftPic->setBorderStyle(0);
    ui::placeMember(tSep, 0, tLeftPic, 120, 120, 2640, 300);
    tList = ui::placeControl<ui::TreeView>(tLeftPic, "tList", 120, 480, 2640, 6120);
    m_images = new ui::ImageList(tList);
    tList->setImageList(m_images);
    ui::placeMember(tButt, 0, tLeftPic, 120, 6720, 1260, 375);
    ui::placeMember(tButt, 1, tLeftPic, 1500, 6720, 1260, 375);

    // A child of the form, not of tPic, so that it can show while tPic is hidden.
    tNoLab = ui::placeControl<ui::Label>(this, "tNoLab", 3120, 600, 5400, 600);
    tNoLab->setWordWrap(true);

    tPic = ui::placeControl<ui::PictureBox>(this, "tPic", 3060, 0, 5700, 6480);
    tPic->setBorderStyle(0);
    constexpr double labelLeft = 120, fieldLeft = 1380, paneWidth = 5580;
    ui::placeMember(tSep, 1, tPic, 0, 120, paneWidth, 300);
    ui::placeMember(tLab, 0, tPic, labelLeft, 555, 1200, 255);
    tNameText = ui::placeControl<ui::TextBox>(tPic, "tNameText", fieldLeft, 520, 4080, 315);
    ui::placeMember(tLab, 3, tPic, labelLeft, 975, 1200, 255);
    ActButt = ui::placeControl<ui::Button>(tPic, "ActButt", fieldLeft, 915, 2160, 375);

    ui::placeMember(tSep, 2, tPic, 0, 1440, paneWidth, 300);
    // One top for each period kind, so a new kind needs an entry here before the loop reaches it.
    // The wider gap from 2460 to 3120 leaves room for the row of weekday boxes at 2790.
    constexpr double periodTops[] = { 1800, 2130, 2460, 3120, 3450 };
    for (int16_t k = 0; k <= AtClosing; ++k) {
        // These two kinds share their line with an input at 2880; a width of 2700 from 120 ends at
        // 2820, just short of it.
        const bool besideField = k == EverySeconds || k == Monthly;
        ui::placeMember(tPeriod, k, tPic, labelLeft, periodTops[k], besideField ? 2700 : 5000, 285);
    }
    tSecsText = ui::placeControl<ui::TextBox>(tPic, "tSecsText", 2880, 2115, 960, 315);
    // The last box starts at 360 + 6 * 720 = 4680 and ends at 5380, inside the pane's 5700.
    for (int16_t day = 0; day < 7; ++day)
        ui::placeMember(tWeekCheck, day, tPic, 360 + day * 720, 2790, 700, 285);
    tDayCombo = ui::placeControl<ui::ComboBox>(tPic, "tDayCombo", 2880, 3100, 960, 315);
    tDayCombo->setStyle(2);
    // Added in order from 1, so day n sits at index n - 1; ShowTimer counts on this when it
    // selects the stored day.
    for (int day = 1; day <= 31; ++day)
        tDayCombo->AddItem(QString::number(day));
    ui::placeMember(tLab, 5, tPic, 360, 3825, 1000, 255);
    tTimeText = ui::placeControl<ui::TextBox>(tPic, "tTimeText", fieldLeft, 3790, 1200, 315);

    ui::placeMember(tSep, 3, tPic, 0, 4260, paneWidth, 300);
    EnabledCheck = ui::placeControl<ui::CheckBox>(tPic, "EnabledCheck", labelLeft, 4620, 5400, 285);
    DontCheckActiveCheck
        = ui::placeControl<ui::CheckBox>(tPic, "DontCheckActiveCheck", labelLeft, 4950, 5400, 285);
    tGrCheck = ui::placeControl<ui::CheckBox>(tPic, "tGrCheck", labelLeft, 5280, 3600, 285);
    tGrButt = ui::placeControl<ui::Button>(tPic, "tGrButt", 3840, 5250, 1620, 345);
    tGrLab = ui::placeControl<ui::Label>(tPic, "tGrLab", 360, 5640, 5100, 255);
    tWarnLab = ui::placeControl<ui::Label>(tPic, "tWarnLab", labelLeft, 5940, 5400, 480);
    tWarnLab->setWordWrap(true);
    tWarnLab->setForeColor(timerWarningColor);
    for (ui::Label* label : tLab.members())
        label->setBackStyle(0);
    for (ui::Label* label : { tGrLab, tWarnLab })
        label->setBackStyle(0);

    // The strip runs from 3180 to 8640, which leaves 120 at the window's right edge.
    ui::placeMember(tSep, 4, this, 3180, 6540, timerFormWidth - 3300, 120);
    HelpButt = ui::placeControl<ui::Button>(this, "HelpButt", 5880, 6720, 1335, 375);
    CancelButt = ui::placeControl<ui::Button>(this, "CancelButt", 7320, 6720, 1335, 375);
    CancelButt->setCancel(true);
    for (ui::PictureBox* strip : tSep.members())
        strip->setBorderStyle(0);
}

void TimerForm::setTexts()
{
    setCaption(txGetText(2170, 0));
    // Every change takes effect as it is made: the button closes, it cancels nothing.
    CancelButt->setCaption(txGetText(2170, 2));
    HelpButt->setCaption(txGetText(5, 0));
    tButt(0)->setCaption(txGetText(2172, 0));
    tButt(1)->setCaption(txGetText(2172, 1));
    const QString arrow = QStringLiteral("arsel");
    SetSeparator(*tSep(0), txGetText(2172, 2), false, false, false, arrow, -1);
    SetSeparator(*tSep(1), txGetText(2174, 4), false, false, false, arrow, -1);
    SetSeparator(*tSep(2), txGetText(2174, 1), false, false, false, arrow, -1);
    SetSeparator(*tSep(3), txGetText(2174, 5), false, false, false, arrow, -1);
    SetSeparator(*tSep(4), QString(), false, true, false, QString(), -1);
    glShadeRightEdge(*tLeftPic);
    tLab(0)->setCaption(txGetText(2174, 0));
    tLab(5)->setCaption(txGetText(2174, 2));
    tLab(3)->setCaption(txGetText(2174, 3) + QLatin1Char(':'));
    ActButt->setCaption(txGetText(2178, 3));
    // The kind's number is also the index of its text, so the texts must keep the order of the
    // kinds; the weekdays below work the same way.
    for (int16_t k = 0; k <= AtClosing; ++k)
        tPeriod(k)->setCaption(txGetText(2176, k));
    for (int16_t day = 0; day < 7; ++day)
        tWeekCheck(day)->setCaption(txGetText(2179, day));
    EnabledCheck->setCaption(txGetText(2178, 0));
    DontCheckActiveCheck->setCaption(txGetText(2177, 0));
    glSetCaptionOnPanel(*tGrCheck, txGetText(2185, 0));
    tGrButt->setCaption(txGetText(2185, 1));
    tNoLab->setCaption(txGetText(2182, 0));
}

// Checks CurTimer against both the count and the vector's real size, and answers null when no
// timer is shown. The pointer holds only until the list changes, so fetch it again after anything
// that may add or remove timers.
TimerDef* TimerForm::current() const
{
    if (CurTimer < 0 || CurTimer >= gDatabase.timerCount || size_t(CurTimer) >= gDatabase.timers.size())
        return nullptr;
    return &gDatabase.timers[size_t(CurTimer)];
}

void TimerForm::Init()
{
    CurTimer = -1;
    FillList(0);
}

void TimerForm::FillList(int32_t timerId)
{
    const bool any = gDatabase.timerCount > 0;
    tPic->setVisible(any);
    tButt(1)->setEnabled(any);
    tNoLab->setVisible(!any);

    // The clock is drawn once and kept among the menu images; later fills reuse it.
    if (!menuImageExists(timerImageKey))
        addMenuImage(timerImageKey, smallIcon(drawTimerIcon));
    m_images->Clear();
    m_images->Add(menuImage(timerImageKey), timerImageKey);
    tList->Clear();
    // The smaller of the two sizes, so a count larger than the vector never leads to a read past
    // its end.
    const int32_t count = std::min<int32_t>(gDatabase.timerCount, int32_t(gDatabase.timers.size()));
    for (int32_t i = 0; i < count; ++i) {
        const TimerDef& timer = gDatabase.timers[size_t(i)];
        tList->AddNode({}, ui::Relation::Last, timerNodeKey(timer.Id), timer.Name, timerImageKey);
    }
    if (count <= 0) {
        CurTimer = -1;
        return;
    }
    // A timer just added is found by its id; after a deletion, 0 is passed and the first node is
    // taken.
    QTreeWidgetItem* node = timerId > 0 ? tList->Node(timerNodeKey(timerId)) : nullptr;
    if (!node)
        node = tList->topLevelItem(0);
    tList->setSelectedItem(node);
    // Called directly, so CurTimer and the right pane follow the selection set here.
    tList_NodeClick(node);
}

// Changes the text of one node without rebuilding the tree, so the selection stays where it is
// while a name is typed. An id with no node or no timer is ignored.
void TimerForm::RefreshNode(int32_t timerId)
{
    const int32_t index = suTimerIndex(timerId);
    if (QTreeWidgetItem* node = tList->Node(timerNodeKey(timerId)); node && index >= 0)
        node->setText(0, gDatabase.timers[size_t(index)].Name);
}

void TimerForm::ShowTimer()
{
    const TimerDef* timer = current();
    if (!timer)
        return;
    {
        // Setting a control can raise its change event; the flag makes the handlers leave the
        // timer alone meanwhile. It is restored at the end of this block, also on an early exit.
        QScopedValueRollback filling(m_filling, true);
        DontCheckActiveCheck->setValue(
            mathSafeVal(storedTimerKey(*timer, "dont_check_active"), true) != 0 ? 1 : 0);
        tNameText->setText(timer->Name);
        // A schedule without a readable kind gives -1, which matches no option: all five stay off
        // and every period field is disabled.
        const int32_t kind = timerKind(timer->Params).value_or(-1);
        for (int16_t k = 0; k <= AtClosing; ++k)
            tPeriod(k)->setValue(k == kind);
        tSecsText->setText(storedTimerKey(*timer, "per_sec"));
        const int32_t day = int32_t(mathSafeVal(storedTimerKey(*timer, "per_day"), true));
        // Day 15 selects index 14; a day outside the list leaves nothing selected.
        tDayCombo->setListIndex(day >= 1 && day <= tDayCombo->ListCount() ? day - 1 : -1);
        // One character per day, Monday first: "1000100" ticks Monday and Friday. For a text
        // shorter than seven characters, mid() gives an empty string for the missing days.
        const QString week = storedTimerKey(*timer, "per_week");
        for (int16_t d = 0; d < 7; ++d)
            tWeekCheck(d)->setValue(mathSafeVal(week.mid(d, 1), true) != 0 ? 1 : 0);
        tTimeText->setText(storedTimerKey(*timer, "per_time"));
        EnabledCheck->setValue(timer->Enabled != 0 ? 1 : 0);
        tGrLab->setCaption(neGroupNames(storedTimerKey(*timer, "groups")));
        tGrCheck->setValue(ParGetNum(timer->Params, QStringLiteral("only_for_groups")) != 0 ? 1 : 0);
        enablePeriodFields(kind);
        tGrButt->setEnabled(tGrCheck->Value() == 1);
    }
    // Comes after enablePeriodFields, because the warning checks only fields that are enabled.
    showWarning();
}

// The time of day serves both the weekly and the monthly kind; the other kinds leave it disabled.
// Disabled fields keep their contents, so switching back to a kind brings its settings back into
// use.
void TimerForm::enablePeriodFields(int32_t kind)
{
    tSecsText->setEnabled(kind == EverySeconds);
    for (ui::CheckBox* box : tWeekCheck.members())
        box->setEnabled(kind == Weekly);
    tDayCombo->setEnabled(kind == Monthly);
    tLab(5)->setEnabled(kind == Weekly || kind == Monthly);
    tTimeText->setEnabled(kind == Weekly || kind == Monthly);
}

// The first problem found wins: seconds, then time, then damage in the stored schedule. With
// nothing wrong the empty text clears an earlier warning.
void TimerForm::showWarning()
{
    const TimerDef* timer = current();
    QString warning;
    if (timer) {
        const QStringList damage = timerScheduleDamage(timer->Params);
        if (tSecsText->isEnabled() && !timerSeconds(tSecsText->Text()))
            warning = glFillPlaceholder(txGetText(2183, 0), storedTimerKey(*timer, "per_sec"));
        else if (tTimeText->isEnabled() && !timerTimeOfDay(tTimeText->Text()).isValid())
            warning = glFillPlaceholder(txGetText(2183, 1), storedTimerKey(*timer, "per_time"));
        else if (!damage.isEmpty())
            warning = glFillPlaceholder(txGetText(2183, 2), damage.join(QStringLiteral(", ")));
    }
    tWarnLab->setCaption(warning);
}

void TimerForm::tList_NodeClick(QTreeWidgetItem* node)
{
    if (gDatabase.timerCount <= 0 || !node)
        return;
    // The key "timr12" gives id 12, and that gives the position in the list. A negative result
    // means no such timer, and current() then answers null.
    CurTimer = int16_t(suTimerIndex(suKeyNumber(ui::TreeView::NodeKey(node))));
    ShowTimer();
}

void TimerForm::tButt_Click(int16_t index)
{
    if (index == 0)
        addTimer();
    else
        deleteTimer();
}

// The timer is created only once both a name and a script have been given, so giving up at either
// step leaves the list unchanged.
void TimerForm::addTimer()
{
    // The proposed name counts on from the list: with three timers it is "Timer 4".
    const QString name = suInputBox(
        txGetText(2180, 0), QStringLiteral("Timer ") + QString::number(gDatabase.timerCount + 1));
    if (gProgram.dialogCancelled == QLatin1String("1") || name.isEmpty())
        return;
    // A cancelled editor answers the empty script it was opened with, not "".
    const QString script = suEditScript(QString(), QString());
    if (suScriptEditCancelled() || script.isEmpty())
        return;
    const int32_t id = frAddTimer();
    if (id == 0)
        return;
    // The new timer is taken to be the last one in the list, so nothing may add another between
    // frAddTimer and this line.
    TimerDef& timer = gDatabase.timers[size_t(gDatabase.timerCount - 1)];
    timer.Script = script;
    // On is stored as -1 and off as 0, as in EnabledCheck_Click; ShowTimer takes any value but 0
    // as on.
    timer.Enabled = -1;
    timer.Name = name;
    FillList(id);
}

void TimerForm::deleteTimer()
{
    const TimerDef* timer = current();
    if (!timer)
        return;
    const QString question = glFillPlaceholder(txGetText(2180, 1), timer->Name);
    // No and Cancel both keep the timer.
    if (suMsgBox(question, MsgBoxYesNoCancel | MsgBoxQuestion) != AnswerYes)
        return;
    // The vector and the separate count must change together, since current() and FillList test
    // both. The erase also makes the timer pointer above invalid, so it is not used from here on.
    gDatabase.timers.erase(gDatabase.timers.begin() + CurTimer);
    --gDatabase.timerCount;
    FillList(0);
}

void TimerForm::tNameText_Change()
{
    TimerDef* timer = current();
    if (m_filling || !timer)
        return;
    timer->Name = tNameText->Text();
    RefreshNode(timer->Id);
}

void TimerForm::ActButt_Click()
{
    TimerDef* timer = current();
    if (!timer)
        return;
    // Kept because the pointer and CurTimer may no longer fit once the editor returns.
    const int32_t id = timer->Id;
    const QString script = suEditScript(timer->Script, QString());
    // The script editor runs events: look the timer up again by its id.
    CurTimer = int16_t(suTimerIndex(id));
    // If the timer is gone by now, the edited script is dropped. After a cancel the editor answers
    // the script it was given, so storing it changes nothing.
    if (TimerDef* edited = current())
        edited->Script = script;
    ShowTimer();
}

void TimerForm::tPeriod_Click(int16_t index)
{
    TimerDef* timer = current();
    // The option's index is itself the kind stored under "per". Only this write is held back while
    // filling; the fields and the warning are updated either way.
    if (!m_filling && timer)
        storeTimerKey(*timer, "per", QString::number(index));
    enablePeriodFields(index);
    showWarning();
}

void TimerForm::tSecsText_Change()
{
    TimerDef* timer = current();
    if (m_filling || !timer)
        return;
    // Only an accepted number is stored, written out afresh from its value. For anything else the
    // last good value stays in Params while the field keeps what was typed.
    if (const std::optional<int32_t> seconds = timerSeconds(tSecsText->Text()))
        storeTimerKey(*timer, "per_sec", QString::number(*seconds));
    showWarning();
}

void TimerForm::tWeekCheck_Click(int16_t index)
{
    TimerDef* timer = current();
    if (m_filling || !timer)
        return;
    // The stored week goes in with the one day that was clicked, so the text is updated rather
    // than rebuilt from the seven boxes.
    storeTimerKey(*timer, "per_week",
        timerWeekWithDay(storedTimerKey(*timer, "per_week"), index, tWeekCheck(index)->Value() == 1));
    showWarning();
}

void TimerForm::tDayCombo_Click()
{
    TimerDef* timer = current();
    if (m_filling || !timer || tDayCombo->ListIndex() < 0)
        return;
    // The item's text is the day number itself, so it is stored as it stands, with no step back
    // from the index.
    storeTimerKey(*timer, "per_day", tDayCombo->List(tDayCombo->ListIndex()));
    showWarning();
}

void TimerForm::tTimeText_Change()
{
    TimerDef* timer = current();
    if (m_filling || !timer)
        return;
    // A half-typed time is not stored; the last valid one stays until the text becomes valid
    // again, and showWarning reports the difference.
    if (timerTimeOfDay(tTimeText->Text()).isValid())
        storeTimerKey(*timer, "per_time", tTimeText->Text().trimmed());
    showWarning();
}

void TimerForm::EnabledCheck_Click()
{
    TimerDef* timer = current();
    if (m_filling || !timer)
        return;
    timer->Enabled = EnabledCheck->Value() == 1 ? -1 : 0;
    RefreshNode(timer->Id);
}

void TimerForm::DontCheckActiveCheck_Click()
{
    TimerDef* timer = current();
    if (!m_filling && timer)
        storeTimerKey(*timer, "dont_check_active", timerSwitch(DontCheckActiveCheck->Value() == 1));
}

void TimerForm::tGrCheck_Click()
{
    TimerDef* timer = current();
    // Switching the limit off leaves the "groups" value in place, so the same groups apply when it
    // is switched on again.
    if (!m_filling && timer)
        storeTimerKey(*timer, "only_for_groups", timerSwitch(tGrCheck->Value() == 1));
    tGrButt->setEnabled(tGrCheck->Value() == 1);
}

void TimerForm::tGrButt_Click()
{
    TimerDef* timer = current();
    if (!timer)
        return;
    // As with the script editor, the id outlasts the picker while the pointer may not; if the
    // timer has gone, the chosen groups are dropped.
    const int32_t id = timer->Id;
    const QString groups = suPickUserGroups(storedTimerKey(*timer, "groups"));
    CurTimer = int16_t(suTimerIndex(id));
    if (TimerDef* picked = current()) {
        storeTimerKey(*picked, "groups", groups);
        tGrLab->setCaption(neGroupNames(groups));
    }
}

void TimerForm::HelpButt_Click()
{
    suShowHelp(QStringLiteral("timers.htm"));
}

void TimerForm::CancelButt_Click()
{
    unload();
}

// The QPointer turns null when the form is destroyed, so the next call makes a new one. The post
// routine deletes the form while the application object is being torn down, since a widget must
// not outlive it.
TimerForm& gTimerForm()
{
    static QPointer<TimerForm> form;
    if (!form) {
        form = new TimerForm;
        qAddPostRoutine([] { delete form; });
    }
    return *form;
}

// The form is shared and may still hold the list from its last use, so Init refills it and selects
// the first timer before the window appears.
void showTimerForm()
{
    TimerForm& form = gTimerForm();
    form.load();
    form.Init();
    form.Show(true, MainForm::loaded());
}

} // namespace korva
