// The preview side of the print dialog: the page rendered once at full size, shown scaled at
// one of five zoom steps with a drop shadow on a grey area with scroll bars, the page buttons,
// and the layout of the whole window.
#include "report/PrinterForm.h"

#include "base/LanguageTexts.h"
#include "base/Program.h"
#include "base/ProgramGlobals.h"
#include "base/Progress.h"
#include "dialogs/DialogPanels.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Scale.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TextBox.h"
#include "report/Pagination.h"
#include "report/PrintOutput.h"
#include "report/PrinterSetup.h"
#include "report/ReportRunState.h"
#include "report/ReportState.h"

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

// Positions and sizes are in twips; layOut replaces many of the starting values.
constexpr double previewLeft = 3960;
constexpr double previewTop = 600;
constexpr double previewToolTop = 120;
constexpr double previewToolHeight = 375;
// Page buttons stand 480 apart but are 495 wide, so neighbours overlap by 15 twips, one pixel at
// 96 dpi, and their borders coincide.
constexpr double previewPageButtonWidth = 495;
constexpr double previewZoomLeft = 3240;
constexpr double previewGroupWidth = 1800;
constexpr double previewMargin = 100;
// One scroll bar unit moves the page by this much, and it is also the gap before the page at value
// 0.
constexpr double previewScrollStep = 500;
constexpr double previewShadowOffset = 50;
constexpr double previewShadowWidth = 70;
constexpr double previewShadowOverlap = 20;
constexpr double previewProgressWidth = 3600;
constexpr double previewProgressHeight = 1080;
constexpr double previewTextRowStep = 600;
// The highest step, not the number of steps: 0 to 4 show the page at one fifth up to five fifths
// of its size.
constexpr int16_t previewZoomSteps = 4;
constexpr int16_t previewMaximized = 2;

// Sizes derived from the window go through this, because a small window would otherwise give
// negative widths and heights.
double notNegative(double value) { return std::max(0.0, value); }

} // namespace

// Creates the controls once with provisional sizes. layOut must run before they fit the window,
// and ShowPage before there is a page to see.
void PrinterForm::createPreview()
{
    ToolPic = ui::placeControl<ui::PictureBox>(this, "ToolPic", previewLeft, previewToolTop, 6000, previewToolHeight);
    ToolPic->setBorderStyle(0);
    const auto pageButton = [this](const char* name, const char* caption, double left) {
        auto* button = ui::placeControl<ui::Button>(ToolPic, name, left, 0, previewPageButtonWidth, previewToolHeight);
        button->setCaption(QString::fromLatin1(caption));
        return button;
    };
    PageButt1 = pageButton("PageButt1", "<<", 0);
    PageButt2 = pageButton("PageButt2", "<", 480);
    PageLab = ui::placeControl<ui::Label>(ToolPic, "PageLab", 960, 40, 1215, previewToolHeight - 40);
    PageLab->setAlignment(2);
    PageLab->setFontBold(true);
    PageLab->setFontSize(12);
    PageLab->setCaption(QStringLiteral("-"));
    PageButt3 = pageButton("PageButt3", ">", 2160);
    PageButt4 = pageButton("PageButt4", ">>", 2640);
    ScPlusButt = ui::placeControl<ui::Button>(ToolPic, "ScPlusButt", previewZoomLeft, 0, 1000, previewToolHeight);
    ScMinusButt = ui::placeControl<ui::Button>(ToolPic, "ScMinusButt", previewZoomLeft + 1000, 0, 1000, previewToolHeight);
    GroupButt = ui::placeControl<ui::Button>(ToolPic, "GroupButt", 5400, 0, previewGroupWidth, previewToolHeight);

    BackPic = ui::placeControl<ui::PictureBox>(this, "BackPic", previewLeft, previewTop, 6000, 6000);
    BackPic->setBackColor(ui::rgb(192, 192, 192));
    BackPic->setBorderStyle(0);
    // Hidden holder of the full-size page. ShowPage draws into it and ApplyZoom copies it, scaled,
    // into PageImage, so a zoom change does not draw the report again.
    PagePic = ui::placeControl<ui::PictureBox>(BackPic, "PagePic", 0, 0, 100, 100);
    PagePic->setBorderStyle(0);
    PagePic->setAutoRedraw(true);
    PagePic->setBackColor(ui::rgb(255, 255, 255));
    PagePic->hide();
    // ShadowX is the upright strip at the page's right edge and ShadowY the flat one below it;
    // PlaceShadow gives them their length.
    ShadowX = ui::placeControl<ui::Label>(BackPic, "ShadowX", 0, 0, previewShadowWidth, 100);
    ShadowY = ui::placeControl<ui::Label>(BackPic, "ShadowY", 0, 0, 100, previewShadowWidth);
    for (ui::Label* shadow : {ShadowX, ShadowY}) {
        shadow->setBackStyle(1);
        shadow->setBackColor(ui::rgb(0, 0, 0));
    }
    PageImage = ui::placeControl<ui::PictureBox>(BackPic, "PageImage", 500, 500, 100, 100);
    PageImage->setBorderStyle(0);
    PageImage->setAutoRedraw(true);
    PageImage->setBackColor(ui::rgb(255, 255, 255));
    HScroll1 = new ui::ScrollBar(Qt::Horizontal, BackPic);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    VScroll1 = new ui::ScrollBar(Qt::Vertical, BackPic);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    HScroll1->Move(0, 0, 1000, 255);
    VScroll1->Move(0, 0, 255, 1000);
    // A maximum of 0 tells PlacePage that the page fits and is to be centred; UpdateScrollRanges
    // sets the real range.
    for (ui::ScrollBar* bar : {HScroll1, VScroll1}) {
        bar->setMin(0);
        bar->setMax(0);
        bar->setSmallChange(1);
    }
    AlertLab = ui::placeControl<ui::Label>(BackPic, "AlertLab", 0, 0);
    AlertLab->setForeColor(ui::rgb(255, 0, 0));
    AlertLab->setFontBold(true);
    AlertLab->setFontSize(12);
    AlertLab->setBackStyle(0);
    AlertLab->setAutoSize(true);
    AlertLab->hide();
}

// The panel stays hidden here and is centred by layOut. The bar ends at 2760 and PWLab2 begins at
// 2820, beside it, while the bar's own text is switched off.
void PrinterForm::createProgressPanel()
{
    PWPic = ui::placeControl<ui::PictureBox>(this, "PWPic", 0, 0, previewProgressWidth, previewProgressHeight);
    PWLab = ui::placeControl<ui::Label>(PWPic, "PWLab", 120, 120, previewProgressWidth - 240, 285);
    PWLab->setAlignment(2);
    PWLab->setBackStyle(1);
    PWLab->setBackColor(ui::rgb(255, 255, 255));
    PWBar = ui::placeControl<ui::ProgressBar>(PWPic, "PWBar", 120, 480, previewProgressWidth - 960, 300);
    PWBar->setTextVisible(false);
    PWLab2 = ui::placeControl<ui::Label>(PWPic, "PWLab2", previewProgressWidth - 780, 510, 660, 285);
    PWLab2->setBackStyle(0);
    PWPic->hide();
}

// Needs a finished pagination and a current page within it. The printer settings are applied first
// because the paper size is read from the printer, and that size must be set before the blank
// picture is made and drawn on.
void PrinterForm::ShowPage()
{
    winApplyPrinterPar(gRepStyle.Options);
    PagePic->Move(0, 0, prnPageWidth(), prnPageHeight());
    PagePic->setPicture(QImage()); // the picture takes the page's size, blank
    PagePic->Cls();
    repRenderPage(*PagePic, gReportState.repCurPage, false, int32_t(prnPageHeight()));
    // Pages count from 0 inside and from 1 on screen.
    PageLab->setCaption(QString::number(gReportState.repCurPage + 1) + QLatin1Char('/')
        + QString::number(gReportState.repPageCount));
    UpdatePageButtons();
    ApplyZoom();
}

// Keeps repCurPage in range: the click handlers change it unchecked and rely on their button being
// disabled at the first or last page. With three pages, page index 2 disables both forward
// buttons; a single page disables all four.
void PrinterForm::UpdatePageButtons()
{
    PageButt1->setEnabled(gReportState.repCurPage != 0);
    PageButt2->setEnabled(gReportState.repCurPage != 0);
    PageButt3->setEnabled(gReportState.repPageCount != gReportState.repCurPage + 1);
    PageButt4->setEnabled(gReportState.repPageCount != gReportState.repCurPage + 1);
}

void PrinterForm::PageButt1_Click()
{
    gReportState.repCurPage = 0;
    ShowPage();
}

void PrinterForm::PageButt2_Click()
{
    // No lower check here, as UpdatePageButtons disables this button on page 0.
    gReportState.repCurPage -= 1;
    ShowPage();
}

void PrinterForm::PageButt3_Click()
{
    gReportState.repCurPage += 1;
    ShowPage();
}

void PrinterForm::PageButt4_Click()
{
    gReportState.repCurPage = gReportState.repPageCount - 1;
    ShowPage();
}

void PrinterForm::ScPlusButt_Click()
{
    // The sum of an int16_t and 1 is an int, so the comparison is done in int and the result
    // narrowed again; it stays at most 4.
    m_zoomStep = int16_t(std::min<int>(m_zoomStep + 1, previewZoomSteps));
    ApplyZoom();
}

void PrinterForm::ScMinusButt_Click()
{
    m_zoomStep = int16_t(std::max<int>(m_zoomStep - 1, 0));
    ApplyZoom();
}

// Works from the stored page image, then passes on to the scroll ranges, the page position and the
// shadow, since all of them depend on the new size.
void PrinterForm::ApplyZoom()
{
    // The first print button serves as the sign that there is something to show; while it is
    // disabled, zooming is too.
    const bool printable = PrintButt(0)->isEnabled();
    ScMinusButt->setEnabled(printable && m_zoomStep > 0);
    ScPlusButt->setEnabled(printable && m_zoomStep < previewZoomSteps);
    // At step 2 a page 11906 twips wide is shown at three fifths, 7143.6 twips, which at 15 twips
    // per pixel makes 476 pixels.
    const double width = PagePic->Width() * (m_zoomStep + 1) / 5;
    const double height = PagePic->Height() * (m_zoomStep + 1) / 5;
    PageImage->Move(PageImage->Left(), PageImage->Top(), width, height);
    // Each pixel size is the twips length over the screen's twips per pixel, halves to even.
    const int pixelWidth = int(std::nearbyint(width / gProgram.twipsPerPixelX));
    const int pixelHeight = int(std::nearbyint(height / gProgram.twipsPerPixelY));
    const QImage page = PagePic->Image();
    // A missing page or a size that rounds to no pixels gives an empty picture instead of a
    // scaling call that cannot succeed.
    PageImage->setPicture(page.isNull() || pixelWidth <= 0 || pixelHeight <= 0
            ? QImage()
            : page.scaled(pixelWidth, pixelHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    UpdateScrollRanges();
}

void PrinterForm::UpdateScrollRanges()
{
    // The 1500 covers the gap before the page and room after it. A 12000 twip page in a 9000 twip
    // area gives 4500 / 500 = 9 steps; at the last one its far edge lies at 8000, clear of the
    // scroll bar. A page at least 1000 twips smaller than the area, give or take the exact limit,
    // gets 0.
    HScroll1->setMax(int(notNegative((PageImage->Width() - BackPic->Width() + 1500) / previewScrollStep)));
    VScroll1->setMax(int(notNegative((PageImage->Height() - BackPic->Height() + 1500) / previewScrollStep)));
    // Comes after both maxima are set, because they decide between centring and scrolling.
    PlacePage();
}

void PrinterForm::PlacePage()
{
    // Centring leaves out the width of the upright bar, so the page is central in the visible
    // part. When scrolling, value 0 puts the page at 500 and value 3 at -1000. The vertical
    // direction works the same way.
    const double left = HScroll1->Max() == 0 ? (BackPic->Width() - PageImage->Width() - VScroll1->Width()) / 2
                                             : previewScrollStep - HScroll1->Value() * previewScrollStep;
    const double top = VScroll1->Max() == 0 ? (BackPic->Height() - PageImage->Height() - HScroll1->Height()) / 2
                                            : previewScrollStep - VScroll1->Value() * previewScrollStep;
    PageImage->Move(left, top);
    PlaceShadow();
}

// The strips start 50 twips further along the page's edge and lie 20 twips under it, so 50 of
// their 70 twips show. The page is raised last to cover that overlap.
void PrinterForm::PlaceShadow()
{
    const double l = PageImage->Left();
    const double t = PageImage->Top();
    const double w = PageImage->Width();
    const double h = PageImage->Height();
    ShadowX->Move(l + w - previewShadowOverlap, t + previewShadowOffset, previewShadowWidth, h);
    ShadowY->Move(l + previewShadowOffset, t + h - previewShadowOverlap, w, previewShadowWidth);
    PageImage->raise();
}

void PrinterForm::Form_Resize() { layOut(); }

// Order matters: the grey area is sized first, because the notice, the scroll bars and the page
// position are computed from it, and Frame3 must have its height before the text rows decide
// whether to scroll.
void PrinterForm::layOut()
{
    const double cw = ui::twipsFromPixels(width());
    const double ch = ui::twipsFromPixels(height());
    const double pixelX = gProgram.twipsPerPixelX;
    const double pixelY = gProgram.twipsPerPixelY;
    BackPic->setLeft(previewLeft);
    ToolPic->Move(previewLeft, previewToolTop, cw, previewToolHeight);
    BackPic->setWidth(notNegative(cw - previewLeft - previewMargin));
    BackPic->setHeight(notNegative(ch - BackPic->Top() - previewMargin));
    AlertLab->Move((BackPic->Width() - AlertLab->Width()) / 2, (BackPic->Height() - AlertLab->Height()) / 2);
    // Each bar stops short of the other's thickness, so they do not overlap in the corner.
    VScroll1->Move(BackPic->Width() - VScroll1->Width() - pixelX, 0, VScroll1->Width(),
        notNegative(BackPic->Height() - HScroll1->Height() - pixelY));
    HScroll1->Move(0, BackPic->Height() - HScroll1->Height() - pixelY,
        notNegative(BackPic->Width() - VScroll1->Width() - pixelX), HScroll1->Height());
    // The two zoom buttons share the room between the page buttons and GroupButt. With a window
    // 15000 wide, 5800 are left and each gets 2900; the second starts one pixel early so the
    // borders meet.
    const double zoomWidth
        = notNegative(cw - previewLeft - ScPlusButt->Left() - previewMargin - GroupButt->Width() - previewMargin) / 2;
    ScPlusButt->setWidth(zoomWidth);
    ScMinusButt->Move(ScPlusButt->Left() + zoomWidth - pixelX, 0, notNegative(zoomWidth - 2 * pixelX));
    GroupButt->setLeft(cw - previewLeft - GroupButt->Width() - previewMargin - 2 * pixelX);
    Frame3->setHeight(notNegative(ch - Frame3->Top() - previewMargin));
    addPic->setHeight(notNegative(Frame3->Height() - addPic->Top() - previewMargin));
    PWPic->Move(cw / 2 - PWPic->Width() / 2, ch / 2 - PWPic->Height() / 2);
    UpdateScrollRanges();
    layOutTextRows();
    SetSeparator(*Frame3, txGetText(476, 0), false, true, true, QStringLiteral("arsel"), -1);
}

void PrinterForm::layOutTextRows()
{
    int n = 0;
    for (int16_t i = addText.LBound(); i <= addText.UBound(); ++i) {
        // n is the last shown row's index plus one, not a count, so hidden rows in between keep
        // their space. Visibility is asked relative to addPic, which also works while the window
        // itself is not yet on screen.
        if (addText(i) && addText(i)->isVisibleTo(addPic))
            n = i + 1;
    }
    double need = 0;
    if (n > 0) {
        // The height by which the rows and the button exceed the frame. Ten rows, a button of 400
        // and a frame of 5000 give 5400 + 400 + 1100 - 5000 = 1900.
        need = previewTextRowStep * (n - 1) + addUpdateButt->Height() + 1100 - Frame3->Height();
        addScroll->setVisible(need > 0);
        addScroll->setHeight(notNegative(Frame3->Height() - addScroll->Top() - previewMargin));
    } else {
        addScroll->hide();
    }
    // The extra step makes up for the truncation: 1900 needs 1 + 3 = 4 steps of 600, enough to
    // bring the last row and the button into view.
    addScroll->setMax(need > 0 ? 1 + int(need / previewTextRowStep) : 0);
    const double shift = previewTextRowStep * addScroll->Value();
    for (int16_t k = 0; k < n; ++k) {
        if (addText(k))
            addText(k)->setTop(previewTextRowStep * k + 300 - shift);
        if (addLab(k))
            addLab(k)->setTop(previewTextRowStep * k + 60 - shift);
    }
    // Follows the last shown row, or moves to the top when there is none.
    addUpdateButt->setTop(previewTextRowStep * n + 100 - shift);
}

void PrinterForm::Form_Activate()
{
    suSafeSetFocus(PrintButt(0));
    // Focus returns to the print button at each activation, but centring and maximizing happen
    // just once, so a size the user chooses later is kept.
    if (m_everActivated)
        return;
    m_everActivated = true;
    suCenterOnMainWindow(this);
    setWindowState(previewMaximized);
}

} // namespace korva
