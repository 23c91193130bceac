// The main window's user-button bars as controls: creating them and relaying their events.
#include "common/SafeVal.h"
#include "mainwindow/DeveloperTools.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainWindowState.h"
#include "mainwindow/UserButtonBarKeys.h"
#include "mainwindow/UserButtonBarPointer.h"
#include "mainwindow/UserButtonBars.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"

#include <QEvent>

#include <cmath>

namespace korva {

namespace {

// The pointer leaving a bar ends its hover at once (while a mouse button is held the bar keeps
// the pointer, and the leave comes with the release).
class BarLeaveWatcher final : public QObject {
public:
    // The index is copied in because one watcher is made for each bar and its events carry no bar
    // number.
    BarLeaveWatcher(QObject* parent, int bar)
        : QObject(parent)
        , m_bar(bar)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Leave)
            ui::runGuarded(QStringLiteral("MainForm.ubPic_Leave"), [this] { pvBarHoverReset(m_bar); });
        // False lets the leave event go on to the picture box after the hover reset.
        return false;
    }

private:
    int m_bar;
};

} // namespace

void MainForm::createUserButtonBars()
{
    for (int16_t bar = 0; bar < userButtonBarCount; ++bar) {
        // An element that exists already is reused, so only missing pictures are loaded.
        ui::PictureBox* shown = ubPic(bar) ? ubPic(bar) : ubPic.Load(bar);
        ui::PictureBox* sheet = ubBackPic(bar) ? ubBackPic(bar) : ubBackPic.Load(bar);
        sheet->setBorderStyle(0);
        // The sheet stays hidden and keeps what is drawn on it, since the looks are copied out of
        // its image later.
        sheet->setAutoRedraw(true);
        sheet->setVisible(false);
        shown->setBorderStyle(0);
        // Without tracking, moves would arrive only while a mouse button is held and no button
        // could turn hot.
        shown->setMouseTracking(true);
        shown->setFocusPolicy(Qt::ClickFocus);
        // The height stays 0 until pvLayoutButtonBar gives the bar a row.
        shown->Move(0, 0, Width(), 0);
        shown->setVisible(false);
        // The watcher is a child of the picture it watches and is deleted with it.
        shown->installEventFilter(new BarLeaveWatcher(shown, bar));
        ui::ControlEvents* events = shown->events();
        // Puts the bar number in front of the signal's own arguments, so the three bars share one
        // set of handlers.
        const auto relay = [this, events, bar](auto signal, auto handler) {
            ui::on(events, signal, this, [bar, handler](MainForm* form, auto... args) { (form->*handler)(bar, args...); });
        };
        relay(&ui::ControlEvents::MouseDown, &MainForm::ubPic_MouseDown);
        relay(&ui::ControlEvents::MouseMove, &MainForm::ubPic_MouseMove);
        relay(&ui::ControlEvents::MouseUp, &MainForm::ubPic_MouseUp);
        // Wired apart from relay, which would hand on a copy: KeyAscii has to stay a reference to
        // the caller's value.
        ui::on(events, &ui::ControlEvents::KeyPress, this,
            [bar](MainForm* form, int& KeyAscii) { form->ubPic_KeyPress(bar, KeyAscii); });
    }
    ubPic(0)->raise();

    ubDropDown = new ui::Menu(this);
    ubDropDown->setObjectName(QStringLiteral("ubDropDown"));
    ubDropDown->setVisible(false);
    ubMenuItem = std::make_unique<ui::ControlArray<ui::Menu>>(ubDropDown, QStringLiteral("ubMenuItem"));
    ubMenuItem->on(&ui::Menu::Click, this, &MainForm::ubMenuItem_Click);

    installBarHotKeys(this);
}

void MainForm::ubPic_MouseDown(int16_t Index, int16_t Button, int16_t, double X, double Y)
{
    pvBarMouse(Index, X, Y, Button);
}

void MainForm::ubPic_MouseMove(int16_t Index, int16_t Button, int16_t, double X, double Y)
{
    pvBarMouse(Index, X, Y, Button);
}

void MainForm::ubPic_MouseUp(int16_t Index, int16_t Button, int16_t, double X, double Y)
{
    if (Button == ui::button::Left) {
        // Stores the release point as the last position, which pvBarMouseUp then reads. The click
        // therefore goes to the button under the release, wherever the press began.
        pvBarMouse(Index, X, Y, ui::button::Left);
        pvBarMouseUp(Index, 0);
    } else if (Button == ui::button::Right) {
        // The slot is -1 when the right click misses every button; the bar is still edited.
        editUserButtonBar(Index, pvHitBarButton(Index, X, Y));
    }
}

void MainForm::ubPic_KeyPress(int16_t, int& KeyAscii)
{
    // Every bar takes the developer panel's access word.
    devPanelKeyTyped(QChar(KeyAscii));
}

void MainForm::ubMenuItem_Click(int16_t Index)
{
    ui::Menu* item = (*ubMenuItem)(Index);
    if (!item)
        return;
    // For this tag the chosen index is left in the menu's own tag. Otherwise the tag is the slot
    // number written by fillDropDown, and pvClickBarButton picks it up from dropDownChoice after
    // the menu closes.
    if (item->Tag() == QLatin1String("pvEnterVarList"))
        ubDropDown->setTag(QString::number(Index));
    else
        gMainWindowState.dropDownChoice = int16_t(std::lround(mathSafeVal(item->Tag(), true)));
}

} // namespace korva
