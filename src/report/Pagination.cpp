/*
 * Measures a prepared run into a table of column slots, then draws single pages from that table.
 * repPaginate fills repColFirst and repColRecCount (first record and record count of a slot) and
 * derives the column and page counts; repRenderPage works back from a page number to its slots.
 * Both share gReportState, so drawing needs an earlier pagination with the same options and page
 * height. When the title has its own page (front = 1), slot 0 stands for it and records start at
 * slot 1. A record too tall for one slot continues in the next ones.
 */
#include "report/Pagination.h"

#include "base/LanguageTexts.h"
#include "base/MsgBox.h"
#include "common/NumberText.h"
#include "common/ParamString.h"
#include "common/SafeVal.h"
#include "dialogs/Help.h"
#include "platform/ui/DrawTarget.h"
#include "platform/ui/PageCanvas.h"
#include "report/AreaRender.h"
#include "report/ElementCaption.h"
#include "report/ReportPipeline.h"
#include "report/ReportRunState.h"
#include "report/ReportState.h"
#include "report/TextDrawing.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>

namespace korva {

namespace {

constexpr int32_t paginationSlotReserve = 100; // free slots kept after the open one
// Must stay larger than the reserve: reserveSlots resizes to s + growth when at most s + reserve
// entries exist, so the tables then grow and are not cut.
constexpr int32_t paginationSlotGrowth = 200;
constexpr int32_t paginationMinSplitBand = 1000; // a band this high or lower splits nothing
constexpr int16_t richTextContentClass = 4;
constexpr double inchesPerMetre = 1 / 0.0254;

QString paginationOption(const char* key)
{
    return ParGet(gRepStyle.Options, QString::fromLatin1(key));
}

// A stored option as a whole number bounded far beyond any page (16.7 million twips, about 11 km),
// so that a damaged value neither overflows the conversion nor the sums of margins and bands.
int32_t boundedWhole(double value)
{
    // NaN is replaced before the clamp because comparisons with NaN are false, so the clamp would
    // pass it on to the integer conversion, where the result is undefined.
    constexpr double bound = 1 << 24;
    return int32_t(roundHalfEven(std::clamp(std::isnan(value) ? 0.0 : value, -bound, bound)));
}

// Options as pagination reads them: the safe number reader, nearest whole number.
int32_t paginationNumber(const char* key)
{
    return boundedWhole(mathSafeVal(paginationOption(key), true));
}

// Options as page rendering reads them: the plain number at the start of the text.
int32_t pageRenderNumber(const char* key)
{
    return boundedWhole(val(paginationOption(key)));
}

// An id of -1 marks a slot without an area; callers test this before they measure or draw the
// slot.
bool slotHasArea(int slot)
{
    return gRepStyle.AreaIds[size_t(slot)] != -1;
}

// Areas other than the record area use just the first value list. The result is a reference into
// gReportState or to a shared empty list, so it must not be kept across a change of repValues.
const QStringList& slotValues(int slot)
{
    static const QStringList none;
    const auto& lists = gReportState.repValues[size_t(slot)];
    return lists.empty() ? none : lists.front();
}

// Out-of-range numbers give an empty list, so an area can still be measured or drawn when the run
// holds fewer value lists than records.
const QStringList& recordValues(int32_t record)
{
    static const QStringList none;
    const auto& lists = gReportState.repValues[RepSlot::Record];
    return record >= 0 && size_t(record) < lists.size() ? lists[size_t(record)] : none;
}

// A record beyond the stored marks counts as unmarked (0) and so opens no group.
int32_t recordMark(int32_t record)
{
    return record >= 0 && size_t(record) < gReportState.repGroupMarks.size()
        ? gReportState.repGroupMarks[size_t(record)]
        : 0;
}

// Runs the same area code as drawSlot but with the last flag set, and keeps just the height, so
// layout and drawing share one source of sizes.
int32_t measureSlot(ui::DrawTarget& target, int slot, const QStringList& values, int32_t mark)
{
    return repRenderArea(target, gReportState.repAreas[size_t(slot)], 0, 0, values, false, true, mark).height;
}

RepExtent drawSlot(ui::DrawTarget& target, int slot, int32_t x, int32_t y, const QStringList& values, int32_t mark = 0)
{
    return repRenderArea(target, gReportState.repAreas[size_t(slot)], x, y, values, false, false, mark);
}

// Keeps room for slot s and the free slots after it, however many slots one record takes.
void reserveSlots(int32_t s)
{
    if (int32_t(gReportState.repColFirst.size()) - 1 < s + paginationSlotReserve) {
        gReportState.repColFirst.resize(size_t(s + paginationSlotGrowth), 0);
        gReportState.repColRecCount.resize(size_t(s + paginationSlotGrowth), 0);
    }
}

// Margins in twips; bottom is the distance from the lower paper edge, not a coordinate.
struct PageFrame {
    int32_t left = 0;
    int32_t top = 0;
    int32_t bottom = 0;
};

// Margins and the record band of a page of height H, as page rendering uses them.
PageFrame setPageBody(int32_t pageHeight)
{
    PageFrame frame{pageRenderNumber("margin0"), pageRenderNumber("margin2"), pageRenderNumber("margin3")};
    // Unpacked by position: page top, page bottom, second top, the order in which repPaginate
    // stores them. With height 16838, margins of 1000 and bands of 500, 300 and 200, the body runs
    // from 1700 to 15538 and is 13838 high.
    const auto& [h1, h2, h5] = gReportState.repBandHeights;
    gReportState.repBodyHeight = pageHeight - frame.top - frame.bottom - h1 - h2 - h5;
    gReportState.repBodyBottom = pageHeight - frame.bottom - h2;
    gReportState.repBodyTop = frame.top + h1 + h5;
    return frame;
}

// Draws record r in slot j (column order) at x, with the slice state of that slot; front is 1
// when the title has a page of its own.
void drawRecordInSlot(ui::DrawTarget& target, int32_t r, int32_t j, int32_t x, int32_t front)
{
    gReportState.repCurColumn = j;
    gReportState.repSliceIndex = 0;
    // The slice number is the count of directly preceding slots that open with the same record. If
    // record 7 opens slots 3, 4 and 5, slot 5 gets index 2. The walk stops at front because the
    // title page's slot 0 holds a 0 that would pass for record 0.
    for (int32_t before = j - 1; before >= front && gReportState.repColFirst[size_t(before)] == r; --before)
        ++gReportState.repSliceIndex;
    // A record is split if it has earlier slices or if the next slot opens with it. The test for
    // the last slot comes first, since entries after it are unused zeros and would look like a
    // continuation of record 0.
    gReportState.repRecordSplit = gReportState.repSliceIndex > 0
        || (j != gReportState.repColumnCount - 1 && gReportState.repColFirst[size_t(j) + 1] == r);
    gReportState.repCurRecordNo = r + 1;
    if (slotHasArea(RepSlot::Record))
        drawSlot(target, RepSlot::Record, x, gReportState.repRecTops[size_t(r)] + gReportState.repBodyTop,
            recordValues(r), recordMark(r));
}

bool recordAreaHasRichText()
{
    if (!slotHasArea(RepSlot::Record))
        return false;
    const ReportArea& area = gReportState.repAreas[RepSlot::Record];
    // Bounded by both the declared element count and the real list size, so a count larger than
    // the list cannot read past its end.
    for (int32_t i = 0; i < area.ElementCount && i < int32_t(area.Elements.size()); ++i)
        if (repElementContentClass(area, i) == richTextContentClass)
            return true;
    return false;
}

// Draws every slice but the last of each split record, in order, on a one-pixel scratch page of
// the target's resolution: the rich-text fields note where each slice stopped, so the next slice
// continues there whichever page is drawn first.
void notePageContinuations(const ui::DrawTarget& target, int32_t pageHeight)
{
    if (!recordAreaHasRichText())
        return;
    QImage scratch(1, 1, QImage::Format_RGB32);
    // Twips per pixel become dots per metre: 15 twips is 96 dpi, or 3780 dots per metre. The
    // scratch page needs the target's resolution because text breaks into lines according to it.
    scratch.setDotsPerMeterX(int(std::lround(1440.0 / target.twipsPerPixelX() * inchesPerMetre)));
    scratch.setDotsPerMeterY(int(std::lround(1440.0 / target.twipsPerPixelY() * inchesPerMetre)));
    ui::PageCanvas canvas(scratch);
    const int32_t keptPage = gReportState.repCurPage;
    const int32_t front = paginationOption("title_as_front") == u"1" ? 1 : 0;
    const int32_t columns = repColumnsPerPage();
    // Record drawing takes its top from repBodyTop, which repPaginate itself does not set.
    setPageBody(pageHeight);
    gReportState.repDrawingRecords = true;
    gReportState.repDrawingPageTop = false;
    // Slots go in ascending order because a slice starts where the one before it stopped. The last
    // slot is left out, as nothing follows it.
    for (int32_t j = front; j + 1 < gReportState.repColumnCount; ++j) {
        if (gReportState.repColRecCount[size_t(j)] < 1)
            continue;
        // Only the last record of a slot can run on, and it does so exactly when the next slot
        // opens with it.
        const int32_t last = gReportState.repColFirst[size_t(j)] + gReportState.repColRecCount[size_t(j)] - 1;
        if (gReportState.repColFirst[size_t(j) + 1] != last)
            continue;
        // Drawing sees the page that the slice will really land on; the caller's current page is
        // put back at the end.
        gReportState.repCurPage = front + (j - front) / columns;
        drawRecordInSlot(canvas, last, j, 0, front);
    }
    gReportState.repDrawingRecords = false;
    gReportState.repSliceIndex = 0;
    gReportState.repCurPage = keptPage;
}

} // namespace

int32_t repStyleColumns(const QString& styleOptions)
{
    // The bound in boundedWhole keeps the + 1 from overflowing, and the clamp guarantees at least
    // one column, so callers can divide by the result. A "col_n" of 2 gives three columns.
    return std::clamp(boundedWhole(mathSafeVal(ParGet(styleOptions, QStringLiteral("col_n")), true)) + 1, 1, repMaxColumns);
}

int32_t repColumnsPerPage() { return repStyleColumns(gRepStyle.Options); }

// Fills slots greedily: s is the open slot, m its record count, y its used height, maxY the
// greatest depth reached on the current page and n a record counter for that page. These feed the
// summary placement after the loop.
void repPaginate(ui::DrawTarget& target, int32_t pageHeight)
{
    const bool groupPages = ParGetNum(gRepStyle.Options, QStringLiteral("each_group_on_new_page")) == 1;
    const int32_t columns = repColumnsPerPage();
    const int32_t front = paginationOption("title_as_front") == u"1" ? 1 : 0;
    const bool onePerSlot = paginationOption("one_rec_per_page") == u"1";
    // Positions noted for an earlier layout must go before anything is measured, as the slices may
    // now stop elsewhere.
    gReportState.repRichTextPos.clear();
    int32_t top = paginationNumber("margin2");
    int32_t bottom = paginationNumber("margin3");

    // The order is fixed: setPageBody and repRenderPage unpack the three heights by position.
    constexpr std::array<int, 3> bandSlots{RepSlot::PageTop, RepSlot::PageBottom, RepSlot::SecondTop};
    for (size_t b = 0; b < bandSlots.size(); ++b)
        gReportState.repBandHeights[b]
            = slotHasArea(bandSlots[b]) ? measureSlot(target, bandSlots[b], slotValues(bandSlots[b]), 0) : 0;
    top += gReportState.repBandHeights[0] + gReportState.repBandHeights[2];
    bottom += gReportState.repBandHeights[1];
    const int32_t avail = pageHeight - top - bottom;
    gReportState.repAvailHeight = avail;

    const int32_t count = std::max(gRepRecCount, 0);
    int32_t s = front, y = 0, m = 0, maxY = 0, n = 0, titleH = 0;
    gReportState.repColFirst.assign(size_t(count) + 1, 0);
    gReportState.repColRecCount.assign(size_t(count) + 1, 0);
    // One entry more than there are records, so index 0 exists in an empty run and index count
    // exists for the extra summary slot.
    gReportState.repRecHeights.resize(std::max(gReportState.repRecHeights.size(), size_t(count) + 1), 0);
    gReportState.repRecTops.resize(std::max(gReportState.repRecTops.size(), size_t(count) + 1), 0);
    reserveSlots(s);
    gReportState.repEqualHeights = true;
    // True for the first column of a page. With front = 1 and three columns, slots 1, 4 and 7
    // begin pages.
    const auto beginsPage = [&](int32_t slot) { return (slot - front) % columns == 0; };

    int16_t shownPercent = -1;
    for (int32_t k = 0; k < count; ++k) {
        ++n;
        // The bar moves in whole per cent: it is told only when the figure changes.
        if (const auto percent = int16_t(roundHalfEven(50 + 45.0 * k / count)); percent != shownPercent) {
            repShowProgress(percent);
            shownPercent = percent;
        }
        if (k == 0 && front == 0 && slotHasArea(RepSlot::Title)) {
            titleH = measureSlot(target, RepSlot::Title, slotValues(RepSlot::Title), 0);
            y += titleH;
        }
        const int32_t h = slotHasArea(RepSlot::Record)
            ? measureSlot(target, RepSlot::Record, recordValues(k), recordMark(k))
            : 0;
        gReportState.repRecHeights[size_t(k)] = h;
        if (k > 0 && h != gReportState.repRecHeights[size_t(k) - 1])
            gReportState.repEqualHeights = false;
        // The second form is a group of a single record, which is both first and last.
        const int32_t mark = recordMark(k);
        const bool opensGroup = mark == RepGroupMark::First || mark == (RepGroupMark::First | RepGroupMark::Last);
        // The height test needs m > 0; otherwise a record taller than the slot would leave an
        // empty slot behind and still not fit in the next one.
        if ((y + h > avail && m > 0) || (onePerSlot && k > 0) || (groupPages && m > 0 && opensGroup)) {
            gReportState.repColRecCount[size_t(s)] = m;
            ++s;
            if (beginsPage(s))
                maxY = n = 0;
            m = 0;
            // Each column of the first page starts below the title, not just the first column.
            y = front == 0 && s < columns ? titleH : 0;
        }
        reserveSlots(s);
        gReportState.repRecTops[size_t(k)] = y;
        maxY = std::max(maxY, y + h);
        int32_t added = h;
        // A record this tall has been moved to a fresh slot above, so m is 0 here. If the overlap
        // were 100, with avail 10000, h 25000 and y 0, then rest and slice are 9900 and q is 15100
        // / 9900 + 1 = 2. The loop fills one middle slot, and the final 5200 go to the slot left
        // open: three slices in all.
        if (h > avail && avail > paginationMinSplitBand) {
            gReportState.repEqualHeights = false;
            const int32_t rest = avail - y - reportSliceOverlap;
            const int32_t slice = avail - reportSliceOverlap;
            if (m == 0)
                gReportState.repColFirst[size_t(s)] = k;
            gReportState.repColRecCount[size_t(s)] = m + 1;
            ++s;
            reserveSlots(s);
            if (beginsPage(s))
                maxY = 0;
            const int32_t q = (h - rest) / slice + 1;
            for (int32_t i = 0; i <= q - 2; ++i) {
                gReportState.repColFirst[size_t(s)] = k;
                gReportState.repColRecCount[size_t(s)] = 1;
                ++s;
                reserveSlots(s);
                // When a slice begins a page, maxY becomes the height still to come there, so that
                // a summary can follow the record's end.
                if (beginsPage(s))
                    maxY = (h - rest) - (i + 1) * slice;
            }
            m = 0;
            y = 0;
            // The slot with the last slice counts as full, so the next record of any positive
            // height opens a new slot.
            added = avail;
        }
        if (m == 0)
            gReportState.repColFirst[size_t(s)] = k;
        ++m;
        y += added;
    }

    // Row order needs records of one height; otherwise repRenderPage falls back to column order.
    // The user is told of this and can open the help page, while pagination goes on with either
    // answer.
    if (paginationNumber("col_order") == 1 && !gReportState.repEqualHeights && columns > 1 && count > 1) {
        if (suMsgBox(txGetText(1571, 0), MsgBoxYesNo | MsgBoxQuestion) == AnswerYes)
            suShowHelp(QStringLiteral("rs_options.htm"));
    }

    // After at least one record m is above 0, so the else branch serves the empty run, whose
    // counts leave no slots for rendering to draw.
    if (m > 0) {
        gReportState.repColRecCount[size_t(s)] = m;
        gReportState.repColumnCount = s + 1;
        // Rounded up to whole pages: six slots with front = 1 and three columns leave five record
        // slots, so two record pages plus the title page.
        gReportState.repPageCount = front + (gReportState.repColumnCount - front + columns - 1) / columns;
    } else {
        gReportState.repColumnCount = s - 1;
        gReportState.repPageCount = front / columns - 1;
    }

    // The summary goes below the deepest column if it fits. In row order with equal heights the
    // columns do not show the real depth, so the row estimate must fail too before a new page is
    // added.
    if (slotHasArea(RepSlot::Summary)) {
        const int32_t summaryHeight = measureSlot(target, RepSlot::Summary, slotValues(RepSlot::Summary), 0);
        int32_t f = maxY;
        const bool rowsDoNotFit = (n / columns + 1) * gReportState.repRecHeights[0] + summaryHeight > avail;
        if (f + summaryHeight > avail && m > 0
            && (mathSafeVal(paginationOption("col_order"), true) == 0 || !gReportState.repEqualHeights
                || rowsDoNotFit)) {
            reserveSlots(gReportState.repColumnCount);
            // An empty slot whose first record is one past the end: the record loops run zero
            // times there.
            gReportState.repColFirst[size_t(gReportState.repColumnCount)] = count;
            gReportState.repColRecCount[size_t(gReportState.repColumnCount)] = 0;
            ++gReportState.repColumnCount;
            ++gReportState.repPageCount;
            f = 0;
        }
        gReportState.repSummaryTop = f;
    }
    notePageContinuations(target, pageHeight);
}

// Draws the title, then records and summary, then the bands, so the bands are painted over
// anything reaching into their strips. It sets shared state that the area code reads, so pages
// must be drawn one at a time.
int32_t repRenderPage(ui::DrawTarget& target, int32_t page, bool, int32_t pageHeight)
{
    const int32_t front = paginationOption("title_as_front") == u"1" ? 1 : 0;
    gReportState.repPageStarted = false;
    const PageFrame frame = setPageBody(pageHeight);
    const int32_t left = frame.left;
    const int32_t top = frame.top;
    const auto& [h1, h2, h5] = gReportState.repBandHeights;
    if (front == 1 && page <= 0) {
        if (slotHasArea(RepSlot::Title))
            drawSlot(target, RepSlot::Title, left, top, slotValues(RepSlot::Title));
        return 0;
    }

    int32_t titleH = 0;
    if (page == 0 && front == 0 && slotHasArea(RepSlot::Title))
        titleH = drawSlot(target, RepSlot::Title, left, top + h1, slotValues(RepSlot::Title)).height;

    gReportState.repDrawingRecords = true;
    const int32_t columns = repColumnsPerPage();
    // The inverse of the slot numbering in repPaginate: with front = 1 and three columns, page 2
    // covers slots 4 to 6, cut at the last slot in use.
    const int32_t first = front + columns * (page - front);
    const int32_t last = std::min(first + columns - 1, gReportState.repColumnCount - 1);
    const double columnWidth = mathSafeVal(paginationOption("width"), true) / columns;
    // Rounded from the full multiple, so errors do not add up: a width of 10000 in three columns
    // starts them at 0, 3333 and 6667.
    const auto columnX = [&](int32_t u) { return left + int32_t(roundHalfEven(columnWidth * u)); };
    const bool lastPage = page == gReportState.repPageCount - 1;
    const bool rowOrder
        = mathSafeVal(paginationOption("col_order"), true) == 1 && gReportState.repEqualHeights;

    if (first >= 0 && first < gReportState.repColumnCount && !rowOrder) {
        for (int32_t j = first; j <= last; ++j)
            for (int32_t r = gReportState.repColFirst[size_t(j)];
                 r < gReportState.repColFirst[size_t(j)] + gReportState.repColRecCount[size_t(j)]; ++r)
                drawRecordInSlot(target, r, j, columnX(j - first), front);
    } else if (first >= 0 && first < gReportState.repColumnCount) {
        // Row order spreads the page's same records left to right. Equal heights rule out split
        // records, so a row's top is simply row times height below base, which on the first page
        // already contains the title height.
        int32_t c = 0, row = 0;
        const int32_t rowHeight = gReportState.repRecHeights.empty() ? 0 : gReportState.repRecHeights[0];
        const int32_t base = gReportState.repRecTops[size_t(gReportState.repColFirst[size_t(first)])];
        const int32_t end
            = gReportState.repColFirst[size_t(last)] + gReportState.repColRecCount[size_t(last)];
        for (int32_t r = gReportState.repColFirst[size_t(first)]; r < end; ++r) {
            gReportState.repCurRecordNo = r + 1;
            if (slotHasArea(RepSlot::Record))
                drawSlot(target, RepSlot::Record, columnX(c),
                    gReportState.repBodyTop + base + row * rowHeight, recordValues(r));
            if (++c == columns) {
                c = 0;
                ++row;
            }
        }
        if (lastPage && slotHasArea(RepSlot::Summary)) {
            // A partly filled row still takes its full height: seven records in three columns put
            // the summary below row three.
            if (c > 0)
                ++row;
            drawSlot(target, RepSlot::Summary, left, gReportState.repBodyTop + base + row * rowHeight,
                slotValues(RepSlot::Summary));
        }
    }
    if (!rowOrder && lastPage && slotHasArea(RepSlot::Summary))
        drawSlot(target, RepSlot::Summary, left, top + gReportState.repSummaryTop + h1 + h5,
            slotValues(RepSlot::Summary));

    // Cleared before the bands so that their fields are not drawn as part of a record or a slice.
    gReportState.repDrawingRecords = false;
    gReportState.repSliceIndex = 0;
    gReportState.repDrawingPageTop = true;
    if (slotHasArea(RepSlot::PageTop))
        drawSlot(target, RepSlot::PageTop, left, top, slotValues(RepSlot::PageTop));
    // Sits below the title on the first page; the record tops there already include both heights.
    if (slotHasArea(RepSlot::SecondTop))
        drawSlot(target, RepSlot::SecondTop, left, top + h1 + titleH, slotValues(RepSlot::SecondTop));
    gReportState.repDrawingPageTop = false;
    if (slotHasArea(RepSlot::PageBottom))
        drawSlot(target, RepSlot::PageBottom, left, pageHeight - frame.bottom - h2, slotValues(RepSlot::PageBottom));
    return 0;
}

} // namespace korva
