// The small multipurpose window in its report mode: a record set drawn with a report style on a
// picture box, as the summary area, as a continuous report or as the first page, with scrolling.
#include "report/SlideForm.h"

#include "actions/RecordTitle.h"
#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "base/Progress.h"
#include "common/ParamString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Placement.h"
#include "platform/ui/Scale.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollBar.h"
#include "query/RecordSets.h"
#include "report/AreaRender.h"
#include "report/Pagination.h"
#include "report/ReportPipeline.h"
#include "report/ReportRunState.h"
#include "report/ReportState.h"
#include "report/TextDrawing.h"
#include "store/Database.h"
#include "store/FolderInfo.h"
#include "store/RecordData.h"
#include "store/RecordReadPlan.h"

#include <QGuiApplication>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>
#include <QTime>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

constexpr double slideScrollStep = 600; // twips one step of the scroll bar moves the report
constexpr int slideScrollMaxSteps = 100;
constexpr double slideReportPicHeight = 32000;
constexpr double slidePrintPicShare = 0.7;     // of the screen's height
constexpr double slideWindowHeightShare = 0.8; // of the screen's height, at most
// A style width beyond any paper still makes a picture the screen can hold.
constexpr int32_t slideMaxPicWidth = 100000;
constexpr int32_t slideWhite = ui::rgb(255, 255, 255);

// The show types of the report mode.
const QString slideSummary = QStringLiteral("summary");
const QString slideReport = QStringLiteral("report");
const QString slidePrint = QStringLiteral("print");

// Turns a pixel allowance into twips, the unit of the picture and window heights; 10 pixels at 15
// twips per pixel are 150.
double slidePixelsY(int pixels) { return pixels * ui::Screen::TwipsPerPixelY(); }

// The tallest picture that scrolling can show whole: the steps of the bar plus the tallest
// window; a report beyond it is cut there rather than held in a picture of any size.
double slideMaxPicHeight() { return slideScrollMaxSteps * slideScrollStep + ui::Screen::Height(); }

} // namespace

// Creates the menu, the picture and the scroll bar on the first use of the report mode. OutPic
// serves as the mark that all of them exist, so a second InitPrint on the same window adds no
// duplicates.
void SlideForm::buildReportParts()
{
    if (OutPic)
        return;
    mnuSummary = new ui::Menu(this);
    mnuSummary->setObjectName(QStringLiteral("mnuSummary"));
    mnuSummary->setCaption(txGetText(1670, 0));
    const auto addItem = [this](const char* name, int16_t item, void (SlideForm::*handler)()) {
        auto* menu = new ui::Menu(mnuSummary);
        menu->setObjectName(QLatin1String(name));
        menu->setCaption(txGetText(1670, item));
        ui::on(menu, &ui::Menu::Click, this, handler);
        return menu;
    };
    mnuRename = addItem("mnuRename", 4, &SlideForm::mnuRename_Click);
    mnuPrint = addItem("mnuPrint", 1, &SlideForm::mnuPrint_Click);
    mnuRefresh = addItem("mnuRefresh", 2, &SlideForm::mnuRefresh_Click);
    mnuClose = addItem("mnuClose", 3, &SlideForm::mnuClose_Click);

    OutPic = ui::placeControl<ui::PictureBox>(this, "OutPic", 0, 0, 1500, 1500);
    OutPic->setBorderStyle(0);
    OutPic->setAutoRedraw(true);
    OutPic->setBackColor(slideWhite);
    // The wheel events of the picture reach eventFilter only through this registration.
    OutPic->installEventFilter(this);
    VScroll1 = new ui::ScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setSmallChange(1);
    ui::on(VScroll1, &ui::ScrollBar::Change, this, &SlideForm::VScroll1_Change);
    ui::on(VScroll1, &ui::ScrollBar::Scroll, this, &SlideForm::VScroll1_Change);
}

// Sets up the mode, the caption and the picture's width, then lets RenderReport find the records,
// size the window and draw. The parts must exist before anything else here touches them, and the
// caption is already set when a missing style ends the call.
bool SlideForm::InitPrint(int32_t styleId, const QString& showType, const QString& recSetSpec, QString& caption)
{
    buildReportParts();
    hideParts();
    // The editor and totals modes fix the window's size; without lifting those limits fitWindow
    // could not resize it.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    MenuBar()->setVisible(true);
    OutPic->setVisible(true);
    VScroll1->setVisible(true);
    mnuSummary->setVisible(true);
    // Form_Resize does nothing in other modes, so the mode is set before any layout takes place.
    SlideFormTypeSS = slidePrint;
    FrameWidth = int32_t(ui::twipsFromPixels(frameGeometry().width() - clientSize().width()));
    FrameHeight = int32_t(ui::twipsFromPixels(frameGeometry().height() - clientSize().height()));
    // Any unknown show type falls back to the summary.
    ShowType = showType == slideReport || showType == slidePrint ? showType : slideSummary;
    StyleId = styleId;
    RecSetSpec = recSetSpec;

    caption = reportCaption(caption);
    setCaption(caption);

    StyleIndex = repStyleIndex(styleId, true);
    if (StyleIndex < 0) {
        suMsgBox(txGetText(558, 0), MsgBoxOkOnly | MsgBoxExclamation);
        return false;
    }
    const QString& options = gDatabase.reportStyles[size_t(StyleIndex)].Options;
    StyleFormId = ParGetNum(options, QStringLiteral("formid"));
    // Keeps the picture's width between 1 and 100000 twips: a width of 0 becomes 1, one of 250000
    // becomes 100000.
    const double width = std::clamp(ParGetNum(options, QStringLiteral("width")), 1, slideMaxPicWidth);
    if (ShowType == slideSummary) {
        // The heights set here for the summary and the continuous report are provisional, as
        // PrepareReport replaces them with measured ones. The height for the first page stays, and
        // serves as the page's height.
        OutPic->Move(0, 0, width, ui::Screen::Height());
        setBackColor(ui::sys::ButtonFace);
    } else if (ShowType == slideReport) {
        OutPic->Move(0, 0, width, slideReportPicHeight);
    } else {
        OutPic->Move(0, 0, width, slidePrintPicShare * ui::Screen::Height());
    }
    // Text is measured on the screen, as the picture shows it.
    repSetRenderFlags(false);
    return RenderReport(true);
}

// Tries the given caption, then one made from the kind of the record set, and last the current
// time. A kind without a usable name, such as a current record whose Id is 0, also ends with the
// time.
QString SlideForm::reportCaption(const QString& given) const
{
    QString caption = given;
    if (caption.isEmpty()) {
        switch (recordSetTextKind(RecSetSpec)) {
        case 1:
            if (gDatabase.curRecord.Id > 0)
                caption = frRecordTitle(gDatabase.curRecord);
            break;
        case 2:
            caption = gDatabase.curFolder.Name;
            break;
        case 3:
            caption = txGetText(3990, 3);
            break;
        case 4:
        case 6:
        case 7:
            caption = QStringLiteral("Query Results");
            break;
        case 5:
            // Drops the first four characters and the blanks around the rest: "abcd My set" gives
            // "My set".
            caption = RecSetSpec.mid(4).trimmed();
            break;
        default:
            break;
        }
    }
    if (caption.isEmpty())
        caption = QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat);
    return caption;
}

// Brings the shared report state up to date and sets the picture's height, without drawing the
// report. A RecCount of 0 means that the records are still to be found, so a report that found
// none searches again on the next refresh. False means that the style is gone; the picture is then
// left as it was.
bool SlideForm::PrepareReport(bool fit)
{
    // Looked up anew on every run: StyleId identifies the style between runs, the index only its
    // present place in the list.
    StyleIndex = repStyleIndex(StyleId, true);
    if (StyleIndex < 0) {
        suMsgBox(txGetText(558, 0), MsgBoxOkOnly | MsgBoxExclamation);
        return false;
    }
    // The first preparation finds the records; later ones show the same records as they are now.
    if (RecCount == 0) {
        repResolveRecordSet(RecSetSpec, gDatabase.curRecord);
        repSelectRecordType(StyleFormId);
        // The count is held within the ids really present: a count of 5 with 3 ids takes 3, a
        // negative one takes none.
        const auto count = size_t(std::clamp<int64_t>(gRepRecCount, 0, int64_t(gRepRecIds.size())));
        RecIds.assign(gRepRecIds.begin(), gRepRecIds.begin() + std::ptrdiff_t(count));
        RecCount = int32_t(count);
    } else {
        // The report globals are shared, so they are emptied and refilled from this window's own
        // list of ids.
        repClearRecordSet();
        const RecordReadPlan plan(RecIds);
        for (const int32_t id : RecIds)
            repAddRecord(id);
        repSelectRecordType(StyleFormId);
    }
    // The measuring below reads gRepStyle and gReportState, so it has to follow the style, value
    // and pagination calls.
    repPrepareStyle(StyleIndex);
    repBuildValues(ShowType == slideSummary);
    repPaginate(*OutPic, int32_t(OutPic->Height()));
    suShowProgress(200, QString(), false);

    if (ShowType == slideSummary) {
        // The measuring pass draws nothing to keep; its height plus two pixels becomes the
        // picture's, so a summary of 900 twips gets 930 at 15 twips per pixel.
        OutPic->setHeight(drawSlot(*OutPic, RepSlot::Summary, 0, 0, true) + slidePixelsY(2));
    } else if (ShowType == slideReport) {
        double height = drawSlot(*OutPic, RepSlot::Title, 0, 0, true) + drawSlot(*OutPic, RepSlot::Summary, 0, 0, true);
        // Limits the loop to the heights that exist, and a negative count to 0.
        const auto records
            = std::min<size_t>(size_t(std::max(gRepRecCount, 0)), gReportState.repRecHeights.size());
        for (size_t k = 0; k < records; ++k)
            height += gReportState.repRecHeights[k];
        // On a screen 16200 twips high the limit is 100 * 600 + 16200 = 76200 twips.
        OutPic->setHeight(std::min(height + slidePixelsY(10), slideMaxPicHeight()));
    }
    // Only InitPrint asks for a fit; a refresh or a quick print leaves the window's size and place
    // as the user has them.
    if (fit)
        fitWindow();
    // Called directly because the picture's height may have changed while the window's size did
    // not, and the scroll range depends on both.
    Form_Resize();
    return true;
}

void SlideForm::fitWindow()
{
    const double scrollBarWidth = ui::twipsFromPixels(VScroll1->sizeHint().width());
    const double outerWidth = OutPic->Width() + FrameWidth + scrollBarWidth + 2 * ui::Screen::TwipsPerPixelX();
    // The inner max keeps the upper bound from falling below 1, as std::clamp needs its bounds in
    // order. With a screen 16200 twips high the window gets at most 12960.
    const double outerHeight = std::clamp(OutPic->Height() + FrameHeight + slidePixelsY(10), 1.0,
        std::max(1.0, slideWindowHeightShare * ui::Screen::Height()));
    // The toolkit sizes a window without its frame, and the frame's own size is known once shown.
    const QSize decoration = frameGeometry().size() - size();
    resize(std::max(1, ui::pixelsFromTwips(outerWidth) - decoration.width()),
        std::max(1, ui::pixelsFromTwips(outerHeight) - decoration.height()));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The frame's size is read again after the resize, so the window is centred at its new
        // size.
        QRect placed(QPoint(), frameGeometry().size());
        placed.moveCenter(screen->geometry().center());
        move(placed.topLeft());
    }
}

// Serves the first display, the refresh and the quick print, which relies on it to renew the
// shared state before drawing on paper. The old picture is cleared only after the preparation has
// succeeded.
bool SlideForm::RenderReport(bool fit)
{
    if (!PrepareReport(fit))
        return false;
    OutPic->Cls();
    if (ShowType == slideSummary) {
        drawSlot(*OutPic, RepSlot::Summary, 0, 0, false);
    } else if (ShowType == slideReport) {
        DrawContinuous(*OutPic, 0, 0);
    } else {
        // The first page, as tall as the picture, without the top, bottom and left margins.
        for (const char* margin : {"margin2", "margin3", "margin0"})
            ParSet(gRepStyle.Options, QLatin1String(margin), QStringLiteral("0"));
        repRenderPage(*OutPic, 0, false, int32_t(OutPic->Height()));
    }
    return true;
}

// Only the record slot uses recordIndex; the title and the summary take the first list of values.
// An index without a list draws the area with no values, and a record without a group mark gets
// mark 0.
int32_t SlideForm::drawSlot(ui::DrawTarget& target, int slot, int32_t left, int32_t top, bool measureOnly,
    int32_t recordIndex)
{
    if (gRepStyle.AreaIds[size_t(slot)] == -1)
        return 0;
    const std::vector<QStringList>& lists = gReportState.repValues[size_t(slot)];
    const auto listIndex = size_t(std::max(slot == RepSlot::Record ? recordIndex : 0, 0));
    const QStringList values = listIndex < lists.size() ? lists[listIndex] : QStringList();
    int32_t mark = 0;
    if (slot == RepSlot::Record && listIndex < gReportState.repGroupMarks.size())
        mark = gReportState.repGroupMarks[listIndex];
    return repRenderArea(
        target, gReportState.repAreas[size_t(slot)], left, top, values, false, measureOnly, mark)
        .height;
}

// Stacks the slots by adding up the height each one returns. From top 700, a title of 500 and two
// records of 300 put the records at 1200 and 1500 and the summary at 1800. The picture and the
// printer page both go through here.
void SlideForm::DrawContinuous(ui::DrawTarget& target, int32_t left, int32_t top)
{
    // No page: nothing is cut to a page's record band.
    gReportState.repDrawingRecords = false;
    gReportState.repRecordSplit = false;
    gReportState.repCurPage = 0;
    int32_t y = top;
    y += drawSlot(target, RepSlot::Title, left, y, false);
    for (int32_t k = 0; k < gRepRecCount; ++k) {
        // The shared record number counts from 1 and is set before the record is drawn, while k
        // counts from 0.
        gReportState.repCurRecordNo = k + 1;
        y += drawSlot(target, RepSlot::Record, left, y, false, k);
    }
    drawSlot(target, RepSlot::Summary, left, y, false);
}

// Places the scroll bar and the picture from the window's present size and the bar's value.
void SlideForm::Form_Resize()
{
    // The constructor connects this handler for all modes, so it can run before the report parts
    // exist.
    if (SlideFormTypeSS != slidePrint || !OutPic)
        return;
    const double clientWidth = ScaleWidth();
    const double clientHeight = ScaleHeight();
    const double scrollBarWidth = ui::twipsFromPixels(VScroll1->sizeHint().width());
    VScroll1->setEnabled(true);
    VScroll1->setVisible(true);
    VScroll1->setMin(0);
    // A picture of 9000 in a window of 6000 gives floor(3600 / 600) = 6 steps, enough to uncover
    // the hidden 3000. Rounding this way lets the last step reach the picture's end, up to the
    // limit of 100 steps.
    VScroll1->setMax(int(std::clamp(std::floor((OutPic->Height() - clientHeight + slideScrollStep) / slideScrollStep),
        0.0, double(slideScrollMaxSteps))));
    VScroll1->Move(clientWidth - scrollBarWidth, 0, scrollBarWidth, clientHeight);
    // Scrolling moves the picture up: value 3 puts its top at -1800. A picture wider than the room
    // beside the bar gets a negative left and is cut equally on both sides.
    OutPic->Move((clientWidth - scrollBarWidth - OutPic->Width()) / 2, -slideScrollStep * VScroll1->Value());
}

void SlideForm::VScroll1_Change() { Form_Resize(); }

bool SlideForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == OutPic && event->type() == QEvent::Wheel) {
        // Qt counts 120 units per notch, negative when turned towards the user: a delta of -240
        // gives -2 and moves the bar two steps down.
        const int notches = static_cast<QWheelEvent*>(event)->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
        VScroll1->setValue(VScroll1->Value() - notches);
        return true;
    }
    return ui::Form::eventFilter(watched, event);
}

void SlideForm::Form_Unload(int16_t&)
{
    // A report opened after the window was closed finds its records anew.
    RecIds.clear();
    // The zero count is what makes PrepareReport search again; clearing the ids alone would not.
    RecCount = 0;
}

} // namespace korva
