/*
 * Builds the window's editor controls and runs its rich-text mode. The constructor creates those
 * controls once and remembers their window size; the parts of the other modes stay null until they
 * are first needed. Each mode's Init method calls hideParts before showing its own parts, so one
 * window can change mode. For editing, InitRTF must run before the window is shown: it loads the
 * value and arms the cancelled outcome, which OkButt_Click lifts after writing OutRTFSS. Both
 * buttons only hide the window, so the caller can still read the result.
 */
#include "report/SlideForm.h"

#include "base/LanguageTexts.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/Button.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TextBox.h"
#include "report/RichTextToolbar.h"

#include <QMenuBar>

#include <algorithm>

namespace korva {

namespace {

constexpr int slideMinClientWidth = 8400; // twips
constexpr int slideClientHeight = 5400;
constexpr double slideMargin = 120;
constexpr double slideButtonWidth = 1335;
constexpr double slideButtonHeight = 375;
constexpr QChar richTextSeparator(8); // between a value's plain text and its RTF

} // namespace

SlideForm::SlideForm(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("SlideForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    RTBox = ui::placeControl<ui::PictureBox>(this, "RTBox", 0, 0, slideMinClientWidth, 600);
    RTBox->setBorderStyle(0);
    rtfBuildToolbar(RTBox);
    rtfFillFontList(this);
    // The window is as wide as the toolbar's controls need, and no narrower than its own width.
    int toolbarRight = 0;
    for (const QWidget* control : RTBox->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        toolbarRight = std::max(toolbarRight, control->geometry().right());
    // The geometry is in pixels, the layout in twips. At 15 twips per pixel a toolbar ending at
    // pixel 600 asks for 9000 + 240 = 9240 twips, which beats the minimum of 8400.
    const int slideClientWidth = std::max(slideMinClientWidth, int(ui::twipsFromPixels(toolbarRight)) + 240);
    EditorSize = QSize(ui::pixelsFromTwips(slideClientWidth), ui::pixelsFromTwips(slideClientHeight));
    setFixedSize(EditorSize);
    RTBox->setWidth(slideClientWidth);
    // The layout is worked out from the bottom up: the buttons start at 5400 - 120 - 375 = 4905,
    // and under a toolbar 600 high the text box runs from 720 to 4785.
    const double buttonTop = slideClientHeight - slideMargin - slideButtonHeight;
    const double boxTop = RTBox->Height() + slideMargin;
    RTFBox = ui::placeControl<richtext::RichTextBox>(this, "RTFBox", slideMargin, boxTop,
        slideClientWidth - 2 * slideMargin, buttonTop - slideMargin - boxTop);
    OkButt = ui::placeControl<ui::Button>(this, "OkButt", slideClientWidth - 2 * (slideButtonWidth + slideMargin),
        buttonTop, slideButtonWidth, slideButtonHeight);
    OkButt->setCaption(txGetText(3, 0));
    CancelButt = ui::placeControl<ui::Button>(this, "CancelButt", slideClientWidth - slideButtonWidth - slideMargin,
        buttonTop, slideButtonWidth, slideButtonHeight);
    CancelButt->setCaption(txGetText(4, 0));
    CancelButt->setCancel(true);

    ui::on(OkButt, &ui::Button::Click, this, &SlideForm::OkButt_Click);
    ui::on(CancelButt, &ui::Button::Click, this, &SlideForm::CancelButt_Click);
    ui::on(this, &ui::Form::Resize, this, &SlideForm::Form_Resize);
    ui::on(this, &ui::Form::Unload, this, &SlideForm::Form_Unload);
}

void SlideForm::hideParts()
{
    // The totals and report parts are null until their mode was first used, hence the test of each
    // pointer.
    for (QWidget* part : { static_cast<QWidget*>(RTBox), static_cast<QWidget*>(RTFBox),
             static_cast<QWidget*>(OkButt), static_cast<QWidget*>(CancelButt), static_cast<QWidget*>(TotalsText),
             static_cast<QWidget*>(OutPic), static_cast<QWidget*>(VScroll1) })
        if (part)
            part->setVisible(false);
    // The menu bar exists once the report mode was used; the other modes have none.
    if (mnuSummary)
        MenuBar()->setVisible(false);
}

void SlideForm::InitRTF(const QString& value, const QString& caption)
{
    hideParts();
    for (QWidget* part : { static_cast<QWidget*>(RTBox), static_cast<QWidget*>(RTFBox),
             static_cast<QWidget*>(OkButt), static_cast<QWidget*>(CancelButt) })
        part->setVisible(true);
    // Needed on every call, because the other modes change the window's size or its limits.
    setFixedSize(EditorSize);
    SlideFormTypeSS = QStringLiteral("rtf");
    setCaption(caption);
    CancelButt->setTag(QStringLiteral("1"));
    OutRTFSS = value;
    rtfResetBox(RTFBox);
    // Only the first Chr(8) splits the value: with "ab", Chr(8) and the RTF, the separator is at 2
    // and the RTF starts at 3.
    const qsizetype separator = value.indexOf(richTextSeparator);
    if (separator >= 0)
        RTFBox->setTextRTF(value.mid(separator + 1));
    else
        RTFBox->setText(value);
    rtfAttachToolbar(RTFBox, this);
    RTFBox->setFocus();
}

void SlideForm::OkButt_Click()
{
    // The plain text goes first, in the same layout that InitRTF takes apart.
    OutRTFSS = RTFBox->Text() + richTextSeparator + RTFBox->TextRTF();
    CancelButt->setTag(QString());
    hide();
}

// The tag keeps its "1" and OutRTFSS the value given to InitRTF.
void SlideForm::CancelButt_Click() { hide(); }

} // namespace korva
