/*
 * Turns RTF into the content of a QTextDocument in one pass. read() splits the input into braces,
 * control words and characters; a brace pushes or pops a Group, so settings made inside a group
 * end with it. Bytes wait in m_bytes until their code page is applied, and text waits in m_run
 * until it is inserted in one piece. Both must be flushed before formatting or destination
 * changes, or they would take on the later state. Paragraph formats are applied at the paragraph's
 * end, and the next block is created when content or another paragraph end follows.
 */
#include "platform/richtext/RtfReader.h"

#include "common/CodePage.h"
#include "platform/richtext/DocumentConventions.h"

#include <QHash>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QUrl>

#include <atomic>
#include <optional>

namespace korva::richtext {
namespace {

// Nesting beyond this keeps its parent's state instead of a copy of its own, so a text
// of a million "{" costs no memory; real documents nest a dozen deep.
constexpr int maxGroupDepth = 200;
// RTF limits control words to 32 letters and parameters to a signed 16-bit or 32-bit
// number; longer runs are read to their end and clamped.
constexpr int maxWordLength = 32;
// Ten digits cannot overflow the 64-bit sum; further digits are read but not added, and the result
// is then clamped to 32 bits.
constexpr int maxParamDigits = 10;

// Where the content of a group goes. Nested groups inherit it, and only Text reaches the document.
enum class Dest {
    Text,
    FontTable,
    FontAltName,
    ColorTable,
    ListLevelTextBefore,
    ListLevelTextAfter,
    Picture,
    Skip,
};

enum class ListKind { None, Bullet, Numbered };

// Numbering settings of a paragraph. Equality decides in applyParagraph() whether two neighbouring
// paragraphs share one list, so a new field takes part in that choice.
struct ListState {
    ListKind kind = ListKind::None;
    QTextListFormat::Style style = QTextListFormat::ListDisc;
    int start = 1;
    QString before;
    QString after;

    bool operator==(const ListState&) const = default;
};

// The defaults are what \plain returns to, among them 24 half points, which is 12 points. Colours
// are indexes into the colour table and are looked up when a format is built.
struct CharState {
    int font = -1; // RTF font number; -1 is the document's default font
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignNormal;
    int offsetHalfPoints = 0;
    int color = 0;
    int highlight = 0;
};

// The defaults are what \pard returns to. The values stay in RTF's terms until applyParagraph()
// converts them.
struct ParaState {
    Qt::Alignment align = Qt::AlignLeft;
    int left = 0; // twips
    int right = 0;
    int first = 0;
    int before = 0;
    int after = 0;
    int spacing = 0; // \sl
    bool spacingMultiple = false;
    QList<QTextOption::Tab> tabs;
    // Kind of the next tab stop; it falls back to left once a stop has used it.
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
    ListState list;
};

// The state between two braces: copied from the parent on opening and dropped on closing, apart
// from list settings that closeGroup() hands up.
struct Group {
    CharState chr;
    ParaState para;
    Dest dest = Dest::Text;
    int unicodeSkip = 1; // \uc
    bool pictureGroup = false; // the group that opened \pict
    bool listGroup = false;    // the group that opened \pn
};

struct FontEntry {
    QString name;
    QString altName;
    int charset = 1;
    int codePage = 0; // \cpg; 0 when the charset decides
};

enum class PictureKind { None, Png, Jpeg, Other };

// Data arrives as hex digits or through \bin. A goal of 0 means none was given, and the image's
// own size then applies; scales are percentages.
struct Picture {
    PictureKind kind = PictureKind::None;
    QByteArray hex;
    QByteArray binary;
    int widthGoal = 0; // twips
    int heightGoal = 0;
    int scaleX = 100;
    int scaleY = 100;
};

// Answers -1 for anything but a hex digit, which callers use to stop or to filter.
int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// A part that was never given is -1 and becomes 0, so \red255 alone is pure red.
QColor colorFromParts(int r, int g, int b)
{
    return QColor(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
}

// Holds a view of the input and a reference to the document, so both must outlive it. An object
// serves for one read().
class Reader {
public:
    Reader(QStringView rtf, QTextDocument& doc) : m_in(rtf), m_doc(doc), m_cursor(&doc) {}

    void read();

private:
    // The stack is never empty during read(): a base group is pushed first and closeGroup() keeps
    // it. The reference is good until the next push or pop.
    Group& top() { return m_stack.back(); }
    Dest dest() const { return m_stack.back().dest; }

    void openGroup();
    void closeGroup();
    void readControl();
    void handleWord(QStringView word, bool hasParam, int param);
    bool handleDestination(QStringView word);
    bool handleCharWord(QStringView word, bool hasParam, int param);
    bool handleParaWord(QStringView word, bool hasParam, int param);
    bool handleListWord(QStringView word, bool hasParam, int param);
    bool handlePictureWord(QStringView word, bool hasParam, int param);
    void handleHeaderWord(QStringView word, bool hasParam, int param);
    void handleChar(QChar c);
    void handleByte(unsigned char byte);
    void skipBinary(int count);

    void emitText(const QString& text);
    void flushBytes();
    void flushRun();
    void endParagraph();
    void startPendingParagraph();
    void applyParagraph(const ParaState& para);
    void commitFont();
    void insertPicture();

    int currentCodePage() const;
    QTextCharFormat charFormat(const CharState& c) const;
    QString fontName(int number) const;

    QStringView m_in;
    qsizetype m_pos = 0;
    QTextDocument& m_doc;
    QTextCursor m_cursor;

    std::vector<Group> m_stack;
    // Open groups beyond maxGroupDepth, which have no stack entry; closing braces count these down
    // first.
    int m_overflowDepth = 0;
    bool m_ignorableNext = false; // after \*
    int m_skipChars = 0;          // left to skip after \uN

    int m_codePage = 1252; // \ansicpg
    int m_defaultFont = -1;
    QHash<int, FontEntry> m_fonts;
    int m_fontNumber = -1; // entry being read in the font table
    FontEntry m_font;
    QList<std::optional<QColor>> m_colors;
    // -1 marks a part not given, which tells an empty colour entry from black.
    int m_red = -1;
    int m_green = -1;
    int m_blue = -1;

    QByteArray m_bytes; // \'hh bytes not yet decoded
    QString m_run;      // text not yet inserted, in the format of m_runState
    CharState m_runState;

    // A paragraph has ended and its successor is not made yet, so a final \par leaves no empty
    // paragraph behind.
    bool m_paragraphPending = false;
    QTextList* m_list = nullptr;
    ListState m_listState;
    // Number of the block last put in a list, to tell whether the next list paragraph follows
    // directly.
    int m_listBlock = -1;

    Picture m_picture;
};

void Reader::read()
{
    // The base group lies below the document's own, so a stack back at size 1 means that the
    // outermost brace has closed.
    m_stack.push_back(Group{});
    bool started = false;
    // Anything before the first brace is passed over.
    m_pos = m_in.indexOf(u'{');
    while (m_pos < m_in.size()) {
        const QChar c = m_in[m_pos];
        if (c == u'{') {
            ++m_pos;
            openGroup();
            started = true;
        } else if (c == u'}') {
            ++m_pos;
            closeGroup();
            if (started && m_stack.size() == 1 && m_overflowDepth == 0)
                break; // the document's outermost group is closed
        } else if (c == u'\\') {
            ++m_pos;
            readControl();
        } else {
            ++m_pos;
            // Raw line ends only wrap the RTF source; paragraphs come from control words.
            if (c != u'\r' && c != u'\n')
                handleChar(c);
        }
    }
    // A truncated text ends all open groups here, closing pictures and font entries.
    while (m_stack.size() > 1)
        closeGroup();
    flushBytes();
    flushRun();
    if (!m_paragraphPending)
        applyParagraph(top().para);
}

void Reader::openGroup()
{
    // Pending text belongs to the enclosing group and must go out under its state.
    flushBytes();
    flushRun();
    m_skipChars = 0;
    m_ignorableNext = false;
    // From here on words change the deepest group that has an entry, and the count keeps the
    // braces balanced.
    if (static_cast<int>(m_stack.size()) >= maxGroupDepth) {
        ++m_overflowDepth;
        return;
    }
    Group g = top();
    // These mark the group that opened a picture or a list. A nested group inheriting them would
    // insert the picture or hand up the list a second time.
    g.pictureGroup = false;
    g.listGroup = false;
    m_stack.push_back(std::move(g));
}

void Reader::closeGroup()
{
    flushBytes();
    flushRun();
    m_skipChars = 0;
    m_ignorableNext = false;
    if (m_overflowDepth > 0) {
        --m_overflowDepth;
        return;
    }
    if (m_stack.size() <= 1)
        return; // an unbalanced "}" closes nothing
    const Group closed = std::move(m_stack.back());
    m_stack.pop_back();
    Group& parent = top();

    // An \fname group closes as FontAltName and so leaves its entry open for the rest of the name.
    if (closed.dest == Dest::FontTable)
        commitFont(); // an entry without its ";"
    // The group is already popped, so insertPicture() sees the destination and formatting of the
    // place where the picture stands.
    if (closed.pictureGroup)
        insertPicture();
    // The list settings of {\*\pn ...} and its text groups belong to the paragraph.
    if (closed.listGroup || closed.dest == Dest::ListLevelTextBefore
        || closed.dest == Dest::ListLevelTextAfter)
        parent.para.list = closed.para.list;
}

void Reader::readControl()
{
    if (m_pos >= m_in.size())
        return;
    const QChar c = m_in[m_pos];
    // Only ASCII letters form control words; any other character after the backslash is a symbol
    // of one character.
    if (!c.isLetter() || c.unicode() > 0x7f) {
        ++m_pos;
        // Control symbols.
        if (c == u'\'') {
            int value = 0;
            int digits = 0;
            while (digits < 2 && m_pos < m_in.size()) {
                const int d = hexValue(m_in[m_pos]);
                if (d < 0)
                    break;
                value = value * 16 + d;
                ++digits;
                ++m_pos;
            }
            if (digits > 0)
                handleByte(static_cast<unsigned char>(value));
            return;
        }
        if (m_skipChars > 0) {
            --m_skipChars;
            return;
        }
        // Bytes read earlier must be decoded before this symbol adds text, to keep the order.
        flushBytes();
        switch (c.unicode()) {
        case u'*': m_ignorableNext = true; return;
        case u'\\':
        case u'{':
        case u'}': emitText(QString(c)); return;
        // A non-breaking space, followed below by the optional and the non-breaking hyphen.
        case u'~': emitText(QString(QChar(0x00a0))); return;
        case u'-': emitText(QString(QChar(0x00ad))); return;
        case u'_': emitText(QString(QChar(0x2011))); return;
        // A backslash before a line end stands for \par.
        case u'\r':
        case u'\n': handleWord(u"par", false, 0); return;
        default: return; // \| \: and unknown symbols
        }
    }

    const qsizetype wordStart = m_pos;
    while (m_pos < m_in.size() && m_in[m_pos].unicode() < 0x80 && m_in[m_pos].isLetter())
        ++m_pos;
    QStringView word = m_in.sliced(wordStart, m_pos - wordStart);
    bool hasParam = false;
    bool negative = false;
    qint64 param = 0;
    // The minus belongs to the word only when a digit follows: \li-360 has the parameter -360,
    // while in \b-x the hyphen is text.
    if (m_pos < m_in.size() && m_in[m_pos] == u'-' && m_pos + 1 < m_in.size()
        && m_in[m_pos + 1].isDigit() && m_in[m_pos + 1].unicode() < 0x80) {
        negative = true;
        ++m_pos;
    }
    int digits = 0;
    while (m_pos < m_in.size() && m_in[m_pos].unicode() < 0x80 && m_in[m_pos].isDigit()) {
        if (digits < maxParamDigits)
            param = param * 10 + (m_in[m_pos].unicode() - u'0');
        ++digits;
        hasParam = true;
        ++m_pos;
    }
    if (m_pos < m_in.size() && m_in[m_pos] == u' ')
        ++m_pos; // the delimiting blank belongs to the word
    // An overlong word is emptied, which handleWord() ignores, but its parameter and blank have
    // been consumed.
    if (word.size() > maxWordLength)
        word = QStringView();
    param = std::clamp<qint64>(negative ? -param : param, INT32_MIN, INT32_MAX);
    const int value = static_cast<int>(param);

    // Binary data may contain braces and backslashes, so it is stepped over even while fallback
    // characters are being skipped.
    if (word == u"bin") {
        skipBinary(value);
        return;
    }
    // A control word counts as one fallback character, whatever its length.
    if (m_skipChars > 0) {
        --m_skipChars;
        return;
    }
    handleWord(word, hasParam, value);
}

void Reader::skipBinary(int count)
{
    // The count comes from the text: a negative one becomes 0, and one past the end is cut to what
    // is left.
    const qsizetype n = std::clamp<qsizetype>(count, 0, m_in.size() - m_pos);
    // Data outside a picture's own group is passed over without being kept.
    if (top().pictureGroup) {
        for (qsizetype i = 0; i < n; ++i)
            m_picture.binary.append(static_cast<char>(m_in[m_pos + i].unicode() & 0xff));
    }
    m_pos += n;
}

// Sends a word to the first handler that takes it. The order matters: text-producing words come
// first because they need no flush of the run, then destinations, then the words that the current
// destination understands, and last the formatting words, which apply to the top group.
void Reader::handleWord(QStringView word, bool hasParam, int param)
{
    // \* concerns just the word that follows, so the flag is taken and cleared here.
    const bool ignorable = std::exchange(m_ignorableNext, false);
    if (word.isEmpty())
        return;

    // Text-producing words leave the run open.
    static constexpr struct { std::u16string_view word; char16_t ch; } symbols[] = {
        {u"tab", u'\t'},       {u"line", 0x2028},     {u"emdash", 0x2014}, {u"endash", 0x2013},
        {u"emspace", 0x2003},  {u"enspace", 0x2002},  {u"qmspace", 0x2005}, {u"bullet", 0x2022},
        {u"lquote", 0x2018},   {u"rquote", 0x2019},   {u"ldblquote", 0x201c}, {u"rdblquote", 0x201d},
        {u"zwj", 0x200d},      {u"zwnj", 0x200c},     {u"cell", u'\t'},    {u"nestcell", u'\t'},
    };
    for (const auto& s : symbols) {
        if (word == QStringView(s.word)) {
            flushBytes();
            emitText(QString(QChar(s.ch)));
            return;
        }
    }
    if (word == u"u") {
        flushBytes();
        emitText(QString(QChar(static_cast<char16_t>(param & 0xffff))));
        m_skipChars = top().unicodeSkip;
        return;
    }
    if (word == u"uc") {
        // Belongs to the group, so the old count returns at its end; the upper limit keeps a bad
        // value from swallowing much text.
        top().unicodeSkip = std::clamp(param, 0, 16);
        return;
    }

    // Any word from here on may change format, font or destination, so what is pending goes out
    // first.
    flushBytes();
    flushRun();
    // Tried before the ignorable test, so that known destinations written with \*, such as \pn,
    // are read and not skipped.
    if (handleDestination(word))
        return;
    if (ignorable) {
        // An optional destination this reader does not know: skip it whole.
        top().dest = Dest::Skip;
        return;
    }
    if (dest() == Dest::Skip)
        return;
    if (dest() == Dest::FontTable || dest() == Dest::FontAltName) {
        // In the table \f opens a new entry; in text the same word picks a font. Committing first
        // covers tables whose entries are not grouped and lack a ";".
        if (word == u"f" && dest() == Dest::FontTable) {
            commitFont();
            m_fontNumber = param;
        } else if (word == u"fcharset") {
            m_font.charset = param;
        } else if (word == u"cpg") {
            m_font.codePage = param;
        }
        return;
    }
    if (dest() == Dest::ColorTable) {
        if (word == u"red")
            m_red = param;
        else if (word == u"green")
            m_green = param;
        else if (word == u"blue")
            m_blue = param;
        return;
    }
    if (dest() == Dest::Picture) {
        // Words in groups nested inside the picture do not describe it.
        if (top().pictureGroup)
            handlePictureWord(word, hasParam, param);
        return;
    }
    if (handleCharWord(word, hasParam, param) || handleParaWord(word, hasParam, param)
        || handleListWord(word, hasParam, param))
        return;
    // Pages, sections and table rows have no counterpart here and end the paragraph. As \cell
    // gives a tab, a table row becomes one line of tab-separated text.
    if (word == u"par" || word == u"page" || word == u"sect" || word == u"row"
        || word == u"nestrow") {
        if (dest() == Dest::Text)
            endParagraph();
        return;
    }
    handleHeaderWord(word, hasParam, param);
}

// Returns true when the word is fully dealt with. The destination is set on the top group, so it
// ends with that group's brace.
bool Reader::handleDestination(QStringView word)
{
    // Some of these repeat what is read elsewhere: \pntext and \listtext hold the bullet or number
    // as text, which the list would draw a second time, and \nonshppict holds another copy of a
    // picture.
    static const QStringList skipped{
        QStringLiteral("info"),          QStringLiteral("stylesheet"),
        QStringLiteral("header"),        QStringLiteral("headerl"),
        QStringLiteral("headerr"),       QStringLiteral("headerf"),
        QStringLiteral("footer"),        QStringLiteral("footerl"),
        QStringLiteral("footerr"),       QStringLiteral("footerf"),
        QStringLiteral("footnote"),      QStringLiteral("annotation"),
        QStringLiteral("pntext"),        QStringLiteral("listtext"),
        QStringLiteral("listtable"),     QStringLiteral("listoverridetable"),
        QStringLiteral("revtbl"),        QStringLiteral("rsidtbl"),
        QStringLiteral("filetbl"),       QStringLiteral("themedata"),
        QStringLiteral("colorschememapping"), QStringLiteral("latentstyles"),
        QStringLiteral("datastore"),     QStringLiteral("xmlnstbl"),
        QStringLiteral("nonshppict"),    QStringLiteral("fldinst"),
        QStringLiteral("objdata"),       QStringLiteral("pgdsctbl"),
        QStringLiteral("generator"),     QStringLiteral("panose"),
        QStringLiteral("falt"),          QStringLiteral("xe"),
        QStringLiteral("tc"),            QStringLiteral("txe"),
        QStringLiteral("bkmkstart"),     QStringLiteral("bkmkend"),
        QStringLiteral("mmathPr"),       QStringLiteral("pnseclvl"),
    };
    if (skipped.contains(word)) {
        top().dest = Dest::Skip;
        return true;
    }
    // Nothing inside a skipped group may start reading again, not even a font table or a picture.
    if (dest() == Dest::Skip)
        return false;
    if (word == u"fonttbl") {
        top().dest = Dest::FontTable;
        m_fontNumber = -1;
        m_font = FontEntry{};
        return true;
    }
    if (word == u"fname" && dest() == Dest::FontTable) {
        top().dest = Dest::FontAltName;
        return true;
    }
    if (word == u"colortbl") {
        top().dest = Dest::ColorTable;
        m_red = m_green = m_blue = -1;
        return true;
    }
    if (word == u"pict" && dest() == Dest::Text) {
        top().dest = Dest::Picture;
        top().pictureGroup = true;
        m_picture = Picture{};
        return true;
    }
    if (word == u"pntxtb" || word == u"pntxta") {
        // The text inherited from the enclosing group is cleared, so the new one replaces it
        // instead of being appended.
        top().dest = word == u"pntxtb" ? Dest::ListLevelTextBefore : Dest::ListLevelTextAfter;
        (word == u"pntxtb" ? top().para.list.before : top().para.list.after).clear();
        return true;
    }
    // The mark makes closeGroup() copy the list settings to the paragraph outside; otherwise they
    // would be lost with the group.
    if (word == u"pn") {
        top().listGroup = true;
        return true;
    }
    // Destinations whose content is read as the document's own text.
    return word == u"shppict" || word == u"fldrslt" || word == u"field"
        || word == u"result" || word == u"object";
}

bool Reader::handleCharWord(QStringView word, bool hasParam, int param)
{
    CharState& c = top().chr;
    // A switch without a parameter turns on: \b and \b1 set bold, \b0 clears it.
    const bool on = !hasParam || param != 0;
    if (word == u"plain") {
        c = CharState{};
    } else if (word == u"b") {
        c.bold = on;
    } else if (word == u"i") {
        c.italic = on;
    } else if (word == u"ul" || word == u"uld" || word == u"uldb" || word == u"ulw"
               || word == u"uldash" || word == u"ulth" || word == u"ulwave") {
        c.underline = on;
    } else if (word == u"ulnone") {
        c.underline = false;
    } else if (word == u"strike" || word == u"striked") {
        c.strike = on;
    } else if (word == u"super") {
        c.vertical = QTextCharFormat::AlignSuperScript;
    } else if (word == u"sub") {
        c.vertical = QTextCharFormat::AlignSubScript;
    } else if (word == u"nosupersub") {
        c.vertical = QTextCharFormat::AlignNormal;
    } else if (word == u"up") {
        // Without a number the shift is 6 half points, or 3 points. \dn uses the same scale with
        // the sign reversed.
        c.offsetHalfPoints = hasParam ? std::clamp(param, -32767, 32767) : 6;
    } else if (word == u"dn") {
        c.offsetHalfPoints = -(hasParam ? std::clamp(param, -32767, 32767) : 6);
    } else if (word == u"fs") {
        // A size of zero or less keeps the previous one. The cap of 3276 half points is 1638
        // points, the largest size setSelFontSize() accepts.
        if (param > 0)
            c.halfPoints = std::min(param, 3276);
    } else if (word == u"f") {
        // The number need not be in the font table; fontName() then finds no name and the family
        // stays unset.
        c.font = param;
    } else if (word == u"cf") {
        c.color = param;
    } else if (word == u"highlight" || word == u"cb" || word == u"chcbpat") {
        c.highlight = param;
    } else {
        return false;
    }
    return true;
}

// Changes the paragraph state of the top group without touching the document, so words may come
// before or after the paragraph's text.
bool Reader::handleParaWord(QStringView word, bool hasParam, int param)
{
    ParaState& p = top().para;
    const int twips = std::clamp(param, -31680, 31680); // 22 inches either way
    if (word == u"pard") {
        p = ParaState{};
    } else if (word == u"ql") {
        p.align = Qt::AlignLeft;
    } else if (word == u"qr") {
        p.align = Qt::AlignRight;
    } else if (word == u"qc") {
        p.align = Qt::AlignHCenter;
    } else if (word == u"qj" || word == u"qd") {
        p.align = Qt::AlignJustify;
    } else if (word == u"li") {
        p.left = twips;
    } else if (word == u"ri") {
        p.right = twips;
    } else if (word == u"fi") {
        p.first = twips;
    } else if (word == u"sb") {
        p.before = std::max(twips, 0);
    } else if (word == u"sa") {
        p.after = std::max(twips, 0);
    } else if (word == u"sl") {
        p.spacing = twips;
    } else if (word == u"slmult") {
        // Kept apart from the amount because \sl and \slmult are separate words; they are combined
        // in applyParagraph().
        p.spacingMultiple = hasParam && param == 1;
    } else if (word == u"tqr") {
        p.nextTabType = QTextOption::RightTab;
    } else if (word == u"tqc") {
        p.nextTabType = QTextOption::CenterTab;
    } else if (word == u"tqdec") {
        p.nextTabType = QTextOption::DelimiterTab;
    } else if (word == u"tx" || word == u"tb") {
        // A negative position is moved to 0, and decimal tabs align on a full stop. Bar tabs are
        // taken as ordinary stops.
        QTextOption::Tab tab(twipsToUnits(std::max(twips, 0)), p.nextTabType,
                             p.nextTabType == QTextOption::DelimiterTab ? QChar(u'.') : QChar());
        p.tabs.append(tab);
        p.nextTabType = QTextOption::LeftTab;
    } else {
        return false;
    }
    return true;
}

bool Reader::handleListWord(QStringView word, bool hasParam, int param)
{
    Q_UNUSED(hasParam);
    ListState& l = top().para.list;
    if (word == u"pnlvlblt") {
        l.kind = ListKind::Bullet;
        l.style = QTextListFormat::ListDisc;
    } else if (word == u"pnlvlbody" || word == u"pnlvlcont" || word == u"pnlvl") {
        // A kind chosen earlier stands, so a bullet is not turned into a number. ListDisc is also
        // the default style, so for a numbered list it means that no number format has been named
        // yet, and decimal is used.
        if (l.kind == ListKind::None)
            l.kind = ListKind::Numbered;
        if (l.kind == ListKind::Numbered && l.style == QTextListFormat::ListDisc)
            l.style = QTextListFormat::ListDecimal;
    } else if (word == u"pndec" || word == u"pnlcltr" || word == u"pnucltr"
               || word == u"pnlcrm" || word == u"pnucrm") {
        l.kind = ListKind::Numbered;
        l.style = word == u"pndec"     ? QTextListFormat::ListDecimal
                  : word == u"pnlcltr" ? QTextListFormat::ListLowerAlpha
                  : word == u"pnucltr" ? QTextListFormat::ListUpperAlpha
                  : word == u"pnlcrm"  ? QTextListFormat::ListLowerRoman
                                       : QTextListFormat::ListUpperRoman;
    } else if (word == u"pnstart") {
        l.start = std::clamp(param, 0, 32767);
    } else if (word.startsWith(u"pn")) {
        // \pnf, \pnindent, \pnhang and the like: how the number is drawn, which the
        // layout decides here.
    } else {
        return false;
    }
    return true;
}

bool Reader::handlePictureWord(QStringView word, bool hasParam, int param)
{
    Q_UNUSED(hasParam);
    if (word == u"pngblip") {
        m_picture.kind = PictureKind::Png;
    } else if (word == u"jpegblip") {
        m_picture.kind = PictureKind::Jpeg;
    } else if (word == u"emfblip" || word == u"wmetafile" || word == u"dibitmap"
               || word == u"wbitmap" || word == u"macpict" || word == u"pmmetafile") {
        // Recorded so that insertPicture() can tell these formats apart and leave them out.
        m_picture.kind = PictureKind::Other;
    } else if (word == u"picwgoal") {
        // The limit is 63360 twips, or 44 inches.
        m_picture.widthGoal = std::clamp(param, 0, 31680 * 2);
    } else if (word == u"pichgoal") {
        m_picture.heightGoal = std::clamp(param, 0, 31680 * 2);
    } else if (word == u"picscalex") {
        // At least 1 percent, so a scale cannot shrink the picture to nothing or turn it over.
        m_picture.scaleX = std::clamp(param, 1, 1000);
    } else if (word == u"picscaley") {
        m_picture.scaleY = std::clamp(param, 1, 1000);
    } else {
        return word.startsWith(u"pic") || word.startsWith(u"blip") || word == u"bliptag";
    }
    return true;
}

void Reader::handleHeaderWord(QStringView word, bool hasParam, int param)
{
    // This code page decodes bytes whose font is unknown, and it is passed along when a font's
    // charset is turned into a code page.
    if (word == u"ansicpg" && hasParam && param > 0)
        m_codePage = param;
    else if (word == u"ansi")
        m_codePage = 1252;
    else if (word == u"mac")
        m_codePage = 10000;
    else if (word == u"pc")
        m_codePage = 437;
    else if (word == u"pca")
        m_codePage = 850;
    else if (word == u"deff")
        m_defaultFont = param;
    // Every other word (page setup, languages, revision marks, ...) has no bearing on
    // what the document holds here.
}

void Reader::handleChar(QChar c)
{
    if (m_skipChars > 0) {
        --m_skipChars;
        return;
    }
    flushBytes();
    if (dest() == Dest::Picture && top().pictureGroup) {
        // Only hex digits are kept, so line breaks and blanks between them do no harm.
        if (hexValue(c) >= 0)
            m_picture.hex.append(c.toLatin1());
        return;
    }
    if (dest() == Dest::ColorTable) {
        if (c == u';') {
            // An entry without parts is the automatic colour and still takes an index. After
            // ";\red255\green0\blue0;" index 0 is automatic and index 1 is red.
            if (m_red < 0 && m_green < 0 && m_blue < 0)
                m_colors.append(std::nullopt);
            else
                m_colors.append(colorFromParts(m_red, m_green, m_blue));
            m_red = m_green = m_blue = -1;
        }
        return;
    }
    // The ";" ends an entry of the table, but inside \fname it is merely dropped and the entry
    // stays open.
    if ((dest() == Dest::FontTable || dest() == Dest::FontAltName) && c == u';') {
        if (dest() == Dest::FontTable)
            commitFont();
        return;
    }
    if (dest() == Dest::Text && c.unicode() >= 0x20) {
        // The common case, without a string per character.
        if (m_run.isEmpty())
            m_runState = top().chr;
        // Everything that emitText() filters out, apart from control characters, is either 0x2029
        // or at 0xfdd0 and above, so other characters can be added directly.
        if (c.unicode() != 0x2029 && c.unicode() < 0xfdd0)
            m_run += c;
        else
            emitText(QString(c));
        return;
    }
    emitText(QString(c));
}

void Reader::handleByte(unsigned char byte)
{
    if (m_skipChars > 0) {
        --m_skipChars;
        return;
    }
    // These destinations take no text, so the byte is dropped, but it has already counted as a
    // fallback character above.
    if (dest() == Dest::ColorTable || dest() == Dest::Skip || dest() == Dest::Picture)
        return;
    // Bytes are collected because one character may need two of them: \'82\'a0 is a single
    // character in code page 932.
    m_bytes.append(static_cast<char>(byte));
}

// A font's own code page wins, then its charset, then the code page of the document.
int Reader::currentCodePage() const
{
    const auto codePageOf = [this](const FontEntry& f) {
        return f.codePage > 0 ? f.codePage : codePageForCharset(f.charset, m_codePage);
    };
    // A name in the font table is written in the charset of its own entry, which is not in m_fonts
    // yet.
    if (dest() == Dest::FontTable || dest() == Dest::FontAltName)
        return codePageOf(m_font);
    // Text that names no font uses the default font, so that font's charset also decides how its
    // bytes are read.
    const int number = m_stack.back().chr.font >= 0 ? m_stack.back().chr.font : m_defaultFont;
    const auto it = m_fonts.constFind(number);
    return it == m_fonts.constEnd() ? m_codePage : codePageOf(*it);
}

void Reader::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    // Font and destination are looked up at this moment, which is why callers flush before
    // changing either.
    const QString text = decodeCodePage(currentCodePage(), m_bytes);
    m_bytes.clear();
    emitText(text);
}

// Delivers decoded text to the current destination: the run, a font name or a list's prefix or
// suffix. Elsewhere it is dropped.
void Reader::emitText(const QString& text)
{
    switch (dest()) {
    case Dest::Text:
        // The format is fixed by the run's first character; it stays right because formatting
        // words flush the run before they act.
        if (m_run.isEmpty())
            m_runState = top().chr;
        for (const QChar c : text) {
            // Control characters are no text (a Chr(8) would even split the stored
            // value), and these would make paragraphs or frames behind the reader's back.
            const char16_t u = c.unicode();
            if ((u < 0x20 && u != u'\t') || u == 0x2029 || u == 0xfdd0 || u == 0xfdd1
                || u == QChar::ObjectReplacementCharacter)
                continue;
            m_run += c;
        }
        break;
    case Dest::FontTable:
        m_font.name += text;
        break;
    case Dest::FontAltName:
        m_font.altName += text;
        break;
    case Dest::ListLevelTextBefore:
        top().para.list.before += text;
        break;
    case Dest::ListLevelTextAfter:
        top().para.list.after += text;
        break;
    case Dest::ColorTable:
    case Dest::Picture:
    case Dest::Skip:
        break;
    }
}

void Reader::flushRun()
{
    if (m_run.isEmpty())
        return;
    // Must come before the insertion, or the text would be added to the paragraph that has already
    // ended.
    startPendingParagraph();
    m_cursor.insertText(m_run, charFormat(m_runState));
    m_run.clear();
}

void Reader::startPendingParagraph()
{
    if (!m_paragraphPending)
        return;
    m_paragraphPending = false;
    // Starts with an empty block format instead of inheriting the previous paragraph's; its own
    // follows when it ends.
    m_cursor.insertBlock(QTextBlockFormat(), charFormat(top().chr));
}

void Reader::endParagraph()
{
    // The run goes first, then a paragraph still pending is made real. This way "a\par\par b"
    // gives three paragraphs with an empty one in the middle: the second \par creates the block
    // that the first left pending.
    flushRun();
    startPendingParagraph();
    if (m_cursor.block().length() == 1) // an empty paragraph is as high as its mark's font
        m_cursor.setBlockCharFormat(charFormat(top().chr));
    applyParagraph(top().para);
    m_paragraphPending = true;
}

// Converts the collected state into the format of the cursor's block and settles whether the block
// joins the running list, starts a new one or ends it.
void Reader::applyParagraph(const ParaState& p)
{
    QTextBlockFormat f;
    f.setAlignment(p.align);
    f.setLeftMargin(twipsToUnits(p.left));
    f.setRightMargin(twipsToUnits(p.right));
    f.setTopMargin(twipsToUnits(p.before));
    f.setBottomMargin(twipsToUnits(p.after));
    if (p.spacing != 0) {
        // As a multiple, 240 stands for one line, so \sl360 with \slmult1 gives 150 percent.
        // Otherwise a positive value is a minimum height and a negative one an exact height:
        // \sl-240 is 16 units.
        if (p.spacingMultiple)
            f.setLineHeight(std::abs(p.spacing) * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (p.spacing > 0)
            f.setLineHeight(twipsToUnits(p.spacing), QTextBlockFormat::MinimumHeight);
        else
            f.setLineHeight(twipsToUnits(-p.spacing), QTextBlockFormat::FixedHeight);
    }
    if (!p.tabs.isEmpty())
        f.setTabPositions(p.tabs);
    if (p.list.kind == ListKind::None) {
        f.setTextIndent(twipsToUnits(p.first));
        m_cursor.setBlockFormat(f);
        // An ordinary paragraph ends the list, so a later list paragraph starts a new one.
        m_list = nullptr;
        return;
    }
    // The text indent stays zero, and the hanging indent is kept in the property that the
    // rich-text box reads.
    f.setProperty(ListFirstIndentTwips, p.first);
    // Set before the paragraph joins its list, because it replaces the whole format, membership
    // included.
    m_cursor.setBlockFormat(f);
    const int block = m_cursor.block().blockNumber();
    // The list goes on only when the previous block belonged to it and the settings are equal; a
    // changed style, start or text begins another.
    if (m_list && m_listState == p.list && m_listBlock == block - 1) {
        m_list->add(m_cursor.block());
    } else {
        QTextListFormat lf;
        lf.setStyle(p.list.style);
        // The margins already carry the position, so the list must add no indent of its own.
        lf.setIndent(0);
        if (p.list.kind == ListKind::Numbered) {
            lf.setNumberPrefix(p.list.before);
            lf.setNumberSuffix(p.list.after);
            lf.setProperty(ListStartNumber, p.list.start);
        }
        m_list = m_cursor.createList(lf);
        m_listState = p.list;
    }
    m_listBlock = block;
}

void Reader::commitFont()
{
    // With no entry open there is nothing to store, so the calls made at ";", at the next \f and
    // at the closing brace do not disturb each other. A repeated number replaces the earlier font.
    if (m_fontNumber >= 0) {
        m_font.name = m_font.name.trimmed();
        m_font.altName = m_font.altName.trimmed();
        m_fonts.insert(m_fontNumber, m_font);
    }
    m_fontNumber = -1;
    m_font = FontEntry{};
}

QString Reader::fontName(int number) const
{
    // An unknown number gives an empty name, and charFormat() then leaves the family to the
    // document.
    auto it = m_fonts.constFind(number >= 0 ? number : m_defaultFont);
    if (it == m_fonts.constEnd())
        return {};
    // Rich-edit writes the real face in \fname and an old alias ("Arial CYR") as the name.
    return it->altName.isEmpty() ? it->name : it->altName;
}

QTextCharFormat Reader::charFormat(const CharState& c) const
{
    QTextCharFormat f;
    const QString name = fontName(c.font);
    if (!name.isEmpty())
        f.setFontFamilies(QStringList{name});
    f.setFontPointSize(c.halfPoints / 2.0);
    f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(c.italic);
    f.setFontUnderline(c.underline);
    f.setFontStrikeOut(c.strike);
    if (c.vertical != QTextCharFormat::AlignNormal)
        f.setVerticalAlignment(c.vertical);
    if (c.offsetHalfPoints != 0)
        setCharOffset(f, c.offsetHalfPoints * 10, m_doc.defaultFont());
    // An index outside the table, or one of an automatic entry, leaves the colour unset so that it
    // follows the palette.
    if (c.color >= 0 && c.color < m_colors.size() && m_colors[c.color])
        f.setForeground(*m_colors[c.color]);
    // Index 0 means no highlight, even if the table's first entry holds a colour.
    if (c.highlight > 0 && c.highlight < m_colors.size() && m_colors[c.highlight])
        f.setBackground(*m_colors[c.highlight]);
    return f;
}

void Reader::insertPicture()
{
    // Taken out and reset in one step, so no data carries over to the next picture even when this
    // one is refused.
    const Picture pic = std::exchange(m_picture, Picture{});
    if (dest() != Dest::Text || (pic.kind != PictureKind::Png && pic.kind != PictureKind::Jpeg))
        return;
    // Binary data wins when both forms are present.
    const QByteArray data = pic.binary.isEmpty() ? QByteArray::fromHex(pic.hex) : pic.binary;
    QImage image;
    // The image is decoded to check the data and to learn its size; data that cannot be decoded
    // leaves no trace in the document.
    if (!image.loadFromData(data))
        return;
    // Names unique in the process, so pictures pasted from one document into another
    // never take the place of one already there.
    static std::atomic<int> imageCount{0};
    const QUrl name(QStringLiteral("rtf-image-%1").arg(++imageCount));
    // The picture's own bytes are kept, so writing gives them back unchanged.
    m_doc.addResource(QTextDocument::ImageResource, name, data);
    QTextImageFormat f;
    f.setName(name.toString());
    // The goal size comes first, then the image's pixels. A goal of 1440 twips is 96 units, and a
    // scale of 50 makes it 48.
    const double width = pic.widthGoal > 0 ? twipsToUnits(pic.widthGoal) : image.width();
    const double height = pic.heightGoal > 0 ? twipsToUnits(pic.heightGoal) : image.height();
    f.setWidth(width * pic.scaleX / 100.0);
    f.setHeight(height * pic.scaleY / 100.0);
    // The picture may be the first thing in its paragraph, whose block has to exist before the
    // insertion.
    startPendingParagraph();
    m_cursor.insertImage(f);
}

} // namespace

bool looksLikeRtf(QStringView text)
{
    // Leading white space is allowed; what follows the signature is not looked at.
    return text.trimmed().startsWith(u"{\\rtf");
}

void readRtf(QStringView rtf, QTextDocument& doc)
{
    // The old content goes in either case, so text that is not RTF replaces it as plain text.
    doc.clear();
    if (!looksLikeRtf(rtf)) {
        doc.setPlainText(rtf.toString());
        return;
    }
    Reader(rtf, doc).read();
}

} // namespace korva::richtext
