/*
 * Counts down to a connection attempt and starts a new countdown after each failure. The seconds
 * left are kept as text in the timer's Tag: a number means counting, an empty Tag means stopped or
 * busy connecting. setup() puts in the first value, ReconnectTimer_Timer() takes one off per tick
 * and connects when nothing is left, and the connect button reaches the same code by storing 0 and
 * calling that handler itself.
 */
#include "options/ReconnectPage.h"

#include "base/LanguageTexts.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "common/TextHelpers.h"
#include "net/NetState.h"
#include "net/ShareClient.h"
#include "options/OptionsForm.h"
#include "platform/ui/Application.h"
#include "platform/ui/Color.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Timer.h"
#include "store/NetMode.h"

#include <cmath>

namespace korva {

namespace {

constexpr double labelLeft = 120;
constexpr double labelWidth = 6615;
constexpr double labelHeight = 615;
constexpr double labelFontSize = 12;
constexpr double buttonWidth = 2175;
constexpr double buttonHeight = 450;
constexpr double buttonsTop = 3060;
constexpr int16_t centred = 2;
constexpr int32_t darkRed = ui::rgb(128, 0, 0);
// The Tag counts ticks, so it holds seconds only as long as this interval is one second.
constexpr int tickMilliseconds = 1000;

} // namespace

ReconnectPage::ReconnectPage(OptionsForm& form)
    : QObject(&form)
    , ReconnectLab(form.ReconnectFrame, QStringLiteral("ReconnectLab"))
    , ReconnectButt(form.ReconnectFrame, QStringLiteral("ReconnectButt"))
    , m_form(form)
{
    setObjectName(QStringLiteral("ReconnectPage"));
    const struct {
        int16_t index;
        double top;
    } labels[] = { { 0, 480 }, { 2, 1260 }, { 3, 2040 } };
    // Member 0 is used as it stands, while the others must be created with Load(). Index 1 is left
    // out, so ReconnectLab(1) must not be used.
    for (const auto& l : labels) {
        ui::Label* label = l.index == 0 ? ReconnectLab(0) : ReconnectLab.Load(l.index);
        label->Move(labelLeft, l.top, labelWidth, labelHeight);
        label->setAlignment(centred);
        label->setBackStyle(0);
        label->setFontSize(labelFontSize);
        label->show();
    }
    ReconnectLab(0)->setForeColor(darkRed);
    ReconnectLab(0)->setFontBold(true);
    // Equal gaps left of, between and right of the buttons: (6615 - 2 * 2175) / 3 = 755, which
    // puts them at 875 and 3805.
    const double gap = (labelWidth - 2 * buttonWidth) / 3;
    for (int16_t i = 0; i < 2; ++i) {
        ui::Button* button = i == 0 ? ReconnectButt(0) : ReconnectButt.Load(i);
        button->Move(labelLeft + gap + i * (buttonWidth + gap), buttonsTop, buttonWidth, buttonHeight);
        button->show();
    }
    ReconnectButt.on(&ui::Button::Click, this, &ReconnectPage::ReconnectButt_Click);
    ui::on(form.ReconnectTimer, &ui::Timer::Tick, this, &ReconnectPage::ReconnectTimer_Timer);
}

void ReconnectPage::setup()
{
    m_form.setCaption(txGetText(4200, 0));
    ReconnectLab(0)->setCaption(
        glFillPlaceholder(txGetText(4210, 0), ParGet(gNetState.netReconnectPar, QStringLiteral("address"))));
    ReconnectLab(2)->setCaption(txGetText(4210, 1));
    ReconnectButt(0)->setCaption(txGetText(4220, 0));
    ReconnectButt(1)->setCaption(txGetText(4220, 1));
    // The frame covers the tab strip; the mode still has its one tab.
    m_form.MainTab->AddTab(QStringLiteral("dsfs"), QStringLiteral("xxx645"));
    m_form.ReconnectTimer->setInterval(tickMilliseconds);
    m_form.ReconnectTimer->setEnabled(true);
    // Must be set before the direct call below, which does nothing on an empty Tag. That call
    // takes off the first second at once, so the label opens with 19 and not with an old caption.
    m_form.ReconnectTimer->setTag(QString::number(reconnectFirstWait));
    ReconnectTimer_Timer();
    m_form.ReconnectFrame->raise();
}

// While an attempt runs the countdown is stopped (an empty Tag), so the window events let
// through meanwhile cannot start a second one.
void ReconnectPage::ReconnectTimer_Timer()
{
    ui::Timer& timer = *m_form.ReconnectTimer;
    if (timer.Tag().isEmpty())
        return;
    // One is taken off before the test, so a Tag of 1 leads to an attempt on this tick, and the 0
    // stored by the connect button becomes -1 and does the same.
    const auto left = int32_t(std::lround(mathSafeVal(timer.Tag(), true))) - 1;
    timer.setTag(QString::number(left));
    if (left > 0) {
        ReconnectLab(3)->setCaption(QString::number(left) + u' ' + txGetText(4210, 2));
        return;
    }
    timer.setTag(QString());
    ReconnectLab(3)->setCaption(txGetText(4230, 0));
    // Lets the new caption appear before netConnect() is entered.
    ui::DoEvents();
    m_form.repaint();
    netConnect(ParGet(gNetState.netReconnectPar, QStringLiteral("address")),
        ParGetNum(gNetState.netReconnectPar, QStringLiteral("port")),
        ParGet(gNetState.netReconnectPar, QStringLiteral("login")),
        ParGet(gNetState.netReconnectPar, QStringLiteral("pass")), true);
    // Success is read from gNetMode after the call. The Tag is still empty here, so later ticks of
    // the enabled timer return at once.
    if (gNetMode == 2) {
        m_form.Hide();
        return;
    }
    ReconnectLab(3)->setCaption(txGetText(4230, 1));
    // Starts the next countdown. The failure text stays until the next tick, which replaces it
    // with 14 seconds.
    timer.setTag(QString::number(reconnectRetryWait));
}

void ReconnectPage::ReconnectButt_Click(int16_t Index)
{
    if (Index == 0) {
        // Emptying the Tag ends the countdown without disabling the timer; setup() fills it again
        // on the next opening.
        m_form.ReconnectTimer->setTag(QString());
        m_form.Hide();
        return;
    }
    // Skips the rest of the countdown, and also restarts from an emptied Tag, which the handler
    // alone would ignore.
    m_form.ReconnectTimer->setTag(QStringLiteral("0"));
    ReconnectTimer_Timer();
}

} // namespace korva
