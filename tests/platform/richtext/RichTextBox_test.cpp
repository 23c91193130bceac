/*
 * Drives RichTextBox through its public properties, the keyboard and the clipboard. Most tests
 * load RTF or plain text, set a selection by start and length, and then read or write the Sel
 * properties, which act on that selection. A getter returns an empty optional where the selection
 * holds different values, and show turns the result into text, so one expected string covers both
 * the uniform and the mixed case. What is written is also read back from the RTF the box produces.
 */
#include "platform/richtext/RichTextBox.h"
#include "platform/ui/Color.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

using korva::richtext::RichTextBox;

namespace {

// "Hello" bold 10 pt Arial red, " world" 12 pt Times, then a second paragraph
// centred and indented.
constexpr const char* sample =
    "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset0 Times New Roman;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;}"
    "\\pard\\li300\\f0\\fs20\\b\\cf1 Hello\\b0\\cf0\\f1\\fs24  world\\par"
    "\\pard\\qc\\li600\\sl300\\slmult1\\up6 up\\up0  line\\par}";

// The start goes first, because the length is counted from it.
void select(RichTextBox& box, int start, int length)
{
    box.setSelStart(start);
    box.setSelLength(length);
}

// Gives "mixed" for an empty optional, otherwise the value as text. QString has no standard stream
// operator, hence the branch chosen at compile time. A bool prints as 1 or 0, which is what the
// tables expect.
template <typename T>
std::string show(const std::optional<T>& v)
{
    if (!v)
        return "mixed";
    std::ostringstream out;
    if constexpr (std::is_same_v<T, QString>)
        out << v->toStdString();
    else
        out << *v;
    return out.str();
}

TEST(RichTextBox, SelectionPropertiesAreMixedOrUniform)
{
    RichTextBox box;
    box.setTextRTF(QString::fromLatin1(sample));
    const struct {
        const char* name;
        int start;
        int length;
        const char* font;
        const char* size;
        const char* bold;
        const char* color;
        const char* offset;
        const char* indent;
        const char* spacing;
    } cases[] = {
        {"inside the bold word", 1, 3, "Arial", "10", "1", "255", "0", "300", "0"},
        {"caret after the bold word", 5, 0, "Arial", "10", "1", "255", "0", "300", "0"},
        {"over both runs", 3, 5, "mixed", "mixed", "mixed", "mixed", "0", "300", "0"},
        {"inside the second run", 7, 3, "Times New Roman", "12", "0", "0", "0", "300", "0"},
        {"raised text", 12, 2, "Times New Roman", "12", "0", "0", "60", "600", "25"},
        {"over both paragraphs", 8, 6, "Times New Roman", "12", "0", "0", "mixed", "mixed", "mixed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        select(box, c.start, c.length);
        EXPECT_EQ(box.SelStart(), c.start);
        EXPECT_EQ(box.SelLength(), c.length);
        EXPECT_EQ(show(box.SelFontName()), c.font);
        EXPECT_EQ(show(box.SelFontSize()), c.size);
        EXPECT_EQ(show(box.SelBold()), c.bold);
        EXPECT_EQ(show(box.SelColor()), c.color);
        EXPECT_EQ(show(box.SelCharOffset()), c.offset);
        EXPECT_EQ(show(box.SelIndent()), c.indent);
        EXPECT_EQ(show(box.SelLineSpacing()), c.spacing);
    }
}

TEST(RichTextBox, SettersChangeTheSelectionAndSurviveRtf)
{
    RichTextBox box;
    box.setTextRTF(QString::fromLatin1(sample));
    // The selection stops before the paragraph break, so the second paragraph must keep its indent
    // of 600 and its offset of 60.
    select(box, 0, 11); // "Hello world"
    box.setSelFontName(QStringLiteral("Courier New"));
    box.setSelFontSize(14);
    box.setSelBold(true);
    box.setSelItalic(true);
    box.setSelUnderline(true);
    box.setSelColor(korva::ui::rgb(0, 0, 255));
    box.setSelBackColor(korva::ui::rgb(255, 255, 0));
    box.setSelCharOffset(-60);
    box.setSelAlignment(Qt::AlignRight);
    box.setSelLineSpacing(40);
    box.setSelIndent(720);

    // The same checks run on the box that was set and on a copy loaded from its RTF, so the trace
    // tells a failing setter from a loss in writing or reading RTF.
    RichTextBox copy;
    copy.setTextRTF(box.TextRTF());
    for (RichTextBox* b : {&box, &copy}) {
        SCOPED_TRACE(b == &box ? "set" : "after RTF");
        select(*b, 0, 11);
        EXPECT_EQ(show(b->SelFontName()), "Courier New");
        EXPECT_EQ(show(b->SelFontSize()), "14");
        EXPECT_EQ(show(b->SelBold()), "1");
        EXPECT_EQ(show(b->SelItalic()), "1");
        EXPECT_EQ(show(b->SelUnderline()), "1");
        EXPECT_EQ(*b->SelColor(), korva::ui::rgb(0, 0, 255));
        EXPECT_EQ(*b->SelBackColor(), korva::ui::rgb(255, 255, 0));
        EXPECT_EQ(show(b->SelCharOffset()), "-60");
        EXPECT_EQ(show(b->SelAlignment()), std::to_string(int(Qt::AlignRight)));
        EXPECT_EQ(show(b->SelLineSpacing()), "40");
        EXPECT_EQ(show(b->SelIndent()), "720");
        // The second paragraph kept its own.
        select(*b, 12, 2);
        EXPECT_EQ(show(b->SelIndent()), "600");
        EXPECT_EQ(show(b->SelCharOffset()), "60");
    }
    select(box, 0, 5);
    box.setSelBackColor(-1);
    EXPECT_EQ(show(box.SelBackColor()), "-1") << "automatic highlight";
    // The selection now reaches past "Hello" into " w", which still has the yellow background, so
    // the two no longer agree.
    box.setSelLength(7);
    EXPECT_EQ(show(box.SelBackColor()), "mixed");
    box.setSelFontSize(0);
    EXPECT_EQ(show(box.SelFontSize()), "14") << "a size the control cannot hold is refused";
}

TEST(RichTextBox, BulletsHangByTheBulletIndent)
{
    RichTextBox box;
    box.setBulletIndent(150);
    box.setTextRTF(QStringLiteral("{\\rtf1\\ansi\\pard\\li200 one\\par two\\par three\\par}"));
    // The paragraphs start at positions 0, 4 and 8, which is why findBlock(4) below gives the
    // second one.
    select(box, 0, 6); // "one" and "two"
    EXPECT_EQ(show(box.SelBullet()), "0");
    box.setSelBullet(true);
    EXPECT_EQ(show(box.SelBullet()), "1");
    EXPECT_EQ(show(box.SelIndent()), "200") << "the bullet stands where the text stood";
    EXPECT_EQ(box.document()->findBlock(0).textList(), box.document()->findBlock(4).textList())
        << "one list for the selected paragraphs";
    const QString rtf = box.TextRTF();
    // The left indent becomes 200 + 150 = 350 and the first line hangs back by 150, so the bullet
    // stands at 200. SelIndent reports that 200, not the 350 stored in the RTF.
    EXPECT_TRUE(rtf.contains(QLatin1String("\\fi-150\\li350"))) << qPrintable(rtf);
    EXPECT_TRUE(rtf.contains(QLatin1String("\\pnlvlblt"))) << qPrintable(rtf);

    // From 2 to 8: the selection ends right at the start of "three", and that paragraph counts
    // although none of its letters are selected.
    select(box, 2, 6); // "one" to "three": mixed
    EXPECT_EQ(show(box.SelBullet()), "mixed");

    select(box, 0, 6);
    // Removing the bullet must also undo the hang, or the text would stay at 350.
    box.setSelBullet(false);
    EXPECT_EQ(show(box.SelBullet()), "0");
    EXPECT_EQ(show(box.SelIndent()), "200");
    EXPECT_EQ(box.document()->findBlock(0).textList(), nullptr);
}

TEST(RichTextBox, PlainTextUsesCrLfBetweenParagraphs)
{
    RichTextBox box;
    // Each kind of line end comes back as CR LF. A final line end is kept as an empty last
    // paragraph, so "a\nb\n" gives "a\r\nb\r\n".
    const struct { const char* name; const char* in; const char* out; } cases[] = {
        {"CR LF", "a\r\nb", "a\r\nb"},
        {"LF", "a\nb\n", "a\r\nb\r\n"},
        {"CR", "a\rb", "a\r\nb"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        box.setText(QString::fromLatin1(c.in));
        EXPECT_EQ(box.Text().toStdString(), c.out);
    }
    // A \line break also reads as CR LF, while the closing \par adds no empty paragraph.
    box.setTextRTF(QStringLiteral("{\\rtf1 {\\b Hello}\\line there\\par}"));
    EXPECT_EQ(box.Text().toStdString(), "Hello\r\nthere");
    // Text without an RTF header is taken as plain text.
    box.setTextRTF(QStringLiteral("not rtf at all"));
    EXPECT_EQ(box.Text().toStdString(), "not rtf at all");
}

TEST(RichTextBox, LockedBoxKeepsItsTextButSelects)
{
    RichTextBox box;
    box.setText(QStringLiteral("fixed"));
    box.setLocked(true);
    box.show();
    box.setFocus();
    QTest::keyClicks(&box, QStringLiteral("typed"));
    EXPECT_EQ(box.Text(), QStringLiteral("fixed"));
    // Shift and Right from the start select one character, which shows that a locked box still
    // follows the keyboard.
    box.setSelStart(0);
    QTest::keyClick(&box, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(box.SelLength(), 1);
    box.setLocked(false);
    // End drops the selection and moves the caret behind the text; otherwise "!" would replace the
    // selected "f".
    QTest::keyClick(&box, Qt::Key_End);
    QTest::keyClicks(&box, QStringLiteral("!"));
    EXPECT_EQ(box.Text(), QStringLiteral("fixed!"));
}

TEST(RichTextBox, CopyAndPasteKeepFormattingAndPictures)
{
    // The picture is made in memory and put into the RTF as hexadecimal PNG data, so the test
    // needs no image file.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    RichTextBox from;
    from.setTextRTF(QStringLiteral("{\\rtf1\\ansi a\\b bold\\b0\\up6 up\\up0{\\pict\\pngblip %1}z\\par}")
                        .arg(QLatin1String(png.toHex())));
    // Skips the "a"; four letters of "bold", two of "up" and one position for the picture make 7.
    from.setSelStart(1);
    from.setSelLength(7); // "boldup" and the picture
    from.copy();

    RichTextBox to;
    to.setText(QStringLiteral("[]"));
    // The caret stands between the brackets, so the paste must leave both in place. Text leaves
    // the picture out.
    to.setSelStart(1);
    to.paste();
    EXPECT_EQ(to.Text(), QStringLiteral("[boldup]"));
    to.setSelStart(1);
    to.setSelLength(4);
    EXPECT_EQ(show(to.SelBold()), "1");
    // "up" follows the bracket and the four letters of "bold", at 1 + 4 = 5.
    to.setSelStart(5);
    to.setSelLength(2);
    EXPECT_EQ(show(to.SelCharOffset()), "60");
    // Forty hexadecimal digits are the first 20 bytes of the PNG, enough to recognise it in the
    // RTF.
    const QString rtf = to.TextRTF();
    EXPECT_TRUE(rtf.contains(QLatin1String(png.toHex().left(40)))) << "the picture came along";
}

TEST(RichTextBox, SelChangeFiresOncePerMove)
{
    RichTextBox box;
    box.setText(QStringLiteral("some text"));
    // The spy is attached after setText, so signals from loading the text are not counted.
    QSignalSpy spy(&box, &RichTextBox::SelChange);
    box.setSelStart(2);
    EXPECT_EQ(spy.count(), 1);
    box.setSelStart(2);
    EXPECT_EQ(spy.count(), 1) << "no move, no event";
    box.setSelLength(3);
    EXPECT_EQ(spy.count(), 2);
    QSignalSpy changes(&box, &RichTextBox::Change);
    box.setSelBold(true);
    EXPECT_EQ(spy.count(), 2) << "formatting does not move the selection";
    // The exact number of Change signals is left open; at least one must come.
    EXPECT_GE(changes.count(), 1) << "but it is a change";
}

} // namespace
