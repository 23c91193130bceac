/*
 * Turns a QTextDocument into one RTF string. The body is generated first, block by block, and the
 * font and colour tables fill up as formats are met; the header holding those tables is then put
 * in front, so it can be complete. Character formatting is written as differences from the state
 * last written, which carries over from one paragraph to the next, while paragraph formatting
 * starts afresh in each. Code that appends to the body by hand must also keep the flag for a
 * pending control word right, or the following text may run into that word.
 */
#include "platform/richtext/RtfWriter.h"

#include "common/CodePage.h"
#include "platform/richtext/DocumentConventions.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

namespace korva::richtext {
namespace {

// Hex digits per line of picture data, which is 64 bytes. Keep it even so that both digits of a
// byte stay on one line.
constexpr int hexPerLine = 128;

// Character properties as RTF states them; the writer emits only what changes.
struct CharOut {
    // No real font index or size is -1, so the first switchTo() always writes \f and \fs. The
    // other defaults match what RTF assumes at the start, so they need no word until they change.
    int font = -1;
    int halfPoints = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignNormal;
    // Positive raises the text, negative lowers it.
    int offsetHalfPoints = 0;
    // Colours are indexes into the colour table, with 0 for automatic.
    int color = 0;
    int highlight = 0;
};

// Takes the largest part that still fits until nothing is left, so 14 gives "x" and then "iv".
// Zero and negative numbers give an empty string.
QString romanNumber(int n)
{
    // Must stay in descending order with the subtractive pairs in their places; otherwise 9 would
    // come out as "viiii".
    static const struct { int value; const char* text; } parts[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"},
        {50, "l"},   {40, "xl"},  {10, "x"},  {9, "ix"},   {5, "v"},   {4, "iv"}, {1, "i"}};
    QString out;
    for (const auto& p : parts) {
        for (; n >= p.value; n -= p.value)
            out += QLatin1String(p.text);
    }
    return out;
}

// Counts a to z, then aa, ab and so on. There is no zero digit, hence the n - 1: 28 gives 27 % 26
// = 1, "b", then n = 27 / 26 = 1 gives "a" in front, so "ab". Zero and negative numbers give an
// empty string.
QString alphaNumber(int n)
{
    QString out;
    for (; n > 0; n = (n - 1) / 26)
        out.prepend(QChar(u'a' + (n - 1) % 26));
    return out;
}

// Serves one write() call, since body and tables only grow. It keeps a reference to the document,
// which must outlive it.
class Writer {
public:
    explicit Writer(const QTextDocument& doc) : m_doc(doc) {}

    QString write();

private:
    void writeBlock(const QTextBlock& block);
    void writeParagraphFormat(const QTextBlock& block);
    void writeListMarks(const QTextBlock& block);
    void writeFragment(const QTextFragment& fragment);
    void writeText(const QString& text);
    void writeChar(char16_t c, int codePage);
    void writePicture(const QTextImageFormat& format);
    void switchTo(const CharOut& target);

    CharOut charOut(const QTextCharFormat& format, int codePage);
    QString familyOf(const QTextCharFormat& format) const;
    int fontIndex(const QString& family, int charset);
    int colorIndex(const QBrush& brush);

    void word(QLatin1String name);
    void word(QLatin1String name, int param);
    void literal(char16_t c);

    const QTextDocument& m_doc;
    QString m_body;
    bool m_delimit = false; // the last thing written was a control word
    // The formatting in force at the end of m_body, outside any group.
    CharOut m_state;
    // A font's position is the number already written in the body, so entries must not be removed
    // or reordered.
    QList<QPair<QString, int>> m_fonts; // family, charset
    // Opaque colours; position i is written as index i + 1.
    QList<QColor> m_colors;
};

QString Writer::write()
{
    // Has to run before the header is built, because it fills m_fonts and m_colors.
    for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next())
        writeBlock(block);

    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl");
    // A document holding nothing but a picture registers no font, yet \deff0 needs an entry 0.
    if (m_fonts.isEmpty())
        m_fonts.append({m_doc.defaultFont().family(), 0});
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        QString name;
        for (const QChar c : m_fonts[i].first) {
            if (c.unicode() >= 0x20 && c.unicode() < 0x80 && c != u';' && c != u'\\'
                && c != u'{' && c != u'}')
                name += c;
            else
                name += QStringLiteral("\\u%1?").arg(static_cast<qint16>(c.unicode()));
        }
        // The name is filled in last, so a percent sign in it cannot be taken for a placeholder.
        out += QStringLiteral("{\\f%1\\fnil\\fcharset%2 %3;}")
                   .arg(i)
                   .arg(m_fonts[i].second)
                   .arg(name);
    }
    out += QStringLiteral("}\r\n");
    if (!m_colors.isEmpty()) {
        // The empty entry before the first colour is index 0, the automatic colour.
        out += QStringLiteral("{\\colortbl ;");
        for (const QColor& c : std::as_const(m_colors))
            out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
        out += QStringLiteral("}\r\n");
    }
    out += QStringLiteral("\\viewkind4\\uc1");
    out += m_body;
    out += QStringLiteral("}\r\n");
    return out;
}

void Writer::word(QLatin1String name)
{
    m_body += u'\\';
    m_body += name;
    m_delimit = true;
}

void Writer::word(QLatin1String name, int param)
{
    word(name);
    m_body += QString::number(param);
}

void Writer::literal(char16_t c)
{
    // A blank, letter, digit or "-" right after a control word would be read as part of
    // it; one blank ends the word and is not text.
    if (m_delimit && (c == u' ' || c == u'-' || (c < 0x80 && QChar(c).isLetterOrNumber())))
        m_body += u' ';
    m_body += QChar(c);
    m_delimit = false;
}

void Writer::writeBlock(const QTextBlock& block)
{
    // Resets the paragraph properties, which is why writeParagraphFormat() can leave out defaults.
    // It does not reset character formatting, so m_state stays valid.
    word(QLatin1String("pard"));
    writeParagraphFormat(block);
    if (block.textList())
        writeListMarks(block);
    // The length counts the paragraph separator, so an empty block has length 1.
    if (block.length() <= 1) {
        // An empty paragraph: its mark's font sets its height.
        const QTextCharFormat f = block.charFormat();
        switchTo(charOut(f, 1252));
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().isValid())
            writeFragment(it.fragment());
    }
    word(QLatin1String("par"));
    m_body += QStringLiteral("\r\n");
    // The line break has ended \par and is not text, so no blank is due.
    m_delimit = false;
}

void Writer::writeParagraphFormat(const QTextBlock& block)
{
    const QTextBlockFormat f = block.blockFormat();
    const Qt::Alignment align = f.alignment() & Qt::AlignHorizontal_Mask;
    if (align & Qt::AlignHCenter)
        word(QLatin1String("qc"));
    else if (align & Qt::AlignJustify)
        word(QLatin1String("qj"));
    else if (align & (Qt::AlignRight | Qt::AlignTrailing))
        word(QLatin1String("qr"));
    // For list items the first-line indent comes from a property already in twips; elsewhere it is
    // the text indent in document units.
    const int first = block.textList() ? f.intProperty(ListFirstIndentTwips)
                                       : unitsToTwips(f.textIndent());
    if (first != 0)
        word(QLatin1String("fi"), first);
    if (const int left = unitsToTwips(f.leftMargin()))
        word(QLatin1String("li"), left);
    if (const int right = unitsToTwips(f.rightMargin()))
        word(QLatin1String("ri"), right);
    if (const int before = unitsToTwips(f.topMargin()))
        word(QLatin1String("sb"), before);
    if (const int after = unitsToTwips(f.bottomMargin()))
        word(QLatin1String("sa"), after);
    switch (f.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        // With \slmult1 a single line counts as 240, so 150 percent gives \sl360.
        word(QLatin1String("sl"), qRound(f.lineHeight() * 240.0 / 100.0));
        word(QLatin1String("slmult"), 1);
        break;
    case QTextBlockFormat::MinimumHeight:
        // A positive \sl without the multiple means "at least" this height.
        word(QLatin1String("sl"), unitsToTwips(f.lineHeight()));
        word(QLatin1String("slmult"), 0);
        break;
    case QTextBlockFormat::FixedHeight:
        // A negative \sl means "exactly" this height.
        word(QLatin1String("sl"), -unitsToTwips(f.lineHeight()));
        word(QLatin1String("slmult"), 0);
        break;
    default:
        break;
    }
    for (const QTextOption::Tab& tab : f.tabPositions()) {
        // The kind of a tab stop must come before the \tx it applies to. A left tab has no word of
        // its own.
        if (tab.type == QTextOption::RightTab)
            word(QLatin1String("tqr"));
        else if (tab.type == QTextOption::CenterTab)
            word(QLatin1String("tqc"));
        else if (tab.type == QTextOption::DelimiterTab)
            word(QLatin1String("tqdec"));
        word(QLatin1String("tx"), unitsToTwips(tab.position));
    }
}

// Writes the list mark in groups of its own. Formatting set inside a group ends with it, so the \f
// here neither goes through switchTo() nor touches m_state.
void Writer::writeListMarks(const QTextBlock& block)
{
    const QTextList* list = block.textList();
    const QTextListFormat lf = list->format();
    const QTextListFormat::Style style = lf.style();
    const bool bullet = style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
                     || style == QTextListFormat::ListSquare;
    // {\pntext ...} is the mark as drawn, for readers that know no \pn; {\*\pn ...}
    // says what the mark is.
    if (bullet) {
        // Registered under charset 2, the symbol charset, so it is kept apart from a text font of
        // the same family.
        const int symbol = fontIndex(QStringLiteral("Symbol"), 2);
        m_body += QStringLiteral("{\\pntext\\f%1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf%1\\pnindent0{\\pntxtb\\'b7}}")
                      .arg(symbol);
        m_delimit = false;
        return;
    }
    const int start = lf.hasProperty(ListStartNumber) ? lf.intProperty(ListStartNumber) : 1;
    // itemNumber() counts from 0: with a start of 3, the second item is 3 + 1 = 4.
    const int n = start + list->itemNumber(block);
    QString number;
    QLatin1String kind("pndec");
    switch (style) {
    case QTextListFormat::ListLowerAlpha: number = alphaNumber(n); kind = QLatin1String("pnlcltr"); break;
    case QTextListFormat::ListUpperAlpha: number = alphaNumber(n).toUpper(); kind = QLatin1String("pnucltr"); break;
    case QTextListFormat::ListLowerRoman: number = romanNumber(n); kind = QLatin1String("pnlcrm"); break;
    case QTextListFormat::ListUpperRoman: number = romanNumber(n).toUpper(); kind = QLatin1String("pnucrm"); break;
    default: number = QString::number(n); break;
    }
    const QTextCharFormat f = block.charFormat();
    // Uses code page 1252 because writeText() encodes with it; the font's charset and the bytes
    // have to agree. Only the font of the result is used.
    const CharOut mark = charOut(f, 1252);
    m_body += QStringLiteral("{\\pntext\\f%1 ").arg(mark.font);
    // The blank at the end of the group's opening has already ended \f, so text may follow
    // directly.
    m_delimit = false;
    writeText(lf.numberPrefix() + number + lf.numberSuffix());
    m_body += QStringLiteral("\\tab}{\\*\\pn\\pnlvlbody\\pnf%1\\pnindent0\\pnstart%2\\%3")
                  .arg(mark.font)
                  .arg(start)
                  .arg(kind);
    m_delimit = true;
    if (!lf.numberPrefix().isEmpty()) {
        // \pntxtb holds the text before the number, \pntxta below the text after it.
        m_body += QStringLiteral("{\\pntxtb ");
        m_delimit = false;
        writeText(lf.numberPrefix());
        m_body += u'}';
    }
    if (!lf.numberSuffix().isEmpty()) {
        m_body += QStringLiteral("{\\pntxta ");
        m_delimit = false;
        writeText(lf.numberSuffix());
        m_body += u'}';
    }
    m_body += u'}';
    m_delimit = false;
}

void Writer::writeFragment(const QTextFragment& fragment)
{
    const QTextCharFormat format = fragment.charFormat();
    if (format.isImageFormat()) {
        // Equal neighbouring images share one fragment, with one placeholder character for each
        // image.
        for (int i = 0; i < fragment.length(); ++i)
            writePicture(format.toImageFormat());
        return;
    }
    // Split the text where its characters need another code page, so each piece can
    // go out as \'hh of the charset its font entry names.
    const QString text = fragment.text();
    int codePage = 1252;
    QString piece;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80 && !encodeCodePageChar(codePage, u)) {
            for (const int candidate : writableCodePages()) {
                if (encodeCodePageChar(candidate, u)) {
                    if (!piece.isEmpty()) {
                        // The collected piece still belongs to the old code page, so it must be
                        // written before codePage changes.
                        switchTo(charOut(format, codePage));
                        for (const QChar p : std::as_const(piece))
                            writeChar(p.unicode(), codePage);
                        piece.clear();
                    }
                    codePage = candidate;
                    break;
                }
            }
        }
        piece += c;
    }
    if (!piece.isEmpty()) {
        switchTo(charOut(format, codePage));
        for (const QChar p : std::as_const(piece))
            writeChar(p.unicode(), codePage);
    }
}

void Writer::writeText(const QString& text)
{
    for (const QChar c : text)
        writeChar(c.unicode(), 1252);
}

// Writes one UTF-16 unit. The codePage must be the one whose charset the current font entry names,
// as a reader decodes \'hh by that charset.
void Writer::writeChar(char16_t c, int codePage)
{
    switch (c) {
    // Control symbols such as this one end by themselves, so no blank is needed after them, unlike
    // \tab and \line.
    case u'\\': m_body += QStringLiteral("\\\\"); m_delimit = false; return;
    case u'{': m_body += QStringLiteral("\\{"); m_delimit = false; return;
    case u'}': m_body += QStringLiteral("\\}"); m_delimit = false; return;
    case u'\t': word(QLatin1String("tab")); return;
    case 0x2028: word(QLatin1String("line")); return;
    case 0x00a0: m_body += QStringLiteral("\\~"); m_delimit = false; return;
    case 0x00ad: m_body += QStringLiteral("\\-"); m_delimit = false; return;
    case 0x2011: m_body += QStringLiteral("\\_"); m_delimit = false; return;
    default: break;
    }
    // Other control characters are dropped, and so is the placeholder of an embedded object, which
    // has no text form.
    if (c < 0x20 || c == QChar::ObjectReplacementCharacter)
        return;
    if (c < 0x80) {
        literal(c);
        return;
    }
    if (const auto byte = encodeCodePageChar(codePage, c)) {
        // Padded to exactly two digits, so a digit or letter in the following text is not drawn
        // in: "é" in 1252 is \'e9.
        m_body += QStringLiteral("\\'%1").arg(static_cast<int>(*byte), 2, 16, QChar(u'0'));
        m_delimit = false;
        return;
    }
    // \uN takes a signed 16-bit number; \uc1 says one fallback character follows.
    word(QLatin1String("u"), static_cast<qint16>(c));
    // The fallback also ends the number, so digits that follow in the text stay text.
    m_body += u'?';
    m_delimit = false;
}

// PNG and JPEG bytes go out unchanged, which avoids encoding them again; anything else is saved as
// PNG. An image that is missing or cannot be decoded writes nothing.
void Writer::writePicture(const QTextImageFormat& format)
{
    const QVariant resource = m_doc.resource(QTextDocument::ImageResource, QUrl(format.name()));
    QByteArray data;
    QImage image;
    if (resource.userType() == QMetaType::QByteArray) {
        data = resource.toByteArray();
        image.loadFromData(data);
    } else if (resource.userType() == QMetaType::QImage) {
        image = resource.value<QImage>();
    } else if (resource.userType() == QMetaType::QPixmap) {
        image = resource.value<QPixmap>().toImage();
    }
    if (image.isNull())
        return;
    const bool jpeg = data.startsWith("\xff\xd8");
    // Also true for QImage and QPixmap resources, which leave data empty.
    if (!data.startsWith("\x89PNG") && !jpeg) {
        data.clear();
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    // A side the format does not set falls back to the image's own pixel count.
    const double width = format.width() > 0 ? format.width() : image.width();
    const double height = format.height() > 0 ? format.height() : image.height();
    // \picw and \pich are the size in pixels, the goals are the size to show in twips. The line
    // break at the end keeps the first hex digits from being read as part of \pichgoal's number.
    m_body += QStringLiteral("{\\pict\\%1\\picw%2\\pich%3\\picwgoal%4\\pichgoal%5\r\n")
                  .arg(jpeg ? QStringLiteral("jpegblip") : QStringLiteral("pngblip"))
                  .arg(image.width())
                  .arg(image.height())
                  .arg(unitsToTwips(width))
                  .arg(unitsToTwips(height));
    const QByteArray hex = data.toHex();
    for (qsizetype i = 0; i < hex.size(); i += hexPerLine) {
        m_body += QLatin1String(hex.mid(i, hexPerLine));
        m_body += QStringLiteral("\r\n");
    }
    m_body += u'}';
    m_delimit = false;
}

// Takes the first family in the format's list, or the document's default font when there is none.
QString Writer::familyOf(const QTextCharFormat& format) const
{
    const QString family = format.property(QTextFormat::FontFamilies).toStringList().value(0);
    return family.isEmpty() ? m_doc.defaultFont().family() : family;
}

// Returns the entry for this family and charset, adding it if new. One family used with two
// charsets gets two entries, which is how a change of code page becomes a change of \f.
int Writer::fontIndex(const QString& family, int charset)
{
    const QPair<QString, int> key{family, charset};
    qsizetype i = m_fonts.indexOf(key);
    if (i < 0) {
        i = m_fonts.size();
        m_fonts.append(key);
    }
    return static_cast<int>(i);
}

int Writer::colorIndex(const QBrush& brush)
{
    if (brush.style() == Qt::NoBrush)
        return 0;
    // Reduced to plain RGB without alpha, so equal colours given in different forms share one
    // entry.
    const QColor c = brush.color().toRgb();
    const QColor opaque(c.red(), c.green(), c.blue());
    qsizetype i = m_colors.indexOf(opaque);
    if (i < 0) {
        i = m_colors.size();
        m_colors.append(opaque);
    }
    return static_cast<int>(i) + 1; // entry 0 is the automatic colour
}

// Resolves a format to a complete state for switchTo() to compare. It also registers the font and
// colours it meets, so calling it can enlarge the tables.
CharOut Writer::charOut(const QTextCharFormat& f, int codePage)
{
    CharOut c;
    c.font = fontIndex(familyOf(f), charsetForCodePage(codePage));
    double points = f.fontPointSize();
    // The format may have no size, and a default font sized in pixels reports -1 points, hence two
    // fallbacks.
    if (points <= 0)
        points = m_doc.defaultFont().pointSizeF();
    if (points <= 0)
        points = 10;
    // RTF sizes are in half points, so 10.5 points become \fs21.
    c.halfPoints = qRound(points * 2);
    c.bold = f.fontWeight() >= QFont::DemiBold;
    c.italic = f.fontItalic();
    c.underline = f.fontUnderline();
    c.strike = f.fontStrikeOut();
    c.vertical = f.verticalAlignment() == QTextCharFormat::AlignSuperScript ? QTextCharFormat::AlignSuperScript
                 : f.verticalAlignment() == QTextCharFormat::AlignSubScript ? QTextCharFormat::AlignSubScript
                                                                            : QTextCharFormat::AlignNormal;
    // A half point is 10 twips, so 60 twips become 6.
    c.offsetHalfPoints = qRound(f.intProperty(CharOffsetTwips) / 10.0);
    c.color = colorIndex(f.foreground());
    c.highlight = colorIndex(f.background());
    return c;
}

// Writes a word for each property that differs from m_state and then takes over the target, so a
// second call with the same target writes nothing. Call it at body level, not inside a group,
// whose end would undo the formatting while m_state kept it.
void Writer::switchTo(const CharOut& t)
{
    CharOut& s = m_state;
    if (t.font != s.font)
        word(QLatin1String("f"), t.font);
    if (t.halfPoints != s.halfPoints)
        word(QLatin1String("fs"), t.halfPoints);
    if (t.bold != s.bold)
        t.bold ? word(QLatin1String("b")) : word(QLatin1String("b"), 0);
    if (t.italic != s.italic)
        t.italic ? word(QLatin1String("i")) : word(QLatin1String("i"), 0);
    if (t.underline != s.underline)
        t.underline ? word(QLatin1String("ul")) : word(QLatin1String("ulnone"));
    if (t.strike != s.strike)
        t.strike ? word(QLatin1String("strike")) : word(QLatin1String("strike"), 0);
    if (t.vertical != s.vertical) {
        word(QLatin1String(t.vertical == QTextCharFormat::AlignSuperScript ? "super"
                           : t.vertical == QTextCharFormat::AlignSubScript ? "sub"
                                                                           : "nosupersub"));
    }
    if (t.offsetHalfPoints != s.offsetHalfPoints) {
        if (t.offsetHalfPoints >= 0)
            word(QLatin1String("up"), t.offsetHalfPoints);
        else
            word(QLatin1String("dn"), -t.offsetHalfPoints);
    }
    if (t.color != s.color)
        word(QLatin1String("cf"), t.color);
    if (t.highlight != s.highlight)
        word(QLatin1String("highlight"), t.highlight);
    s = t;
}

} // namespace

QString writeRtf(const QTextDocument& doc)
{
    return Writer(doc).write();
}

} // namespace korva::richtext
