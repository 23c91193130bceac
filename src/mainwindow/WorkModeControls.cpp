// The main window's controls of the work mode: the notification panel, the formula-error bar's
// buttons, the review strip and the separator under the print item; the handlers of the panel
// and the strip. The notifications live in Notifications, the error bar in CalcErrorBar.
#include "mainwindow/MainForm.h"

#include "mainwindow/Notifications.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TextBox.h"

namespace korva {

namespace {

constexpr double notifyWidth = 4095;
constexpr double notifyHeight = 1695;
constexpr double notifyMargin = 90;
constexpr double notifyTitleHeight = 330;
constexpr double notifyLinkHeight = 270;
const int32_t linkColor = ui::rgb(0, 0, 255);

// The formula-error bar: its message on the left, the buttons at its right end.
constexpr double errorBarWidth = 7200;
constexpr double errorBarHeight = 360; // as the window's settings give it: 24 pixels
constexpr double errorButtonWidths[] = {2100, 1050};
constexpr double errorButtonHeight = 300;

constexpr double reviewWidth = 4800;
constexpr double reviewHeight = 1050;
constexpr double reviewButtonWidth = 1200;
constexpr double reviewButtonHeight = 330;

void styleLink(ui::Label& label)
{
    label.setBackStyle(0);
    label.setAutoSize(true);
    label.setForeColor(linkColor);
    label.setFontBold(true);
    label.setFontUnderline(true);
    label.setCursor(Qt::PointingHandCursor);
}

} // namespace

void MainForm::createWorkModeControls()
{
    mnuLine3 = mnuPrint->createAfter();
    mnuLine3->setObjectName(QStringLiteral("mnuLine3"));
    mnuLine3->setCaption(QStringLiteral("-"));

    NotifyPic->Move(0, 0, notifyWidth, notifyHeight);
    NotifyPic->setAutoRedraw(true);
    NotifyText = ui::placeControl<ui::TextBox>(NotifyPic, "NotifyText", notifyMargin, notifyTitleHeight,
        notifyWidth - 2 * notifyMargin, notifyHeight - notifyTitleHeight - 2 * notifyLinkHeight - 2 * notifyMargin);
    NotifyText->setMultiLine(true);
    NotifyText->setLocked(true);
    NotifyText->setBorderStyle(0);
    // The link of the entry above the row of panel commands: show next, hide, hide all.
    NotifyLab(0)->setParent(NotifyPic);
    styleLink(*NotifyLab(0));
    const double linkTop = notifyHeight - 2 * notifyLinkHeight - notifyMargin;
    NotifyLab(0)->Move(notifyMargin, linkTop);
    const double rowTop = notifyHeight - notifyLinkHeight - notifyMargin / 2;
    const double rowStep = (notifyWidth - 2 * notifyMargin) / 3;
    for (int16_t index = 3; index >= 1; --index) {
        ui::Label* link = NotifyLab.Load(index);
        styleLink(*link);
        link->setAutoSize(false);
        link->Move(notifyMargin + (3 - index) * rowStep, rowTop, rowStep - notifyMargin, notifyLinkHeight);
        link->setVisible(true);
    }
    NotifyLab(0)->setVisible(false);
    NotifyLab.on(&ui::Label::Click, this, &MainForm::NotifyLab_Click);
    // The count of waiting notifications, on one line; the layout keeps it at the status bar's
    // right end.
    StatusLab(2)->setWordWrap(false);
    StatusLab(2)->setAutoSize(true);
    StatusLab.on(&ui::Label::Click, this, &MainForm::StatusLab_Click);
    ccErrPic->Move(ccErrPic->Left(), ccErrPic->Top(), errorBarWidth, errorBarHeight);
    double right = errorBarWidth - notifyMargin / 2;
    for (int16_t index = 1; index >= 0; --index) {
        right -= errorButtonWidths[index];
        ccErrButt(index)->Move(right, (errorBarHeight - errorButtonHeight) / 2, errorButtonWidths[index], errorButtonHeight);
        ccErrButt(index)->setVisible(true);
        right -= notifyMargin / 2;
    }
    ccErrButt.on(&ui::Button::Click, this, &MainForm::ccErrButt_Click);

    ReviewPausePic = ui::placeControl<ui::PictureBox>(this, "ReviewPausePic", 100, 0, reviewWidth, reviewHeight);
    ReviewPausePic->setVisible(false);
    ReviewPausePic->setBorderStyle(1);
    ReviewPausePic->setBackColor(ui::rgb(180, 235, 180));
    ReviewPauseLab = ui::placeControl<ui::Label>(ReviewPausePic, "ReviewPauseLab", notifyMargin, notifyMargin,
        reviewWidth - 2 * notifyMargin, reviewHeight - reviewButtonHeight - 3 * notifyMargin);
    ReviewPauseLab->setBackStyle(0);
    ReviewPauseButt(0)->setParent(ReviewPausePic);
    ReviewPauseButt(0)->setCaption(QStringLiteral("OK"));
    ReviewPauseButt.Load(1)->setCaption(QStringLiteral("Not OK"));
    for (int16_t index = 0; index <= 1; ++index) {
        ui::Button* button = ReviewPauseButt(index);
        button->Move(reviewWidth - (2 - index) * (reviewButtonWidth + notifyMargin),
            reviewHeight - reviewButtonHeight - notifyMargin, reviewButtonWidth, reviewButtonHeight);
        button->setVisible(true);
    }
    ReviewPauseButt.on(&ui::Button::Click, this, &MainForm::ReviewPauseButt_Click);
    ui::on(ReviewPausePic->events(), &ui::ControlEvents::MouseDown, this, &MainForm::ReviewPausePic_MouseDown);
    ui::on(ReviewPausePic->events(), &ui::ControlEvents::MouseMove, this, &MainForm::ReviewPausePic_MouseMove);
}

void MainForm::NotifyLab_Click(int16_t Index) { notifyLinkClicked(Index); }

void MainForm::StatusLab_Click(int16_t Index)
{
    // Bold only while notifications wait behind the hidden panel.
    if (Index == 2 && StatusLab(2)->FontBold())
        frShowNotifications();
}

void MainForm::ReviewPauseButt_Click(int16_t Index)
{
    ReviewPausePic->setTag(Index == 0 ? QStringLiteral("0") : QStringLiteral("1"));
}

void MainForm::ReviewPausePic_MouseDown(int16_t, int16_t, double X, double Y)
{
    ReviewPauseGrabX = int32_t(X);
    ReviewPauseGrabY = int32_t(Y);
    ReviewPausePic->ZOrder(0);
}

void MainForm::ReviewPausePic_MouseMove(int16_t Button, int16_t, double X, double Y)
{
    if (Button != 1)
        return;
    ReviewPausePic->Move(ReviewPausePic->Left() + X - ReviewPauseGrabX, ReviewPausePic->Top() + Y - ReviewPauseGrabY);
}

} // namespace korva
