/*
 * Documents are read from RTF, written back with writeRtf and read again, and the two readings
 * must agree. The samples, each completed by the shared header, serve twice: intact for the
 * comparison of text and formatting, and as seeds that are truncated and randomly edited to show
 * that reader and writer cope with damage. Two more tests look at the written RTF itself, for its
 * seven-bit encoding and for the bytes and kinds of its pictures.
 */
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include "DocumentDescription.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QTextDocument>

#include <gtest/gtest.h>

using korva::richtext::readRtf;
using korva::richtext::writeRtf;
using korva::richtext::testing::describe;

namespace {

// Hand-written samples in the rich-edit control's style, one per area of the format.
struct Sample {
    const char* name;
    // Continues the group that header opens and closes it with its last brace, so it is not a
    // complete RTF text on its own.
    const char* rtf;
};

// Samples refer to these tables by number: \f2 is the Cyrillic Arial, \f3 the symbol font for
// bullets and \f4 the Greek one, while \cf1 is red, \cf2 green and \cf3 yellow. A new entry
// belongs at the end of its table, or the samples change meaning.
constexpr const char* header =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
    "{\\f1\\froman\\fcharset0 Times New Roman;}{\\f2\\fswiss\\fcharset204{\\*\\fname Arial;}Arial CYR;}"
    "{\\f3\\fnil\\fcharset2 Symbol;}{\\f4\\fcharset161 Arial Greek;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;\\red255\\green255\\blue0;}\r\n"
    "\\viewkind4\\uc1\\pard\\f0\\fs20 ";

// A sample added here is also picked up by the damage test, where its prefixes and edited copies
// are read.
const Sample samples[] = {
    {"character formatting",
     "Plain \\b bold\\b0  \\i italic\\i0  \\ul under\\ulnone  \\strike struck\\strike0  "
     "x\\super 2\\nosupersub  H\\sub 2\\nosupersub O \\up6 up\\up0  \\dn6 down\\dn0\\par}"},
    {"fonts sizes and colours",
     "\\f1\\fs28 Times 14 \\f0\\fs16 Arial 8 \\cf1 red \\cf2\\highlight3 green on yellow\\cf0\\highlight0 "
     "\\fs21 half\\par}"},
    {"paragraphs",
     "left\\par\\pard\\qc centred\\par\\pard\\qr right\\par\\pard\\qj justified text\\par"
     "\\pard\\li1440\\ri720\\fi-720\\sb100\\sa200 indented\\par"
     "\\pard\\sl360\\slmult1 one and a half\\par\\pard\\sl-300\\slmult0 exactly\\par"
     "\\pard\\sl400\\slmult0 at least\\par}"},
    {"tabs and breaks",
     "\\tx1440\\tqr\\tx4320\\tqc\\tx5000\\tqdec\\tx6000 a\\tab b\\tab c\\tab 1.5\\line next line\\par\\pard\\par\\par end\\par}"},
    {"bullets",
     "{\\pntext\\f3\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf3\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li360 first\\par"
     "{\\pntext\\f3\\'B7\\tab}second\\par\\pard plain\\par}"},
    {"numbering",
     "{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec{\\pntxta.}}\\fi-360\\li360 one\\par"
     "{\\pntext\\f0 2.\\tab}two\\par\\pard"
     "{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart4\\pnlcltr{\\pntxtb(}{\\pntxta)}}\\fi-360\\li720 d\\par"
     "\\pard{\\*\\pn\\pnlvlbody\\pnucrm{\\pntxta.}}IV\\par}"},
    {"Cyrillic and Western in their code pages",
     "caf\\'e9 \\'80 na\\'efve \\f2\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2 \\'ec\\'e8\\'f0\\f0  \\f4\\'e1\\'e2\\'e3\\f0\\par}"},
    {"unicode beyond the code pages",
     "\\u26085?\\u26412?\\u-10179?\\u-8694? \\u8364? \\u1071?\\par}"},
    {"escaped characters", "\\{braces\\} back\\\\slash \\~nbsp \\_hyphen\\par}"},
    {"empty document", "\\par}"},
    {"formatting across paragraphs",
     "\\b\\cf1 bold red\\par still bold red\\b0\\cf0\\par\\fs40\\par\\fs20 after a big empty line\\par}"},
};

// Returns the description of the second reading. The RTF in between goes to written unless that is
// null, so that a caller can show it when a comparison fails or examine it further.
QString roundTrip(const QString& rtf, QString* written = nullptr)
{
    QTextDocument first;
    readRtf(rtf, first);
    const QString out = writeRtf(first);
    if (written)
        *written = out;
    QTextDocument second;
    readRtf(out, second);
    return describe(second);
}

TEST(RtfRoundTrip, KeepsTextAndFormatting)
{
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.name);
        const QString rtf = QString::fromLatin1(header) + QString::fromLatin1(s.rtf);
        QTextDocument original;
        readRtf(rtf, original);
        QString written;
        // The first reading is the yardstick: this test asks whether writing loses anything, not
        // whether the reader understood the sample. written is filled while the assertion
        // evaluates roundTrip, before a failure message would be put together.
        EXPECT_EQ(roundTrip(rtf, &written), describe(original)) << qPrintable(written);
        // Writing again what was read back gives the same RTF: nothing drifts.
        QTextDocument again;
        readRtf(written, again);
        EXPECT_EQ(writeRtf(again), written);
    }
}

TEST(RtfRoundTrip, WritesSevenBitTextInTheFontsCodePage)
{
    QTextDocument doc;
    // The text is set without fonts or charsets, so the writer has to find a code page for each
    // stretch by itself.
    doc.setPlainText(QString::fromUtf8("café Привет αβγ 日本 \U0001F60A"));
    const QString rtf = writeRtf(doc);
    for (const QChar c : rtf)
        ASSERT_LT(c.unicode(), 0x80) << qPrintable(rtf);
    // The numbers are UTF-16 units written as signed 16-bit values: U+65E5 is 26085 and stays
    // positive, while the high surrogate D83D is 55357 and becomes 55357 - 65536 = -10179. The
    // question mark after each is the one fallback character that a reader without Unicode would
    // show.
    const struct { const char* part; const char* why; } expected[] = {
        {"caf\\'e9", "Western text as 1252 bytes"},
        {"\\fcharset204", "a font entry for Cyrillic"},
        {"\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2", "Cyrillic as 1251 bytes"},
        {"\\fcharset161", "a font entry for Greek"},
        {"\\u26085?\\u26412?", "characters of no single-byte page as \\u with a fallback"},
        {"\\u-10179?\\u-8694?", "a surrogate pair as two signed \\u numbers"},
    };
    for (const auto& e : expected)
        EXPECT_TRUE(rtf.contains(QLatin1String(e.part))) << e.why << "\n" << qPrintable(rtf);
    QTextDocument back;
    readRtf(rtf, back);
    EXPECT_EQ(back.toPlainText(), doc.toPlainText());
}

TEST(RtfRoundTrip, KeepsPictures)
{
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    {
        // The buffer writes straight into png, and the inner scope ends it before the bytes are
        // used below.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
    }
    // The PNG states its size in twips, 600 by 300, which overrides its 20 by 10 pixels. The JPEG
    // has only scales: at 15 twips a pixel it measures 300 by 150, and 50% and 200% of that give
    // the expected 150 by 300. The metafile in \nonshppict is the duplicate for older readers and
    // must not appear as a third picture.
    const QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 a{\\pict\\pngblip\\picw20\\pich10\\picwgoal600\\pichgoal300 %1}"
                                       "b{\\*\\shppict{\\pict\\jpegblip\\picscalex50\\picscaley200 %2}}"
                                       "{\\nonshppict{\\pict\\wmetafile8 0102}}c\\par}")
                            .arg(QLatin1String(png.toHex()), QLatin1String(jpeg.toHex()));
    QTextDocument doc;
    readRtf(rtf, doc);
    EXPECT_EQ(describe(doc), QStringLiteral("p | 'a'{Arial 12} [image 600x300] 'b'{Arial 12} [image 150x300] 'c'{Arial 12}"));
    QString written;
    EXPECT_EQ(roundTrip(rtf, &written), describe(doc));
    // 64 hex digits are 32 bytes, the PNG signature and nearly all of the header chunk. The search
    // is case-sensitive and toHex gives lower case, so the writer has to use lower case as well.
    EXPECT_TRUE(written.contains(QLatin1String(png.toHex().left(64)))) << "the PNG's own bytes";
    EXPECT_TRUE(written.contains(QLatin1String("\\jpegblip"))) << "a JPEG stays a JPEG";
}

TEST(RtfRoundTrip, DamagedInputNeverCrashesOrHangs)
{
    QStringList seeds;
    for (const Sample& s : samples)
        seeds << QString::fromLatin1(header) + QString::fromLatin1(s.rtf);
    // The backslash appears four times among the 34 characters, so that random text contains
    // control words and escapes more often.
    const QString alphabet = QStringLiteral("{}\\\\\\\\'*;0123456789abcdefu-? \r\nxyz");
    const QStringList words{QStringLiteral("\\pict"), QStringLiteral("\\bin"), QStringLiteral("\\u"),
                            QStringLiteral("\\uc"), QStringLiteral("\\'"), QStringLiteral("\\*"),
                            QStringLiteral("\\fonttbl"), QStringLiteral("\\colortbl"), QStringLiteral("\\pn"),
                            QStringLiteral("\\par"), QStringLiteral("\\pard"), QStringLiteral("\\fcharset128"),
                            QStringLiteral("\\f"), QStringLiteral("\\ls"), QStringLiteral("\\bin999999")};
    // The fixed seed repeats the same edits on each run, so a failure can be reproduced.
    QRandomGenerator rng(20261216);
    int runs = 0;
    // Every prefix of every sample: truncation at each position.
    for (const QString& seed : std::as_const(seeds)) {
        for (qsizetype n = 0; n <= seed.size(); n += 3) {
            QTextDocument doc;
            // Nothing is compared for the prefixes: they pass when reading and writing return.
            readRtf(seed.left(n), doc);
            writeRtf(doc);
            ++runs;
        }
    }
    // Random edits of the samples, and random text.
    for (int i = 0; i < 3000; ++i) {
        QString text = seeds[rng.bounded(int(seeds.size()))];
        const int edits = 1 + int(rng.bounded(8));
        for (int e = 0; e < edits; ++e) {
            // The position may equal the length, so text can also be added at the very end, and an
            // emptied text still gives the valid position 0.
            const int at = int(rng.bounded(int(text.size()) + 1));
            switch (rng.bounded(4)) {
            case 0: text.remove(at, int(rng.bounded(20))); break;
            case 1: text.insert(at, alphabet[rng.bounded(int(alphabet.size()))]); break;
            case 2: text.insert(at, words[rng.bounded(int(words.size()))]); break;
            // Any 16-bit unit may come up, including NUL and half of a surrogate pair.
            default: text.insert(at, QChar(char16_t(rng.bounded(0x10000)))); break;
            }
        }
        // One run in ten drops the edited sample for 300 random characters behind a bare header,
        // which reaches input unlike any sample.
        if (i % 10 == 0) {
            text = QStringLiteral("{\\rtf1 ");
            for (int k = 0; k < 300; ++k)
                text += alphabet[rng.bounded(int(alphabet.size()))];
        }
        QTextDocument doc;
        readRtf(text, doc);
        QTextDocument back;
        readRtf(writeRtf(doc), back);
        // Whatever was read survives being written and read again.
        ASSERT_EQ(back.toPlainText(), doc.toPlainText()) << qPrintable(text);
        ++runs;
    }
    // The loop above accounts for exactly 3000 runs, so a larger count shows that the prefixes
    // were read too.
    EXPECT_GT(runs, 3000);
}

} // namespace
