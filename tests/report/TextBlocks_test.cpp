/*
 * Checks how repDrawTextBlock breaks a text into lines, places them in a box and answers the size
 * it used. Drawing goes to a RecordingTarget with fixed character and line sizes, so expected
 * positions can be worked out by hand and compared with the printed entries. Layout choices travel
 * in a property string, while grey mode, the split of a record and the current form travel in the
 * global gReportState, which the fixtures therefore reset around each test. The second fixture
 * adds a database form, because a field's kind decides whether text is drawn as a picture.
 */
#include "report/TextBlocks.h"

#include "base/TextCodec.h"
#include "report/AreaRender.h"
#include "report/RecordingTarget.h"
#include "report/ReportState.h"
#include "report/TextDrawing.h"
#include "store/Database.h"
#include "store/FormDef.h"
#include "store/TypedValues.h"
#include "support/DatabaseFixture.h"

#include <gtest/gtest.h>

namespace korva {
namespace {

using testing::params;
using testing::RecordingTarget;

// Four values separated by carriage returns; the third is the font family and the last the point
// size. A property string that is not empty but names no font gets 12 points, and then a character
// is 120 twips wide instead of 100.
constexpr char tenPoints[] = "0\r0\rLiberation Sans\r10";

// Characters are 100 twips wide and lines 240 high on the recording target.
class TextBlocks : public ::testing::Test {
protected:
    void SetUp() override { repResetRunState(); }
    void TearDown() override
    {
        repResetRunState();
        // gReportState outlives the fixture, so a grey flag left on would change the colours in
        // later tests.
        gReportState.repGreyMode = false;
    }
    RecordingTarget target;
};

// A text too wide for the 1,000 twips is cut after nine characters, and the line ends at the last
// blank before that cut. In "aaaa bbbb cccc dddd" that blank is at index 4, so "aaaa" goes out
// alone although "aaaa bbbb" would take only 900 twips. The final "cccc dddd" fits and is not cut.
TEST_F(TextBlocks, LinesBreakAtTheLastBlankBeforeTheCut)
{
    const struct {
        const char* name;
        const char* text;
        double width;
        QStringList lines;
    } cases[] = {
        {"words: each line ends before the blank of the cut", "aaaa bbbb cccc dddd", 1000,
            {"aaaa", "bbbb", "cccc dddd"}},
        {"one long word: pieces one shorter than what fits", "abcdefghijklmno", 1000, {"abcdefghi", "jklmno"}},
        {"the only blank leads: cut at the fit, blank kept", " abcdefghijklmn", 1000, {" abcdefgh", "ijklmn"}},
        {"tabs print as blanks", "a\tb", 1000, {"a b"}},
        {"paragraphs at CR LF", "ab\r\ncd", 1000, {"ab", "cd"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        target.printed.clear();
        // The empty property string keeps the target's own font, hence 100 twips a character.
        repDrawTextBlock(target, QString(), 0, 0, c.width, 100000, QString::fromUtf8(c.text), RepAlign::Left, -1, false);
        EXPECT_EQ(target.printedTexts(), c.lines);
    }
}

// Line tops step by 240 times the spacing, so 1.5 gives 360 and three lines make 1,080. A fixed
// height of 500 holds lines ending at 240 and 480, but not the third, which would end at 720. The
// ellipsis for the dropped text makes the width three characters of 120 instead of two.
TEST_F(TextBlocks, SpacingAndTheHeightDecideWhereLinesGoAndWhenTheyStop)
{
    const QString threeLines = QStringLiteral("aa\r\nbb\r\ncc");
    const struct {
        const char* name;
        QString props;
        double height;
        std::vector<double> tops;
        int32_t blockHeight;
        int32_t blockWidth; // a last line that ends in an ellipsis is a character wider
    } cases[] = {
        {"one and a half", params({{"linespace", "1.5"}}), 100000, {0, 360, 720}, 1080, 240},
        {"a fixed height of 500 holds two lines", params({{"linespace", "1"}}), 500, {0, 240}, 480, 360},
        {"a height that follows the text holds all", params({{"linespace", "1"}, {"vary", "1"}}), 10, {0, 240, 480}, 720, 240},
        {"the first line is always drawn", params({{"linespace", "1"}}), 10, {0}, 240, 360},
        {"a string without spacing is single-spaced", params({{"talign", "0"}}), 100000, {0, 240, 480}, 720, 240},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        target.printed.clear();
        const RepExtent used
            = repDrawTextBlock(target, c.props, 0, 0, 2000, c.height, threeLines, RepAlign::Left, -1, false);
        std::vector<double> tops;
        for (const auto& p : target.printed)
            tops.push_back(p.y);
        EXPECT_EQ(tops, c.tops);
        EXPECT_EQ(used.height, c.blockHeight);
        EXPECT_EQ(gReportState.textBlockHeight, c.blockHeight);
        EXPECT_EQ(used.width, c.blockWidth) << "a string without a font draws in the default font, 12 points";
    }

    target.printed.clear();
    // The empty third line counts in the height, 3 times 240, though nothing is printed for it.
    const RepExtent trailing
        = repDrawTextBlock(target, QString(), 0, 0, 2000, 100000, QStringLiteral("a\r\nb\r\n"), RepAlign::Left, -1, false);
    EXPECT_EQ(trailing.height, 720) << "a text ending in CR LF ends with an empty line";
    EXPECT_EQ(target.printedTexts(), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
}

// The ellipsis needs a character's width itself, so nine characters at most stand before it in
// 1,000 twips. A number is dropped whole, since "-25" left over from "-250680.50" would read as
// another amount.
TEST_F(TextBlocks, ABoxTooSmallForItsTextEndsInAnEllipsis)
{
    const struct {
        const char* name;
        const char* text;
        double height;
        QStringList lines;
    } cases[] = {
        {"two words, one line", "Zange Schraube", 240, {"Zange Sch\u2026"}},
        {"one word wider than the box", "Artikelnummer", 240, {"Artikelnu\u2026"}},
        {"a second paragraph that does not fit", "Zange\r\nSchraube", 240, {"Zange\u2026"}},
        {"two lines, then the rest", "aaaa bbbb cccc dddd eeee", 500, {"aaaa", "bbbb cccc\u2026"}},
        {"all of it fits: no ellipsis", "aaaa bbbb", 500, {"aaaa bbbb"}},
        {"a number in the text is not cut to a start of its digits", "Total -250680.50", 240, {"Total\u2026"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        target.printed.clear();
        repDrawTextBlock(target, params({{"linespace", "1"}, {"font", tenPoints}}), 0, 0, 1000, c.height,
            QString::fromUtf8(c.text), RepAlign::Left, -1, false);
        EXPECT_EQ(target.printedTexts(), c.lines);
    }
}

TEST_F(TextBlocks, MarginsWidthsThatFollowAndNarrowBoxes)
{
    // margin0 shifts the text right and margin2 shifts it down; margin0 and margin1 are both taken
    // off the width, 1,150 - 100 - 50 = 1,000.
    const QString props = params({{"linespace", "1"}, {"margin0", "100"}, {"margin1", "50"}, {"margin2", "30"},
        {"font", tenPoints}});
    repDrawTextBlock(target, props, 1000, 2000, 1150, 5000, QStringLiteral("abcdefghijkl"), RepAlign::Left, -1, false);
    ASSERT_EQ(target.printed.size(), 2u);
    EXPECT_EQ(target.printed[0].x, 1100);
    EXPECT_EQ(target.printed[0].y, 2030);
    EXPECT_EQ(target.printed[0].text, QStringLiteral("abcdefghi")) << "the inner width is 1,000";

    target.printed.clear();
    // With varx the width of 10 sets no limit, and the answer is the widest line: 17 characters of
    // 100 twips.
    const RepExtent follows = repDrawTextBlock(target, params({{"linespace", "1"}, {"varx", "1"}, {"font", tenPoints}}), 0, 0, 10, 10000,
        QStringLiteral("a long first line\r\nshort"), RepAlign::Left, -1, false);
    EXPECT_EQ(target.printedTexts(), QStringList({QStringLiteral("a long first line"), QStringLiteral("short")}));
    EXPECT_EQ(follows.width, 1700);

    target.printed.clear();
    const RepExtent narrow
        = repDrawTextBlock(target, QString(), 0, 0, 290, 1000, QStringLiteral("abc"), RepAlign::Left, -1, false);
    EXPECT_TRUE(target.printed.empty()) << "narrower than \"aaa\"";
    EXPECT_EQ(narrow.width, 0);
    EXPECT_EQ(narrow.height, 0);
}

// Justified words are printed one by one, so two lines give four entries. The words of the first
// line take 1,500 of 3,000 twips, which leaves two gaps of 750: the second word starts at 500 +
// 750 = 1,250 and the third at 1,250 + 700 + 750 = 2,700, ending at the right edge.
TEST_F(TextBlocks, AlignmentAndJustification)
{
    // The first line holds three words of 500, 700 and 300 twips in a box of 3,000.
    const QString text = QStringLiteral("aaaaa bbbbbbb ccc xxxxxxxxxxxxxxxxxxxx");
    repDrawTextBlock(target, QString(), 0, 0, 3000, 10000, text, RepAlign::Justify, -1, false);
    ASSERT_EQ(target.printed.size(), 4u);
    EXPECT_EQ(target.printed[0].x, 0);
    EXPECT_EQ(target.printed[1].x, 1250) << "gaps of 750";
    EXPECT_EQ(target.printed[2].x, 2700);
    EXPECT_EQ(target.printed[3].text, QStringLiteral("xxxxxxxxxxxxxxxxxxxx"));
    EXPECT_EQ(target.printed[3].x, 0) << "the last line of a paragraph is not spread";

    // The box runs from 500 to 2,500 and the text is 300 wide, so right is 2,500 - 300 and centre
    // is 500 + 1,700 / 2.
    const struct {
        int16_t alignment;
        double x;
    } cases[] = {{RepAlign::Left, 500}, {RepAlign::Right, 2200}, {RepAlign::Centre, 1350}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alignment);
        target.printed.clear();
        repDrawTextBlock(target, QString(), 500, 0, 2000, 1000, QStringLiteral("abc"), c.alignment, -1, false);
        ASSERT_EQ(target.printed.size(), 1u);
        EXPECT_EQ(target.printed[0].x, c.x);
    }
}

// The last argument chooses measuring. Both runs have to break the lines alike, or a box sized by
// the first would not suit the second.
TEST_F(TextBlocks, MeasuringGivesTheDrawnSizeAndDrawsNothing)
{
    const QString props = params({{"linespace", "1.25"}});
    const QString text = QStringLiteral("one two three four five six seven\r\neight");
    const RepExtent measured = repDrawTextBlock(target, props, 0, 0, 1500, 100000, text, RepAlign::Justify, -1, true);
    EXPECT_TRUE(target.printed.empty());
    const RepExtent drawn = repDrawTextBlock(target, props, 0, 0, 1500, 100000, text, RepAlign::Justify, -1, false);
    EXPECT_FALSE(target.printed.empty());
    EXPECT_EQ(measured.width, drawn.width);
    EXPECT_EQ(measured.height, drawn.height);
    EXPECT_GT(measured.height, 0);
}

// The colour and font passed in hold only during the call; grey mode then overrides the colour
// with 150 in red, green and blue.
TEST_F(TextBlocks, ColoursFontsAndGreyModeLeaveTheTargetAsItWas)
{
    target.setForeColor(77);
    const QString props = params({{"linespace", "1"}, {"font", "-1\r0\rLiberation Sans\r20"}});
    repDrawTextBlock(target, props, 0, 0, 5000, 1000, QStringLiteral("ab"), RepAlign::Left, 255, false);
    ASSERT_EQ(target.printed.size(), 1u);
    EXPECT_EQ(target.printed[0].color, 255);
    EXPECT_EQ(target.printed[0].pointSize, 20);
    EXPECT_EQ(target.ForeColor(), 77);
    EXPECT_EQ(target.drawFont().pointSizeF(), 10);

    gReportState.repGreyMode = true;
    target.printed.clear();
    repDrawTextBlock(target, QString(), 0, 0, 5000, 1000, QStringLiteral("ab"), RepAlign::Left, 255, false);
    EXPECT_EQ(target.printed[0].color, 150 + 150 * 256 + 150 * 65536);
}

// The band runs from 1,000 to 2,000. Lines "b" to "d" lie between 1,140 and 1,860, while "e" would
// reach down to 2,100.
TEST_F(TextBlocks, LinesOfASplitRecordPrintOnlyInTheirSlot)
{
    gReportState.repDrawingRecords = true;
    gReportState.repRecordSplit = true;
    gReportState.repBodyTop = 1000;
    gReportState.repBodyHeight = 1000;
    repDrawTextBlock(target, QString(), 0, 900, 5000, 100000, QStringLiteral("a\r\nb\r\nc\r\nd\r\ne"), RepAlign::Left,
        -1, false);
    // Tops 900, 1140, 1380, 1620, 1860: the first is above the band, the last in its repeated end.
    EXPECT_EQ(target.printedTexts(), QStringList({QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
}

// Provides a form with one text and one image field, so that the "field" number in a block's
// properties leads to an element kind.
class PictureLines : public testing::DatabaseFixture {
protected:
    PictureLines() : DatabaseFixture(Start::NewDatabase) { }
    void SetUp() override
    {
        DatabaseFixture::SetUp();
        repResetRunState();
        // The old count is the index of the new form, and raising it in the same step makes the
        // form part of the database.
        FormDef& form = formAt(gDatabase.head.FormCount++);
        form = FormDef{};
        form.Id = 901;
        for (const auto& [id, kind] : {std::pair{1, int16_t(ElText)}, std::pair{2, int16_t(ElImage)}}) {
            ElementDef element;
            element.Id = id;
            element.Kind = kind;
            form.Elements.push_back(element);
        }
        form.ElementCount = int16_t(form.Elements.size());
        // Field numbers count within a form, and this id says which form the block's field belongs
        // to.
        gReportState.renderArea.FormId = 901;
    }
    void TearDown() override
    {
        repResetRunState();
        DatabaseFixture::TearDown();
    }
    RecordingTarget target;
};

TEST_F(PictureLines, OnlyImageFieldsDrawStoredPictures)
{
    const QString noFile = QStringLiteral("{IMAGE}") + txEncodeString(QStringLiteral("nothing stored"));
    const QString imageField = params({{"linespace", "1"}, {"field", "2"}, {"vary", "1"}});
    const RepExtent none = repDrawTextBlock(target, imageField, 0, 0, 1500, 900, noFile, RepAlign::Left, -1, false);
    EXPECT_EQ(none.width, 0) << "a picture line that names no stored file draws nothing";
    EXPECT_EQ(none.height, 0);
    EXPECT_TRUE(target.printed.empty());

    QString file;
    ParSet(file, QStringLiteral("file_id"), QStringLiteral("5"));
    ParSet(file, QStringLiteral("file_addedfrom"), QStringLiteral("/tmp/p.png"));
    ASSERT_TRUE(neIsFileValue(file));
    const QString picture = QStringLiteral("{IMAGE}") + txEncodeString(file);
    // Only measured, as the test puts no picture at that path. With vary on, the height of 900
    // gives way to the box's width of 1,500.
    const RepExtent square = repDrawTextBlock(target, imageField, 0, 0, 1500, 900, picture, RepAlign::Left, -1, true);
    EXPECT_EQ(square.width, 1500);
    EXPECT_EQ(square.height, 1500) << "a height that follows a picture makes it square";

    // The same text in a text field is record data that only looks like a picture line.
    const QString textField = params({{"linespace", "1"}, {"field", "1"}});
    // The great width keeps the encoded text on one line. Both calls before printed nothing, so
    // the list needs no clearing before its size is checked.
    const RepExtent asText = repDrawTextBlock(target, textField, 0, 0, 100000, 900, picture, RepAlign::Left, -1, false);
    ASSERT_EQ(target.printed.size(), 1u);
    EXPECT_TRUE(target.printed[0].text.startsWith(QStringLiteral("{IMAGE}")));
    EXPECT_EQ(asText.height, 240);
}

} // namespace
} // namespace korva
