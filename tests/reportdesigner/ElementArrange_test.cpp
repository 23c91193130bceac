/*
 * Tests the functions that reorder, align and paste the elements of a report area, working on
 * plain ReportArea values without a window. The areas come from lettered(), and order() reads them
 * back as a string of letters, so a changed sequence shows at a glance. Elements are addressed in
 * three ways that must not be mixed up: by id when reordering, by a flag at their index when
 * aligning, and by the index of the new copy in the paste result.
 */
#include "reportdesigner/ElementArrange.h"

#include "common/ParamString.h"
#include "report/ReportElements.h"

#include <gtest/gtest.h>

#include <array>

namespace korva {
namespace {

// An area of record type 1 with elements "A", "B", ... (ids 1, 2, ...), each 1,000 × 400 at
// (100 × i, 200 × i).
ReportArea lettered(int count)
{
    ReportArea area;
    area.FormId = 1;
    area.NextElementId = 1;
    for (int i = 0; i < count; ++i) {
        // The new element goes to index i and takes its id from NextElementId, so index and id
        // differ by one. ElementCount is raised by hand after each one.
        repAddElement(area, i);
        area.Elements[size_t(i)].Left = 100 * i;
        area.Elements[size_t(i)].Top = 200 * i;
        ParSet(area.Elements[size_t(i)].Props, QStringLiteral("text"), QString(QChar(u'A' + i)));
        area.ElementCount = int16_t(i + 1);
    }
    return area;
}

QString order(const ReportArea& area)
{
    QString letters;
    // Stops at ElementCount and not at the vector's size, since entries behind the count are not
    // part of the area.
    for (int i = 0; i < area.ElementCount; ++i)
        letters += ParGet(area.Elements[size_t(i)].Props, QStringLiteral("text"));
    return letters;
}

TEST(ElementArrange, FrontAndBackKeepTheSelectionsOrder)
{
    ReportArea area = lettered(4);
    bringElementsToFront(area, { 2, 4 }); // B and D
    EXPECT_EQ(order(area), u"ACBD");

    area = lettered(4);
    // The result is that of moving one id after the other: B to the back gives BACD, then D gives
    // DBAC. At the back the selection therefore ends up reversed, while at the front B stays
    // before D.
    sendElementsToBack(area, { 2, 4 });
    EXPECT_EQ(order(area), u"DBAC");

    area = lettered(3);
    area.Elements.resize(40); // spare entries beyond the count stay behind it
    // A has to land at index 2, the last counted place. Put behind the 40 stored entries instead,
    // it would drop out of the area.
    bringElementsToFront(area, { 1, 99 });
    EXPECT_EQ(order(area), u"BCA") << "an unknown id moves nothing";
}

TEST(ElementArrange, AlignmentToTheMultiSelectionFrame)
{
    // B (1,000 × 400 at (100, 200)) and C selected; the marker stands one pixel outside a box
    // from (100, 200) to (2100, 1400), drawn with a view offset of 60.
    ReportArea area = lettered(3);
    // One flag for each element by index, -1 for selected: A is left out, B and C take part.
    std::array<int16_t, 3> flags { 0, -1, -1 };
    // With 15 twips to the pixel, the frame runs from 85 to 2130 across. Its top is a canvas
    // position, so the view offset of 60 has to be added back to reach area twips. Right alignment
    // of B: 85 + 2045 - 30 = 2100, less its width of 1000, gives 1100.
    const SelectionFrame frame { 100 - 15, 200 - 60 - 15, 2000 + 45, 1200 + 45 };
    const struct {
        const char* tag;
        int32_t left, top, width, height; // of B afterwards
    } cases[] = {
        { "ax1", 100, 200, 1000, 400 },
        { "ax2", 1100, 200, 1000, 400 },
        { "axc", 608, 200, 1000, 400 }, // 607.5: half a pixel right of the centre line, halves to even
        { "ax3", 100, 200, 2000, 400 },
        { "ay1", 100, 200, 1000, 400 },
        { "ay2", 100, 1000, 1000, 400 },
        { "ayc", 100, 608, 1000, 400 },
        { "ay3", 100, 200, 1000, 1200 },
        { "bogus", 100, 200, 1000, 400 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        // A fresh copy for each tag, so that every case starts with B at (100, 200).
        ReportArea copy = area;
        alignFlaggedElements(
            copy, flags.data(), int(flags.size()), frame, QString::fromLatin1(c.tag), 15, 15, 60);
        const ReportElement& b = copy.Elements[1];
        EXPECT_EQ(b.Left, c.left);
        EXPECT_EQ(b.Top, c.top);
        EXPECT_EQ(b.Width, c.width);
        EXPECT_EQ(b.Height, c.height);
        EXPECT_EQ(copy.Elements[0].Left, 0) << "an element without its flag stays";
    }
    std::array<int16_t, 3> none {};
    alignFlaggedElements(area, none.data(), 3, frame, QStringLiteral("ax2"), 15, 15, 60);
    EXPECT_EQ(area.Elements[1].Left, 100) << "nothing flagged: nothing moves";
}

TEST(ElementArrange, PasteMakesNewElementsAndLeavesOutWhatDoesNotBelong)
{
    ReportArea source = lettered(4);
    source.Elements[1].Kind = RepFormula;
    source.Elements[2].Kind = RepChart;
    const std::vector<ReportElement> clip(source.Elements.begin(), source.Elements.begin() + 4);

    ReportArea target = lettered(2);
    // The arguments after the clip are the record type it was copied from, the slot of the target
    // area (0 is the record area) and the offset in twips. The copy of B thus lands at 100 + 300
    // and 200 + 300.
    PasteOutcome same = pasteElementCopies(target, clip, 1, 1, 300);
    EXPECT_EQ(same.skipped, 0);
    // These are indexes in the target, not ids: the copies at 2 to 5 carry the ids 3 to 6.
    ASSERT_EQ(same.pasted, (std::vector<int32_t> { 2, 3, 4, 5 }));
    EXPECT_EQ(target.ElementCount, 6);
    EXPECT_EQ(target.Elements[2].Id, 3) << "each copy gets a new id";
    EXPECT_EQ(target.Elements[5].Id, 6);
    EXPECT_EQ(target.Elements[3].Left, 400);
    EXPECT_EQ(target.Elements[3].Top, 500);
    EXPECT_EQ(target.Elements[3].Kind, RepFormula);

    ReportArea recordArea = lettered(0);
    PasteOutcome intoRecords = pasteElementCopies(recordArea, clip, 1, 0, 300);
    EXPECT_EQ(intoRecords.skipped, 1) << "a chart stays out of the record area";
    EXPECT_EQ(order(recordArea), u"ABD");

    ReportArea otherType = lettered(0);
    otherType.FormId = 2;
    PasteOutcome acrossTypes = pasteElementCopies(otherType, clip, 1, 1, 300);
    EXPECT_EQ(acrossTypes.skipped, 2) << "formula and chart keep to their record type";
    EXPECT_EQ(order(otherType), u"AD") << "a static text is pasted";
}

// A pasted element anchored to an element copied with it follows that copy; one anchored to an
// element left behind loses the link (it would anchor to an unrelated element or the original).
TEST(ElementArrange, PastedAlignmentLinksFollowTheCopies)
{
    ReportArea source = lettered(3);
    ParSet(source.Elements[1].Props, QStringLiteral("alignx"), QStringLiteral("1")); // B follows A
    ParSet(source.Elements[2].Props, QStringLiteral("aligny"), QStringLiteral("2")); // C follows B
    ParSet(source.Elements[2].Props, QStringLiteral("alignx"), QStringLiteral("1")); // C follows A
    const std::vector<ReportElement> clip { source.Elements[1], source.Elements[2] }; // B and C

    ReportArea target = source;
    // The copies of B and C become elements 3 and 4 with ids 4 and 5, so C's link "2" has to turn
    // into "4". Its link to A is removed.
    pasteElementCopies(target, clip, 1, 1, 300);
    EXPECT_EQ(ParGet(target.Elements[3].Props, QStringLiteral("alignx")), QString()) << "A was not copied";
    EXPECT_EQ(
        ParGet(target.Elements[4].Props, QStringLiteral("aligny")), QString::number(target.Elements[3].Id));
    EXPECT_EQ(ParGet(target.Elements[4].Props, QStringLiteral("alignx")), QString());
    EXPECT_EQ(ParGet(target.Elements[1].Props, QStringLiteral("alignx")), u"1")
        << "the originals keep theirs";
}

TEST(ElementArrange, PasteStopsAtTheElementLimit)
{
    ReportArea area = lettered(0);
    // One place is left for three copies: the first goes in and the other two are counted as
    // skipped.
    area.ElementCount = int16_t(reportElementLimit - 1);
    area.Elements.resize(size_t(reportElementLimit - 1));
    const ReportArea source = lettered(3);
    const std::vector<ReportElement> clip(source.Elements.begin(), source.Elements.begin() + 3);
    const PasteOutcome outcome = pasteElementCopies(area, clip, 1, 1, 300);
    EXPECT_EQ(outcome.pasted.size(), 1u);
    EXPECT_EQ(outcome.skipped, 2);
    EXPECT_EQ(area.ElementCount, reportElementLimit);
}

} // namespace
} // namespace korva
