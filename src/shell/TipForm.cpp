/*
 * Shows the tips of the language file one at a time in a small window that is kept and reused.
 * showTipWindow loads the form, which fills m_tips and shows the first tip, then changes the text
 * of the hidden actText; that change reveals the buttons. Closing by OK or by the window's close
 * button hides the form, and the latter also ends the program when no main window is visible.
 */
#include "shell/TipForm.h"

#include "base/EditionHooks.h"
#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "mainwindow/MainForm.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Color.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/TextBox.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>

namespace korva {

// Written by OkButt_Click as 1 or 0 from the check box.
int16_t gShowTipsNextTime = 0;

namespace {

constexpr int16_t tipGroup = 1720;
// Items 0 to 2 of the group are the window's caption, the check box text and the Next button's
// text.
constexpr int16_t firstTipItem = 3;
// More tips than any language file holds; it keeps a file without the closing empty item from
// reading on into the groups after.
constexpr int16_t tipLimit = 100;
constexpr double tipWidthTwips = 5535;
constexpr double tipHeightTwips = 2775;

} // namespace

// Collects items 3 to 102 at most. The first blank item ends the list, so a tip left empty in the
// middle of a language file hides those after it.
QStringList tipTexts()
{
    QStringList tips;
    for (int16_t item = firstTipItem; item < firstTipItem + tipLimit; ++item) {
        const QString tip = txGetText(tipGroup, item);
        if (tip.trimmed().isEmpty())
            break;
        tips << tip;
    }
    return tips;
}

TipForm::TipForm(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("TipForm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFontName(QStringLiteral("Arial"));
    setFontSize(8.25);
    setBackColor(ui::rgb(255, 255, 255));
    setFixedSize(ui::pixelsFromTwips(tipWidthTwips), ui::pixelsFromTwips(tipHeightTwips));

    // Never visible: its Change event serves as the signal that the window is being shown.
    actText = ui::placeControl<ui::TextBox>(this, "actText", 0, 0, 600, 285);
    actText->setVisible(false);
    TipPic = ui::placeControl<ui::PictureBox>(this, "TipPic", 120, 120, 5295, 2115);
    TipPic->setBorderStyle(0);
    TipPic->setBackColor(ui::rgb(255, 255, 255));
    TipLab = ui::placeControl<ui::Label>(TipPic, "TipLab", 1440, 0, 3495, 1995);
    TipLab->setBackColor(ui::rgb(255, 255, 255));
    TipLab->setWordWrap(true);
    TipLab->setFontSize(9.75);
    ShowTipsButt = ui::placeControl<ui::CheckBox>(this, "ShowTipsButt", 120, 2280, 2055, 435);
    ShowTipsButt->setVisible(false);
    OkButt = ui::placeControl<ui::Button>(this, "OkButt", 2640, 2280, 1215, 375);
    OkButt->setDefault(true);
    // Both buttons stay hidden until actText_Change runs.
    OkButt->setVisible(false);
    NextButt = ui::placeControl<ui::Button>(this, "NextButt", 3960, 2280, 1215, 375);
    NextButt->setVisible(false);

    // The handlers are connected here, before showTipWindow calls load(), since Form_Load supplies
    // the texts and tips.
    ui::on(this, &ui::Form::Load, this, &TipForm::Form_Load);
    ui::on(this, &ui::Form::Activate, this, &TipForm::Form_Activate);
    ui::on(this, &ui::Form::QueryUnload, this, &TipForm::Form_QueryUnload);
    ui::on(actText, &ui::TextBox::Change, this, &TipForm::actText_Change);
    ui::on(OkButt, &ui::Button::Click, this, &TipForm::OkButt_Click);
    ui::on(NextButt, &ui::Button::Click, this, &TipForm::NextButt_Click);
}

void TipForm::Form_Load()
{
    setWindowIcon(akGetAppIcon());
    setCaption(txGetText(tipGroup, 0));
    TipPic->setPicture(QImage(gProgram.appPath + QStringLiteral("icons/tod.svg")));
    ShowTipsButt->setCaption(txGetText(tipGroup, 1));
    NextButt->setCaption(txGetText(tipGroup, 2));
    OkButt->setCaption(txGetText(3, 0));
    // The tips must be read before showTip, which takes both the text and the Next button's state
    // from m_tips.
    m_tips = tipTexts();
    showTip(0);
}

// Wraps past the end: with five tips, index 5 shows tip 0 again. The empty list is handled first,
// because the remainder by zero is undefined; value() then yields an empty caption. The index must
// not be negative, which holds for both callers.
void TipForm::showTip(int index)
{
    m_tip = m_tips.isEmpty() ? 0 : index % int(m_tips.size());
    TipLab->setCaption(m_tips.value(m_tip));
    NextButt->setEnabled(m_tips.size() > 1);
}

void TipForm::Form_Activate() { suCenterOnMainWindow(this); }

void TipForm::actText_Change()
{
    OkButt->setVisible(true);
    NextButt->setVisible(true);
}

void TipForm::OkButt_Click()
{
    gShowTipsNextTime = ShowTipsButt->Value() == 1 ? 1 : 0;
    Hide();
}

void TipForm::NextButt_Click() { showTip(m_tip + 1); }

void TipForm::Form_QueryUnload(int16_t&, int16_t)
{
    Hide();
    // Closed while no main window is shown: the program ends, through its normal end (the
    // settings are saved and the database closed after the event loop), not on the spot.
    const MainForm* main = MainForm::loaded();
    // Queued, so that quit runs from the event loop after this handler has returned.
    if (!main || !main->isVisible())
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

// Creates the form on first use and again if it was destroyed meanwhile, as the QPointer then
// turns null.
TipForm& tipForm()
{
    static QPointer<TipForm> form;
    if (!form) {
        form = new TipForm;
        // Post routines run while the application object is being destroyed, so the widget is gone
        // before it; a static destructor would come too late. If the form was created more than
        // once, the later routines find a null pointer, and deleting that does nothing.
        qAddPostRoutine([] { delete form; });
    }
    return *form;
}

void showTipWindow()
{
    TipForm& form = tipForm();
    // Comes before the text change, so that captions and tip are in place when the buttons appear.
    form.load();
    // A text that always differs, so that the activation always runs.
    form.actText->setText(QString::number(QDateTime::currentMSecsSinceEpoch()));
    // The form is owned by tipForm(), not by this call; loaded() may give null here, as
    // Form_QueryUnload also allows for.
    form.Show(false, MainForm::loaded());
}

} // namespace korva
