/*
 * Each case feeds a small RTF text to readRtf and compares the QTextDocument it fills with an
 * expected string. The formatting tests go through read, which joins the shared fonts header to a
 * body and turns the document into one line per paragraph with describe, so text, character runs
 * and paragraph properties are checked together. The code page and skipping tests pass a whole RTF
 * text and compare the plain text alone. The last test builds its input in code to reach a nesting
 * depth that no table entry could hold.
 */
#include "platform/richtext/RtfReader.h"

#include "DocumentDescription.h"

#include <QTextDocument>

#include <gtest/gtest.h>

using korva::richtext::readRtf;
using korva::richtext::testing::describe;

namespace {

// The head opens the {\rtf1 group and the body must close it, which is why the bodies end in an
// extra brace. Each call reads into a new document, so no formatting carries over from one case to
// the next.
QString read(const char* head, const char* body)
{
    QTextDocument doc;
    readRtf(QString(QString::fromLatin1(head) + QString::fromLatin1(body)), doc);
    return describe(doc);
}

// The empty first entry of the colour table is the automatic colour, so \cf1 is red, \cf2 blue and
// \cf3 yellow. \fs counts half points: \fs20 is the "Arial 10" that most expected runs show. The
// space at the end closes the \fs20 word; without it a body starting with a digit would change the
// size.
constexpr const char* fonts =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
    "{\\f1\\froman\\fprq2\\fcharset0 Times New Roman;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;\\red255\\green255\\blue0;}"
    "\\viewkind4\\uc1\\pard\\f0\\fs20 ";

TEST(RtfReader, ReadsCharacterFormatting)
{
    const struct { const char* name; const char* body; const char* expected; } cases[] = {
        {"bold on and off", "a\\b b\\b0 c\\par}",
         "p | 'a'{Arial 10} 'b'{Arial 10 b} 'c'{Arial 10}"},
        {"italic underline strike", "\\i i\\i0\\ul u\\ulnone\\strike s\\strike0\\par}",
         "p | 'i'{Arial 10 i} 'u'{Arial 10 u} 's'{Arial 10 s}"},
        {"underline styles count as underline", "\\uldb d\\ul0 n\\par}",
         "p | 'd'{Arial 10 u} 'n'{Arial 10}"},
        {"super and subscript", "x\\super 2\\nosupersub y\\sub i\\par}",
         "p | 'x'{Arial 10} '2'{Arial 10 sup} 'y'{Arial 10} 'i'{Arial 10 sub}"},
        {"raised and lowered in half points", "\\up6 r\\up0 n\\dn4 l\\par}",
         "p | 'r'{Arial 10 off=60} 'n'{Arial 10} 'l'{Arial 10 off=-40}"},
        {"font and size", "\\f1\\fs37 big\\par}", "p | 'big'{Times New Roman 18.5}"},
        {"colour and highlight", "\\cf1 red\\cf0\\highlight3 yel\\highlight0\\cf2 blue\\par}",
         "p | 'red'{Arial 10 fg=#ff0000} 'yel'{Arial 10 bg=#ffff00} 'blue'{Arial 10 fg=#0000ff}"},
        {"groups restore formatting", "{\\b\\i in}out\\par}",
         "p | 'in'{Arial 10 b i} 'out'{Arial 10}"},
        {"plain resets to the defaults", "\\b\\fs30 x\\plain y\\par}",
         "p | 'x'{Arial 15 b} 'y'{Arial 12}"},
        {"symbols and escapes",
         "a\\tab b\\line c\\~d\\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet \\{\\}\\\\\\par}",
         "p | 'a\\tb\\nc\u00a0d\u2014\u2013\u2018\u2019\u201c\u201d\u2022{}\\'{Arial 10}"},
        {"colour index out of range is automatic", "\\cf9 x\\highlight-1 y\\par}",
         "p | 'xy'{Arial 10}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(fonts, c.body), QString::fromUtf8(c.expected));
    }
}

TEST(RtfReader, ReadsParagraphFormatting)
{
    // Lengths stay in twips. With \slmult1 the spacing is a multiple of 240, a single line, so 360
    // gives 150%; with \slmult0 a positive value is a minimum (sl>=300) and a negative one an
    // exact height (-280 gives sl==280). An alignment word such as \tqr holds for the next \tx
    // alone, hence R2880 followed by C4320. Each \cell becomes a tab, the last one of the row too,
    // which leaves the tab after b.
    const struct { const char* name; const char* body; const char* expected; } cases[] = {
        {"alignments", "\\qc c\\par\\pard\\qr r\\par\\pard\\qj j\\par\\pard l\\par}",
         "p align=center | 'c'{Arial 10}\np align=right | 'r'{Arial 10}\n"
         "p align=justify | 'j'{Arial 10}\np | 'l'{Arial 10}"},
        {"indents and spacing", "\\li720\\ri360\\fi-360\\sb120\\sa240 x\\par}",
         "p li=720 fi=-360 ri=360 sb=120 sa=240 | 'x'{Arial 10}"},
        {"paragraph properties stay until pard", "\\qc a\\par b\\par\\pard c\\par}",
         "p align=center | 'a'{Arial 10}\np align=center | 'b'{Arial 10}\np | 'c'{Arial 10}"},
        {"line spacing rules", "\\sl360\\slmult1 a\\par\\pard\\sl300\\slmult0 b\\par\\pard\\sl-280\\slmult0 c\\par}",
         "p sl=150% | 'a'{Arial 10}\np sl>=300 | 'b'{Arial 10}\np sl==280 | 'c'{Arial 10}"},
        {"tab stops", "\\tx720\\tqr\\tx2880\\tqc\\tx4320\\tqdec\\tx5040 a\\tab b\\par}",
         "p tabs=L720,R2880,C4320,D5040 | 'a\\tb'{Arial 10}"},
        {"empty paragraphs are kept", "a\\par\\par\\par b\\par}",
         "p | 'a'{Arial 10}\np |\np |\np | 'b'{Arial 10}"},
        {"text after the last par is a paragraph", "a\\par b}", "p | 'a'{Arial 10}\np | 'b'{Arial 10}"},
        {"table cells become tabs, rows paragraphs",
         "\\trowd\\cellx1000\\cellx2000 a\\cell b\\cell\\row\\pard c\\par}",
         "p | 'a\\tb\\t'{Arial 10}\np | 'c'{Arial 10}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(fonts, c.body), QString::fromUtf8(c.expected));
    }
}

TEST(RtfReader, ReadsBulletsAndNumbering)
{
    // The list comes from the \pn group; the \pntext in front of a paragraph is a ready-made
    // number for readers without list support and must not show up as text. The second paragraph
    // has no \pn of its own and stays in the list because no \pard came between. Both numbered
    // paragraphs show start=3: that is the start of the list, not the number of the item.
    const struct { const char* name; const char* body; const char* expected; } cases[] = {
        {"rich-edit bullets",
         "{\\pntext\\f2\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li360 one\\par"
         "{\\pntext\\f2\\'B7\\tab}two\\par\\pard after\\par}",
         "p li=360 fi=-360 list=disc | 'one'{Arial 10}\np li=360 fi=-360 list=disc | 'two'{Arial 10}\n"
         "p | 'after'{Arial 10}"},
        {"numbering with start and text around the number",
         "{\\pntext\\f0 3)\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart3\\pndec{\\pntxtb (}{\\pntxta )}}"
         "\\fi-360\\li360 c\\par{\\pntext\\f0 4)\\tab}d\\par}",
         "p li=360 fi=-360 list=decimal(start=3 '(' ')') | 'c'{Arial 10}\n"
         "p li=360 fi=-360 list=decimal(start=3 '(' ')') | 'd'{Arial 10}"},
        {"letters and roman numbers",
         "{\\*\\pn\\pnlvlbody\\pnucltr{\\pntxta .}}A\\par\\pard{\\*\\pn\\pnlvlbody\\pnlcrm{\\pntxta .}}i\\par}",
         "p list=ALPHA(start=1 '' '.') | 'A'{Arial 10}\np list=roman(start=1 '' '.') | 'i'{Arial 10}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(fonts, c.body), QString::fromUtf8(c.expected));
    }
}

TEST(RtfReader, DecodesCodePagesAndUnicode)
{
    const struct { const char* name; const char* rtf; const char* text; } cases[] = {
        {"Western text in 1252", "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset0 Arial;}}\\f0 caf\\'e9 \\'80\\'85\\par}",
         "café €…"},
        {"Cyrillic by font charset",
         "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset204{\\*\\fname Arial;}Arial CYR;}}"
         "\\f1\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2\\f0  ok\\par}",
         "Привет ok"},
        {"Cyrillic by document code page",
         "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}}\\f0\\'c4\\'e0\\par}", "Да"},
        {"Greek, Central European and Turkish",
         "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset161 A;}{\\f1\\fcharset238 A;}{\\f2\\fcharset162 A;}}"
         "\\f0\\'e1\\f1\\'9a\\f2\\'fe\\par}",
         "αšş"},
        {"Shift-JIS double bytes", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 MS Mincho;}}\\f0\\'82\\'a0\\'88\\'9f\\par}",
         "あ亜"},
        {"unicode with one fallback", "{\\rtf1\\ansi\\uc1 \\u1044?\\u-3913?x\\par}", "Д\uf0b7x"},
        {"unicode with escaped fallback", "{\\rtf1\\ansi\\uc1\\u8364\\'80x\\par}", "€x"},
        {"uc2 skips two", "{\\rtf1\\ansi\\uc2\\u1071 ab c\\par}", "Я c"},
        {"uc0 skips nothing", "{\\rtf1\\ansi\\uc0\\u1071 a\\par}", "Яa"},
        {"uc is scoped to its group", "{\\rtf1\\ansi\\uc1{\\uc3 \\u1071 abcd}\\u1071 xy\\par}", "ЯdЯy"},
        {"a group end stops skipping", "{\\rtf1\\ansi\\uc4 {\\u1071 a}bc\\par}", "Яbc"},
        {"surrogate pair", "{\\rtf1\\ansi\\uc1\\u-10179?\\u-8694?\\par}", "\U0001F60A"},
        {"non-breaking and optional hyphen", "{\\rtf1\\ansi a\\_b\\-c\\par}", "a\u2011b\u00adc"},
        {"control characters are not text", "{\\rtf1\\ansi a\b\\'08\\u8?\\u13?\\u8233?\\u-4?b\tc\\par}", "ab\tc"},
        {"font name in code page", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset204 \\'d2\\'e5\\'f1\\'f2;}}\\f0 x\\par}",
         "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        readRtf(QString::fromLatin1(c.rtf), doc);
        // toPlainText puts a newline between paragraphs, so an expected text without one at its
        // end also shows that the final \par adds no empty paragraph.
        EXPECT_EQ(doc.toPlainText(), QString::fromUtf8(c.text));
    }
}

TEST(RtfReader, SkipsWhatIsNotText)
{
    // In the \bin4 case the four bytes after the space are an opening brace, a closing brace and
    // two backslashes. They have to be skipped by count: read as RTF, they would upset the group
    // nesting and the brace that really ends the group would be misread. Input without an RTF
    // header is kept as text, with \r\n as one line break. Once the outermost group has closed,
    // the rest is ignored, so the b after the surplus braces is lost, while a text that breaks off
    // early keeps what was read.
    const struct { const char* name; const char* rtf; const char* text; } cases[] = {
        {"unknown optional destination", "{\\rtf1{\\*\\foo bar {nested} baz}ok\\par}", "ok"},
        {"info and stylesheet", "{\\rtf1{\\info{\\title T}{\\author A}}{\\stylesheet{\\s0 Normal;}}ok\\par}", "ok"},
        {"generator", "{\\rtf1{\\*\\generator Msftedit 5.41;}ok\\par}", "ok"},
        {"bullet text is not content", "{\\rtf1{\\pntext\\'b7\\tab}ok\\par}", "ok"},
        {"field result is text, instruction not",
         "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}\\par}", "link"},
        {"binary data is skipped", "{\\rtf1{\\*\\blob\\bin4 {}\\\\}ok\\par}", "ok"},
        {"unknown words are ignored", "{\\rtf1\\zzz\\yyy12 ok\\par}", "ok"},
        {"overlong words and numbers", "{\\rtf1\\aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa1 x\\fs99999999999999 y\\par}",
         "xy"},
        {"plain text is taken as it is", "just text\r\nline", "just text\nline"},
        {"unbalanced closing braces", "{\\rtf1 a}}}b", "a"},
        {"truncated", "{\\rtf1 {\\b abc", "abc"},
        {"blank before the header", "  {\\rtf1 ok}", "ok"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument doc;
        readRtf(QString::fromLatin1(c.rtf), doc);
        EXPECT_EQ(doc.toPlainText(), QString::fromUtf8(c.text));
    }
}

TEST(RtfReader, KeepsTextBeyondTheGroupDepthLimit)
{
    // Far deeper than any real document: the reader must neither run out of memory nor
    // lose the text, and the formatting outside must come back after the groups close.
    const int depth = 100000;
    QString rtf = QStringLiteral("{\\rtf1\\b ");
    // Opening and closing braces match in number, so "after" stands directly in the outer group. A
    // reader that stops storing states at some depth still has to count the braces beyond it, or
    // it would restore the outer formatting too early or too late.
    rtf += QString(depth, u'{') + QStringLiteral("\\b0 deep") + QString(depth, u'}');
    rtf += QStringLiteral("after\\par}");
    QTextDocument doc;
    readRtf(rtf, doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("deepafter"));
    const QString d = describe(doc);
    // Bold was set before the braces and switched off inside them, so the b here proves that the
    // outer state came back. The family is empty because this text has no font table. The check
    // covers the end alone and leaves open how "deep" itself is formatted.
    EXPECT_TRUE(d.endsWith(QStringLiteral("'after'{ 12 b}"))) << qPrintable(d);
}

} // namespace
